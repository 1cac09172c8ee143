/*
 * Lists the art ids with the use of each, and fetches pictures through wxArtProvider for windows
 * and menus. The two getters replace a missing picture with a placeholder, passing through
 * missingBitmap and fallbackSize. Menu items take the other course and stay without a picture.
 * Checkable items can get a second picture on a coloured ground from bitmapOnColour.
 */
#include "frame/rv_art.h"

#include "frame/rv_colour_utils.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/settings.h>

namespace RvArt {

// Returns the static table and writes its length to `count`, which must not be null. The table
// lives as long as the program, so callers do not free it.
const Entry* entries(size_t* count)
{
    static const Entry kEntries[] = {
        {kNewChart, Use::eBitmap16},
        {kOpen, Use::eBitmap16},
        {kSave, Use::eBitmap16},
        {kPreference, Use::eBitmap16},
        {kHelp, Use::eBitmap16},
        {kIndicHelp, Use::eBitmap16},
        {kDatabase, Use::eBitmap16},
        {kStockIdea, Use::eBitmap16},
        {kSystemTester, Use::eBitmap16},
        {kManageSystems, Use::eBitmap16},
        {kToolNewChart, Use::eBitmap16},
        {kToolOpen, Use::eBitmap16},
        {kToolSave, Use::eBitmap16},
        {kPriceCandle, Use::eBitmap16},
        {kPriceBar, Use::eBitmap16},
        {kPriceLine, Use::eBitmap16},
        {kLogScale, Use::eBitmap16},
        {kVolumeBars, Use::eBitmap16},
        {kDaily, Use::eBitmap16},
        {kWeekly, Use::eBitmap16},
        {kMonthly, Use::eBitmap16},
        {kQuarterly, Use::eBitmap16},
        {kYearly, Use::eBitmap16},
        {kZoomOutWidth, Use::eBitmap16},
        {kZoomInWidth, Use::eBitmap16},
        {kToolPriceCandle, Use::eBitmap16},
        {kToolPriceBar, Use::eBitmap16},
        {kToolPriceLine, Use::eBitmap16},
        {kToolLogScale, Use::eBitmap16},
        {kToolVolumeBars, Use::eBitmap16},
        {kToolDaily, Use::eBitmap16},
        {kToolWeekly, Use::eBitmap16},
        {kToolMonthly, Use::eBitmap16},
        {kToolQuarterly, Use::eBitmap16},
        {kToolYearly, Use::eBitmap16},
        {kToolZoomOutWidth, Use::eBitmap16},
        {kToolZoomInWidth, Use::eBitmap16},
        {kIndicator, Use::eBitmap16},
        {kTemplate, Use::eBitmap16},
        {kSaveTemplate, Use::eBitmap16},
        {kSignalMarker, Use::eBitmap16},
        {kCopyChart, Use::eBitmap16},
        {kExportChart, Use::eBitmap16},
        {kCandleStick, Use::eBitmap16},
        {kZigZag, Use::eBitmap16},
        {kDoubleTop, Use::eBitmap16},
        {kHeadAndShoulders, Use::eBitmap16},
        {kTrendLineAnnot, Use::eBitmap16},
        {kRayAnnot, Use::eBitmap16},
        {kLineAnnot, Use::eBitmap16},
        {kVerticalLineAnnot, Use::eBitmap16},
        {kHorizontalLineAnnot, Use::eBitmap16},
        {kParallelLinesAnnot, Use::eBitmap16},
        {kConnectedLinesAnnot, Use::eBitmap16},
        {kArrowAnnot, Use::eBitmap16},
        {kBothWaysArrowAnnot, Use::eBitmap16},
        {kPitchForkAnnot, Use::eBitmap16},
        {kTextAnnot, Use::eBitmap16},
        {kSnapToPrice, Use::eBitmap16},
        {kStockFindLong, Use::eBitmap16},
        {kStockFindShort, Use::eBitmap16},
        {kStockFindMixed, Use::eBitmap16},
        {kProgramIcons, Use::eIconBundle},
        {kChartFrameIcons, Use::eIconBundle},
        {kIdeaReportIcons, Use::eIconBundle},
        {kSystemTestReportIcons, Use::eIconBundle},
        {kProductLogo, Use::eProductLogo},
        {kMakerLogo, Use::eMakerLogo},
        {kBulb, Use::eDialogPicture},
        {kBulbIcon, Use::eDialogPicture},
    };
    *count = sizeof kEntries / sizeof kEntries[0];
    // The length comes from the array itself, so a new row is counted without further changes.
    return kEntries;
}

}  // namespace RvArt

