/*
 * Lays out and draws one pane of a chart, and reads and writes it as XML. Work runs in two phases:
 * setup measures the title and merges the data ranges of the indicators into the value axis, then
 * display paints in layers, later ones over earlier ones. Between them stands a margin fit that
 * needs the shared date axis to be laid out, so setup only flags it and fitMargins or the next
 * display carries it out. A changed flag, raised by most setters, lets setup return early. Both
 * the value and the date scale are read afresh for each drawing, so moving the origin needs no new
 * setup.
 */
#include "chart/rv_zone.h"

#include "chart/rv_text_extents.h"

#include "analysis/rv_calculator.h"
#include "chart/rv_price_indicator.h"
#include "core/rv_config_store.h"
#include "chart/rv_dc_state.h"
#include "analysis/rv_drawable.h"
#include "core/rv_error.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/settings.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

// A negative height becomes 0 and one of 9000 becomes 8192.
int clampBody(int height)
{
    return std::clamp(height, 0, RvZone::kMaxBodyHeight);
}

// Calls `each` with every drawable of the indicators and its indicator, the
// last indicator's first.
template <class Each>
void eachDrawable(const std::vector<RvObjectSmartPtr<RvIndicator>>& indicators, const Each& each)
{
    // Reverse order matters for painting: the last indicator goes down first, so the first
    // indicator's drawables end up on top. displayLegends walks the same way, which puts the last
    // indicator's legend uppermost.
    for (auto it = indicators.rbegin(); it != indicators.rend(); ++it) {
        if (!*it)
            continue;
        for (const auto& drawable : (*it)->getDrawables(false))
            if (drawable)
                each(**it, *drawable);
    }
}

// A whole decimal attribute; false, `value` untouched, for anything else.
bool readIntAttribute(const wxXmlNode* node, const char* name, long long& value)
{
    // Spaces around the number are trimmed, but the rest must be consumed whole: "12" is read,
    // while "12px", "+12", an empty text and a number too large for long long are refused. Callers
    // rely on `value` being untouched then, and keep their old setting.
    wxString text;
    if (!node->GetAttribute(name, &text))
        return false;
    const std::string s = text.Trim().Trim(false).ToStdString();
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return false;
    value = v;
    return true;
}

wxString intText(long long v)
{
    return wxString::Format("%lld", v);
}

}  // namespace

// The value axis is created here and used without null tests throughout, so it must never be null.
// The date axis stays null until the chart sets one, and is tested before use.
RvZone::RvZone(const RvZoneConfiguration& configuration, int bodyHeight)
    : m_configuration(configuration),
      m_bodyHeight(clampBody(bodyHeight)),
      m_valueAxis(new RvValueAxis)
{
}

RvZone::~RvZone() = default;

// Everything is cloned, so later edits in one zone do not reach the other, unlike with the copy
// constructor. Null entries are skipped, an indicator that cannot be cloned is left out without an
// error, and annotations keep their period.
int RvZone::copyObjectsFrom(const RvZone* other)
{
    if (!other)
        return Rv::eInvalidInputObject;
    for (const auto& indicator : other->m_indicators)
        addIndicator(indicator.get());
    for (const auto& pattern : other->m_patterns)
        if (pattern)
            m_patterns.emplace_back(pattern->clone());
    for (const auto& [period, list] : other->m_annots)
        for (const auto& annot : list)
            if (annot)
                m_annots[period].emplace_back(annot->clone());
    return Rv::eNoError;
}

// The stored object is the clone, not the argument. As removeIndicator compares pointers, it has
// to be given one obtained from this zone, such as that of indicatorAt. When cloning fails the
// zone stays as it was.
int RvZone::addIndicator(const RvIndicator* indicator)
{
    if (!indicator)
        return Rv::eInvalidObject;
    RvIndicator* copy = indicator->clone(RvIndicator::eCloneParams | RvIndicator::eCloneDrawables |
                                         RvIndicator::eCloneInputs);
    if (!copy)
        return Rv::eInvalidObject;
    m_indicators.emplace_back(copy);
    m_changed = true;
    return Rv::eNoError;
}

