/*
 * Carries out frame operations for document views and keeps one pointer, shared by all views, to
 * the active one. The operations return 0 on success and an error code when there is no frame to
 * act on. activate() also records the view as active, and the destructor clears that record.
 */
#include "view/rv_view.h"

#include "core/rv_error.h"

#include <wx/mdi.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {
RvView* g_activeView = nullptr;
}

RvView::~RvView()
{
    // Destroying another view, even a copy sharing the same frame, must leave the active one
    // recorded.
    if (g_activeView == this)
        g_activeView = nullptr;
}

int RvView::activate()
{
    if (!isValid())
        return Rv::eWindowDoesNotExists;
    if (auto* child = dynamic_cast<wxMDIChildFrame*>(frame))
        child->Activate();
    else
        frame->Raise();
    setActiveView(this);
    return 0;
}

int RvView::showWindow(bool show)
{
    if (!isValid())
        return Rv::eWindowDoesNotExists;
    frame->Show(show);
    return 0;
}

int RvView::setTitle(const wxString& title)
{
    if (!frame)
        return Rv::eWindowDoesNotExists;
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(frame))
        top->SetTitle(title);
    else if (auto* child = dynamic_cast<wxMDIChildFrame*>(frame))
        child->SetTitle(title);
    else
        frame->SetLabel(title);
    return 0;
}

int RvView::closeWindow() const
{
    if (!isValid())
        return Rv::eWindowDoesNotExists;
    return frame->Close(false) ? 0 : Rv::eFailedToCloseWindow;
}

RvView* RvView::activeView()
{
    return g_activeView;
}

void RvView::setActiveView(RvView* view)
{
    g_activeView = view;
}

RvView* RvView::viewOfFrame(wxWindow* frame)
{
    if (!frame)
        return nullptr;
    const wxWindowList& children = frame->GetChildren();
    // A second child, such as a status bar, already gives null.
    if (children.GetCount() != 1)
        return nullptr;
    // A cross-cast: it succeeds only if the child object derives from both wxWindow and RvView.
    return dynamic_cast<RvView*>(children.GetFirst()->GetData());
}
