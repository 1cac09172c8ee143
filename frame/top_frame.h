#pragma once
// The program's main window.
#include <wx/frame.h>

class RvTopFrame : public wxFrame {
public:
    RvTopFrame(const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

    // Menu command of a silent update check (no message when there is no newer build).
    enum { ID_CHECK_FOR_UPDATE = 6006 };

    // Restores the saved position, size and maximised state ("/frame/..."), shows the window.
    bool restoreAndShow();
};
