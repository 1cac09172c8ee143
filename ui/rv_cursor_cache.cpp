#include "ui/rv_cursor_cache.h"

#include "core/wxe_standard_paths.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <map>

namespace {

struct FileCursor {
    const char* file;
    wxStockCursor fallback;
};

// Codes 1 to 5, in order.
const FileCursor kFileCursors[] = {
    {"open_hand.cur", wxCURSOR_HAND},    {"close_hand.cur", wxCURSOR_SIZING},  {"cross.cur", wxCURSOR_CROSS},
    {"black_arrow.cur", wxCURSOR_ARROW}, {"black_pointer.cur", wxCURSOR_HAND},
};

}  // namespace

wxString RvCursorCache::artFolder()
{
    wxeStandardPaths paths;
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
    wxFileName dir = wxFileName::DirName(wxFileName(paths.GetExecutablePath()).GetPath());
    dir.AppendDir("artworks");
    return dir.GetPath();
}

wxCursor RvCursorCache::makeCursor(RvCursorCode code, const wxString& artDir)
{
    switch (code) {
    case 6:
        return wxCursor(wxCURSOR_SIZENS);
    case 7:
        return wxCursor(wxCURSOR_SIZEWE);
    case 8:
        return wxCursor(wxCURSOR_IBEAM);
    default:
        break;
    }
    if (code < 1 || code > 5)
        return wxCursor();
    const FileCursor& entry = kFileCursors[code - 1];
    const wxFileName file(artDir, entry.file);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_CUR))
        wxImage::AddHandler(new wxCURHandler);
    if (file.FileExists()) {
        wxLogNull quiet;  // a broken file falls back below, without a message
        // The file carries its own hot spot; 0, 0 only applies to one without.
        wxCursor cursor(file.GetFullPath(), wxBITMAP_TYPE_CUR, 0, 0);
        if (cursor.IsOk())
            return cursor;
    }
    return wxCursor(entry.fallback);
}

const wxCursor& RvCursorCache::getCursor(RvCursorCode code)
{
    // Kept past the toolkit's clean-up on purpose: releasing a cursor after
    // the display has closed is not safe.
    static auto* cache = new std::map<RvCursorCode, wxCursor>;
    auto found = cache->find(code);
    if (found != cache->end())
        return found->second;
    wxCursor& entry = (*cache)[code];
    entry = makeCursor(code, artFolder());
    return entry;
}
