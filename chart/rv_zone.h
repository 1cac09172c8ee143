#pragma once
// One horizontal pane of a chart: an optional title strip over a body in
// which the zone's indicators, pattern detectors and annotations are drawn
// over the chart's visible bars, with the zone's own value axis beside it.
// The date axis belongs to the chart and is shared by every zone.
//
// Like the axes, a zone is laid out first (setup: measure the title, find
// the value range, set up the value axis) and only then drawn; the chart
// sets origin, width, visible bars and axes before each set-up.
//
// Set-up and display read calculator views: call them inside an
// RvAnalysisGuard held for the whole call.

#include "chart/rv_pattern.h"
#include "chart/rv_annot.h"
#include "chart/rv_batch_draw.h"
#include "chart/rv_chart_configuration.h"
#include "chart/rv_date_axis.h"
#include "chart/rv_text_extents.h"
#include "analysis/rv_range.h"
#include "analysis/rv_scale.h"
#include "chart/rv_value_axis.h"
#include "analysis/rv_indicator.h"
#include "core/rv_object.h"
#include "core/rv_types.h"

#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <map>
#include <vector>

class RvCalculator;
class RvPrice;
class wxClassInfo;
class wxDC;
class wxXmlNode;

namespace Rv {
// Where a point lies on a zone (RvZone::hitTest gives exactly one).
typedef int RvZoneHitTest;
enum : int {
    eZoneHitNone = 0,
    eZoneHitLeft = 1,
    eZoneHitTop = 2,
    eZoneHitRight = 4,
    eZoneHitBottom = 8,  // the view drags the zone's height from here
    eZoneHitTopLeft = 16,
    eZoneHitTopRight = 32,
    eZoneHitBottomRight = 64,
    eZoneHitBottomLeft = 128,
    eZoneHitInside = 256,
    eZoneHitTitle = 512,
};
}  // namespace Rv

class RvZone : public RvObject {
public:
    typedef std::vector<RvObjectSmartPtr<RvAnnot>> AnnotList;

    // Largest body height: a stored or typed height beyond it is cut to it,
    // so that no drawing later asks for a bitmap of absurd size.
    static constexpr int kMaxBodyHeight = 8192;

    RvZone(const RvZoneConfiguration& configuration, int bodyHeight);
    // Shares axes, indicators, patterns and annotations with `other`.
    RvZone(const RvZone& other) = default;
    RvZone& operator=(const RvZone& other) = default;
    ~RvZone() override;

    // Clones of the other's indicators, patterns and annotations added to
    // this zone's; eInvalidInputObject for null.
    int copyObjectsFrom(const RvZone* other);

    // Appends a clone (parameters, drawables, inputs); eInvalidObject for null.
    int addIndicator(const RvIndicator* indicator);
    // By identity; eObjectNotFound when the zone does not hold it.
    int removeIndicator(const RvIndicator* indicator);
    int removeIndicatorAt(unsigned int index);
    unsigned int numIndicator() const { return static_cast<unsigned int>(m_indicators.size()); }
    // Null when out of range.
    RvIndicator* indicatorAt(unsigned int index) const;
    // The first price indicator at `start` or later, or null.
    const RvPrice* findIndicator(unsigned int start) const;

    // By reference.
    void addPattern(RvPattern* pattern);
    std::vector<RvObjectSmartPtr<RvPattern>>& getPatterns() { return m_patterns; }
    const std::vector<RvObjectSmartPtr<RvPattern>>& getPatterns() const { return m_patterns; }

    // By reference, to the annotations of `period`.
    void addAnnot(RvAnnot* annot, Rv::RvPeriod period);
    // The list of `period`, created empty when missing.
    AnnotList& getAnnots(Rv::RvPeriod period);
    const AnnotList& getAnnots(Rv::RvPeriod period) const;
    const std::map<Rv::RvPeriod, AnnotList>& allAnnots() const { return m_annots; }

    void setConfig(const RvZoneConfiguration& configuration);
    const RvZoneConfiguration& getConfig() const { return m_configuration; }
    void setOrigin(const wxPoint& origin) { m_origin = origin; }
    const wxPoint& getOrigin() const { return m_origin; }
    void setWidth(int width);
    int getWidth() const { return m_width; }
    // Body height = |h - title height|, at most kMaxBodyHeight. Before the
    // first set-up has measured the title the height is kept as asked and
    // the body follows from it once the title height is known, so a height
    // read back from a file is the height that was written.
    void setHeight(int height);
    // Title strip and body.
    int getHeight() const;
    int getBodyHeight() const { return m_bodyHeight; }
    int getTitleHeight() const;
    int getBodyTop() const { return m_origin.y + getTitleHeight(); }
    void setTitle(const wchar_t* title);
    const wchar_t* getTitle() const { return m_title.wc_str(); }
    void setLogScale(bool logScale);
    bool getLogScale() const { return m_logScale; }
    // RvChartConfiguration::axisLocation flags; the zone reads the value-axis bits.
    void setAxisLocation(unsigned int flags) { m_axisLocation = flags; }
    unsigned int getAxisLocation() const { return m_axisLocation; }
    void setDateAxis(RvDateAxis* axis) { m_dateAxis = axis; }
    RvDateAxis* getDateAxis() const { return m_dateAxis.get(); }
    RvValueAxis* valueAxis() const { return m_valueAxis.get(); }
    // Marks the zone changed only when the range differs.
    void setVisibleRange(const RvRange<unsigned int>& bars);
    const RvRange<unsigned int>& getVisibleRange() const { return m_visible; }
    void setGridPen(const wxPen& pen) { m_gridPen = pen; }
    // Set-up is redone at the next setup call.
    void markChanged() { m_changed = true; }
    bool isChanged() const { return m_changed; }
    // The value axis's scale with its origin at the body top.
    RvScale getValueScale() const;
    // The bar scale of the shared date axis (an identity scale without one).
    RvScale getDateScale() const;
    // The calculator's period at the last set-up.
    Rv::RvPeriod currentPeriod() const { return m_currentPeriod; }

