#include "chart/rv_text_extents.h"

#include <algorithm>
#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

// Bounds what a long session of changing labels keeps.
const size_t kMaxTexts = 4096;
const size_t kMaxFonts = 16;

}  // namespace

RvTextExtents::FontSizes& RvTextExtents::sizesFor(wxDC& dc)
{
    double scale[4];
    dc.GetUserScale(&scale[0], &scale[1]);
    dc.GetLogicalScale(&scale[2], &scale[3]);
    const wxSize ppi = dc.GetPPI();
    const wxClassInfo* kind = dc.GetClassInfo();
    if (kind != m_kind || ppi != m_ppi || !std::equal(scale, scale + 4, m_scale)) {
        m_fonts.clear();
        m_kind = kind;
        m_ppi = ppi;
        std::copy(scale, scale + 4, m_scale);
    }
    // Fonts are told apart by their description: comparing wxFonts measures
    // them. The same font object, the usual case, needs not even that.
    const wxFont& font = dc.GetFont();
    for (FontSizes& sizes : m_fonts)
        if (sizes.font.IsSameAs(font))
            return sizes;
    const wxString description = font.IsOk() ? font.GetNativeFontInfoDesc() : wxString();
    for (FontSizes& sizes : m_fonts)
        if (sizes.description == description) {
            sizes.font = font;
            return sizes;
        }
    if (m_fonts.size() >= kMaxFonts)
        m_fonts.clear();
    m_fonts.push_back(FontSizes());
    m_fonts.back().font = font;
    m_fonts.back().description = description;
    return m_fonts.back();
}

wxSize RvTextExtents::extent(wxDC& dc, const wxString& text)
{
    FontSizes& sizes = sizesFor(dc);
    const auto it = sizes.texts.find(text);
    if (it != sizes.texts.end())
        return it->second;
    if (sizes.texts.size() >= kMaxTexts)
        sizes.texts.clear();
    const wxSize size = dc.GetTextExtent(text);
    sizes.texts.emplace(text, size);
    return size;
}

int RvTextExtents::charHeight(wxDC& dc)
{
    FontSizes& sizes = sizesFor(dc);
    if (sizes.charHeight < 0)
        sizes.charHeight = dc.GetCharHeight();
    return sizes.charHeight;
}

int RvTextExtents::charWidth(wxDC& dc)
{
    FontSizes& sizes = sizesFor(dc);
    if (sizes.charWidth < 0)
        sizes.charWidth = dc.GetCharWidth();
    return sizes.charWidth;
}

void RvTextExtents::drawLabel(wxDC& dc, const wxString& text, const wxSize& extent, const wxRect& box, int alignment)
{
    if (text.empty() || text.find_first_of(wxS("&\n")) != wxString::npos) {
        dc.DrawLabel(text, box, alignment);
        return;
    }
    // Where DrawLabel puts a single line.
    int x = box.GetLeft();
    if (alignment & wxALIGN_RIGHT)
        x = box.GetRight() - extent.x + 1;
    else if (alignment & wxALIGN_CENTRE_HORIZONTAL)
        x = (box.GetLeft() + box.GetRight() + 1 - extent.x) / 2;
    int y = box.GetTop();
    if (alignment & wxALIGN_BOTTOM)
        y = box.GetBottom() - extent.y + 1;
    else if (alignment & wxALIGN_CENTRE_VERTICAL)
        y = (box.GetTop() + box.GetBottom() + 1 - extent.y) / 2;
    // Through the DC's graphics context where it has one: the DC would
    // measure the text again for its bounding box.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT && dc.GetLogicalFunction() == wxCOPY)
        gc->DrawText(text, x, y);
    else
        dc.DrawText(text, x, y);
}
