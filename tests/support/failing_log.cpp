#include "failing_log.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <cstdio>
#include <cstring>
#include <string>

namespace qtest {
namespace {

int g_errorsOutsideTests = 0;

const char* const kToolkitDomains[] = {"Gtk", "Gdk", "GLib", "GLib-GObject", "GLib-GIO"};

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

// Where a toolkit warning came from, for the one who reads the failure: the
// stack (in sanitized builds) and every shown window with its place, size
// and least size, as wx has them.
void describeWindows(const wxWindow* window, int depth)
{
    const wxRect r = window->GetRect();
    const wxSize least = window->GetEffectiveMinSize();
    std::fprintf(stderr, "  %*s%s \"%s\" %d,%d %dx%d (least %dx%d)%s\n", depth * 2, "",
                 wxString(window->GetClassInfo()->GetClassName()).utf8_str().data(),
                 window->GetLabel().utf8_str().data(), r.x, r.y, r.width, r.height, least.x, least.y,
                 window->IsShown() ? "" : " hidden");
    for (const wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            describeWindows(child, depth + 1);
}

void describeWhere()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#endif
    std::fprintf(stderr, "Shown windows:\n");
    for (const wxWindow* top : wxTopLevelWindows)
        if (top->IsShown())
            describeWindows(top, 0);
    std::fflush(stderr);
}

bool isToolkitDomain(const char* domain)
{
    if (!domain)
        return false;
    for (const char* toolkit : kToolkitDomains)
        if (std::strcmp(domain, toolkit) == 0)
            return true;
    return false;
}

void notePlainMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    g_log_default_handler(domain, level, message, nullptr);
    fail(domain ? domain : "", std::string(": ") + message);
}

// Every message of the process passes here: GTK writes its warnings and most
// of its criticals as structured messages, which never reach a handler set
// per domain with g_log_set_handler; the plain ones come here through the
// default handler.
GLogWriterOutput noteEveryMessage(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer)
{
    const GLogWriterOutput written = g_log_writer_default(level, fields, count, nullptr);
    if (!(level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)))
        return written;
    const char* domain = nullptr;
    std::string message;
    for (gsize i = 0; i < count; ++i) {
        const char* text = static_cast<const char*>(fields[i].value);
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
            domain = text;
        else if (std::strcmp(fields[i].key, "MESSAGE") == 0 && text)
            message = fields[i].length < 0 ? std::string(text) : std::string(text, size_t(fields[i].length));
    }
    if (isToolkitDomain(domain)) {
        describeWhere();
        fail(domain, ": " + message);
    }
    return written;
}

}  // namespace

void useFailingLog()
{
    delete wxLog::SetActiveTarget(new FailingLog);
}

void failOnToolkitMessages(ToolkitMessages which)
{
    if (which == ToolkitMessages::all) {
        g_log_set_writer_func(&noteEveryMessage, nullptr, nullptr);
        return;
    }
    for (const char* domain : kToolkitDomains)
        g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), &notePlainMessage,
                          nullptr);
}

int errorsLoggedOutsideTests()
{
    return g_errorsOutsideTests;
}

}  // namespace qtest
