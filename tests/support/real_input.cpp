/*
 * Input goes out through wxUIActionSimulator, and most calls then run the event loop through
 * letInputArrive so that it is handled on return; clickThrough leaves that out. The waiting
 * conditions all rest on settledAt, which polls a rectangle until it stops changing.
 */
#include "real_input.h"

#include "wait_for.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <memory>

// GTK headers are not installed: the calls are declared here.
extern "C" {
int gtk_widget_get_mapped(void* widget);
int gtk_window_is_active(void* window);
void gtk_window_get_position(void* window, int* x, int* y);
void gtk_window_get_size(void* window, int* width, int* height);
}

namespace qtest {

void letInputArrive()
{
    // Four rounds of event handling with three 10 ms pauses between them, which give the display
    // server time to deliver what was just sent.
    for (int i = 0;; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        if (i >= 3)
            break;
        wxMilliSleep(10);
    }
}

wxPoint middle(const wxWindow* window)
{
    return middle(wxRect(window->GetClientSize()));
}

wxPoint middle(const wxRect& rect)
{
    // Halves round down: a rectangle at (10, 20) sized 101 by 40 gives (60, 40).
    return rect.GetPosition() + rect.GetSize() / 2;
}

void pointerToScreen(const wxPoint& screen)
{
    wxUIActionSimulator input;
    // For a target of (100, 50) the pointer goes to (98, 50) first, so the final step is a short
    // motion.
    for (const wxPoint& at : {screen - wxPoint(2, 0), screen}) {
        input.MouseMove(at);
        waitFor([&at] { return wxGetMousePosition() == at; });
        letInputArrive();
    }
}

void pointerTo(wxWindow* window, const wxPoint& client)
{
    pointerToScreen(window->ClientToScreen(client));
}

void clickAt(wxWindow* window, const wxPoint& client, int button)
{
    pointerTo(window, client);
    wxUIActionSimulator().MouseClick(button);
    letInputArrive();
}

void clickThrough(wxWindow* window, wxPoint client)
{
    if (client == wxDefaultPosition)
        client = middle(window);
    wxUIActionSimulator input;
    input.MouseMove(window->ClientToScreen(client));
    input.MouseClick();
}

void typeKey(int keyCode, int modifiers)
{
    wxUIActionSimulator().Char(keyCode, modifiers);
    letInputArrive();
}

void typeText(const wxString& text)
{
    wxUIActionSimulator().Text(text.utf8_str());
    letInputArrive();
}

std::function<bool()> settled(std::function<wxWindow*()> window)
{
    return settledAt([window] {
        wxWindow* w = window();
        auto* top = w ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(w)) : nullptr;
        // The empty rectangle tells settledAt to start over, as when the window is missing, hidden
        // or inactive.
        return top && w->IsShownOnScreen() && top->IsActive() ? w->GetScreenRect() : wxRect();
    });
}

std::function<bool()> nativeSettled(wxDialog* dialog)
{
    return settledAt([dialog] {
        void* window = dialog->GetHandle();
        if (!window || !gtk_widget_get_mapped(window) || !gtk_window_is_active(window))
            return wxRect();
        wxRect rect;
        gtk_window_get_position(window, &rect.x, &rect.y);
        gtk_window_get_size(window, &rect.width, &rect.height);
        return rect;
    });
}

std::function<bool()> settledAt(std::function<wxRect()> where)
{
    struct Seen {
        wxRect rect;
        int times = 0;
    };
    // Held by shared pointer because std::function copies its target: copies of the condition go
    // on with one count.
    auto seen = std::make_shared<Seen>();
    return [where, seen] {
        const wxRect rect = where();
        // A new or empty rectangle restarts the count. The first sighting counts as 0, so the
        // condition holds from the sixth equal poll in a row.
        if (rect.IsEmpty() || rect != seen->rect) {
            seen->rect = rect;
            seen->times = 0;
            return false;
        }
        return ++seen->times >= 5;
    };
}

}  // namespace qtest
