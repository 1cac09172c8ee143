#include "chart/rv_annot_text.h"

#include "analysis/rv_scale.h"
#include "chart/rv_dc_state.h"
#include "core/rv_error.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>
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

// Layouts of notes kept for the process: identical notes share theirs.
const size_t kMaxSharedLayouts = 64;

// Longest piece of text[start, end) (at least one character) that fits; the
// whole of it when it fits. Widths grow with the length, so the length is
// found by doubling, then halving: a piece of k characters costs O(k log k)
// measured characters, never the whole rest of a long word.
size_t fittingPrefix(const wxString& text, size_t start, size_t end, int width,
                     const std::function<int(const wxString&)>& measure)
{
    const size_t rest = end - start;
    auto fits = [&](size_t n) { return measure(text.Mid(start, n)) <= width; };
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

// Whether text[start, start + length) fits. Measured by ever longer pieces:
// when a piece does not fit, the rest is never measured (a long word in a
// narrow box costs a few characters).
bool fits(const wxString& text, size_t start, size_t length, int width,
          const std::function<int(const wxString&)>& measure)
{
    for (size_t n = std::min<size_t>(length, 16);; n = std::min(length, 2 * n)) {
        if (measure(text.Mid(start, n)) > width)
            return false;
        if (n == length)
            return true;
    }
}

// Wraps the paragraph layout.text[begin, end), whose words are one space
// apart, until the layout has `maxLines` lines; false when it stopped there
// before the paragraph's end.
bool wrapParagraph(RvNoteLayout& layout, size_t begin, size_t end, int width,
                   const std::function<int(const wxString&)>& measure, size_t maxLines)
{
    const wxString& text = layout.text;
    std::vector<RvNoteLayout::Line>& lines = layout.lines;
    RvNoteLayout::Line line{begin, 0};
    bool empty = true;
    for (size_t wordStart = begin; wordStart < end;) {
        if (lines.size() >= maxLines)
            return false;
        const size_t wordEnd = std::min(end, text.find(' ', wordStart));
        const size_t from = empty ? wordStart : line.start;
        if (fits(text, from, wordEnd - from, width, measure)) {
            line = {from, wordEnd - from};
            empty = false;
            wordStart = wordEnd + 1;
            continue;
        }
        if (!empty)
            lines.push_back(line);
        // A word wider than the line is cut between characters.
        size_t start = wordStart;
        for (;;) {
            if (lines.size() >= maxLines)
                return false;
            const size_t n = fittingPrefix(text, start, wordEnd, width, measure);
            if (start + n == wordEnd)
                break;
            lines.push_back({start, n});
            start += n;
        }
        line = {start, wordEnd - start};
        empty = false;
        wordStart = wordEnd + 1;
    }
    if (lines.size() >= maxLines)
        return false;
    lines.push_back(line);
    return true;
}

}  // namespace

RvNoteLayout wrapAnnotLayout(const wxString& text, int width, const std::function<int(const wxString&)>& measure,
                             size_t maxLines)
{
    // Paragraphs as [begin, end) of the layout's text.
    RvNoteLayout layout;
    std::vector<std::pair<size_t, size_t>> paragraphs;
    wxString normalised = text;
    normalised.Replace("\r\n", "\n");
    wxStringTokenizer lines(normalised, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) {
        if (!paragraphs.empty())
            layout.text += '\n';
        const size_t begin = layout.text.length();
        wxStringTokenizer words(lines.GetNextToken(), " \t", wxTOKEN_STRTOK);
        while (words.HasMoreTokens()) {
            if (layout.text.length() > begin)
                layout.text += ' ';
            layout.text += words.GetNextToken();
        }
        paragraphs.emplace_back(begin, layout.text.length());
    }
    for (const auto& [begin, end] : paragraphs)
        if (!wrapParagraph(layout, begin, end, width, measure, maxLines)) {
            layout.complete = false;
            break;
        }
    return layout;
}

