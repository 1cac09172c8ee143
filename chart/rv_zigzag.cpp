#include "chart/rv_zigzag.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "platform/tolv_alloc/tolv_alloc.h"

#include <wx/dc.h>
#include <wx/dcgraph.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// A close that a percentage can be taken of and against.
bool usable(double close)
{
    return std::isfinite(close) && close > 0;
}

}  // namespace

RvZigZagPattern::RvZigZagPattern(const RvZigZagPatternConfig& config) : RvZigZagPatternConfig(config)
{
}

void* RvZigZagPattern::pivotCacheKey(double filter)
{
    // Never destroyed: keys must stay valid as long as any cache holds them.
    static auto* texts = new std::set<std::string>;
    static auto* mutex = new std::mutex;
    char buffer[64];
    // The "%Lg" text, but never in the user's locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long double>(filter),
                                std::chars_format::general, 6);
    const std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    std::lock_guard<std::mutex> lock(*mutex);
    return const_cast<char*>(texts->insert(text).first->c_str());
}

RvSeries RvZigZagPattern::computePivots(RvCalculator* calculator, double filter)
{
    RvSeries series;
    if (!calculator)
        return series;
    RvAnalysisGuard guard;
    void* key = pivotCacheKey(filter);
    if (calculator->getDataSeries(key, series) == 0)
        return series;
    series = RvSeries();
    const RvPriceHistory* history = calculator->prices();
    if (!history || history->numBars() < 2 || !history->close())
        return series;
    const unsigned int n = history->numBars();
    const double* c = history->close();
    const double f = filter;

    std::vector<double> pivots{0.0};
    // Closes that are missing (NaN) or not positive carry no percentage: they
    // never become turning points and never serve as reference.
    unsigned int last = 0;       // reference: the last fixed turning point
    unsigned int candidate = 0;  // none while candidate <= last
    double trend = 0.0;
    unsigned int i = 1;
    while (i < n && !usable(c[last])) {
        last = i;  // bar 0 stays the first point; the first usable close is the reference
        candidate = i;
        ++i;
    }
    for (; i < n; ++i) {
        if (!usable(c[i]))
            continue;
        if (candidate <= last) {
            const double m = 100.0 * (c[i] / c[last] - 1.0);
            trend = m;
            if (m >= f || m <= -f)
                candidate = i;
            continue;
        }
        const double h = 100.0 * (c[i] / c[candidate] - 1.0);
        if (h * trend >= 0) {
            candidate = i;  // a later bar wins a tie
        } else if (h >= f || h <= -f) {
            pivots.push_back(candidate);  // never bar 0: candidate > last
            last = candidate;
            --i;  // examine bar i again from the new turning point
        }
    }
    pivots.push_back(n - 1);

    const size_t count = pivots.size();
    auto* buffer = static_cast<double*>(TolvMalloc(count * sizeof(double)));
    if (!buffer)
        return RvSeries();
    std::copy(pivots.begin(), pivots.end(), buffer);
    series.begin = 0;
    series.end = static_cast<int>(count) - 1;
    series.offset = 0;
    series.data = buffer;
    calculator->setDataSeries(key, series);
    return series;
}

wxString RvZigZagPattern::getDisplayText() const
{
    return wxString::Format("ZigZag (filter:%2.2lf%%)", filter);
}

int RvZigZagPattern::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                             const RvScale& yScale) const
{
    if (!m_calculator)
        return 0;
    RvAnalysisGuard guard;
    const RvPriceHistory* history = m_calculator->prices();
    if (!history || history->numBars() < 2 || !history->close())
        return 0;
    const unsigned int n = history->numBars();
    const double* c = history->close();
    // Never read bars the history does not have.
    last = std::min(last, n - 1);
    if (first > last)
        return first >= n ? Rv::eUnknownError : 0;

    const RvSeries pivots = computePivots(m_calculator.get(), filter);
    if (!pivots.isValid())
        return 0;
    const double* begin = pivots.valueAt(pivots.begin);
    const double* end = pivots.valueAt(pivots.end) + 1;
    const double* p = std::lower_bound(begin, end, static_cast<double>(first));
    if (p == end)
        return Rv::eUnknownError;

    std::vector<wxPoint> points;
    auto add = [&](unsigned int bar, double value) {
        // A missing close leaves a gap in the polyline rather than a spike.
        if (std::isfinite(value))
            points.emplace_back(xScale.valueToPixel(bar), yScale.valueToPixel(value));
    };
    const auto pivotBar = static_cast<unsigned int>(*p);
    if (pivotBar == first || p == begin) {
        add(first, c[first]);
    } else {
        const auto earlier = static_cast<unsigned int>(*(p - 1));
        const double value = c[earlier] +
                             (c[pivotBar] - c[earlier]) * (double(first) - earlier) / (double(pivotBar) - earlier);
        add(first, value);
    }
    for (const double* t = p; t != end && static_cast<unsigned int>(*t) < last; ++t) {
        if (static_cast<unsigned int>(*t) > first)
            add(static_cast<unsigned int>(*t), c[static_cast<unsigned int>(*t)]);
    }
    add(last, c[last]);
    if (points.size() < 2)
        return 0;

    std::unique_ptr<wxGCDC> gc(createGCDC(dc));
    wxDC& target = gc ? static_cast<wxDC&>(*gc) : dc;
    const wxPen savedPen = target.GetPen();
    target.SetPen(pen.IsOk() ? pen : *wxBLACK_PEN);
    target.DrawLines(static_cast<int>(points.size()), points.data());
    target.SetPen(savedPen);
    return 0;
}

wxXmlNode* RvZigZagPattern::toXml(wxXmlNode* parent) const
{
    return newFilterElement(parent, filter, {{"Pen", pen}});
}

int RvZigZagPattern::fromXml(const wxXmlNode* node)
{
    return readFilterElement(node, filter, {{"Pen", pen}});
}
