#pragma once
// The zigzag: the bars where the close reversed by at least a percentage,
// drawn as a line through them. The turning points are shared with the
// price patterns through the calculator's cache.

#include "chart/rv_pattern.h"
#include "analysis/rv_series.h"

class RvZigZagPattern : public RvPatternKind<RvZigZagPattern>, public RvZigZagPatternConfig {
public:
    static constexpr const char* kName = "RvZigZagPattern";

    explicit RvZigZagPattern(const RvZigZagPatternConfig& config);
    RvZigZagPattern(const RvZigZagPattern& other) = default;

    // Turning points (bar indices as doubles, ascending, first bar 0, last the
    // last bar) of the closes at the calculator's current period, parked in
    // its cache. Empty with fewer than two bars. The view is owned by the
    // cache: call and read it inside an RvAnalysisGuard.
    static RvSeries computePivots(RvCalculator* calculator, double filter);
    // One stable key per "%Lg" text of a filter value.
    static void* pivotCacheKey(double filter);

    wxString getDisplayText() const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
    wxXmlNode* toXml(wxXmlNode* parent) const override;
    int fromXml(const wxXmlNode* node) override;
};
