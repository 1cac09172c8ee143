#pragma once
// Price-pattern detectors over the zigzag turning points of the closes: the
// shared settings, storage and drawing, and the double top / bottom.

#include "chart/rv_pattern.h"

#include <cstddef>
#include <functional>
#include <vector>

// One turning point: bar index and close.
struct RvPricePoint {
    double x = 0.0;
    double y = 0.0;
};

// What tells one price pattern from another: its class name, display text
// (with a %lf for the filter), the windows of turning points that form it
// and which of them are tops.
struct RvFormation {
    const char* name;
    const char* textFormat;
    size_t windowSize;
    // Positions k of the windows points[k..k+windowSize-1] that form it.
    std::vector<size_t> (*find)(const std::vector<RvPricePoint>& points);
    // Whether the window starting at w is drawn as a top.
    bool (*isTop)(const RvPricePoint* w);
};

class RvPricePattern : public RvPattern, public RvPricePatternConfig {
public:
    RvAtom getName() const override { return RvAtom(m_formation->name); }
    // The pattern's text with its filter.
    wxString getDisplayText() const override;
    // Draws every formation found over the visible bars as a line through its
    // turning points, in the pen of its reversal.
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
    wxXmlNode* toXml(wxXmlNode* parent) const override;
    int fromXml(const wxXmlNode* node) override;

    // The point list for the visible bars first..last: the turning points from
    // lookBack before the visible range up to last, closed by last itself.
    // eUnknownError when the range begins or ends after the last turning point.
    static int pointList(RvCalculator* calculator, double filter, unsigned int first, unsigned int last,
                         unsigned int lookBack, std::vector<RvPricePoint>& points);

protected:
    explicit RvPricePattern(const RvFormation& formation) : m_formation(&formation) {}

    // Positions k of the windows points[k..k+size-1] of finite closes that
    // `forms` accepts (given the window's first point).
    static std::vector<size_t> windowsWhere(const std::vector<RvPricePoint>& points, size_t size,
                                            const std::function<bool(const RvPricePoint*)>& forms);

private:
    const RvFormation* m_formation;
};

class RvDoubleTop : public RvPricePattern {
public:
    RvDoubleTop();
    // Windows of five points that form a double top or bottom.
    static std::vector<size_t> find(const std::vector<RvPricePoint>& points);
    RvPattern* clone() const override { return new RvDoubleTop(*this); }
};
