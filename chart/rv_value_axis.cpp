/*
 * Turns a value range and a pixel span into round ticks, label texts and a column width, then
 * places and draws them beside a zone. The setup taking a DC measures text and passes the sizes to
 * the other setup, which fills the scale, ticks and labels. Placing and drawing only read that
 * state, so a setup has to come first. Ticks and labels run in parallel, index for index.
 */
#include "chart/rv_value_axis.h"

#include "chart/rv_dc_state.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Sample of every character a label can hold, for the label height.
const char kLabelSample[] = "+-0.123456789kMB";

// Bounds the tick loop whatever the floating-point arithmetic does.
const size_t kMaxTicks = 10000;

}  // namespace

RvValueAxis::~RvValueAxis() = default;

double RvValueAxis::niceStep(double x)
{
    // The negated test also catches NaN: zero, negative and NaN input give 0, while infinity comes
    // back unchanged; tickValues rejects both results.
    if (!(x > 0) || !std::isfinite(x))
        return x > 0 ? x : 0.0;
    // Floor, not truncation, keeps f between 1 and 10 for x below 1 too: 0.037 gives power 0.01
    // and f 3.7, so the step is 0.04.
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double f = x / power;
    if (f < 1.5)
        return power;
    if (f < 3)
        return 2 * power;
    if (f < 4.5)
        return 4 * power;
    if (f < 7)
        return 5 * power;
    return 10 * power;
}

std::vector<double> RvValueAxis::tickValues(const RvRange<double>& range, int length, int labelHeight, double& step)
{
    std::vector<double> ticks;
    step = 0;
    const double minimum = range.first;
    const double maximum = range.second;
    // At a length of exactly one label height no count of labels ever fits;
    // the search below would not end.
    if (labelHeight <= 0 || length <= labelHeight || !std::isfinite(minimum) || !std::isfinite(maximum) ||
        !(minimum < maximum))
        return ticks;

    const double h = labelHeight;
    // Starts with two label heights per tick and shrinks the spacing by a quarter until at least
    // four fit. Length 100 and height 20 give 80 / 40 = 2, then 2, 3 and finally 4; a range of 0
    // to 10 then gets step 4 from 10 / 3.
    double spacing = 2 * h;
    int n = static_cast<int>((length - h) / spacing);
    while (n < 4) {
        spacing *= 0.75;
        n = static_cast<int>((length - h) / spacing);
    }
    step = niceStep((maximum - minimum) / (n - 1));
    if (!(step > 0) || !std::isfinite(step)) {
        step = 0;
        return ticks;
    }

    double first = std::floor(minimum / step) * step;
    // A round number near the minimum may start the ticks instead of a multiple of the step. For
    // 2.1 to 17.1 with step 5 the multiple is 0 but 2 lies nearer, giving 7, 12 and 17.
    const double alternative = niceStep(std::fabs(minimum));
    if (std::fabs(minimum - first) > std::fabs(minimum - alternative))
        first = alternative;
    while (first < minimum) {
        const double next = first + step;
        if (!(next > first))  // the step is lost in the value's precision
            return ticks;
        first = next;
    }
    for (size_t k = 0; k < kMaxTicks; ++k) {
        // Multiplying instead of adding keeps rounding errors from piling up. The maximum itself
        // gets no tick, and values that stop rising end the loop, so ticks are strictly ascending.
        const double value = first + static_cast<double>(k) * step;
        if (!(value < maximum) || (!ticks.empty() && !(value > ticks.back())))
            break;
        ticks.push_back(value);
    }
    return ticks;
}

std::vector<wxString> RvValueAxis::tickLabels(const std::vector<double>& ticks, double step)
{
    std::vector<wxString> labels;
    if (ticks.empty())
        return labels;

    const bool mixed = !(ticks.front() * ticks.back() > 0);
    // log10 of a zero tick is -inf, which leaves the other tick to decide.
    const double magnitude = std::max(std::trunc(std::log10(std::fabs(ticks.front()))),
                                      std::trunc(std::log10(std::fabs(ticks.back()))));
    const double s = step > 0 ? std::trunc(std::log10(step)) : 0.0;

    double divisor = 1;
    const char* suffix = "";
    int decimals = 0;
    // Decimals make up for the digits the divisor takes away: step 500 has s = 2, so in thousands
    // one decimal is kept and 12500 reads 12.5k.
    const auto decimalsBelow = [&](int limit) { return s < limit ? static_cast<int>(std::min(limit - s, 99.0)) : 1; };
    if (magnitude >= 9) {
        divisor = 1e9;
        suffix = "B";
        decimals = decimalsBelow(9);
    } else if (magnitude >= 6) {
        divisor = 1e6;
        suffix = "M";
        decimals = decimalsBelow(6);
    } else if (magnitude >= 3 && ticks.size() >= 2 && ticks[1] >= 10000) {
        // The second tick decides: 9000, 10000 become 9.0k, 10.0k, while 9000, 9500, 10000 stay
        // written out.
        divisor = 1000;
        suffix = "k";
        decimals = decimalsBelow(3);
    } else {
        const bool whole = std::all_of(ticks.begin(), ticks.end(), [](double t) { return t == std::trunc(t); });
        if (!whole) {
            decimals = 4;
            // Takes the fewest decimals that fit every tick: 1.02 and 1.04 fail at one (10.2) and
            // fit at two (102); four remain when not even three do.
            for (int d = 1; d <= 3; ++d) {
                const double scale = std::pow(10.0, d);
                const bool fits = std::all_of(ticks.begin(), ticks.end(), [&](double t) {
                    const double v = std::fabs(t) * scale;
                    return std::fabs(v - std::trunc(v + 0.5)) <= 0.0001;
                });
                if (fits) {
                    decimals = d;
                    break;
                }
            }
        }
    }

    char format[32];
    std::snprintf(format, sizeof format, "%%c%%.%dlf%s", decimals, suffix);
    labels.reserve(ticks.size());
    for (double tick : ticks) {
        const char sign = tick < 0 ? '-' : (mixed ? '+' : ' ');
        // A fixed buffer as the labels are short; snprintf cuts what would
        // not fit instead of writing past it.
        char buffer[100];
        std::snprintf(buffer, sizeof buffer, format, sign, std::fabs(tick) / divisor);
        labels.push_back(wxString(buffer));
    }
    return labels;
}

