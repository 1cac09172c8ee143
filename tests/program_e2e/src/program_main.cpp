// Entry of the end-to-end test: the program's own application object starts
// as quarvel-pro does, the tests drive it, then it exits as it would.
#include "no_display.h"
#include "test_home.h"

#include "app/rv_application.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <iostream>

namespace {
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qtest::useTemporaryHome();
    wxApp::SetInstance(new RvApplication);
    if (!wxEntryStart(argc, argv)) {
        qtest::reportNoDisplay();
        return 2;
    }
    if (!wxTheApp->CallOnInit()) {
        std::cerr << "the program did not start" << std::endl;
        wxEntryCleanup();
        return 3;
    }
    wxSetAssertHandler(&failOnAssert);
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
