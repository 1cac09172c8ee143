#pragma once
// Head and shoulders (and the inverse formation) over the zigzag turning
// points of the closes.

#include "chart/rv_double_top.h"

class RvHeadAndShoulder : public RvPricePattern {
public:
    RvHeadAndShoulder() : RvPricePattern("RvHeadAndShoulder", "Head and Shoulder detector (filter:%2.2lf%%)") {}
    RvHeadAndShoulder(const RvHeadAndShoulder& other) = default;

    // Windows of seven points that form a head and shoulders or its inverse.
    static std::vector<size_t> find(const std::vector<RvPricePoint>& points);

    RvPattern* clone() const override { return new RvHeadAndShoulder(*this); }

protected:
    std::vector<size_t> findFormations(const std::vector<RvPricePoint>& points) const override { return find(points); }
    bool isTop(const RvPricePoint* w) const override { return w[0].y <= w[1].y; }
    size_t windowSize() const override { return 7; }
};