void RvValueAxis::setup(wxDC& dc, const RvRange<double>& values, int bottom, int top)
{
    if (!m_configuration.labelFont.IsOk()) {
        m_ticks.clear();
        m_labels.clear();
        return;
    }
    RvValueAxisMetrics metrics;
    const wxFont oldFont = dc.GetFont();
    dc.SetFont(m_configuration.labelFont);
    metrics.labelHeight = m_textExtents.extent(dc, kLabelSample).GetHeight();
    // Only the label height is taken in the label font; the measurements after this need the DC's
    // own font back.
    dc.SetFont(oldFont);
    metrics.tickLength = m_textExtents.extent(dc, "X").GetWidth();
    metrics.charWidth = m_textExtents.charWidth(dc);
    metrics.textWidth = [this, &dc](const wxString& text) { return m_textExtents.extent(dc, text).GetWidth(); };
    setup(metrics, values, bottom, top);
}

void RvValueAxis::setup(const RvValueAxisMetrics& metrics, const RvRange<double>& values, int bottom, int top)
{
    m_ticks.clear();
    m_labels.clear();
    if (!m_configuration.labelFont.IsOk())
        return;

    m_valueRange = values;
    m_length = bottom - top;
    // Equal limits would get no ticks. 200 becomes 198 to 202, and -200 becomes -202 to -198 after
    // the swap.
    if (m_valueRange.first == m_valueRange.second) {
        const double v = m_valueRange.first;
        m_valueRange = v != 0 ? RvRange<double>(v * 0.99, v * 1.01) : RvRange<double>(-1.0, 1.0);
        if (v < 0)  // 0.99 v lies above 1.01 v for a negative value
            std::swap(m_valueRange.first, m_valueRange.second);
    }
    m_scale.setup(bottom, m_valueRange.first, m_valueRange.second, top, m_logScale);

    double step = 0;
    m_ticks = tickValues(m_valueRange, m_length, metrics.labelHeight, step);
    m_labels = tickLabels(m_ticks, step);
    // Without ticks the tick length and minimum width keep their earlier values.
    if (m_ticks.empty())
        return;

    m_tickLength = metrics.tickLength;
    int widest = 0;
    if (metrics.textWidth)
        widest = std::max(metrics.textWidth(m_labels.front()), metrics.textWidth(m_labels.back()));
    // Leaves one character between mark and label box and two spare inside it: character 7, mark 8
    // and label 40 give 69, of which placeMarks uses 54 for the box.
    m_minWidth = 3 * metrics.charWidth + m_tickLength + widest;
}

std::vector<RvValueAxis::Mark> RvValueAxis::placeMarks(const wxPoint& origin, Rv::RvAxisOrientation orientation,
                                                       int charWidth, int charHeight,
                                                       const std::function<int(const wxString&)>& labelHeight) const
{
    std::vector<Mark> marks;
    if (m_ticks.empty())
        return marks;
    const bool right = orientation == Rv::eAxisRightOrBottom;
    const int x0 = right ? origin.x : origin.x + getWidth();
    const int direction = right ? 1 : -1;
    const int boxWidth = m_minWidth - m_tickLength - charWidth;
    const int boxX = right ? origin.x + m_tickLength + charWidth : origin.x;

    // Pixels grow downwards, so limit is the lowest place still free and moves up with each label
    // kept. With the minimum at 300 and labels 12 high, a tick at 296 is left out (302), one at
    // 280 is kept (286) and limit becomes 274.
    int limit = m_scale.valueToPixel(m_valueRange.first) + origin.y;
    for (size_t i = 0; i < m_ticks.size(); ++i) {
        const int y = m_scale.valueToPixel(m_ticks[i]) + origin.y;
        const int h = labelHeight(m_labels[i]);
        if (!(y + h / 2 < limit))
            continue;
        Mark mark;
        mark.tick = i;
        mark.labelBox = wxRect(boxX, y - charHeight, boxWidth, 2 * charHeight);
        mark.markFrom = wxPoint(x0, y);
        mark.markTo = wxPoint(x0 + m_tickLength * direction, y);
        marks.push_back(mark);
        limit = y - h / 2;
    }
    return marks;
}

void RvValueAxis::display(wxDC& dc, const wxPoint& origin, Rv::RvAxisOrientation orientation) const
{
    if (m_ticks.empty())
        return;
    const int ch = m_textExtents.charHeight(dc);
    const int cw = m_textExtents.charWidth(dc);
    // Text is aligned towards the marks on either side.
    const int alignment = orientation == Rv::eAxisRightOrBottom ? wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL
                                                                : wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    drawMarks(dc, alignment, [&] {
        return placeMarks(origin, orientation, cw, ch,
                          [&](const wxString& s) { return m_textExtents.extent(dc, s).GetHeight(); });
    });
}
