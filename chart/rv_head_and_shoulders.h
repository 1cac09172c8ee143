#pragma once
// Head and shoulders (and the inverse formation) over the zigzag turning
// points of the closes.

#include "chart/rv_double_top.h"

class RvHeadAndShoulder : public RvPricePattern {
public:
    RvHeadAndShoulder() = default;
    RvHeadAndShoulder(const RvHeadAndShoulder& other) = default;

    // Windows of seven points that form a head and shoulders or its inverse.
    static std::vector<size_t> find(const std::vector<RvPricePoint>& points);

    RvAtom getName() const override;
    wxString getDisplayText() const override;
    RvPattern* clone() const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;

protected:
    std::vector<size_t> findFormations(const std::vector<RvPricePoint>& points) const override { return find(points); }
    bool isTop(const RvPricePoint* w) const override { return w[0].y <= w[1].y; }
    size_t windowSize() const override { return 7; }
};