// Null is tested apart from the search, since a null argument could otherwise match an empty entry
// of the list.
int RvZone::removeIndicator(const RvIndicator* indicator)
{
    const auto it = std::find(m_indicators.begin(), m_indicators.end(), indicator);
    if (!indicator || it == m_indicators.end())
        return Rv::eObjectNotFound;
    m_indicators.erase(it);
    m_changed = true;
    return Rv::eNoError;
}

// Later indicators move down by one, so an index held across the call may name another indicator
// or none.
int RvZone::removeIndicatorAt(unsigned int index)
{
    if (index >= m_indicators.size())
        return Rv::eInvalidIndex;
    m_indicators.erase(m_indicators.begin() + index);
    m_changed = true;
    return Rv::eNoError;
}

RvIndicator* RvZone::indicatorAt(unsigned int index) const
{
    return index < m_indicators.size() ? m_indicators[index].get() : nullptr;
}

// An empty entry is passed over too, as dynamic_cast of null gives null. A start beyond the end
// finds nothing.
const RvPrice* RvZone::findIndicator(unsigned int start) const
{
    for (size_t i = start; i < m_indicators.size(); ++i)
        if (const auto* price = dynamic_cast<const RvPrice*>(m_indicators[i].get()))
            return price;
    return nullptr;
}

// The pattern itself is kept, not a clone. It gets its calculator in setup, which returns early
// for an unchanged zone; markChanged makes the next call reach it.
void RvZone::addPattern(RvPattern* pattern)
{
    if (pattern)
        m_patterns.emplace_back(pattern);
}

void RvZone::addAnnot(RvAnnot* annot, Rv::RvPeriod period)
{
    if (annot)
        m_annots[period].emplace_back(annot);
}

// Indexing the map inserts an empty list for a new period. Adding other periods later does not
// move the lists, so the reference stays good while the entry exists.
RvZone::AnnotList& RvZone::getAnnots(Rv::RvPeriod period)
{
    return m_annots[period];
}

// Can insert as well, although const, because the map is mutable. Such empty lists do no harm in
// the XML: toXML leaves them out.
const RvZone::AnnotList& RvZone::getAnnots(Rv::RvPeriod period) const
{
    return m_annots[period];
}

void RvZone::setConfig(const RvZoneConfiguration& configuration)
{
    m_configuration = configuration;
    m_changed = true;
}

void RvZone::setWidth(int width)
{
    m_width = width;
    m_changed = true;
}

// The gap separates the strip from the body. Before the first setup the text height is 0 and the
// gap 1, so a zone with a strip reports 1 here, which is why setHeight parks its argument until
// then.
int RvZone::getTitleHeight() const
{
    return m_configuration.hasTitleStrip ? m_titleGap + m_titleTextHeight : 0;
}

void RvZone::setHeight(int height)
{
    // With a gap of 1 and a text height of 14, the title takes 15: a height of 200 leaves a body
    // of 185, and one of 10 gives |10 - 15| = 5.
    m_bodyHeight = clampBody(std::abs(height - getTitleHeight()));
    // The title is measured at set-up; until then its height is a guess.
    m_pendingHeight = m_titleMeasured ? -1 : std::clamp(height, 0, kMaxBodyHeight);
}

// The parked height wins while there is one, so saving a zone that was never set up writes the
// height that was asked for, not one based on the guessed title.
int RvZone::getHeight() const
{
    if (m_pendingHeight >= 0)
        return m_pendingHeight;
    return getTitleHeight() + m_bodyHeight;
}

void RvZone::setTitle(const wchar_t* title)
{
    m_title = title ? wxString(title) : wxString();
    m_changed = true;
}

void RvZone::setLogScale(bool logScale)
{
    m_logScale = logScale;
    m_changed = true;
}

void RvZone::setVisibleRange(const RvRange<unsigned int>& bars)
{
    if (bars != m_visible) {
        m_visible = bars;
        m_changed = true;
    }
}

