// An error logged through wxWidgets in a test program fails the test that
// runs, with its text, at once: the toolkit's own target would keep it for a
// message box that waits for a person at exit.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/log.h>

TEST(TestLogTarget, ALoggedErrorFailsTheTestWithItsText)
{
    EXPECT_NONFATAL_FAILURE(wxLogError("the webview library is missing"), "the webview library is missing");
    // A warning is only shown.
    wxLogWarning("a warning of the test log");
}
