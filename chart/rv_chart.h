#pragma once
// The chart of one security at one bar period: the zones from top to bottom
// (price, volume, indicator zones), one date axis shared by all of them, the
// chart-wide settings, and the horizontal state a view scrolls and zooms (the
// last visible bar and the bar width).
//
// Layout first, then drawing: setup computes the bar width from the zoom,
// how many bars fit, which are visible and where each zone lies, and sets
// up the date axis and the zones; display lays the chart out again and
// draws it into any DC. The chart reads prices only through its calculator.
//
// setup, display and calcWidth take the analysis lock themselves for the
// calculator views they read.

#include "chart/rv_chart_configuration.h"
#include "chart/rv_date_axis.h"
#include "chart/rv_zone.h"
#include "core/rv_object.h"
#include "core/rv_types.h"

#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

class RvCalculator;
class RvPriceObj;
class wxDC;

namespace Rv {
// Pending zoom requests (RvChart::setZoomWidth); the bar width they give.
enum RvZoomWidthCode : unsigned int {
    eZoomNone = 0,  // default width x zoom factor
    // 1 to 0xFFFE: that percentage of the default width
    eZoomDefault = 0xFFFF,
    eZoomPixelWider = 0x10000,
    eZoomPixelNarrower = 0x10001,
    eZoomOutMost = 0x10002,   // one pixel
    eZoomInMost = 0x10003,    // 10 mm
    eZoomFitDaily = 0x10004,  // as wide as the history at that period takes at the default width
    eZoomFitWeekly = 0x10005,
    eZoomFitMonthly = 0x10006,
    eZoomFitQuarterly = 0x10007,
    eZoomFitYearly = 0x10008,
};
}  // namespace Rv

class RvChart : public RvObject {
public:
    // Largest chart height in pixels, whatever the zones ask for.
    static constexpr int kMaxHeight = 32000;
    // Bars beside the visible ones on each side that a drawing takes in:
    // their lines to the visible bars (and the joins there) reach into the
    // bodies' edge columns.
    static constexpr unsigned int kNeighbours = 2;
    // Widest bar in millimetres.
    static constexpr double kMaxBarWidthMM = 10.0;

    // Holds the calculator; the chart preferences of the moment; a price
    // zone with a price indicator and a volume zone with a volume indicator.
    explicit RvChart(RvCalculator* calculator);
    // Zones with clones of the other's objects, a new date axis and a copy
    // of the calculator.
    RvChart(const RvChart& other);
    // Member by member: zones, axis and calculator are then shared.
    RvChart& operator=(const RvChart& other) = default;
    ~RvChart() override;

    void setConfig(const RvChartConfiguration& configuration) { m_configuration = configuration; }
    const RvChartConfiguration& getConfig() const { return m_configuration; }
    void setChartOrigin(const wxPoint& origin) { m_origin = origin; }
    const wxPoint& origin() const { return m_origin; }
    void setChartWidth(int width) { m_width = width; }
    int getChartWidth() const { return m_width; }
    int chartHeight() const { return m_height; }

    // eInvalidInput for 0 (the pending code stays); else the code is used by
    // the next layout.
    int setZoomWidth(unsigned int code);
    unsigned int getZoomWidth() const { return m_zoomCode; }
    void setZoomFactor(double factor) { m_zoomFactor = factor; }
    double getZoomFactor() const { return m_zoomFactor; }
    bool canZoomIn() const { return m_canZoomIn; }
    bool canZoomOut() const { return m_canZoomOut; }

    // 0xFFFFFFFF asks for the newest bar; 0.
    int setLastVisibleBar(unsigned int bar);
    unsigned int lastVisibleBar() const { return m_lastVisible; }
    unsigned int firstVisibleBar() const { return m_lastVisible - m_visibleCount + 1; }
    unsigned int visibleBarCount() const { return m_visibleCount; }
    // Bars in the history at the last layout.
    unsigned int barCount() const { return m_numBars; }
    int barWidth() const { return m_barWidth; }
    int barGap() const { return m_gap; }
    int valueLabelWidth() const { return m_valueLabelWidth; }
    int innerWidth() const { return m_innerWidth; }

    RvCalculator* getCalc() const { return m_calculator.get(); }
    const RvDateAxis* dateAxis() const { return m_dateAxis.get(); }

    unsigned int numZones() const { return static_cast<unsigned int>(m_zones.size()); }
    // Null when out of range.
    RvZone* zoneAt(unsigned int index) const;
    RvZone* getMainZone() const { return m_mainZone.get(); }
    RvZone* getVolumeZone() const { return m_volumeZone.get(); }
    bool isVolZoneVisible() const { return m_volumeShown; }
    void showVolumeZone(bool show) { m_volumeShown = show; }
    // A new indicator zone at the bottom, looking like the first indicator
    // zone when there is one.
    RvZone* addZone();
    RvZone* insertZone(unsigned int index);
    // eInvalidIndex when out of range.
    int deleteZone(unsigned int index);
    // eNotImplemented: zones keep their order.
    int moveZone(unsigned int from, unsigned int to);

