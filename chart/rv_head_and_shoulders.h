#pragma once
// Head and shoulders (and the inverse formation) over the zigzag turning
// points of the closes.

#include "chart/rv_double_top.h"

class RvHeadAndShoulder : public RvPricePattern {
public:
    RvHeadAndShoulder();
    // Windows of seven points that form a head and shoulders or its inverse.
    static std::vector<size_t> find(const std::vector<RvPricePoint>& points);
    RvPattern* clone() const override { return new RvHeadAndShoulder(*this); }
};
