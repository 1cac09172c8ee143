#include "ui/art_provider.h"

#include "core/wxe_standard_paths.h"

#include <wx/image.h>

namespace {

void addHandlerOnce(wxImageHandler* handler)
{
    if (wxImage::FindHandler(handler->GetType()))
        delete handler;
    else
        wxImage::AddHandler(handler);
}

wxString fileNamePart(const wxArtID& id)
{
    return id.length() < 6 ? wxString() : id.Mid(6).Lower();
}

}  // namespace

ArtProvider::ArtProvider()
{
    wxeStandardPaths paths;
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
    m_artDir = wxFileName::DirName(wxFileName(paths.GetExecutablePath()).GetPath());
    m_artDir.AppendDir("artworks");
    addHandlerOnce(new wxPNGHandler);
    addHandlerOnce(new wxICOHandler);
    addHandlerOnce(new wxCURHandler);
}

ArtProvider::~ArtProvider() = default;

wxBitmap ArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize& size)
{
    if (id.length() < 6)
        return wxNullBitmap;
    const wxString name = fileNamePart(id);
    auto tryFile = [this](const wxString& base) -> wxBitmap {
        wxFileName file(m_artDir.GetPath(), base, "png");
        if (file.FileExists())
            return wxBitmap(file.GetFullPath(), wxBITMAP_TYPE_PNG);
        return wxNullBitmap;
    };
    if (size.x > 0 && size.y > 0) {
        wxBitmap bmp = tryFile(name + wxString::Format("-%dX%d", size.x, size.y));
        if (bmp.IsOk())
            return bmp;
    }
    for (int s : {64, 32, 16}) {
        wxBitmap bmp = tryFile(name + wxString::Format("-%dX%d", s, s));
        if (bmp.IsOk())
            return bmp;
    }
    return tryFile(name);
}

wxIconBundle ArtProvider::CreateIconBundle(const wxArtID& id, const wxArtClient&)
{
    wxFileName file(m_artDir.GetPath(), fileNamePart(id), "ico");
    if (file.FileExists())
        return wxIconBundle(file.GetFullPath(), wxBITMAP_TYPE_ICO);
    return wxNullIconBundle;
}
