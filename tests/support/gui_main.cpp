// Entry of the user-interface tests: the GUI toolkit on the display that the
// test command provides (tests/scripts/on_display.sh), and a private HOME.
#include "no_display.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {
// A toolkit assertion fails the running test instead of opening a dialog
// that would wait for a person.
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qtest::useTemporaryHome();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        qtest::reportNoDisplay();
        return 2;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(&failOnAssert);
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
