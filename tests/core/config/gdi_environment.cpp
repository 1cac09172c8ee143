// The logic tests run a console toolkit, which sets up no colour database;
// colour names need it.
#include <gtest/gtest.h>
#include <wx/gdicmn.h>

namespace {

class GdiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { wxInitializeStockLists(); }
    void TearDown() override { wxDeleteStockLists(); }
};

const auto* const g_gdi = ::testing::AddGlobalTestEnvironment(new GdiEnvironment);

}  // namespace