namespace {

// Both sides must be positive, or the whole size is replaced: 128 by 128 stays as it is, while
// wxDefaultSize (-1, -1) and 24 by -1 both become 16 by 16.
wxSize fallbackSize(const wxSize& size)
{
    return size.x > 0 && size.y > 0 ? size : wxSize(16, 16);
}

// The toolkit's picture for missing art; should even that be absent, an
// empty transparent bitmap of the size.
wxBitmap missingBitmap(const wxString& client, const wxSize& size)
{
    const wxSize want = fallbackSize(size);
    wxBitmap bitmap = wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, client, want);
    if (bitmap.IsOk())
        return bitmap;
    // The size is positive here thanks to fallbackSize, so the image is valid.
    wxImage blank(want);
    blank.SetAlpha();
    // One alpha byte for each pixel, 256 for a 16 by 16 image; 0 makes it fully transparent.
    std::fill(blank.GetAlpha(), blank.GetAlpha() + want.x * want.y, 0);
    return wxBitmap(blank);
}

}  // namespace

// Returns an opaque copy of the picture with `colour` behind it, or wxNullBitmap when there is no
// valid picture.
wxBitmap bitmapOnColour(const wxBitmap& bitmap, const wxColour& colour)
{
    if (!bitmap.IsOk())
        return wxNullBitmap;
    wxBitmap result(bitmap.GetWidth(), bitmap.GetHeight());
    wxMemoryDC dc(result);
    // DrawRectangle outlines with the pen and fills with the brush, so both need the colour or the
    // edge would differ.
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
    // False means no mask is applied; an alpha channel still lets the colour show through.
    dc.DrawBitmap(bitmap, 0, 0, false);
    // Releases the bitmap from the device context before it is returned, as a bitmap should not be
    // used elsewhere while selected.
    dc.SelectObject(wxNullBitmap);
    return result;
}

// Does nothing when the id or menu is null, the item is not found, or no picture exists. The item
// is also looked for in submenus.
void setMenuItemArt(const char* artId, int itemId, wxMenu* menu, bool checkable)
{
    if (!artId || !menu)
        return;
    wxMenuItem* item = menu->FindItem(itemId);
    if (!item)
        return;
    // Asks the provider directly: getArtBitmap would put its placeholder in the menu.
    const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, RvArt::kClient, wxDefaultSize);
    if (!bitmap.IsOk())
        return;  // no picture rather than an invalid one
#if wxUSE_OWNER_DRAWN
    if (checkable) {
        // Worked out once, at the first checkable item that has a picture, and then reused.
        static const wxColour highlight = lightenColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 0.75);
        // The first bitmap is for the checked state, the second for the unchecked one.
        item->SetBitmaps(bitmapOnColour(bitmap, highlight), bitmap);
        return;
    }
#else
    (void)checkable;  // GTK menus show one picture for both states
#endif
    item->SetBitmap(bitmap);
}

// A picture that is found is returned as the provider gives it; the 16 by 16 fallback applies only
// to the placeholder.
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
    // The placeholder is a bitmap, so it is converted into the invalid icon to keep the same
    // fallback as getArtBitmap.
    icon.CopyFromBitmap(missingBitmap(client, size));
    return icon;
}
