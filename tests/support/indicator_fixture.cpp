/*
 * Sets up an application object with its indicators for the whole test program and puts the
 * previous one back at the end. The remembered pointer links the two ends, and the lookups work
 * only in between.
 */
#include "indicator_fixture.h"

#include "idle_source.h"

#include "app/rv_application.h"

#include <wx/app.h>

namespace qtest {

// Defined here because the header only declares `RvApplication`, and destroying the `unique_ptr`
// needs the full type.
AppEnvironment::AppEnvironment() = default;
AppEnvironment::~AppEnvironment() = default;

void AppEnvironment::SetUp()
{
    startApp();
    addIndicators();
}

void AppEnvironment::startApp()
{
    m_previous = wxAppConsole::GetInstance();
    dropIdleSource();
    m_app = std::make_unique<RvApplication>();
}

void AppEnvironment::addIndicators()
{
    m_app->addBuiltInIndicators();
}

void AppEnvironment::TearDown()
{
    dropIdleSource();
    m_app.reset();
    wxAppConsole::SetInstance(m_previous);
}

RvIndicator* prototype(const char* name)
{
    return RvApplication::getApp()->getIndicator(RvAtom(name));
}

RvObjectSmartPtr<RvIndicator> makeIndicator(const char* name)
{
    RvIndicator* p = prototype(name);
    // An unknown name gives an empty pointer.
    return RvObjectSmartPtr<RvIndicator>(p ? p->clone(RvIndicator::eCloneParams) : nullptr);
}

}  // namespace qtest
