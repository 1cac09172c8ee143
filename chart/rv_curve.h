#pragma once
// Curves: one series drawn as a line, in one of five pen styles. The only
// drawables that give the zone a legend sample.

#include "analysis/rv_drawable.h"
#include "chart/rv_dash_phase.h"

class RvCurve : public RvDrawable {
public:
    explicit RvCurve(int penStyle = 100, int penWidth = 2);
    RvCurve(const RvCurve& other) = default;
    RvCurve& operator=(const RvCurve& other) = default;

    const std::vector<RvDataInfo>& getParamInfos() const override;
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
    // Where dashes stand at each bar.
    mutable RvCurveLengths m_lengths;
};

class RvSolidCurve : public RvCurve {
public:
    RvSolidCurve() : RvCurve(100) {}
    RvDrawable* clone() const override { return new RvSolidCurve(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
};

class RvDottedCurve : public RvCurve {
public:
    RvDottedCurve() : RvCurve(101) {}
    RvDrawable* clone() const override { return new RvDottedCurve(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
};

class RvLongDashCurve : public RvCurve {
public:
    RvLongDashCurve() : RvCurve(102) {}
    RvDrawable* clone() const override { return new RvLongDashCurve(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
};

class RvShortDashCurve : public RvCurve {
public:
    RvShortDashCurve() : RvCurve(103) {}
    RvDrawable* clone() const override { return new RvShortDashCurve(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
};

class RvDashDotCurve : public RvCurve {
public:
    RvDashDotCurve() : RvCurve(104) {}
    RvDrawable* clone() const override { return new RvDashDotCurve(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
};

// Shared by the series drawables: clips first..last to the valid bars of
// `series` (never before its first stored value). eSeriesNotAvailable for
// null, eInvalidData for an unusable view; else 0 with `empty` set when no
// bar of the window remains.
int rvClipToSeries(const RvSeries* series, unsigned int& first, unsigned int& last, bool& empty);
