#include "frame/rv_child_frame.h"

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
}

RvChildFrame::~RvChildFrame() = default;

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
        const int position = bar->FindMenu(title);
        if (position != wxNOT_FOUND)
            bar->Remove(position);
    }
}
