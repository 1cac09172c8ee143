#pragma once
// A zone's y axis: value to pixel (linear or logarithmic), with round tick
// values, labels scaled to thousands, millions or billions, and the width
// those labels need.

#include "chart/rv_axis_marks.h"
#include "chart/rv_chart_configuration.h"
#include "chart/rv_text_extents.h"
#include "analysis/rv_range.h"
#include "analysis/rv_scale.h"
#include "core/rv_object.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxDC;

// Text sizes the value axis lays itself out with.
struct RvValueAxisMetrics {
    int labelHeight = 0;                            // height of "+-0.123456789kMB" in the label font
    int tickLength = 0;                             // width of "X" in the DC's font
    int charWidth = 0;                              // of the DC's font
    std::function<int(const wxString&)> textWidth;  // in the DC's font
};

class RvValueAxis : public RvAxis<double> {
public:
    using RvAxis::RvAxis;
    RvValueAxis(const RvValueAxis& other) = default;
    RvValueAxis& operator=(const RvValueAxis& other) = default;
    ~RvValueAxis() override;

    void setConfig(const RvAxisConfiguration& configuration) { m_configuration = configuration; }
    // Takes effect at the next set-up.
    void setLogScale(bool logScale) { m_logScale = logScale; }
    bool getLogScale() const { return m_logScale; }

    void setWidth(int width) { m_width = width; }
    // The larger of the owner's width and the width the labels need.
    int getWidth() const { return m_width > m_minWidth ? m_width : m_minWidth; }

    // Maps the range's minimum to `bottom` and its maximum to `top` (pixels
    // from the top of the zone body, bottom > top). A range of one value is
    // widened by 1% each way (0 becomes -1 to 1). An empty range gets no
    // ticks.
    void setup(wxDC& dc, const RvRange<double>& values, int bottom, int top);
    // The same with text sizes measured beforehand.
    void setup(const RvValueAxisMetrics& metrics, const RvRange<double>& values, int bottom, int top);

    // Draws marks and labels beside the zone body whose top is origin.y;
    // origin.x is the left edge of the axis column (orientation 1) or the
    // right edge of the zone (2). No axis line.
    void display(wxDC& dc, const wxPoint& origin, Rv::RvAxisOrientation orientation) const;
    // Where display puts each tick that is drawn, from the lowest up; a label
    // that would overlap the one below is left out with its mark.
    std::vector<Mark> placeMarks(const wxPoint& origin, Rv::RvAxisOrientation orientation, int charWidth,
                                 int charHeight, const std::function<int(const wxString&)>& labelHeight) const;

    int minWidth() const { return m_minWidth; }
    int length() const { return m_length; }
    const RvRange<double>& valueRange() const { return m_valueRange; }

    // 1, 2, 4, 5 or 10 times the power of ten at or below x.
    static double niceStep(double x);
    // Round tick values within the range for an axis `length` pixels long
    // whose labels are `labelHeight` high; `step` receives their distance.
    static std::vector<double> tickValues(const RvRange<double>& range, int length, int labelHeight, double& step);
    // One label per tick: a sign column, the value scaled to k, M or B, and
    // as many decimals as the ticks need.
    static std::vector<wxString> tickLabels(const std::vector<double>& ticks, double step);

private:
    int m_minWidth = 0;
    int m_width = 0;
    int m_length = 0;
    RvRange<double> m_valueRange{0.0, -1.0};
    bool m_logScale = false;
};