// The axis is laid out with pixel 0 at the body's top. The zone's position is put in here, on a
// copy, so the axis's own scale is left alone.
RvScale RvZone::getValueScale() const
{
    RvScale scale = m_valueAxis->scale();
    scale.setOrigin(getBodyTop());
    return scale;
}

RvScale RvZone::getDateScale() const
{
    return m_dateAxis ? m_dateAxis->scale() : RvScale();
}

void RvZone::setup(wxDC& dc, RvCalculator* calculator)
{
    // Text sizes and resolution depend on the device, so another class of DC forces a new layout.
    // Two DCs of the same class compare equal, and markChanged is then the way to get one.
    const wxClassInfo* kind = dc.GetClassInfo();
    if (kind != m_dcKind) {
        m_dcKind = kind;
        m_changed = true;
    }
    if (!m_changed)
        return;
    // This period picks the annotations that display draws. Without a calculator the previous one
    // is kept.
    if (calculator)
        m_currentPeriod = calculator->currentTimeframe();

    // The gap is a fifth of a millimetre at the finer of the two resolutions, rounded and at least
    // one pixel: 23.6 pixels per mm give 4.72, so 5, while 3.78 give 0.76, so 1.
    const double ppmm = std::max(rvPixelsPerMM(dc, false), rvPixelsPerMM(dc, true));
    m_titleGap = std::max(1, static_cast<int>(ppmm / 5 + 0.5));
    if (m_configuration.titleFont.IsOk()) {
        const wxFont old = dc.GetFont();
        dc.SetFont(m_configuration.titleFont);
        m_titleTextHeight = m_textExtents.charHeight(dc);
        dc.SetFont(old);
    } else {
        // Without a usable font there is no strip. The flag is cleared in the zone's own
        // configuration, so it stays off until a configuration with the flag is set or read, and
        // toXML writes it as off.
        m_configuration.hasTitleStrip = false;
        m_titleTextHeight = 0;
        m_titleGap = 0;
    }
    // Must be set before the setHeight call below, which would otherwise park the height again
    // instead of deriving the body from it.
    m_titleMeasured = true;
    if (m_pendingHeight >= 0) {
        const int height = m_pendingHeight;
        m_pendingHeight = -1;
        setHeight(height);
    }

    // Starts inverted, that is empty, so the first range found replaces it and is not merged with
    // it. Ranges 10 to 20 and 15 to 30 then give 10 to 30. An empty range is ignored once there is
    // a real one; if all are empty, the axis is given an empty range.
    RvRange<double> range(1e100, -1e100);
    for (const auto& indicator : m_indicators) {
        if (!indicator)
            continue;
        // Set up before its drawables are asked for their ranges, which depend on the calculator's
        // current data.
        indicator->setup(calculator);
        for (const auto& drawable : indicator->getDrawables(true)) {
            if (!drawable)
                continue;
            const RvRange<double> r = drawable->getDataRange(m_visible.first, m_visible.second);
            if (!range.isEmpty()) {
                if (r.isEmpty())
                    continue;
                range.first = std::min(range.first, r.first);
                range.second = std::max(range.second, r.second);
            } else {
                range = r;
            }
        }
    }
    // Patterns do not widen the value range; they count only through their margins in
    // adjustVerticalScale.
    for (const auto& pattern : m_patterns)
        if (pattern)
            pattern->setCalculator(calculator);

    m_valueAxis->setLogScale(m_logScale);
    // This first fit uses the whole body, from its bottom row to 0 at the top. The pending flag
    // has adjustVerticalScale narrow it later.
    m_valueAxis->setup(dc, range, m_bodyHeight, 0);
    m_changed = false;
    m_marginsPending = true;
}

