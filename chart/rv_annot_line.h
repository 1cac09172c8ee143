#pragma once
// Straight-line annotations: trend lines, rays, extended, vertical and
// horizontal lines and arrows.

#include "chart/rv_annot.h"

namespace Rv {
typedef unsigned int RvLineAnnotType;
enum : unsigned int {
    eLineAnnotUnset = 0,
    eLineAnnotTrend = 1,
    eLineAnnotRay = 2,
    eLineAnnotExtended = 3,
    eLineAnnotVertical = 4,
    eLineAnnotHorizontal = 5,
    eLineAnnotArrow = 6,
    eLineAnnotBothArrow = 7,
};
}  // namespace Rv

class RvLineAnnot : public RvTwoPointAnnot {
public:
    explicit RvLineAnnot(unsigned int type);

    RvAnnot* clone() const override;
    RvAtom getName() const override;
    // 1 for vertical and horizontal lines, else 2.
    unsigned int numPoints() const override;
    // The drawn line: rays and extended lines reach the visible bar range's
    // edge, verticals span the value range, horizontals the bar range.
    void getExtent(const RvScale& x, const RvScale& y, RvChartPoint& a, RvChartPoint& b) const override;
    short hitTest(const wxPoint& p, const RvScale& x, const RvScale& y, int* anchor, int tolerance) const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& x, const RvScale& y) const override;
    wxXmlNode* toXml(wxXmlNode* parent) const override;
    // "Type" is taken only while the type is still unset.
    int fromXml(const wxXmlNode* node) override;

    Rv::RvLineAnnotType type;
};
