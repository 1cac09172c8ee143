// Entry of the user-interface tests: the GUI toolkit on the display that the
// test command provides (tests/scripts/on_display.sh), and a private HOME.
// A warning or critical of GTK, GDK or GLib (a misused widget, a source
// removed twice) fails the test that runs, and the program when it comes
// outside a test.
#include "no_display.h"
#include "test_home.h"

#include "chart/rv_model_seams.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>

namespace {
// A toolkit assertion fails the running test instead of opening a dialog
// that would wait for a person.
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

int g_toolkitMessages = 0;

void noteToolkitMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    g_log_default_handler(domain, level, message, nullptr);
    // The toolkit's own once per process, as the end-to-end test allows it:
    // wxGTK shows a window whose frame size it does not know yet only once
    // the window manager has told it, and GTK lays that window out before at
    // its realised size of a few pixels, where no menu bar fits. A second
    // time is ours.
    static bool firstShowSeen = false;
    if (!firstShowSeen && std::strstr(message, "gtk_distribute_natural_allocation: assertion 'extra_space >= 0' failed")) {
        firstShowSeen = true;
        return;
    }
    ++g_toolkitMessages;
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << domain << ": " << message;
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
    for (const char* domain : {"Gtk", "Gdk", "GLib", "GLib-GObject", "GLib-GIO"})
        g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), &noteToolkitMessage,
                          nullptr);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        qtest::reportNoDisplay();
        return 2;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(&failOnAssert);
    int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (g_toolkitMessages > 0) {
        std::fprintf(stderr, "%d toolkit warning(s) or critical(s) above\n", g_toolkitMessages);
        if (rc == 0)
            rc = 1;
    }
    return rc;
}