// Takes the largest top and bottom margin that any drawable or pattern asks for and lays the value
// axis out again between them. With a body of 300 and margins of 20 and 30, the values run from
// pixel 270 up to pixel 20. The margins are measured once, at the scale before narrowing, and not
// again after it.
void RvZone::adjustVerticalScale(wxDC& dc) const
{
    const RvScale x = getDateScale();
    const RvScale y = getValueScale();
    int top = 0;
    int bottom = 0;
    const auto take = [&](int rc, const wxPoint& topLeft, const wxPoint& bottomRight) {
        // A drawable that reports an error contributes no margin.
        if (rc == Rv::eNoError) {
            top = std::max(top, topLeft.y);
            bottom = std::max(bottom, bottomRight.y);
        }
    };
    for (const auto& indicator : m_indicators) {
        if (!indicator)
            continue;
        for (const auto& drawable : indicator->getDrawables(false)) {
            if (!drawable)
                continue;
            wxPoint topLeft(0, 0), bottomRight(0, 0);
            take(drawable->getMargins(m_visible.first, m_visible.second, x, y, topLeft, bottomRight), topLeft,
                 bottomRight);
        }
    }
    for (const auto& pattern : m_patterns) {
        if (!pattern)
            continue;
        wxPoint topLeft(0, 0), bottomRight(0, 0);
        take(pattern->getMargins(m_visible.first, m_visible.second, x, y, topLeft, bottomRight), topLeft, bottomRight);
    }
    // Margins are at most the body: a value range squeezed to nothing
    // would turn the scale upside down.
    top = std::clamp(top, 0, m_bodyHeight / 2);
    // Half the body for each side keeps the bottom end from rising above the top end: a body of
    // 301 allows 150 each, leaving the scale from 151 to 150.
    bottom = std::clamp(bottom, 0, m_bodyHeight / 2);
    // The axis's own value range is passed back in, so only the pixels change and the ranges
    // gathered in setup are kept.
    m_valueAxis->setup(dc, m_valueAxis->valueRange(), m_bodyHeight - bottom, top);
    m_marginsPending = false;
}

// The first match wins, so the order of the tests is the rule: the title strip before corners, and
// corners before edges, since a corner is also near two edges. In a zone at (0, 0), 100 wide and
// 200 high, with tolerance 3, (99, 198) is the bottom right corner, (99, 100) the right edge and
// (50, 202) the bottom edge, although just outside.
Rv::RvZoneHitTest RvZone::hitTest(const wxPoint& point, int tolerance) const
{
    const int dx = point.x - m_origin.x;
    const int dy = point.y - m_origin.y;
    const int height = getHeight();
    const int title = getTitleHeight();
    const auto near = [tolerance](int v) { return std::abs(v) <= tolerance; };

    if (wxRect(m_origin, wxSize(m_width, title)).Contains(point))
        return Rv::eZoneHitTitle;
    if (near(dx) && near(dy))
        return Rv::eZoneHitTopLeft;
    if (near(dx - m_width) && near(dy - title))
        return Rv::eZoneHitTopRight;
    if (near(dx - m_width) && near(dy - height))
        return Rv::eZoneHitBottomRight;
    if (near(dx) && near(dy - height))
        return Rv::eZoneHitBottomLeft;
    // The side edges count only between the zone's top and bottom. The horizontal edges further
    // down likewise count only between its sides.
    const bool within = m_origin.y <= point.y && point.y <= m_origin.y + height;
    if (within) {
        if (near(dx))
            return Rv::eZoneHitLeft;
        if (near(dx - m_width))
            return Rv::eZoneHitRight;
    }
    if (point.x < m_origin.x || point.x > m_origin.x + m_width)
        return Rv::eZoneHitNone;
    if (near(dy))
        return Rv::eZoneHitTop;
    if (near(dy - height))
        return Rv::eZoneHitBottom;
    return within ? Rv::eZoneHitInside : Rv::eZoneHitNone;
}

// Leaves its font, colour and background mode set on the DC. The saver in display undoes them at
// the end, and the axis labels use the font until then.
void RvZone::drawTitle(wxDC& dc, const wxRect& box) const
{
    if (m_title.empty() || !m_configuration.titleFont.IsOk())
        return;
    dc.SetFont(m_configuration.titleFont);
    if (m_configuration.titleTextColor.IsOk())
        dc.SetTextForeground(m_configuration.titleTextColor);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    RvTextExtents::drawLabel(dc, m_title, titleExtent(dc), box, m_configuration.titleAlignment);
}

