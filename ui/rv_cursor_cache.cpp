#include "ui/rv_cursor_cache.h"

#include "core/wxe_standard_paths.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <map>

namespace {

wxCursor loadCursorFile(const char* name)
{
    wxeStandardPaths paths;
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
    wxFileName file(wxFileName(paths.GetExecutablePath()).GetPath(), name);
    file.AppendDir("artworks");
    if (!file.FileExists())
        return wxNullCursor;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_CUR))
        wxImage::AddHandler(new wxCURHandler);
    return wxCursor(file.GetFullPath(), wxBITMAP_TYPE_CUR, 0, 0);
}

wxCursor makeCursor(RvCursorCode code)
{
    switch (code) {
    case Rv::eCursorOpenHand:
        return loadCursorFile("open_hand.cur");
    case Rv::eCursorClosedHand:
        return loadCursorFile("close_hand.cur");
    case Rv::eCursorCross:
        return loadCursorFile("cross.cur");
    case Rv::eCursorBlackArrow:
        return loadCursorFile("black_arrow.cur");
    case Rv::eCursorBlackPointer:
        return loadCursorFile("black_pointer.cur");
    case Rv::eCursorSizeNS:
        return wxCursor(wxCURSOR_SIZENS);
    case Rv::eCursorSizeWE:
        return wxCursor(wxCURSOR_SIZEWE);
    case Rv::eCursorIBeam:
        return wxCursor(wxCURSOR_IBEAM);
    default:
        return wxNullCursor;
    }
}

}  // namespace

const wxCursor& RvCursorCache::getCursor(RvCursorCode code)
{
    static std::map<RvCursorCode, wxCursor> cache;
    auto it = cache.find(code);
    if (it == cache.end())
        it = cache.emplace(code, makeCursor(code)).first;
    return it->second;
}