std::vector<wxString> wrapAnnotText(const wxString& text, int width, const std::function<int(const wxString&)>& measure)
{
    const RvNoteLayout layout = wrapAnnotLayout(text, width, measure, SIZE_MAX);
    std::vector<wxString> lines;
    lines.reserve(layout.lines.size());
    for (size_t i = 0; i < layout.lines.size(); ++i)
        lines.push_back(layout.line(i));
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

std::shared_ptr<const RvNoteLayout> RvTextAnnot::layout() const
{
    if (!m_wrapped)
        return nullptr;
    return std::shared_ptr<const RvNoteLayout>(m_wrapped, &m_wrapped->layout);
}

RvRecentlyUsed<std::shared_ptr<const RvTextAnnot::Wrapped>>& RvTextAnnot::sharedLayouts()
{
    // Never destroyed: notes are drawn until the process ends.
    static auto* layouts = new RvRecentlyUsed<std::shared_ptr<const Wrapped>>(kMaxSharedLayouts);
    return *layouts;
}

const RvNoteLayout& RvTextAnnot::wrappedLines(wxDC& dc, const wxString& fontDescription, int width, size_t needed) const
{
    // Wrapping measures text: paints of an unchanged note take the lines kept.
    WrapKey key{text, fontDescription, width, dc.GetPPI(), dc.GetContentScaleFactor()};
    const auto serves = [&](const std::shared_ptr<const Wrapped>& wrapped) {
        return wrapped->key == key && (wrapped->layout.complete || wrapped->layout.lines.size() >= needed);
    };
    if (m_wrapped && serves(m_wrapped))
        return m_wrapped->layout;
    RvRecentlyUsed<std::shared_ptr<const Wrapped>>& shared = sharedLayouts();
    if (const std::shared_ptr<const Wrapped>* found = shared.find(serves)) {
        m_wrapped = *found;
        return m_wrapped->layout;
    }
    RvNoteLayout layout = wrapAnnotLayout(
        text, width, [&dc](const wxString& s) { return dc.GetTextExtent(s).x; }, needed);
    m_wrapped = shared.add(std::make_shared<const Wrapped>(Wrapped{std::move(key), std::move(layout)}));
    return m_wrapped->layout;
}

bool RvTextAnnot::WrapKey::operator==(const WrapKey& other) const
{
    return width == other.width && ppi == other.ppi && scale == other.scale && font == other.font && text == other.text;
}

int RvTextAnnot::display(wxDC& dc, unsigned int, unsigned int, const RvScale& x, const RvScale& y) const
{
    const RvNoteFonts::Drawing drawing;
    const wxRect rect = screenRect(p0, p1, x, y);
    const RvPlainCopy kept(dc);
    const wxFont oldFont = dc.GetFont();
    const wxColour oldForeground = dc.GetTextForeground();
    const int oldMode = dc.GetBackgroundMode();

    if (!editing && !text.empty()) {
        wxString fontDescription;
        if (font.IsOk()) {
            if (!m_font.font.IsSameAs(font))
                m_font = RvNoteFonts::describe(font);
            dc.SetFont(RvNoteFonts::fontFor(m_font, &fontDescription));
        } else if (oldFont.IsOk()) {
            fontDescription = oldFont.GetNativeFontInfoDesc();
        }
        dc.SetTextForeground(pen.GetColour());
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const int lineHeight = std::max(1, dc.GetCharHeight());
        // The lines that start in the box and in the DC's area are made and
        // drawn, no others: a note of thousands of lines stops there.
        wxRect area;
        dc.GetClippingBox(area);
        long long bottom = rect.GetBottom();
        if (!area.IsEmpty())
            bottom = std::min<long long>(bottom, area.GetBottom());
        if (bottom >= rect.y) {
            const size_t needed = static_cast<size_t>((bottom - rect.y) / lineHeight + 1);
            const RvNoteLayout& layout = wrappedLines(dc, fontDescription, rect.width, needed);
            const size_t shown = std::min(needed, layout.lines.size());
            for (size_t i = 0; i < shown; ++i)
                if (layout.lines[i].length > 0)
                    dc.DrawText(layout.line(i), rect.x,
                                static_cast<int>(rect.y + static_cast<long long>(i) * lineHeight));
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
