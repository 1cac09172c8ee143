#pragma once
// Lines and boxes of a chart's bars drawn many at a time. Where the DC draws
// through a graphics context (every screen and memory DC of the toolkit on
// GTK 3), unscaled and with a plain copy, the pieces go into one path that
// is filled and stroked once, instead of a path, a fill and a stroke per
// piece; elsewhere (SVG, PostScript, printing) they are drawn one by one.
// Each piece comes out as DrawLine or DrawRectangle would draw it with the
// DC's pen and brush, provided pieces of one call do not overlap:
// anti-aliased edges of overlapping pieces would blend once instead of twice.

#include <memory>
#include <optional>
#include <vector>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/pen.h>

class RvScale;
class wxDC;

// Whether bars first..last of the scale lie a pixel or less apart (the
// largest zoom out): there anti-aliasing shows nothing a person could tell
// apart, and costs most of a frame.
bool rvBarsDense(const RvScale& xScale, unsigned int first, unsigned int last);
// Pixels from one bar to the next: the scale's step rounded, the same for
// every bar whichever bar a drawing starts at.
int rvBarSpacing(const RvScale& xScale);

// While it lives, the DC's graphics context draws without anti-aliasing when
// `off` is true (DCs without a context are left alone); the mode before is
// restored at the end. Make it after the drawing's last SetLogicalFunction:
// the graphics DC sets anti-aliasing back to its default there.
class RvAntialiasOff {
public:
    RvAntialiasOff(wxDC& dc, bool off);
    ~RvAntialiasOff();
    RvAntialiasOff(const RvAntialiasOff&) = delete;
    RvAntialiasOff& operator=(const RvAntialiasOff&) = delete;

private:
    wxGraphicsContext* m_gc = nullptr;
    wxAntialiasMode m_before = wxANTIALIAS_DEFAULT;
};

// Whether the functions below draw the pieces of one call as one path (else
// one by one, in the order given).
bool rvDrawsInBatches(wxDC& dc);

struct RvLineSegment {
    wxPoint from;
    wxPoint to;
};

// As DrawLine(from, to) for each segment, with the DC's pen; without
// anti-aliasing when `dense` (see rvBarsDense).
void rvDrawLineSegments(wxDC& dc, const std::vector<RvLineSegment>& segments, bool dense = false);
// As DrawRectangle(box) for each box, with the DC's pen and brush; without
// anti-aliasing when `dense`.
void rvDrawBoxes(wxDC& dc, const std::vector<wxRect>& boxes, bool dense = false);

// Draws with the DC's pen the same line at several places: from (x, y) to
// (x, y + length) for every x of `at` when `vertical`, else from (at, y) to
// (at + length, y) for every y of `at` (the other coordinate is `start`'s).
// Where the DC draws in batches (above) the line is drawn
// once into a transparent stamp that is then copied to each place, which
// gives the same pixels (partly covered ones to within a step of rounding)
// and for a dotted pen costs a fraction of dashing every line again. The stamp is kept for the next call with the same pen,
// length and direction, and shared with every other repeated line of the
// process (the grids of all charts): a new chart finds its stamps made.
// Drawn on the GUI thread only. With `anchor`, horizontal lines take their
// dashes from that x (rvDrawAnchoredHorzLine) and draw from column start.x on.
class RvRepeatedLine {
public:
    void draw(wxDC& dc, const wxPoint& start, int length, bool vertical, const std::vector<int>& at,
              const std::optional<int>& anchor = std::nullopt);

    struct Stamp;

private:
    std::shared_ptr<Stamp> m_stamp;
};
