#pragma once
// Curves: one series drawn as a line, in one of five pen styles. The only
// drawables that give the zone a legend sample.

#include "chart/rv_dash_phase.h"
#include "chart/rv_recently_used.h"
#include "chart/rv_series_drawable.h"

#include <utility>

// The name and display text of the curve kind of a pen style (100 to 104).
const RvAtom& rvCurveKindName(int penStyle);
const wxString& rvCurveKindText(int penStyle);

class RvCurve : public RvSeriesDrawable {
public:
    explicit RvCurve(int penStyle = 100, int penWidth = 2);
    RvCurve(const RvCurve& other) = default;
    RvCurve& operator=(const RvCurve& other) = default;

    // Bars without a number break the line instead of drawing to a made-up row.
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
    int getMargins(unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale,
                   wxPoint& topLeft, wxPoint& bottomRight) const override;
    wxBitmap getLegend(const wxFont& font, const wxColour& textColour, const wxColour& backgroundColour,
                       int sampleLength) const override;

    int getPenStyle() const { return m_penStyle; }
    int getPenWidth() const { return m_penWidth; }

private:
    // What a legend shows; the bitmap is kept while it stays the same.
    struct LegendKey {
        wxFont font;
        wxColour text;
        wxColour background;
        wxColour line;
        int sampleLength = 0;
        int penStyle = 0;
        int penWidth = 0;
        wxString label;
        bool operator==(const LegendKey& other) const;
    };
    // Legends made, kept for the process (the last used first): every chart
    // of an indicator shows the same legends. Made on the GUI thread only.
    static RvRecentlyUsed<std::pair<LegendKey, wxBitmap>>& sharedLegends();

    int m_penStyle;
    int m_penWidth;
    mutable LegendKey m_legendKey;
    mutable wxBitmap m_legend;
    // Where dashes stand at each bar.
    mutable RvCurveLengths m_lengths;
};

// The curve kinds by pen style: 100 "SOLIDLINE", 101 "DOTTEDLINE", 102
// "LONGDASHLINE", 103 "SHORTDASHLINE", 104 "DASHDOTLINE".
template <int Style>
class RvStyledCurve : public RvCurve {
public:
    RvStyledCurve() : RvCurve(Style) {}
    RvDrawable* clone() const override { return new RvStyledCurve(*this); }
    RvAtom getName() const override { return rvCurveKindName(Style); }
    const wxString& getDisplayText() const override { return rvCurveKindText(Style); }
};

using RvSolidCurve = RvStyledCurve<100>;
using RvDottedCurve = RvStyledCurve<101>;
using RvLongDashCurve = RvStyledCurve<102>;
using RvShortDashCurve = RvStyledCurve<103>;
using RvDashDotCurve = RvStyledCurve<104>;
