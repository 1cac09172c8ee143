#pragma once
// What the drawables of one series (curves, histograms, marks) and the other
// bar-by-bar drawables share: the window of bars a series can draw, and the
// colour of each bar.

#include "analysis/rv_drawable.h"

#include <vector>
#include <wx/colour.h>

// Clips first..last to the valid bars of `series` (never before its first
// stored value). eSeriesNotAvailable for null, eInvalidData for an unusable
// view; else 0 with `empty` set when no bar of the window remains.
int rvClipToSeries(const RvSeries* series, unsigned int& first, unsigned int& last, bool& empty);

// The colours of one drawing's bars: per bar from the drawable's scheme, or
// one colour for all when the scheme is uniform (its first bar's colour) or
// missing (`fallback`).
struct RvBarColours {
    const RvColorScheme* scheme = nullptr;
    wxColour fixed;
    bool uniform = true;

    RvBarColours(const RvDrawable& drawable, const wxColour& fallback);
    const wxColour& at(unsigned int bar) const { return uniform ? fixed : scheme->getBarColor(bar); }
    // Whether the colour of `bar` differs from `current`; then `current`
    // takes it.
    bool changes(unsigned int bar, wxColour& current) const
    {
        if (uniform)
            return false;
        const wxColour& colour = scheme->getBarColor(bar);
        if (colour == current)
            return false;
        current = colour;
        return true;
    }
};

// A drawable of one series: the parameter DATA ("Data", an indicator output).
class RvSeriesDrawable : public RvDrawable {
public:
    const std::vector<RvDataInfo>& getParamInfos() const override;

protected:
    // The resolved series, with first..last clipped to its valid bars; null
    // when it cannot be drawn, with the code in `rc` (0 when only no bar of
    // the window remains).
    const RvSeries* windowSeries(unsigned int& first, unsigned int& last, int& rc) const;
    // Margins that keep `room` pixels between the value range of bars
    // first..last and the zone's top and bottom (see getMargins), none
    // across.
    int marginsFor(unsigned int first, unsigned int last, const RvScale& yScale, int room, wxPoint& topLeft,
                   wxPoint& bottomRight) const;
    // The binding of DATA.
    const RvSeriesId& dataId() const;
};
