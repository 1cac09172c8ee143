/*
 * Links document windows to the application's top frame and lets a child lend its menus to that
 * frame's menu bar. The top frame is looked up at each use instead of being stored, and may be
 * null. Menus are first collected by Append and then shown or taken out as a group.
 */
#include "frame/rv_child_frame.h"

#include "frame/top_frame.h"

#include <wx/app.h>

namespace {

wxMDIParentFrame* topFrame()
{
    return wxTheApp ? dynamic_cast<wxMDIParentFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

}  // namespace

RvChildFrame::RvChildFrame()
    : wxMDIChildFrame(topFrame(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE)
{
    Bind(wxEVT_ACTIVATE, &RvChildFrame::onActivate, this);
}

RvChildFrame::~RvChildFrame()
{
    if (auto* top = dynamic_cast<RvTopFrame*>(topFrame()))
        top->forgetChild(this);
}

void RvChildFrame::onActivate(wxActivateEvent& event)
{
    auto* top = dynamic_cast<RvTopFrame*>(topFrame());
    // Skipped when the top frame already has this child on record, so it isn't notified twice.
    if (event.GetActive() && top && top->notifiedChild() != this)
        top->SetActiveChild(this);
    event.Skip();
}

RvChildFrameForMenuTrick::~RvChildFrameForMenuTrick()
{
    if (!m_inMenuBar) {
        for (wxMenu* menu : m_menus)
            delete menu;
    }
    m_menus.clear();
    m_titles.clear();
}

void RvChildFrameForMenuTrick::Append(wxMenu* menu, const wxString& title)
{
    m_titles.push_back(title);
    m_menus.push_back(menu);
}

void RvChildFrameForMenuTrick::insertMenus()
{
    wxMDIParentFrame* top = topFrame();
    wxMenuBar* bar = top ? top->GetMenuBar() : nullptr;
    if (!bar)
        return;
    for (size_t i = 0; i < m_menus.size(); ++i) {
        // Menu 0 goes to position 1, behind the bar's own first menu.
        if (m_menus[i])
            bar->Insert(i + 1, m_menus[i], m_titles[i]);
    }
    bar->Refresh();
}

void RvChildFrameForMenuTrick::removeMenus()
{
    wxMDIParentFrame* top = topFrame();
    wxMenuBar* bar = top ? top->GetMenuBar() : nullptr;
    if (!bar)
        return;
    for (const wxString& title : m_titles) {
        // Remove only detaches the menu found here; m_menus still points to it, so it can be
        // inserted again.
        const int position = bar->FindMenu(title);
        if (position != wxNOT_FOUND)
            bar->Remove(position);
    }
}
