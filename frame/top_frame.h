#pragma once
// The program's main window.
#include <wx/frame.h>

class RvTopFrame : public wxFrame {
public:
    RvTopFrame(const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

    // Restores the saved position, size and maximised state ("/frame/..."), shows the window.
    bool restoreAndShow();
};
