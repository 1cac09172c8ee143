#pragma once
// Andrew's pitch fork: a median line from the handle through the middle of
// two points, and two outer tines parallel to it through those points.

#include "chart/rv_annot.h"

class RvAndrewsPitchFork : public RvAnnot {
public:
    RvAndrewsPitchFork();

    RvAnnot* clone() const override;
    RvAtom getName() const override;
    unsigned int numPoints() const override { return 3; }
    // Index 0 and 1 (the tine points) must lie right of a set handle; 1 needs
    // 0 first; the handle (2) needs both tine points and must lie left of one.
    int setPoint(unsigned int index, const RvChartPoint& p) override;
    RvChartPoint getPoint(unsigned int index) const override;
    // No extent: (1, 1) and (0, 0).
    void getExtent(const RvScale& x, const RvScale& y, RvChartPoint& a, RvChartPoint& b) const override;
    // Never hit before all three points are set.
    short hitTest(const wxPoint& p, const RvScale& x, const RvScale& y, int* anchor, int tolerance) const override;
    // eNotAllParamsValid (nothing drawn) until both tine points are set.
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& x, const RvScale& y) const override;
    // Points not yet set are left out: read back they would count as set.
    wxXmlNode* toXml(wxXmlNode* parent) const override;
    // eNotAllParamsValid unless all three points are read and taken.
    int fromXml(const wxXmlNode* node) override;

    RvChartPoint p0;
    RvChartPoint p1;
    RvChartPoint p2;  // the handle
    bool p0Set = false;
    bool p1Set = false;
    bool p2Set = false;

private:
    // Screen ends of the four segments S0-S1, S0-T3, S1-T4, S2-T5, in
    // doubles: the tines may reach beyond int pixel range.
    struct Segment {
        double ax, ay, bx, by;
    };
    void screenSegments(const RvScale& x, const RvScale& y, Segment out[4]) const;
};
