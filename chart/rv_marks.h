#pragma once
// A small cross at each value of one series (the parabolic SAR).

#include "chart/rv_drawable_kind.h"
#include "chart/rv_series_drawable.h"

class RvMarks : public RvDrawableKind<RvMarks, RvSeriesDrawable> {
public:
    static constexpr const char* kName = "MARKS";
    static constexpr const char* kText = "Marks";

    // Bars without a number get no mark.
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
    int getMargins(unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale,
                   wxPoint& topLeft, wxPoint& bottomRight) const override;

private:
    static int markSize(const RvScale& xScale);
};
