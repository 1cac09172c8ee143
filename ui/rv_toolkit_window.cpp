/*
 * Prepares top-level windows for their first showing: gives them an allocation, reads or replaces
 * the frame widths wxWidgets counts with, and sizes notebook pages. The GTK functions are declared
 * by hand, so their signatures must match the library's.
 */
#include "ui/rv_toolkit_window.h"

#include <wx/bookctrl.h>
#include <wx/toplevel.h>

#include <glib-object.h>

// The GTK 3 calls made here, as the toolkit's library exports them (the
// program builds without the toolkit's development headers).
extern "C" {
// Passed to GTK by pointer, so the four ints must keep GtkAllocation's order and size.
struct RvGtkAllocation {  // GtkAllocation
    int x, y, width, height;
};
GType gtk_window_get_type(void);
gboolean gtk_widget_get_realized(GtkWidget* widget);
void gtk_widget_set_allocation(GtkWidget* widget, const RvGtkAllocation* allocation);
}

namespace {

GtkWidget* gtkWindowOf(wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget && G_TYPE_CHECK_INSTANCE_TYPE(widget, gtk_window_get_type()) ? widget : nullptr;
}

}  // namespace

void rvAllocateBeforeFirstShow(wxTopLevelWindow* window)
{
    GtkWidget* widget = gtkWindowOf(window);
    if (!widget || gtk_widget_get_realized(widget))
        return;
    const wxSize client = window->GetClientSize();
    // A size of 0 or 1 is no real one to lay contents out in.
    if (client.x < 2 || client.y < 2)
        return;
    const RvGtkAllocation allocation{0, 0, client.x, client.y};
    gtk_widget_set_allocation(widget, &allocation);
    // The toolkit sends no size event for the size the window already has.
    window->SendSizeEvent();
}

RvWindowFrame rvWindowFrame(const wxTopLevelWindow* window)
{
    const auto& frame = window->m_decorSize;
    return {frame.left, frame.right, frame.top, frame.bottom};
}

void rvAssumeWindowFrame(wxTopLevelWindow* window, const RvWindowFrame& frame)
{
    // An assumed frame is ignored once the window is shown.
    if (window->IsShown())
        return;
    window->m_decorSize.left = frame.left;
    window->m_decorSize.right = frame.right;
    window->m_decorSize.top = frame.top;
    window->m_decorSize.bottom = frame.bottom;
}

void rvSizePagesBeforeFirstShow(wxWindow* window)
{
    if (!window)
        return;
    window->SendSizeEvent();
    // A copy of the list serves as the queue, so the pops leave the window's own children alone.
    // Parents come before their children: a notebook nested in a page is measured after that page
    // got its size.
    wxWindowList pending(window->GetChildren());
    while (!pending.empty()) {
        wxWindow* child = pending.front();
        pending.pop_front();
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
            const wxSize area = book->GetClientSize();
            for (size_t i = 0; i < book->GetPageCount(); ++i) {
                wxWindow* page = book->GetPage(i);
                page->SetSize(area);
                page->Layout();
            }
        }
        for (wxWindow* inner : child->GetChildren())
            pending.push_back(inner);
    }
}
