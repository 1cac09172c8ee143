#pragma once
// Dash patterns that move with the bars. A dashed or dotted line of the chart
// takes the phase of its pattern from the bars it is drawn over, not from
// where it happens to start in the window: a horizontal line from the x of
// bar 0, a curve from the length of its line since its first bar with a
// number. Scrolled by whole bars, a picture then shows the same dashes at the
// same bars, so a moved picture equals one drawn anew.

#include "analysis/rv_series.h"

#include <vector>
#include <wx/gdicmn.h>
#include <wx/pen.h>

class RvScale;
class wxDC;

// The length after which a pen's dashes repeat (or a multiple of it), as the
// toolkit dashes its styles on GTK: 0 for a solid pen, -1 for a pattern that
// is not a dash (stipples, hatches) or a transparent pen.
int rvDashPeriod(const wxPen& pen);

// The x at or left of `x` where a pattern of that period starts when its
// starts lie at anchor + k * period.
int rvDashStart(int x, int anchor, int period);

// Draws the pen's line from (x1, y) to (x2, y) with its dashes tied to
// `anchor` (see rvDashStart): pixels from column x1 on, as DrawLine draws
// them otherwise. The DC comes back as it was.
void rvDrawAnchoredHorzLine(wxDC& dc, int x1, int x2, int y, int anchor);

// The bar a picture's curves count their dashes' lengths from: a multiple of
// kDashBaseBars at or left of the bars the picture can show (a few left of
// its column 0), so that it stays while the picture moves by fewer bars and
// the lengths are never taken over the whole history.
const int kDashBaseBars = 256;
unsigned int rvDashBase(const RvScale& xScale);

// For each bar of a series, the length of the curve drawn through the bars'
// pixels since the first bar of its run of numbers, or since the picture's
// dash base (rvDashBase) where the run began before it (0 there). Lengths do
// not change when the picture moves sideways, so the table is kept while the
// series, the base and the scales' step and rows stay; it reaches from the
// base to the bars asked for.
class RvCurveLengths {
public:
    // The length at `bar` (0 outside the series, left of the base or on a
    // bar without a number); the table is made again when the key changed.
    double at(const RvSeries& series, unsigned int bar, const RvScale& xScale, const RvScale& yScale);

private:
    struct Key {
        const double* data = nullptr;
        int begin = 0;
        int end = -1;
        int offset = 0;
        int step = 0;
        unsigned int base = 0;
        double yFactor = 0;
        double yOffset = 0;
        bool yLog = false;
        bool operator==(const Key& o) const;
    };
    Key m_key;
    int m_first = 0;
    std::vector<double> m_lengths;
    // Whether the table's last bar has a number, and its row.
    bool m_previous = false;
    int m_previousRow = 0;
};

// Strokes the DC's pen along `points` (one run of a curve) as DrawLines
// does, with the pen's dashes `phase` pixels into their pattern at the first
// point. Where the DC draws through cairo the phase is cairo's dash offset;
// elsewhere the pattern starts at the first point.
void rvStrokeRun(wxDC& dc, const std::vector<wxPoint>& points, double phase);
