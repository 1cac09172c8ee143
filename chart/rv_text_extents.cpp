#include "chart/rv_text_extents.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

// Bounds what a long session of changing labels keeps.
const size_t kMaxTexts = 4096;
const size_t kMaxFonts = 16;
// Fonts of all kinds of DC kept for the process.
const size_t kMaxSharedFonts = 64;

// What the sizes of a font in a DC depend on.
struct SizesKey {
    const wxClassInfo* kind;
    int ppiX;
    int ppiY;
    double scale[4];
    wxString description;

    bool operator<(const SizesKey& o) const
    {
        return std::tie(kind, ppiX, ppiY, scale[0], scale[1], scale[2], scale[3], description) <
               std::tie(o.kind, o.ppiX, o.ppiY, o.scale[0], o.scale[1], o.scale[2], o.scale[3], o.description);
    }
};

// The process's sizes for the key, made empty when there are none. Never
// destroyed: sizes are asked for until the process ends.
std::shared_ptr<RvTextExtents::FontSizes> sharedSizes(const SizesKey& key)
{
    static auto* all = new std::map<SizesKey, std::shared_ptr<RvTextExtents::FontSizes>>;
    const auto found = all->find(key);
    if (found != all->end())
        return found->second;
    if (all->size() >= kMaxSharedFonts)
        all->clear();
    return all->emplace(key, std::make_shared<RvTextExtents::FontSizes>()).first->second;
}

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
    for (Font& known : m_fonts)
        if (known.font.IsSameAs(font))
            return *known.sizes;
    const wxString description = font.IsOk() ? font.GetNativeFontInfoDesc() : wxString();
    for (Font& known : m_fonts)
        if (known.description == description) {
            known.font = font;
            return *known.sizes;
        }
    if (m_fonts.size() >= kMaxFonts)
        m_fonts.clear();
    const SizesKey key{kind, ppi.x, ppi.y, {scale[0], scale[1], scale[2], scale[3]}, description};
    m_fonts.push_back(Font{font, description, sharedSizes(key)});
    return *m_fonts.back().sizes;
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
