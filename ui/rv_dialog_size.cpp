#include "ui/rv_dialog_size.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace {

void forgetBestSizes(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsTopLevel())
            forgetBestSizes(child);
    }
    window->InvalidateBestSize();
}

}  // namespace

void rvSetDesignedSize(wxTopLevelWindow* window, const wxSize& designed)
{
    wxSize client = window->GetClientSize();
    if (designed.x != wxDefaultCoord)
        client.x = designed.x;
    if (designed.y != wxDefaultCoord)
        client.y = designed.y;
    window->SetClientSize(client);
}

void rvGrowToSizer(wxTopLevelWindow* window)
{
    wxSize client = window->GetClientSize();
    if (wxSizer* sizer = window->GetSizer()) {
        sizer->SetSizeHints(window);
        client.IncTo(window->GetMinClientSize());
    }
    window->SetClientSize(client);
}

void rvGrowToSizerWhenShown(wxTopLevelWindow* window)
{
    const auto grow = [window] {
        forgetBestSizes(window);
        rvGrowToSizer(window);
        window->Layout();
    };
    window->Bind(wxEVT_SHOW, [window, grow](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            window->CallAfter(grow);
    });
    window->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [window, grow](wxBookCtrlEvent& event) {
        event.Skip();
        window->CallAfter(grow);
    });
}
