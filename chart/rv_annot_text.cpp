#include "chart/rv_annot_text.h"

#include "analysis/rv_scale.h"
#include "chart/rv_dc_state.h"
#include "core/rv_error.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <wx/app.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

namespace {

wxPoint screenOf(const RvChartPoint& pt, const RvScale& x, const RvScale& y)
{
    return wxPoint(x.valueToPixel(pt.x), y.valueToPixel(pt.y));
}

wxRect screenRect(const RvChartPoint& a, const RvChartPoint& b, const RvScale& x, const RvScale& y)
{
    // Either corner may be the top-left one.
    const wxPoint sa = screenOf(a, x, y);
    const wxPoint sb = screenOf(b, x, y);
    auto span = [](int u, int v) {
        return static_cast<int>(std::min<long long>(std::llabs(static_cast<long long>(u) - v) + 1, INT_MAX));
    };
    return wxRect(std::min(sa.x, sb.x), std::min(sa.y, sb.y), span(sa.x, sb.x), span(sa.y, sb.y));
}

// Longest piece of `word` from `start` (at least one character) that fits;
// the whole rest when it fits. Widths grow with the length, so the length is
// found by doubling, then halving: a piece of k characters costs O(k log k)
// measured characters, never the whole rest of a long word.
size_t fittingPrefix(const wxString& word, size_t start, int width, const std::function<int(const wxString&)>& measure)
{
    const size_t rest = word.length() - start;
    auto fits = [&](size_t n) { return measure(word.Mid(start, n)) <= width; };
    size_t fitting = 1;         // longest length known to fit (one character always counts)
    size_t tooLong = rest + 1;  // shortest length known not to fit
    for (size_t n = 2; n <= rest; n = std::min(rest, 2 * n)) {
        if (!fits(n)) {
            tooLong = n;
            break;
        }
        fitting = n;
        if (n == rest)
            break;
    }
    while (tooLong - fitting > 1) {
        const size_t middle = fitting + (tooLong - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            tooLong = middle;
    }
    return fitting;
}

void wrapParagraph(const wxString& paragraph, int width, const std::function<int(const wxString&)>& measure,
                   std::vector<wxString>& lines)
{
    wxString line;
    wxStringTokenizer words(paragraph, " \t", wxTOKEN_STRTOK);
    while (words.HasMoreTokens()) {
        const wxString word = words.GetNextToken();
        const wxString joined = line.empty() ? word : line + " " + word;
        if (measure(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        // A word wider than the line is cut between characters.
        size_t start = 0;
        for (;;) {
            const size_t n = fittingPrefix(word, start, width, measure);
            if (start + n == word.length())
                break;
            lines.push_back(word.Mid(start, n));
            start += n;
        }
        line = word.Mid(start);
    }
    lines.push_back(line);
}

}  // namespace

std::vector<wxString> wrapAnnotText(const wxString& text, int width, const std::function<int(const wxString&)>& measure)
{
    std::vector<wxString> lines;
    wxString normalised = text;
    normalised.Replace("\r\n", "\n");
    wxStringTokenizer paragraphs(normalised, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (paragraphs.HasMoreTokens())
        wrapParagraph(paragraphs.GetNextToken(), width, measure, lines);
    return lines;
}

RvTextAnnot::RvTextAnnot(const wxString& text_)
    : RvTwoPointAnnot({Rv::eAnnotPropFont, Rv::eAnnotPropColour}),
      text(text_)
{
    // The stock font asks GTK for the theme, which aborts without a display
    // (console tools and tests read charts too): use a plain 12-point font there.
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (app && app->IsGUI())
        font = *wxNORMAL_FONT;
    else
        font = wxFont(wxFontInfo(12));
    font.SetPointSize(12);
}

RvTextAnnot::RvTextAnnot(const RvTextAnnot& other) : RvTwoPointAnnot(other), text(other.text), editing(false)
{
}

RvAnnot* RvTextAnnot::clone() const
{
    return new RvTextAnnot(*this);
}

RvAtom RvTextAnnot::getName() const
{
    return RvAtom("RvTextAnnot");
}

short RvTextAnnot::hitTest(const wxPoint& p, const RvScale& x, const RvScale& y, int* anchor, int tolerance) const
{
    const int t = tolerance < 0 ? (pen.IsOk() ? pen.GetWidth() : 1) * 3 : tolerance;
    const wxPoint corners[2] = {screenOf(p0, x, y), screenOf(p1, x, y)};
    if (hitAnchor(p, corners, 2, t, anchor))
        return Rv::eAnnotHitAnchor;
    const long long left = std::min(corners[0].x, corners[1].x) - static_cast<long long>(t);
    const long long right = std::max(corners[0].x, corners[1].x) + static_cast<long long>(t);
    const long long top = std::min(corners[0].y, corners[1].y) - static_cast<long long>(t);
    const long long bottom = std::max(corners[0].y, corners[1].y) + static_cast<long long>(t);
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom ? Rv::eAnnotHitBody : Rv::eAnnotHitNone;
}

const std::vector<wxString>& RvTextAnnot::wrappedLines(wxDC& dc, int width) const
{
    // Wrapping measures text: paints of an unchanged note take the lines kept.
    WrapKey key{text, dc.GetFont(), width, dc.GetPPI(), dc.GetContentScaleFactor()};
    if (!m_wrapped || !(m_wrapped->key == key)) {
        std::vector<wxString> lines = wrapAnnotText(text, width,
                                                    [&dc](const wxString& s) { return dc.GetTextExtent(s).x; });
        m_wrapped = std::make_shared<Wrapped>(Wrapped{std::move(key), std::move(lines)});
    }
    return m_wrapped->lines;
}

bool RvTextAnnot::WrapKey::operator==(const WrapKey& other) const
{
    return width == other.width && ppi == other.ppi && scale == other.scale && font == other.font && text == other.text;
}

int RvTextAnnot::display(wxDC& dc, unsigned int, unsigned int, const RvScale& x, const RvScale& y) const
{
    const wxRect rect = screenRect(p0, p1, x, y);
    const RvPlainCopy kept(dc);
    const wxFont oldFont = dc.GetFont();
    const wxColour oldForeground = dc.GetTextForeground();
    const int oldMode = dc.GetBackgroundMode();

    if (!editing && !text.empty()) {
        if (font.IsOk())
            dc.SetFont(font);
        dc.SetTextForeground(pen.GetColour());
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const std::vector<wxString>& lines = wrappedLines(dc, rect.width);
        const int lineHeight = std::max(1, dc.GetCharHeight());
        // Lines that start below the DC's area show nothing: a note of
        // thousands of lines stops drawing there.
        wxRect area;
        dc.GetClippingBox(area);
        int top = rect.y;
        for (const wxString& line : lines) {
            if (!area.IsEmpty() && top > area.GetBottom())
                break;
            if (!line.empty())
                dc.DrawText(line, rect.x, top);
            top += lineHeight;
        }
        dc.SetBackgroundMode(oldMode);
        dc.SetFont(oldFont);
        dc.SetTextForeground(oldForeground);
    }
    if (active) {
        if (!editing) {
            wxPen dotted = kept.pen().IsOk() ? kept.pen() : *wxBLACK_PEN;
            dotted.SetStyle(wxPENSTYLE_DOT);
            const int right = rect.x + rect.width - 1;
            const int bottom = rect.y + rect.height - 1;
            const wxPoint outline[5] = {
                {rect.x, rect.y}, {right, rect.y}, {right, bottom}, {rect.x, bottom}, {rect.x, rect.y}};
            dc.SetPen(dotted);
            dc.DrawLines(5, outline);
            dc.SetPen(kept.pen());
        }
        const wxPoint corners[2] = {screenOf(p0, x, y), screenOf(p1, x, y)};
        drawHandles(dc, corners, 2);
    }
    return 0;
}

wxXmlNode* RvTextAnnot::toXml(wxXmlNode* parent) const
{
    wxXmlNode* node = RvAnnot::toXml(parent);
    node->AddAttribute("Text", text);
    return node;
}

int RvTextAnnot::fromXml(const wxXmlNode* node)
{
    RvAnnot::fromXml(node);
    text = node ? node->GetAttribute("Text") : wxString();
    return 0;
}
