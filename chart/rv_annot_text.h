#pragma once
// The text-box annotation: text wrapped at the width of the rectangle between
// two corners.

#include "chart/rv_annot.h"
#include "chart/rv_note_fonts.h"
#include "chart/rv_recently_used.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// A note's text broken into lines: the text with its line feeds and the
// words of each paragraph one space apart, and each line as a stretch of it.
struct RvNoteLayout {
    struct Line {
        size_t start = 0;
        size_t length = 0;
    };
    wxString text;
    std::vector<Line> lines;
    bool complete = true;  // false when lines after the last were not made

    wxString line(size_t index) const { return text.Mid(lines[index].start, lines[index].length); }
};

// Breaks `text` into lines no wider than `width` as measured by `measure`:
// at line feeds, then between words; a word wider than the width on its own
// is broken between characters (every line keeps at least one character).
// Makes the first `maxLines` lines only.
RvNoteLayout wrapAnnotLayout(const wxString& text, int width, const std::function<int(const wxString&)>& measure,
                             size_t maxLines);
// Every line of the text, as wrapAnnotLayout breaks it.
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

    // The lines the last drawing showed; null before the first.
    std::shared_ptr<const RvNoteLayout> layout() const;

    wxString text;
    bool editing = false;  // the in-place editor is open on it (it draws the text)

private:
    RvTextAnnot(const RvTextAnnot& other);

    // At least the first `needed` lines of the text wrapped at the width
    // with the DC's font (described by `fontDescription`), kept until the
    // text, the font, the width or the DC's resolution changes. Notes of the
    // same text drawn alike share their lines.
    const RvNoteLayout& wrappedLines(wxDC& dc, const wxString& fontDescription, int width, size_t needed) const;

    struct WrapKey {
        wxString text;
        wxString font;
        int width = 0;
        wxSize ppi;
        double scale = 1;
        bool operator==(const WrapKey& other) const;
    };
    struct Wrapped {
        WrapKey key;
        RvNoteLayout layout;
    };
    static RvRecentlyUsed<std::shared_ptr<const Wrapped>>& sharedLayouts();

    mutable std::shared_ptr<const Wrapped> m_wrapped;
    mutable RvNoteFonts::Wanted m_font;  // `font` described
};