    // Measures the title, sets up indicators and patterns with the
    // calculator and fits the value axis to the data of the visible bars.
    // Does nothing when neither the zone nor the kind of DC has changed.
    void setup(wxDC& dc, RvCalculator* calculator);
    Rv::RvZoneHitTest hitTest(const wxPoint& point, int tolerance) const;
    // Title strip, grid, value axis, then (clipped to the body) indicators,
    // patterns and annotations, then legends; 0. The DC comes back as it was.
    // With `bars`, indicators draw those bars (bars off the picture among
    // them too: a part of the picture whose columns those bars reach), else
    // the visible ones. `parts` picks what is
    // drawn: the frame (title strip, value axes), the body (grid,
    // indicators, patterns, annotations) and what lies over the body at a
    // place of the window (legends, a title without strip). With
    // eZoneBodyRows the body is clipped to its rows only, the DC's clip
    // giving the columns: a picture drawn in columns then cuts no shape (nor
    // grid row) at the body's sides.
    enum : unsigned int { eZoneFrame = 1, eZoneBody = 2, eZoneOverlays = 4, eZoneAll = 7, eZoneBodyRows = 8 };
    int display(wxDC& dc, bool showLegend, const wxColour& background, const RvRange<unsigned int>* bars = nullptr,
                unsigned int parts = eZoneAll) const;
    // Fits the value scale to the drawables' margins where set-up left that
    // to the next display (display does it otherwise).
    void fitMargins(wxDC& dc) const;
    // The labels of the indicators that had drawables without values to draw
    // at the zone's last drawing of its indicators (those are left out).
    const std::vector<wxString>& undrawnIndicators() const { return m_undrawn; }

    // A new "Zone" element under parent.
    wxXmlNode* toXML(wxXmlNode* parent) const;
    // Adds what the element holds to the zone; the indicator list reader's
    // error (no indicator added), else 0.
    int fromXML(wxXmlNode* node);

    // Black or white, or the inverse where that stands out enough.
    static wxColour getContrastColour(const wxColour& background);

private:
    void adjustVerticalScale(wxDC& dc) const;
    int displayIndicators(wxDC& dc, const RvRange<unsigned int>& bars, const RvScale& x, const RvScale& y) const;
    int displayLegends(wxDC& dc, const wxColour& background) const;
    void drawTitle(wxDC& dc, const wxRect& box) const;
    // The title's size in the title font, measured once for a title and font.
    wxSize titleExtent(wxDC& dc) const;

    RvZoneConfiguration m_configuration;
    bool m_logScale = false;
    wxPoint m_origin;
    int m_bodyHeight = 0;
    int m_width = 0;
    int m_titleTextHeight = 0;
    int m_titleGap = 1;
    // Zone height asked for before the title was measured; -1 when none.
    int m_pendingHeight = -1;
    bool m_titleMeasured = false;
    wxString m_title;
    unsigned int m_axisLocation = 2;
    RvObjectSmartPtr<RvDateAxis> m_dateAxis;
    RvObjectSmartPtr<RvValueAxis> m_valueAxis;
    std::vector<RvObjectSmartPtr<RvIndicator>> m_indicators;
    RvRange<unsigned int> m_visible{0, 0xFFFFFFFFu};
    wxPen m_gridPen;
    // Stamps of the vertical and the horizontal grid line.
    mutable RvRepeatedLine m_gridLines[2];
    const wxClassInfo* m_dcKind = nullptr;
    bool m_changed = true;
    // Fitting the value scale to the drawables' margins needs the date
    // scale of the chart's layout, so display does it once after set-up.
    mutable bool m_marginsPending = true;
    std::vector<RvObjectSmartPtr<RvPattern>> m_patterns;
    mutable std::map<Rv::RvPeriod, AnnotList> m_annots;
    // The title's size in its font, for the title and font of the key.
    mutable wxSize m_titleExtent;
    mutable wxString m_titleExtentKey;
    mutable std::vector<wxString> m_undrawn;
    Rv::RvPeriod m_currentPeriod = Rv::eDaily;
    // The title font's character height, measured once per font.
    RvTextExtents m_textExtents;
};