// Expects a valid title font, which drawTitle has checked.
wxSize RvZone::titleExtent(wxDC& dc) const
{
    // Measured once for a title and font.
    const wxString key = m_title + '\n' + m_configuration.titleFont.GetNativeFontInfoDesc();
    // The key makes clearing unnecessary: setTitle, setConfig and fromXML just change the values,
    // and the next call sees a different key.
    if (key != m_titleExtentKey) {
        const wxFont old = dc.GetFont();
        dc.SetFont(m_configuration.titleFont);
        wxCoord w = 0;
        wxCoord h = 0;
        dc.GetMultiLineTextExtent(m_title, &w, &h);
        dc.SetFont(old);
        m_titleExtent = wxSize(w, h);
        m_titleExtentKey = key;
    }
    return m_titleExtent;
}

// Needs a setup beforehand. Errors of single indicators do not change the result; they end up in
// the list of undrawn labels.
int RvZone::display(wxDC& dc, bool showLegend, const wxColour& background, const RvRange<unsigned int>* bars,
                    unsigned int parts) const
{
    RvDcStateSaver saved(dc);
    dc.SetLogicalFunction(wxCOPY);
    const int bodyTop = getBodyTop();
    // Text wholly outside the clipping box is not laid out at all.
    wxRect clipBox;
    dc.GetClippingBox(clipBox);
    // An empty box stands for a DC without clipping, where every area has to be drawn.
    const auto touches = [&clipBox](const wxRect& area) { return clipBox.IsEmpty() || clipBox.Intersects(area); };

    const bool frame = parts & eZoneFrame;
    const bool inside = parts & eZoneBody;
    if (frame && m_configuration.hasTitleStrip && m_configuration.titleBgColor.IsOk() &&
        touches(wxRect(m_origin, wxSize(m_width + 1, m_titleTextHeight + 1)))) {
        dc.SetBrush(wxBrush(m_configuration.titleBgColor, wxBRUSHSTYLE_SOLID));
        dc.SetPen(wxPen(darkenColour(m_configuration.titleBgColor, 0.05), 1, wxPENSTYLE_SOLID));
        // Only as high as the text; the gap below it is left unpainted.
        const wxRect strip(m_origin, wxSize(m_width, m_titleTextHeight));
        dc.DrawRectangle(strip);
        drawTitle(dc, strip);
    }
    const wxRect body(m_origin.x, bodyTop, m_width, m_bodyHeight);

    // Has to come before the two scales are fetched: they are copies and would keep the layout
    // without margins.
    if (m_marginsPending)
        adjustVerticalScale(dc);
    const RvScale x = getDateScale();
    const RvScale y = getValueScale();

    // The body's rows within the clipping box's columns.
    wxRect bodyRows = clipBox.IsEmpty() ? body : clipBox;
    bodyRows.y = body.y;
    bodyRows.height = body.height;
    if (inside && m_gridPen.IsOk()) {
        // Every grid line of a direction is the same (dotted) line moved. A
        // wide pen's vertical lines end within the body's rows, not in the
        // title strip above or the next zone's rows.
        RvDcStateSaver gridClip(dc);
        dc.SetClippingRegion(bodyRows);
        dc.SetPen(m_gridPen);
        std::vector<int> at;
        if (m_dateAxis)
            for (unsigned int tick : m_dateAxis->ticks())
                at.push_back(x.valueToPixel(tick));
        m_gridLines[0].draw(dc, wxPoint(0, bodyTop), m_bodyHeight, true, at);
        // Emptied for reuse, or the columns of the vertical lines would be drawn as rows too.
        at.clear();
        for (double tick : m_valueAxis->ticks())
            at.push_back(y.valueToPixel(tick));
        // Dots of the rows move with the bars: anchored at bar 0. Clipped to
        // the body's rows only, the rows cross the whole clip, as shapes do:
        // a picture drawn in columns does not change where the body ends.
        const bool rowsOnly = parts & eZoneBodyRows;
        m_gridLines[1].draw(dc, wxPoint(rowsOnly ? bodyRows.x : m_origin.x, 0), rowsOnly ? bodyRows.width : m_width,
                            false, at, x.valueToPixel(0.0));
    }

    // The labels' columns from the border column out, with room for labels
    // reaching above and below the body.
    const int labels = m_valueAxis->getWidth();
    // Allows 64 pixels above the zone and 64 below: at y 100 with a height of 200, the area runs
    // from 36 to 364.
    const auto axisArea = [&](int x) { return wxRect(x, m_origin.y - 64, labels + 2, getHeight() + 128); };
    // The labels are in the font the margins were fitted in, the title's
    // after a title strip, also where the strip lies outside the clip.
    if (frame && m_configuration.hasTitleStrip && m_configuration.titleBgColor.IsOk() && !m_title.empty() &&
        m_configuration.titleFont.IsOk())
        dc.SetFont(m_configuration.titleFont);
    // Starts one pixel beyond the labels and ends on the border column: with labels 40 wide and
    // the zone at x 100, it covers columns 59 to 100.
    if (frame && (m_axisLocation & RvChartConfiguration::eValueAxisLeft) && touches(axisArea(m_origin.x - labels - 1)))
        m_valueAxis->display(dc, wxPoint(m_origin.x - m_valueAxis->getWidth(), bodyTop), Rv::eAxisLeftOrTop);
    if (frame && (m_axisLocation & RvChartConfiguration::eValueAxisRight) && touches(axisArea(m_origin.x + m_width)))
        m_valueAxis->display(dc, wxPoint(m_origin.x + m_width, bodyTop), Rv::eAxisRightOrBottom);

    if (inside) {
        // Ends with this block, so the legends and a title without strip are not cut at the body's
        // edges.
        RvDcStateSaver clip(dc);
        if (parts & eZoneBodyRows) {
            dc.SetClippingRegion(bodyRows);
        } else {
            dc.SetClippingRegion(body);
        }
        // An inverted range draws no indicators and leaves the list of undrawn labels as it was.
        // Patterns and annotations take the visible bars even when `bars` is given, and the clip
        // cuts them to the part wanted.
        const RvRange<unsigned int> drawn = bars ? *bars : m_visible;
        if (drawn.first <= drawn.second)
            displayIndicators(dc, drawn, x, y);
        for (const auto& pattern : m_patterns)
            if (pattern)
                pattern->display(dc, m_visible.first, m_visible.second, x, y);
        // Looked up with find so that drawing creates no empty list. Annotations flagged active
        // are passed over here.
        const auto it = m_annots.find(m_currentPeriod);
        if (it != m_annots.end())
            for (const auto& annot : it->second)
                if (annot && !annot->active)
                    annot->display(dc, m_visible.first, m_visible.second, x, y);
    }

    if (!(parts & eZoneOverlays))
        return Rv::eNoError;
    if (showLegend)
        displayLegends(dc, background);

    // Without a strip the title is placed in the body itself, last, so that nothing covers it.
    if (!m_configuration.hasTitleStrip)
        drawTitle(dc, body);
    return Rv::eNoError;
}

