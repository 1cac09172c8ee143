#pragma once
// A small cross at each value of one series (the parabolic SAR).

#include "analysis/rv_drawable.h"

class RvMarks : public RvDrawable {
public:
    RvMarks() = default;

    RvDrawable* clone() const override { return new RvMarks(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
    const std::vector<RvDataInfo>& getParamInfos() const override;
    // Bars without a number get no mark.
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
    int getMargins(unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale,
                   wxPoint& topLeft, wxPoint& bottomRight) const override;

private:
    static int markSize(const RvScale& xScale);
};
