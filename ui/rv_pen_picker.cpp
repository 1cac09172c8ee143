#include "ui/rv_pen_picker.h"

#include "core/rv_xml_utils.h"

#include <wx/dc.h>

namespace {

static_assert(wxPenPicker::StyleCount == kPenStyleCount && wxPenPicker::EntryCount == kPenStyleCount * kPenWidthCount,
              "the picker lists every pickable pen");
const wxPenStyle* const kStyles = kPenStyles;

// The entries are drawn, never shown as text; one list serves every picker.
const wxArrayString& placeholderTexts()
{
    static const wxArrayString texts = [] {
        wxArrayString list;
        list.Add("Mg", wxPenPicker::EntryCount);
        return list;
    }();
    return texts;
}

bool isEntry(int n)
{
    return n >= 0 && n < wxPenPicker::EntryCount;
}

}  // namespace

wxPenPicker::wxPenPicker(wxWindow* parent, const wxPoint& pos, const wxSize& size, const wxValidator& validator,
                         const wxString& name)
    : wxOwnerDrawnComboBox(parent, wxID_ANY, wxEmptyString, pos, size, wxArrayString(), wxCB_READONLY, validator, name),
      m_colour(*wxBLACK)
{
    // Added here, not by the base, so that their widths are measured by this
    // class; the size follows from them.
    Append(placeholderTexts());
    SetInitialSize(size);
}

int wxPenPicker::entryWidth(int n)
{
    return isEntry(n) ? n / StyleCount + 1 : 1;
}

wxPenStyle wxPenPicker::entryStyle(int n)
{
    return kStyles[isEntry(n) ? n % StyleCount : 0];
}

int wxPenPicker::entryOf(int width, wxPenStyle style)
{
    // The five listed styles follow each other from solid on; anything past
    // them (user dashes, hatches, stipples) is not an entry.
    const int styleIndex = static_cast<int>(style) - static_cast<int>(wxPENSTYLE_SOLID);
    if (styleIndex < 0 || styleIndex >= StyleCount || width < 1 || width > EntryCount / StyleCount)
        return 0;
    return styleIndex + (width - 1) * StyleCount;
}

wxPen wxPenPicker::getPen() const
{
    const int n = GetSelection();
    if (!isEntry(n))
        return *wxBLACK_PEN;
    wxPen pen(m_colour, entryWidth(n), entryStyle(n));
    pen.SetCap(wxCAP_BUTT);
    pen.SetJoin(wxJOIN_MITER);
    return pen;
}

void wxPenPicker::setPen(const wxPen& pen)
{
    m_colour = pen.GetColour();
    SetSelection(entryOf(pen.GetWidth(), pen.GetStyle()));
    Refresh();
}

void wxPenPicker::setColour(const wxColour& colour)
{
    m_colour = colour;
    Refresh();
}

void wxPenPicker::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int /*flags*/) const
{
    if (!isEntry(item))
        return;
    wxPen pen(m_colour, entryWidth(item), entryStyle(item));
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    const int y = rect.y + rect.height / 2;
    dc.DrawLine(rect.x + 5, y, rect.x + rect.width - 5, y);
}

wxCoord wxPenPicker::OnMeasureItemWidth(size_t) const
{
    return SampleWidth + 10;
}
