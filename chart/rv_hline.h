#pragma once
// A level line across the zone at a constant value (overbought and oversold
// levels of oscillators).

#include "analysis/rv_drawable.h"

class RvHorzLine : public RvDrawable {
public:
    explicit RvHorzLine(int penStyle = 101) : m_penStyle(penStyle) {}
    RvHorzLine(const RvHorzLine& other) = default;
    RvHorzLine& operator=(const RvHorzLine& other) = default;

    RvDrawable* clone() const override { return new RvHorzLine(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
    const std::vector<RvDataInfo>& getParamInfos() const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;

    int getPenStyle() const { return m_penStyle; }

private:
    int m_penStyle;
};
