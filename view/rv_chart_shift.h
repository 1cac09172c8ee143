#pragma once
// Scrolling by moving the picture. After a scroll by a few bars that leaves
// every zone's place, value scale and ticks as they were, the cached chart
// picture is moved sideways by whole bars and only what a move cannot give
// is drawn again: the tiles of the new columns, unless kept from the step
// before (and of either end where a zone holds annotations, which reach to
// the first and last visible bar),
// the date axes and grid lines of date ticks that came or went; legends,
// titles over
// bodies and the border are drawn over the moved picture. A zone whose
// value scale or ticks changed (or whose drawing cannot follow the bars) is
// drawn again whole, with its value labels, while the others move. A change
// of the horizontal layout draws the whole chart. The moved picture is the
// one a whole drawing gives, to the pixel.

#include "chart/rv_chart.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <vector>

class wxDC;
class wxMemoryDC;

// What a picture of the chart was drawn from, as far as moving it matters.
struct RvChartShiftLayout {
    struct Zone {
        wxRect area;  // title strip and body
        wxRect body;
        double factor = 0;
        double offset = 0;
        int origin = 0;
        bool logarithmic = false;
        std::vector<double> ticks;
        bool patterns = false;
        bool fixedPattern = false;    // a curve or line whose pattern cannot follow the bars
        bool dashedCurves = false;    // dashes counted from the dash base
        bool annots = false;          // annotations of the shown period
        bool slopeToTheEdge = false;  // an annotation's sloped line ends at the visible bars' edge
        double firstAnnotPoint = 0;   // the annotations' leftmost point, in bars
    };
    bool valid = false;
    wxSize picture;
    int chartHeight = 0;
    int step = 0;
    int barWidth = 0;
    unsigned int bars = 0;  // in the history
    unsigned int first = 0;
    unsigned int last = 0;
    int firstX = 0;
    int lastX = 0;
    long long barZeroX = 0;
    unsigned int dashBase = 0;  // where curves count their dashes from
    std::vector<Zone> zones;
    std::vector<unsigned int> dateTicks;
    wxPen border;
    wxPen grid;
};

// The layout of the chart as its last set-up (and fitMargins) left it, for a
// picture of that size.
RvChartShiftLayout rvChartShiftLayout(const RvChart& chart, wxDC& dc);

// Why the picture drawn from `before` cannot be moved into the one of
// `after` in `dc`; null when it can, `dx` then being how far the picture
// moves (to the right when positive) and `zones` holding, for each zone of
// `after`, why it is drawn again whole (null for a zone whose picture
// moves).
const char* rvWhyNoShift(const RvChartShiftLayout& before, const RvChartShiftLayout& after, wxDC& dc, int& dx,
                         std::vector<const char*>& zones);

// Draws the chart into a bitmap's memory DC, moving the picture it holds
// where it can. The zone bodies are drawn in tiles of whole bars whose
// columns move with the bars, each from its own bars (and a margin) of the
// history, visible or not: a tile drawn again after a move is then the tile
// it was before, to the anti-aliased pixel, which one drawing of all bars
// would not give (cairo rasterises a row of a shape slightly differently
// when the shape's other vertices change). Each tile is drawn on a scratch
// bitmap in its own columns and copied: cairo's anti-aliased pixels also
// differ by a level where the same shape stands at another place or is cut
// at other columns. A move draws again only the tiles that came in whole or
// whose drawing changed; the columns it brings in of a tile at an end of
// the bodies are copied from that tile as the render before drew it.
class RvChartPainter {
public:
    enum class Legend { Hidden, Shown };
    // What changed since the last render drew the chart.
    enum class Change {
        Any,           // draw it whole
        OnlyScrolled,  // the last visible bar alone: move the picture
    };
    // Lays the chart out and draws it, with or without the legends: moved
    // from the bitmap's picture when only the last visible bar changed since
    // the last call drew it, else whole. The layout's error code, or 0.
    int render(wxMemoryDC& dc, RvChart& chart, Legend legend, Change change);
    // Why the last render drew the whole chart; null when it moved the
    // picture.
    const char* wholeDrawingReason() const { return m_reason; }
    // Of a render that moved the picture, why each zone was drawn again
    // whole (null for a zone that moved).
    const std::vector<const char*>& zonesDrawnWhole() const { return m_zoneReasons; }
    // How many body tiles the last render drew (those copied from a kept
    // drawing not counted).
    int tilesDrawn() const { return m_tilesDrawn; }

private:
    void drawWhole(wxMemoryDC& dc, const RvChart& chart, bool showLegend, const RvChartShiftLayout& layout) const;
    void shift(wxMemoryDC& dc, const RvChart& chart, bool showLegend, const RvChartShiftLayout& after, int dx,
               const std::vector<const char*>& redrawn) const;
    // The move's drawing of the picture under the legends, titles and
    // border, copied into `dc`; false when it could not be copied.
    bool drawUnder(wxMemoryDC& dc, const RvChart& chart, bool showLegend, const RvChartShiftLayout& after, int dx,
                   const std::vector<const char*>& redrawn) const;
    // What becomes of the drawings kept of the tiles at the bodies' ends:
    // left alone (a whole drawing, after which none is kept), brought up to
    // date with a tile drawn, or used for a tile that may be copied from its
    // drawing kept from an earlier render (when it was drawn from the same
    // bars and nothing it shows has changed since: the caller knows).
    enum class Kept { Ignore, Update, Use };
    // Draws tiles first..last of the bodies on their background, in rows
    // top..top + height - 1, or copies them from their kept drawings; how
    // many were copied.
    int drawTiles(wxDC& dc, const RvChart& chart, bool showLegend, const RvChartShiftLayout& layout, long long first,
                  long long last, int top, int height, Kept kept) const;
    // After a tile was drawn aside: keeps its drawing (from bars firstBar..
    // lastBar, in the rows of `whole`) when `keepNew`, or updates those rows
    // of the drawing kept of it.
    void keepTile(long long tile, long long firstBar, long long lastBar, const wxRect& whole, bool keepNew) const;
    // Draws the `parts` of the tile `whole` aside and copies its columns
    // `part` into the picture; false when the picture's pixels cannot be
    // written so (nothing drawn then).
    bool drawAside(wxDC& dc, const RvChart& chart, bool showLegend, const wxRect& whole, const wxRect& part,
                   const RvRange<unsigned int>& bars, unsigned int parts) const;

    // A tile at an end of the bodies as last drawn aside, from row `top`
    // to the picture's last: the columns a move brings in next are copied
    // from it, not drawn again.
    struct KeptTile {
        long long tile = 0;
        long long firstBar = 0;
        long long lastBar = 0;
        int top = 0;
        wxBitmap picture;  // the tile's columns from 0, the picture's rows
    };

    RvChartShiftLayout m_layout;
    // Where tiles the body cuts are drawn.
    mutable wxBitmap m_aside;
    mutable std::vector<KeptTile> m_kept;
    mutable int m_tilesDrawn = 0;
    // The picture as the last render left it but for the legends, the
    // titles over bodies and the border: what moves.
    mutable wxBitmap m_under;
    const char* m_reason = "no picture yet";
    std::vector<const char*> m_zoneReasons;
};
