#pragma once
// The toolkit's native dialogs (the file and folder choosers): they answer
// through their response, and say themselves whether they are shown and
// have the focus, which wx follows for neither. GTK headers are not
// installed: the calls are declared here.

#include "real_input.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <functional>

extern "C" {
void gtk_dialog_response(void* dialog, int response);
int gtk_widget_get_mapped(void* widget);
int gtk_window_is_active(void* window);
void gtk_window_get_position(void* window, int* x, int* y);
void gtk_window_get_size(void* window, int* width, int* height);
}

namespace qtest {

inline constexpr int kGtkResponseAccept = -3;  // GTK_RESPONSE_ACCEPT

// A native dialog on the screen with the focus, its place settled (see
// qtest::settled).
inline std::function<bool()> nativeSettled(wxDialog* dialog)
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

// Whether the window manager has given the window the size the program
// last asked for: the toolkit's window takes a size only from the window
// manager's answer, while the program's own idea of it changes at once.
inline std::function<bool()> sizeApplied(wxTopLevelWindow* window)
{
    return [window] {
        int width = 0;
        int height = 0;
        gtk_window_get_size(window->GetHandle(), &width, &height);
        return wxSize(width, height) == window->GetClientSize();
    };
}

}  // namespace qtest
