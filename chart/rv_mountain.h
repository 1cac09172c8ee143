#pragma once
// Area drawables: a mountain fills between a series (the cliff) and a
// constant base where the cliff lies at or above it, an inverted mountain
// where it lies at or below it, and a mountain band between a lower and an
// upper series. Fills are a light tint of the scheme's colour with a slightly
// darker outline.

#include "chart/rv_drawable_kind.h"

#include <vector>
#include <wx/colour.h>
#include <wx/gdicmn.h>

// One closed outline in pixels and the colours it is drawn in.
struct RvAreaPolygon {
    std::vector<wxPoint> points;
    wxColour outline;
    wxColour fill;
};

// The polygons a mountain (inverted: an inverted mountain) draws over bars
// first..last: one per run of inside bars with a uniform scheme (crossings of
// the base interpolated), one per inside bar otherwise. Codes as display.
int rvMountainPolygons(const RvDrawable& drawable, bool inverted, unsigned int first, unsigned int last,
                       const RvScale& xScale, const RvScale& yScale, std::vector<RvAreaPolygon>& out);
// The polygons a mountain band draws over bars first..last: one per run of
// filled segments (bar i inside, bars i - 1 and i numbers) of one colour,
// the lower edge left to right, then the upper edge right to left.
int rvMountainBandPolygons(const RvDrawable& drawable, unsigned int first, unsigned int last, const RvScale& xScale,
                           const RvScale& yScale, std::vector<RvAreaPolygon>& out);
// Draws the polygons with the odd-even rule, one pen and brush per run of
// equal colours; the DC's pen, brush and logical function are kept. Without
// anti-aliasing when `dense` (bars a pixel or less apart).
void rvDrawAreaPolygons(wxDC& dc, const std::vector<RvAreaPolygon>& polygons, bool dense = false);

// The three area drawables: one class drawing the polygons of its kind.
class RvAreaDrawable : public RvDrawable {
public:
    enum Kind { eMountain, eInvertedMountain, eMountainBand };

    // CLIFF ("Cliff", an indicator output) and BASE ("Base", a constant); a
    // band's LOWER_CLIFF and UPPER_CLIFF (indicator outputs).
    const std::vector<RvDataInfo>& getParamInfos() const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;

protected:
    explicit RvAreaDrawable(Kind kind) : m_kind(kind) {}

private:
    Kind m_kind;
};

class RvMountain : public RvDrawableKind<RvMountain, RvAreaDrawable> {
public:
    static constexpr const char* kName = "MOUNTAIN";
    static constexpr const char* kText = "Mountain";
    RvMountain() : RvDrawableKind(eMountain) {}
};

class RvInvertedMountain : public RvDrawableKind<RvInvertedMountain, RvAreaDrawable> {
public:
    static constexpr const char* kName = "INVERTEDMOUNTAIN";
    static constexpr const char* kText = "Inverted Mountain";
    RvInvertedMountain() : RvDrawableKind(eInvertedMountain) {}
};

class RvMountainBand : public RvDrawableKind<RvMountainBand, RvAreaDrawable> {
public:
    static constexpr const char* kName = "MOUNTAINBAND";
    static constexpr const char* kText = "Mountain Band";
    RvMountainBand() : RvDrawableKind(eMountainBand) {}
};
