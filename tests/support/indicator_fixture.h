#pragma once
// The application object with the built-in indicators registered, as after
// start-up, for test programs that use real indicators; and clones of them.
// A program registers the environment (or a subclass) once:
//   ::testing::AddGlobalTestEnvironment(new qtest::AppEnvironment);

#include "analysis/rv_indicator.h"
#include "core/rv_object.h"

#include <gtest/gtest.h>

#include <memory>

class RvApplication;
class wxAppConsole;

namespace qtest {

class AppEnvironment : public ::testing::Environment {
public:
    AppEnvironment();
    ~AppEnvironment() override;
    void SetUp() override;
    void TearDown() override;

protected:
    // The two steps of SetUp, for subclasses that do something in between.
    void startApp();
    void addIndicators();
    RvApplication& app() { return *m_app; }

private:
    wxAppConsole* m_previous = nullptr;
    std::unique_ptr<RvApplication> m_app;
};

// The registered prototype of a name, or null.
RvIndicator* prototype(const char* name);

// A clone with parameters of a registered indicator (count 0 until held).
RvObjectSmartPtr<RvIndicator> makeIndicator(const char* name);

}  // namespace qtest
