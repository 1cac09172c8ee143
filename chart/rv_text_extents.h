#pragma once
// Text measured once: the axes draw the same few labels at every frame, and
// each measurement asks the toolkit to lay the text out anew. Sizes are kept
// per font for one kind of DC at one resolution and scale, for the whole
// process: every chart measures the same labels in the same fonts, and a new
// chart finds them measured. Measured on the GUI thread only.

#include <map>
#include <memory>
#include <vector>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxClassInfo;
class wxDC;

class RvTextExtents {
public:
    // In the DC's current font, as dc.GetTextExtent, GetCharHeight and
    // GetCharWidth give them.
    wxSize extent(wxDC& dc, const wxString& text);
    int charHeight(wxDC& dc);
    int charWidth(wxDC& dc);

    // DrawLabel for a label of one line without mnemonics, placed from its
    // known extent; other texts go to DrawLabel itself.
    static void drawLabel(wxDC& dc, const wxString& text, const wxSize& extent, const wxRect& box, int alignment);

    // The sizes of one font in one kind of DC at one resolution and scale.
    struct FontSizes {
        int charHeight = -1;
        int charWidth = -1;
        std::map<wxString, wxSize> texts;
    };

private:
    FontSizes& sizesFor(wxDC& dc);

    const wxClassInfo* m_kind = nullptr;
    wxSize m_ppi;
    double m_scale[4] = {0, 0, 0, 0};
    // The process's sizes of the fonts this object met in that DC.
    struct Font {
        wxFont font;
        wxString description;
        std::shared_ptr<FontSizes> sizes;
    };
    std::vector<Font> m_fonts;
};
