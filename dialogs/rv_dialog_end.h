#pragma once
// Ends a dialog with a result: the modal loop when it runs one, else the
// dialog is hidden with the result kept (a dialog driven without its own
// loop, as the split-details window is).

#include <wx/dialog.h>

inline void rvEndDialog(wxDialog* dialog, int code)
{
    if (dialog->IsModal()) {
        dialog->EndModal(code);
    } else {
        dialog->SetReturnCode(code);
        dialog->Hide();
    }
}
