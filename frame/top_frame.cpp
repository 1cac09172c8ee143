#include "frame/top_frame.h"

#include "core/rv_host.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/image.h>

RvTopFrame::RvTopFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size)
{
    wxTheApp->SetTopWindow(this);
}

bool RvTopFrame::restoreAndShow()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_XPM))
        wxImage::AddHandler(new wxXPMHandler);
    wxPoint pos = wxDefaultPosition;
    long width = 1000, height = 800, maximized = 1;
    if (wxConfigBase* cfg = RvHost::settings()) {
        pos.x = cfg->ReadLong("/frame/pos_x", wxDefaultPosition.x);
        pos.y = cfg->ReadLong("/frame/pos_y", wxDefaultPosition.y);
        width = cfg->ReadLong("/frame/width", width);
        height = cfg->ReadLong("/frame/height", height);
        maximized = cfg->ReadLong("/frame/maximized", maximized);
    }
    SetSize(pos.x, pos.y, width, height);
    if (maximized)
        Maximize(true);
    Show(true);
    return true;
}
