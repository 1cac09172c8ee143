#pragma once
// Price-pattern detectors over the zigzag turning points of the closes: the
// shared settings, storage and drawing, and the double top / bottom.

#include "chart/rv_pattern.h"

#include <cstddef>
#include <vector>

// One turning point: bar index and close.
struct RvPricePoint {
    double x = 0.0;
    double y = 0.0;
};

class RvPricePattern : public RvPattern, public RvPricePatternConfig {
public:
    wxXmlNode* toXml(wxXmlNode* parent) const override;
    int fromXml(const wxXmlNode* node) override;
    // The dialog for these settings is not part of this build: answers as a
    // cancelled dialog and keeps the settings.
    bool configure() override;

    // The point list for the visible bars first..last: the turning points from
    // lookBack before the visible range up to last, closed by last itself.
    // eUnknownError when the range begins or ends after the last turning point.
    static int pointList(RvCalculator* calculator, double filter, unsigned int first, unsigned int last,
                         unsigned int lookBack, std::vector<RvPricePoint>& points);

protected:
    RvPricePattern() = default;
    RvPricePattern(const RvPricePattern& other) = default;

    // Positions k of the windows points[k..k+size-1] that form the pattern.
    virtual std::vector<size_t> findFormations(const std::vector<RvPricePoint>& points) const = 0;
    // Whether the window starting at w is drawn as a top.
    virtual bool isTop(const RvPricePoint* w) const = 0;
    virtual size_t windowSize() const = 0;

    int displayFormations(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                          const RvScale& yScale) const;
};

class RvDoubleTop : public RvPricePattern {
public:
    RvDoubleTop() = default;
    RvDoubleTop(const RvDoubleTop& other) = default;

    // Windows of five points that form a double top or bottom.
    static std::vector<size_t> find(const std::vector<RvPricePoint>& points);

    RvAtom getName() const override;
    wxString getDisplayText() const override;
    RvPattern* clone() const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;

protected:
    std::vector<size_t> findFormations(const std::vector<RvPricePoint>& points) const override { return find(points); }
    bool isTop(const RvPricePoint* w) const override { return w[1].y > w[0].y; }
    size_t windowSize() const override { return 5; }
};
