#pragma once
// One series as vertical bars standing on the zero line (MACD histograms,
// volume bars).

#include "chart/rv_drawable_kind.h"
#include "chart/rv_series_drawable.h"

class RvHistogram : public RvDrawableKind<RvHistogram, RvSeriesDrawable> {
public:
    static constexpr const char* kName = "HISTOGRAM";
    static constexpr const char* kText = "Histogram";

    // Bars without a number are left out.
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
};
