#include "failing_log.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/log.h>

#include <cstdio>

namespace qtest {
namespace {

int g_errorsOutsideTests = 0;

void fail(const char* what, const std::string& text)
{
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << what << text;
    else
        ++g_errorsOutsideTests;
}

class FailingLog : public wxLog {
protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        std::fprintf(stderr, "%s\n", text.utf8_str().data());
        std::fflush(stderr);
        if (level <= wxLOG_Error)
            fail("logged error: ", text.utf8_string());
    }
};

void noteToolkitMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    g_log_default_handler(domain, level, message, nullptr);
    fail(domain ? domain : "", std::string(": ") + message);
}

}  // namespace

void useFailingLog()
{
    delete wxLog::SetActiveTarget(new FailingLog);
}

void failOnToolkitMessages()
{
    for (const char* domain : {"Gtk", "Gdk", "GLib", "GLib-GObject", "GLib-GIO"})
        g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), &noteToolkitMessage,
                          nullptr);
}

int errorsLoggedOutsideTests()
{
    return g_errorsOutsideTests;
}

}  // namespace qtest
