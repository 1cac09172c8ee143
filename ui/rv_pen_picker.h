#pragma once
// A read-only drop-down of 25 sample lines: five widths (1 to 5) times five
// dash styles, all drawn in one colour. A colour picker beside it chooses the
// colour; this control chooses width and style.
#include <wx/odcombo.h>
#include <wx/pen.h>

class wxPenPicker : public wxOwnerDrawnComboBox {
public:
    // SampleWidth: the length of the line each entry shows, enough for a
    // dash-dot pattern to be told from the others.
    enum { EntryCount = 25, StyleCount = 5, SampleWidth = 60 };

    wxPenPicker(wxWindow* parent, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxComboBoxNameStr);

    // Width and style of entry n (0 to 24); any other n gives entry 0's.
    static int entryWidth(int n);
    static wxPenStyle entryStyle(int n);
    // The entry of a width and style; 0 for a width outside 1 to 5 or a style
    // other than the five listed (hatches, stipples, transparent).
    static int entryOf(int width, wxPenStyle style);

    // The selected entry's pen in the drawing colour (butt caps, miter
    // joins); the stock black pen when nothing is selected.
    wxPen getPen() const;
    // Takes the pen's colour as drawing colour and selects its entry.
    void setPen(const wxPen& pen);
    // Changes the drawing colour only; the selection stays.
    void setColour(const wxColour& colour);
    const wxColour& getColour() const { return m_colour; }

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    // Every entry is as wide as its sample line and its margins: the control
    // asks for that much room.
    wxCoord OnMeasureItemWidth(size_t item) const override;

private:
    wxColour m_colour;
};
