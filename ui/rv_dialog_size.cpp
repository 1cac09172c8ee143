#include "ui/rv_dialog_size.h"

#include <wx/sizer.h>
#include <wx/toplevel.h>

void rvGrowToSizer(wxTopLevelWindow* window)
{
    const wxSize designed = window->GetSize();
    if (wxSizer* sizer = window->GetSizer())
        sizer->SetSizeHints(window);
    wxSize size = window->GetSize();
    size.IncTo(designed);
    window->SetSize(size);
}