// Goes on after a failure and returns the first error code met.
int RvZone::displayIndicators(wxDC& dc, const RvRange<unsigned int>& bars, const RvScale& x, const RvScale& y) const
{
    // A drawable without values (an indicator longer than the history, or
    // than the bars of a long period) is left out; the others are drawn.
    int first = Rv::eNoError;
    std::vector<wxString> undrawn;
    eachDrawable(m_indicators, [&](const RvIndicator& indicator, const RvDrawable& drawable) {
        const int rc = drawable.display(dc, bars.first, bars.second, x, y);
        // An invalid index is not counted as a failure, so that indicator is not listed as undrawn
        // on its account.
        if (rc == Rv::eNoError || rc == Rv::eInvalidIndex)
            return;
        if (first == Rv::eNoError)
            first = rc;
        const wxString label = indicator.getLabel();
        // An indicator with several failing drawables is named once, as are two indicators with
        // the same label.
        if (std::find(undrawn.begin(), undrawn.end(), label) == undrawn.end())
            undrawn.push_back(label);
    });
    // Replaced even when empty, so labels from an earlier drawing do not linger.
    m_undrawn = std::move(undrawn);
    return first;
}

wxColour RvZone::getContrastColour(const wxColour& background)
{
    const int r = background.Red();
    const int g = background.Green();
    const int b = background.Blue();
    // The mean of the inverse colour less the mean of the background. For (100, 100, 100) it is
    // 55, and the inverse (155, 155, 155) is used. For (128, 128, 128) it is -1, too close, so
    // black is returned; (127, 127, 127) gives 1 and white.
    const int d = ((255 - r) + (255 - g) + (255 - b) - r - g - b) / 3;
    if (std::abs(d) > 6)
        return wxColour(255 - r, 255 - g, 255 - b);
    return d > 0 ? *wxWHITE : *wxBLACK;
}

