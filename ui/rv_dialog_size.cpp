#include "ui/rv_dialog_size.h"

#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <cstdlib>

namespace {

void forgetBestSizes(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsTopLevel())
            forgetBestSizes(child);
    }
    window->InvalidateBestSize();
}

// Whether the window stands where Centre() puts it: its middle on its
// parent's, or on the screen's work area for a window without a parent (to a
// pixel either way, for halves rounded down). A window that Centre() had to
// move onto the screen does not count.
bool isCentred(const wxTopLevelWindow* window)
{
    const wxWindow* parent = window->GetParent();
    wxRect area;
    if (parent) {
        area = parent->GetScreenRect();
    } else {
        const int display = wxDisplay::GetFromWindow(window);
        area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    }
    const wxRect rect = window->GetRect();
    return std::abs(2 * rect.x + rect.width - 2 * area.x - area.width) <= 1 &&
           std::abs(2 * rect.y + rect.height - 2 * area.y - area.height) <= 1;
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
    const bool centred = isCentred(window);
    const wxSize was = window->GetClientSize();
    wxSize client = was;
    if (wxSizer* sizer = window->GetSizer()) {
        // The sizer's own SetSizeHints() would first fit the window to its
        // least size: the window manager's late answer to that request can
        // come after the window has grown again, and lay the contents out
        // squeezed.
        const wxSize least = sizer->ComputeFittingClientSize(window);
        window->SetMinClientSize(least);
        client.IncTo(least);
    }
    if (client != was)
        window->SetClientSize(client);
    // Grown from its top-left corner, a centred window would stand off its
    // parent's middle by half the growth; it keeps its middle instead (and
    // stays on the screen, as Centre() has it).
    if (centred)
        window->Centre(wxBOTH);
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
        if (!event.IsShown())
            return;
        // The toolkit grows the window to its contents' request as it maps
        // it, from its top-left corner: whether it was centred is known now.
        const bool centred = isCentred(window);
        window->CallAfter([window, grow, centred] {
            grow();
            if (centred)
                window->Centre(wxBOTH);
        });
    });
    window->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [window, grow](wxBookCtrlEvent& event) {
        event.Skip();
        window->CallAfter(grow);
    });
}
