// Entry of the user-interface tests: the GUI toolkit on the display that the
// test command provides (tests/scripts/on_display.sh), and a private HOME.
// A warning or critical of GTK, GDK or GLib, or an error logged through
// wxWidgets, fails the test that runs, and the program when it comes outside
// a test (failing_log.h).
#include "failing_log.h"
#include "no_display.h"
#include "test_home.h"

#include "chart/rv_model_seams.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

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
    rvInstallModelSeams();
    // The plain messages only: the Idea Finder report's list still gets its
    // scroll bars laid out at a few pixels when it opens into a frame that was
    // just shown; the test command checks the error stream for the rest.
    qtest::failOnToolkitMessages(qtest::ToolkitMessages::plain);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        qtest::reportNoDisplay();
        return 2;
    }
    qtest::useFailingLog();
    wxTheApp->CallOnInit();
    wxSetAssertHandler(&failOnAssert);
    int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (qtest::errorsLoggedOutsideTests() > 0) {
        std::fprintf(stderr, "%d error(s) or toolkit message(s) outside the tests above\n",
                     qtest::errorsLoggedOutsideTests());
        if (rc == 0)
            rc = 1;
    }
    return rc;
}