// Clears the pending flag through adjustVerticalScale, so a display that follows does not fit
// again.
void RvZone::fitMargins(wxDC& dc) const
{
    if (!m_marginsPending)
        return;
    // The axis measures its marks in the DC's font: the one display has
    // when it gets there, the title's after a title strip.
    const wxFont old = dc.GetFont();
    // The same conditions as for the label font in display. Change both together, or labels are
    // drawn in a font other than the one they were measured in.
    if (m_configuration.hasTitleStrip && m_configuration.titleBgColor.IsOk() && !m_title.empty() &&
        m_configuration.titleFont.IsOk())
        dc.SetFont(m_configuration.titleFont);
    adjustVerticalScale(dc);
    dc.SetFont(old);
}

// Stacks the legends downwards from the column of the first visible bar and the row of the value
// scale's range end. A drawable without a usable bitmap takes up no room.
int RvZone::displayLegends(wxDC& dc, const wxColour& background) const
{
    const RvScale x = getDateScale();
    const RvScale y = getValueScale();
    const wxColour text = getContrastColour(background);
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const int u = x.valueToPixel(m_visible.first);
    int v = y.valueToPixel(m_valueAxis->scale().getRangeTo());
    eachDrawable(m_indicators, [&](const RvIndicator&, const RvDrawable& drawable) {
        const wxBitmap legend = drawable.getLegend(font, text, background, 20);
        if (legend.IsOk()) {
            dc.DrawBitmap(legend, u, v, false);
            v += legend.GetHeight();
        }
    });
    return Rv::eNoError;
}

// The element belongs to the parent if one is given, otherwise to the caller.
wxXmlNode* RvZone::toXML(wxXmlNode* parent) const
{
    // Elements are appended (wxXmlNode's parent constructor would put them first).
    auto* node = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, "Zone");
    if (parent)
        parent->AddChild(node);
    node->AddAttribute("HasTitleStrip", m_configuration.hasTitleStrip ? "True" : "False");
    node->AddAttribute("Alignment", intText(m_configuration.titleAlignment));
    node->AddAttribute("TitleBgColor", colorToConfigText(m_configuration.titleBgColor));
    node->AddAttribute("TitleFont",
                       m_configuration.titleFont.IsOk() ? wxToString(m_configuration.titleFont) : wxString());
    node->AddAttribute("TitleTextColor", colorToConfigText(m_configuration.titleTextColor));
    node->AddAttribute("Title", m_title);
    // The full height with the title, as setHeight expects it when the element is read back.
    node->AddAttribute("Height", intText(getHeight()));

    if (!m_indicators.empty()) {
        auto* list = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, "Indicators");
        node->AddChild(list);
        RvIndicator::saveListToXml(list, m_indicators);
    }
    if (!m_patterns.empty()) {
        auto* list = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, "Patterns");
        node->AddChild(list);
        wxXmlNode* last = nullptr;
        for (size_t i = 0; i < m_patterns.size(); ++i) {
            if (!m_patterns[i])
                continue;
            wxXmlNode* element = m_patterns[i]->toXml(nullptr);
            if (!element)
                continue;
            // The position in the zone's list, counting skipped entries: with the second of three
            // missing, the others get 0 and 2.
            element->AddAttribute("Index", intText(static_cast<long long>(i)));
            // With `last` null the element becomes the first child. Keeping the last one at hand
            // preserves the order without walking the list for each insertion, as AddChild would.
            list->InsertChildAfter(element, last);
            last = element;
        }
    }
    for (const auto& [period, annots] : m_annots) {
        if (annots.empty())
            continue;
        auto* element = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, "Annots");
        element->AddAttribute("Periodicity", wxString::Format("%u", static_cast<unsigned int>(period)));
        wxXmlNode* last = nullptr;
        for (const auto& annot : annots) {
            if (!annot)
                continue;
            wxXmlNode* child = annot->toXml(nullptr);
            if (!child)
                continue;
            element->InsertChildAfter(child, last);
            last = child;
        }
        node->AddChild(element);
    }
    return node;
}

