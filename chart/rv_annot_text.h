#pragma once
// The text-box annotation: text wrapped at the width of the rectangle between
// two corners.

#include "chart/rv_annot.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// Breaks `text` into lines no wider than `width` as measured by `measure`:
// at line feeds, then between words; a word wider than the width on its own
// is broken between characters (every line keeps at least one character).
std::vector<wxString> wrapAnnotText(const wxString& text, int width,
                                    const std::function<int(const wxString&)>& measure);

class RvTextAnnot : public RvTwoPointAnnot {
public:
    // Font: the stock normal font at 12 points.
    explicit RvTextAnnot(const wxString& text);

    RvAnnot* clone() const override;
    RvAtom getName() const override;
    unsigned int numPoints() const override { return 2; }
    // Default tolerance: pen width x 3.
    short hitTest(const wxPoint& p, const RvScale& x, const RvScale& y, int* anchor, int tolerance) const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& x, const RvScale& y) const override;
    wxXmlNode* toXml(wxXmlNode* parent) const override;
    int fromXml(const wxXmlNode* node) override;

    wxString text;
    bool editing = false;  // the in-place editor is open on it (it draws the text)

private:
    RvTextAnnot(const RvTextAnnot& other);

    // The lines of the text wrapped at the width with the DC's font, kept
    // until the text, the font, the width or the DC's resolution changes.
    const std::vector<wxString>& wrappedLines(wxDC& dc, int width) const;

    struct WrapKey {
        wxString text;
        wxFont font;
        int width = 0;
        wxSize ppi;
        double scale = 1;
        bool operator==(const WrapKey& other) const;
    };
    struct Wrapped {
        WrapKey key;
        std::vector<wxString> lines;
    };
    mutable std::shared_ptr<const Wrapped> m_wrapped;
};