    // Border pen width, and the value-label column on that side when shown.
    int leftMargin() const;
    int rightMargin() const;

    // Lays the chart out; 0 or eWidthOfChartTooSmall, eInvalidCalculatorObject,
    // eInvalidPriceHistory, eMainZoneNotPresent, ePriceObjectNotFound (zones
    // keep their previous places). A history without bars lays out as an
    // empty chart: frame, axes and empty zones, no visible bar.
    int setup(wxDC& dc);
    // Width the bars first..last take at the last layout's bar width, with
    // borders and label columns; 0..0 is the whole history.
    int calcWidth(unsigned int first, unsigned int last) const;
    // Lays out and draws; nothing when the layout fails (its code is
    // returned). The DC comes back as it was.
    int display(wxDC& dc, bool showLegend);
    // What draw draws: the background; the frame (title strips, value and
    // date axes); the zone bodies; what lies over the bodies at a place of
    // the window (legends, titles without strip); the border. All of them
    // make the whole chart; bodies drawn before the frame give the same.
    // With eChartBodyRows, bodies are clipped to their rows only and the
    // clip gives their columns (see RvZone::eZoneBodyRows).
    enum : unsigned int {
        eChartBackground = 1,
        eChartFrame = 2,
        eChartBodies = 4,
        eChartOverlays = 8,
        eChartBorder = 16,
        eChartAll = 31,
        eChartBodyRows = 32
    };
    // Draws the last layout (after a successful setup and fitMargins), or
    // the parts of it given, within `clip` when given (parts wholly outside
    // are left out). Indicators draw the bars among `bars` when given (bars
    // of the history off the picture included), else the visible bars and
    // the neighbours whose lines reach into the bodies' edge columns. The
    // DC comes back as it was.
    void draw(wxDC& dc, bool showLegend, const wxRect* clip, const RvRange<unsigned int>* bars,
              unsigned int parts) const;
    // Fits the shown zones' value scales to their drawables' margins, which
    // the first drawing after set-up does otherwise: the scales are final.
    void fitMargins(wxDC& dc) const;
    // Index of the first shown zone the point hits, -1 when none.
    int zoneNearPoint(const wxPoint& point, Rv::RvZoneHitTest& hit, int tolerance) const;
    // The zone bodies: from the first zone's body top to the bottom of the
    // last shown zone.
    wxRect getInnerBox() const;

    // Whether a zone is drawn: not the hidden volume zone, nor a zone that
    // starts below kMaxHeight (the last layout sets up none of those).
    bool isZoneShown(const RvZone* zone) const;

    // The price graphic of the main zone, or null.
    RvPriceObj* priceGraphic() const;

private:
    RvZone* insertZone(unsigned int index, const RvZoneConfiguration& configuration, int bodyHeight);
    bool mainZoneOnTop() const;
    bool mainZoneOnBottom() const;
    int calcCandleSize(wxDC& dc);
    void calcHeight();
    // The last zone that is drawn, or null.
    RvZone* lastShownZone() const;
    // A date axis drawn under this zone.
    bool dateAxisUnder(const RvZone* zone) const;
    // Tells once, on the status line, which indicators the shown zones
    // left out for want of values; again only when that changes.
    void reportUndrawn() const;

    RvChartConfiguration m_configuration;
    wxPoint m_origin;
    int m_width = 0;
    int m_height = 0;
    std::vector<RvObjectSmartPtr<RvZone>> m_zones;
    RvObjectSmartPtr<RvZone> m_mainZone;
    RvObjectSmartPtr<RvZone> m_volumeZone;
    bool m_volumeShown = true;
    unsigned int m_zoomCode = Rv::eZoomDefault;
    double m_zoomFactor = 1.0;
    bool m_canZoomOut = false;
    bool m_canZoomIn = false;
    RvObjectSmartPtr<RvCalculator> m_calculator;
    Rv::RvPeriod m_lastPeriod = static_cast<Rv::RvPeriod>(0);
    RvObjectSmartPtr<RvDateAxis> m_dateAxis;
    unsigned int m_lastVisible = 0xFFFFFFFFu;
    unsigned int m_visibleCount = 0;
    int m_barWidth = 0;
    int m_gap = 0;
    int m_valueLabelWidth = 0;
    int m_innerWidth = 0;
    // Bars in the history at the last layout.
    unsigned int m_numBars = 0;
    // Zones from the top that the last layout set up; the rest start below
    // kMaxHeight.
    size_t m_laidOut = SIZE_MAX;
    // The indicators last reported as not drawn.
    mutable std::vector<wxString> m_undrawnReported;
};
