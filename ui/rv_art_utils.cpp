#include "ui/rv_art_utils.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <algorithm>

const char* const RvArtClient = "wxART_OTHER_C";

namespace {

// The toolkit's picture for missing art; should even that be absent, an
// empty transparent bitmap of the size (16 x 16 for the default size).
wxBitmap missingBitmap(const wxString& client, const wxSize& size)
{
    const wxSize want = size.x > 0 && size.y > 0 ? size : wxSize(16, 16);
    wxBitmap bitmap = wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, client, want);
    if (bitmap.IsOk())
        return bitmap;
    wxImage blank(want);
    blank.SetAlpha();
    std::fill(blank.GetAlpha(), blank.GetAlpha() + want.x * want.y, 0);
    return wxBitmap(blank);
}

}  // namespace

wxBitmap bitmapOnColour(const wxBitmap& bitmap, const wxColour& colour)
{
    if (!bitmap.IsOk())
        return wxBitmap();
    wxBitmap out(bitmap.GetWidth(), bitmap.GetHeight());
    wxMemoryDC dc(out);
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
    dc.DrawBitmap(bitmap, 0, 0, false);
    dc.SelectObject(wxNullBitmap);
    return out;
}

void setMenuItemArt(const char* artId, int itemId, wxMenu* menu, bool checkable)
{
    if (!artId || !menu)
        return;
    const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, RvArtClient);
    if (!bitmap.IsOk())
        return;
    wxMenu* owner = nullptr;
    wxMenuItem* item = menu->FindItem(itemId, &owner);
    // GTK's check and radio items hold no picture (setting one is refused with
    // a critical), so they keep their check mark alone.
    if (!item || !owner || checkable || item->IsCheckable())
        return;
    const wxMenuItemList& items = owner->GetMenuItems();
    size_t position = 0;
    for (auto node = items.GetFirst(); node && node->GetData() != item; node = node->GetNext())
        ++position;
    const bool enabled = item->IsEnabled();
    owner->Remove(item);
    item->SetBitmap(bitmap);
    owner->Insert(position, item);
    item->Enable(enabled);
}

wxBitmap getArtBitmap(const wxString& artId, const wxString& client, const wxSize& size)
{
    const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, client, size);
    return bitmap.IsOk() ? bitmap : missingBitmap(client, size);
}

wxIcon getArtIcon(const wxString& artId, const wxString& client, const wxSize& size)
{
    wxIcon icon = wxArtProvider::GetIcon(artId, client, size);
    if (icon.IsOk())
        return icon;
    icon.CopyFromBitmap(missingBitmap(client, size));
    return icon;
}

wxIconBundle getArtIconBundle(const wxString& artId, const wxString& client)
{
    // The toolkit builds a bundle from a plain icon when no bundle exists and
    // asserts when that icon is missing too: ask for the picture first.
    if (!wxArtProvider::GetBitmap(artId, client).IsOk())
        return wxIconBundle();
    return wxArtProvider::GetIconBundle(artId, client);
}
