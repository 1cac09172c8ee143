#pragma once
// A level line across the zone at a constant value (overbought and oversold
// levels of oscillators).

#include "chart/rv_drawable_kind.h"

class RvHorzLine : public RvDrawableKind<RvHorzLine> {
public:
    static constexpr const char* kName = "HORZLINE";
    static constexpr const char* kText = "Horizontal Line";

    explicit RvHorzLine(int penStyle = 101) : m_penStyle(penStyle) {}
    RvHorzLine(const RvHorzLine& other) = default;
    RvHorzLine& operator=(const RvHorzLine& other) = default;

    const std::vector<RvDataInfo>& getParamInfos() const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;

    int getPenStyle() const { return m_penStyle; }

private:
    int m_penStyle;
};
