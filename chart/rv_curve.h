#pragma once
// Curves: one series drawn as a line, in one of five pen styles. The only
// drawables that give the zone a legend sample.

#include "chart/rv_drawable_kind.h"
#include "chart/rv_series_drawable.h"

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

    int m_penStyle;
    int m_penWidth;
    mutable LegendKey m_legendKey;
    mutable wxBitmap m_legend;
};

class RvSolidCurve : public RvDrawableKind<RvSolidCurve, RvCurve> {
public:
    static constexpr const char* kName = "SOLIDLINE";
    static constexpr const char* kText = "Solid Line";
    RvSolidCurve() : RvDrawableKind(100) {}
};

class RvDottedCurve : public RvDrawableKind<RvDottedCurve, RvCurve> {
public:
    static constexpr const char* kName = "DOTTEDLINE";
    static constexpr const char* kText = "Dotted Line";
    RvDottedCurve() : RvDrawableKind(101) {}
};

class RvLongDashCurve : public RvDrawableKind<RvLongDashCurve, RvCurve> {
public:
    static constexpr const char* kName = "LONGDASHLINE";
    static constexpr const char* kText = "LongDash Line";
    RvLongDashCurve() : RvDrawableKind(102) {}
};

class RvShortDashCurve : public RvDrawableKind<RvShortDashCurve, RvCurve> {
public:
    static constexpr const char* kName = "SHORTDASHLINE";
    static constexpr const char* kText = "ShortDash Line";
    RvShortDashCurve() : RvDrawableKind(103) {}
};

class RvDashDotCurve : public RvDrawableKind<RvDashDotCurve, RvCurve> {
public:
    static constexpr const char* kName = "DASHDOTLINE";
    static constexpr const char* kText = "DashDot Line";
    RvDashDotCurve() : RvDrawableKind(104) {}
};