// A missing attribute leaves the present setting alone, except for the title, which becomes empty.
int RvZone::fromXML(wxXmlNode* node)
{
    if (!node)
        return Rv::eInvalidInputObject;
    wxString text;
    if (node->GetAttribute("HasTitleStrip", &text))
        m_configuration.hasTitleStrip = text.IsSameAs("True", false);
    long long number = 0;
    if (readIntAttribute(node, "Alignment", number))
        m_configuration.titleAlignment = static_cast<int>(number);
    if (node->GetAttribute("TitleBgColor", &text))
        m_configuration.titleBgColor = wxColour(text);
    if (node->GetAttribute("TitleTextColor", &text))
        m_configuration.titleTextColor = wxColour(text);
    if (node->GetAttribute("TitleFont", &text)) {
        // Text that cannot be parsed gives an invalid font, and setup then turns the strip off.
        wxFont font;
        m_configuration.titleFont = wxFromString(text, &font) ? font : wxFont();
    }
    m_title = node->GetAttribute("Title", wxString());
    m_changed = true;
    // Limited before the cast, so a huge number is not mangled when narrowed to int. It is read
    // after HasTitleStrip because setHeight may subtract the title's height.
    if (readIntAttribute(node, "Height", number))
        setHeight(static_cast<int>(std::clamp<long long>(number, -kMaxBodyHeight, kMaxBodyHeight)));

    // Only the first list of indicators and of patterns is read, and later ones are ignored.
    // Annotation elements may repeat, one for each period.
    bool indicatorsRead = false;
    bool patternsRead = false;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = child->GetName();
        if (!indicatorsRead && name.IsSameAs("Indicators", false)) {
            indicatorsRead = true;
            std::vector<RvObjectSmartPtr<RvIndicator>> list;
            // Loaded into a separate list first, so an error adds no indicator. Attributes already
            // read stay applied, and the remaining children are not read.
            const int rc = RvIndicator::loadListFromXml(child, list);
            if (rc != Rv::eNoError)
                return rc;
            for (const auto& indicator : list)
                addIndicator(indicator.get());
        } else if (!patternsRead && name.IsSameAs("Patterns", false)) {
            patternsRead = true;
            RvPattern::loadListFromXml(child, m_patterns);
        } else if (name.IsSameAs("Annots", false)) {
            // A missing, malformed or out-of-range period skips this element alone and is not an
            // error.
            if (!readIntAttribute(child, "Periodicity", number) || number < 0 || number > 0x7FFFFFFF)
                continue;
            const auto period = static_cast<Rv::RvPeriod>(number);
            for (wxXmlNode* a = child->GetChildren(); a; a = a->GetNext()) {
                if (a->GetType() != wxXML_ELEMENT_NODE)
                    continue;
                // The new annotation is stored as it is, without cloning; an element that yields
                // none is skipped.
                if (RvAnnot* annot = RvAnnot::createFromXml(a))
                    m_annots[period].emplace_back(annot);
            }
        }
    }
    return Rv::eNoError;
}
