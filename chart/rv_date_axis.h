#pragma once
// The chart's x axis: visible bar index to pixel, shared by every zone; it
// chooses date ticks (every bar, weeks, months, quarters or years) to suit
// the bar spacing and draws tick marks and date labels.

#include "chart/rv_axis_marks.h"
#include "chart/rv_chart_configuration.h"
#include "chart/rv_text_extents.h"
#include "analysis/rv_range.h"
#include "analysis/rv_scale.h"
#include "core/rv_object.h"
#include "core/rv_types.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class RvPriceHistory;
class wxDC;

// Text sizes the date axis lays itself out with, all in the font the DC holds
// at set-up.
struct RvDateAxisMetrics {
    int tickLength = 0;  // width of "X"
    int charWidth = 0;
    int charHeight = 0;
    int fullLabelWidth = 0;    // "9999/99/99" plus two character widths
    int monthLabelWidth = 0;   // "9999/99" plus two character widths
    int yearSampleWidth = 0;   // "9999"
    int monthSampleWidth = 0;  // "9999-99"

    // Measured through `extents` when given (sizes kept between frames).
    static RvDateAxisMetrics measure(wxDC& dc, RvTextExtents* extents = nullptr);
};

class RvDateAxis : public RvAxis<unsigned int> {
public:
    using RvAxis::RvAxis;
    RvDateAxis(const RvDateAxis& other) = default;
    RvDateAxis& operator=(const RvDateAxis& other) = default;
    ~RvDateAxis() override;

    int setConfig(const RvAxisConfiguration& configuration);

    // Lays the axis out for the visible bars of `history`, the first visible
    // bar at pixel firstX and the last at lastX. No ticks without a valid
    // label font, for fewer than two visible bars, or where `history` lacks
    // the visible bars.
    void setup(wxDC& dc, const RvRange<unsigned int>& bars, const RvPriceHistory* history, int firstX, int lastX);
    // The same with text sizes measured beforehand.
    void setup(const RvDateAxisMetrics& metrics, const RvRange<unsigned int>& bars, const RvPriceHistory* history,
               int firstX, int lastX);

    // Draws marks and labels at `origin` (x in chart coordinates is given by
    // the scale; ticks left of origin.x are left out).
    void display(wxDC& dc, const wxPoint& origin, Rv::RvAxisOrientation orientation) const;
    // Where display puts each tick that is drawn; labelSize gives a label's
    // extent in the label font, charWidth is that of the DC's font.
    std::vector<Mark> placeMarks(const wxPoint& origin, Rv::RvAxisOrientation orientation, int charWidth,
                                 const std::function<wxSize(const wxString&)>& labelSize) const;

    int minHeight() const { return m_minHeight; }
    int tickLength() const { return m_tickLength; }
    const RvRange<unsigned int>& bars() const { return m_bars; }
    // Labels name the tick's month or year and are centred in its period.
    bool labelsPerPeriod() const { return m_labelsPerPeriod; }

private:
    int m_minHeight = 0;
    int m_firstX = 0;
    int m_lastX = 0;
    RvRange<unsigned int> m_bars{0, 0xFFFFFFFFu};
    bool m_labelsPerPeriod = false;
};
