#pragma once
// One series as vertical bars standing on the zero line (MACD histograms,
// volume bars).

#include "analysis/rv_drawable.h"

class RvHistogram : public RvDrawable {
public:
    RvHistogram() = default;

    RvDrawable* clone() const override { return new RvHistogram(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
    const std::vector<RvDataInfo>& getParamInfos() const override;
    // Bars without a number are left out.
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
};
