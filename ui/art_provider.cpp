/*
 * Answers the toolkit's requests for bitmaps and icon bundles from picture files in one folder.
 * Both lookups cut the id down to a file name and try it under m_artDir; a null result lets
 * wxWidgets ask its next art provider. The constructors register the image handlers first, since
 * loading depends on them.
 */
#include "ui/art_provider.h"

#include "core/wxe_standard_paths.h"

#include <wx/image.h>
#include <wx/log.h>

namespace {

// wxImage owns the handlers it is given, so a duplicate has to be deleted here. This lets several
// providers be constructed.
void addHandlerOnce(wxImageHandler* handler)
{
    if (wxImage::FindHandler(handler->GetType()))
        delete handler;
    else
        wxImage::AddHandler(handler);
}

// RvART_open and RVART_open both give "open". Lower case matters where file names are
// case-sensitive.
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
    addHandlers();
}

ArtProvider::ArtProvider(const wxString& artDir) : m_artDir(wxFileName::DirName(artDir))
{
    addHandlers();
}

void ArtProvider::addHandlers()
{
    addHandlerOnce(new wxPNGHandler);
    addHandlerOnce(new wxICOHandler);
    addHandlerOnce(new wxCURHandler);
}

ArtProvider::~ArtProvider() = default;

wxBitmap ArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize& size)
{
    // An id of six characters or fewer is all prefix and names no file.
    const wxString name = fileNamePart(id);
    if (name.empty())
        return wxNullBitmap;
    auto tryFile = [this](const wxString& base) -> wxBitmap {
        wxFileName file(m_artDir.GetPath(), base, "png");
        if (file.FileExists()) {
            wxLogNull quiet;  // an unreadable file counts as missing, without a message
            return wxBitmap(file.GetFullPath(), wxBITMAP_TYPE_PNG);
        }
        return wxNullBitmap;
    };
    // A default size has -1 in both directions and skips the exact match.
    if (size.x > 0 && size.y > 0) {
        wxBitmap bmp = tryFile(name + wxString::Format("-%dX%d", size.x, size.y));
        if (bmp.IsOk())
            return bmp;
    }
    // Largest first, whatever was asked: a 24 x 24 request with only 32 and 16 on disk gets the 32
    // picture, unscaled here.
    for (int s : {64, 32, 16}) {
        wxBitmap bmp = tryFile(name + wxString::Format("-%dX%d", s, s));
        if (bmp.IsOk())
            return bmp;
    }
    return tryFile(name);
}

wxIconBundle ArtProvider::CreateIconBundle(const wxArtID& id, const wxArtClient&)
{
    const wxString name = fileNamePart(id);
    if (name.empty())
        return wxNullIconBundle;  // never a file named only ".ico"
    wxFileName file(m_artDir.GetPath(), name, "ico");
    if (file.FileExists()) {
        wxLogNull quiet;
        wxIconBundle bundle(file.GetFullPath(), wxBITMAP_TYPE_ICO);
        if (bundle.IsOk())
            return bundle;
    }
    return wxNullIconBundle;
}
