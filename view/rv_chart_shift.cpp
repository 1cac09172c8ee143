#include "view/rv_chart_shift.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_indicator.h"
#include "chart/rv_annot_line.h"
#include "chart/rv_annot_pitchfork.h"
#include "chart/rv_curve.h"
#include "chart/rv_dash_phase.h"
#include "chart/rv_hline.h"
#include "core/rv_error.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#if defined(__WXGTK3__)
#include <cairo.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// How far a bar's drawing may reach from its x: neighbours' segments, pen
// widths, miter joins, marks and markers.
int reachOf(int step)
{
    return 2 * step + 32;
}

// Columns of a body tile, about.
const int kTileWidth = 192;

// How far what ends at the first or last visible bar (an annotation's line
// across the visible bars, its cap) may reach past it.
const int kEndReach = 16;

// Of the zone's curves and horizontal lines: whether a pen's pattern cannot
// follow the bars, and whether a curve is dashed (its dashes count from the
// picture's dash base).
void penPatterns(const RvZone& zone, RvChartShiftLayout::Zone& z)
{
    z.fixedPattern = false;
    z.dashedCurves = false;
    for (unsigned int i = 0; i < zone.numIndicator(); ++i) {
        RvIndicator* indicator = zone.indicatorAt(i);
        if (!indicator)
            continue;
        for (const auto& drawable : indicator->getDrawables(false)) {
            const auto* curve = dynamic_cast<const RvCurve*>(drawable.get());
            const auto* line = curve ? nullptr : dynamic_cast<const RvHorzLine*>(drawable.get());
            if (!curve && !line)
                continue;
            const int style = curve ? curve->getPenStyle() : line->getPenStyle();
            const int period = rvDashPeriod(wxPen(*wxBLACK, 1, static_cast<wxPenStyle>(style)));
            z.fixedPattern = z.fixedPattern || period < 0;
            z.dashedCurves = z.dashedCurves || (curve && period > 0);
        }
    }
}

// What of the zone's annotations (of its current period) a move cannot
// follow: a sloped line ending at the visible bars' edge, whose end there is
// another point of the line after a move, so that the whole line is drawn at
// another slope, to the anti-aliased pixel; and the leftmost point (in bars,
// infinity without one), which left of the picture stands unevenly.
void annotFacts(const RvZone& zone, RvChartShiftLayout::Zone& z)
{
    z.annots = false;
    z.slopeToTheEdge = false;
    z.firstAnnotPoint = std::numeric_limits<double>::infinity();
    const auto it = zone.allAnnots().find(zone.currentPeriod());
    if (it == zone.allAnnots().end())
        return;
    for (const auto& annot : it->second) {
        if (!annot)
            continue;
        z.annots = true;
        for (unsigned int i = 0; i < annot->numPoints(); ++i)
            z.firstAnnotPoint = std::min(z.firstAnnotPoint, annot->getPoint(i).x);
        const auto* line = dynamic_cast<const RvLineAnnot*>(annot.get());
        if (dynamic_cast<const RvAndrewsPitchFork*>(annot.get()) ||
            (line && (line->type == Rv::eLineAnnotRay || line->type == Rv::eLineAnnotExtended) &&
             line->p0.x != line->p1.x && line->p0.y != line->p1.y))
            z.slopeToTheEdge = true;
    }
}

#if defined(__WXGTK3__)
// The 32-bit image surface a memory DC draws on, and the translation from
// the DC's coordinates to its pixels; null when the DC draws otherwise (or
// scaled).
cairo_surface_t* imageSurface(wxDC& dc, double& x0, double& y0)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr)
        return nullptr;
    cairo_surface_t* surface = cairo_get_target(cr);
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return nullptr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double ox = 0, oy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(surface, &ox, &oy);
    cairo_surface_get_device_scale(surface, &sx, &sy);
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || sx != 1 || sy != 1)
        return nullptr;
    x0 = m.x0 + ox;
    y0 = m.y0 + oy;
    return surface;
}

// The image surface the memory DC draws on, when chart pixels are its
// pixels (no transformation); else null.
cairo_surface_t* pictureSurface(wxDC& dc)
{
    double x0 = 0, y0 = 0;
    cairo_surface_t* surface = imageSurface(dc, x0, y0);
    return surface && x0 == 0 && y0 == 0 ? surface : nullptr;
}
#endif

bool canMovePixels(wxDC& dc)
{
#if defined(__WXGTK3__)
    return pictureSurface(dc) != nullptr;
#else
    (void)dc;
    return false;
#endif
}

// Moves the pixels of `area` sideways by dx within it; what comes in is left
// as it was.
void movePixels(wxDC& dc, const wxRect& area, int dx)
{
#if defined(__WXGTK3__)
    cairo_surface_t* surface = pictureSurface(dc);
    const wxRect r = area.Intersect(wxRect(0, 0, surface ? cairo_image_surface_get_width(surface) : 0,
                                           surface ? cairo_image_surface_get_height(surface) : 0));
    const int kept = r.width - std::abs(dx);
    if (!surface || kept <= 0 || dx == 0)
        return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int from = dx > 0 ? r.x : r.x - dx;
    const int to = dx > 0 ? r.x + dx : r.x;
    for (int y = r.y; y < r.y + r.height; ++y) {
        unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
        std::memmove(row + 4 * to, row + 4 * from, 4 * static_cast<size_t>(kept));
    }
    cairo_surface_mark_dirty(surface);
#else
    (void)dc;
    (void)area;
    (void)dx;
#endif
}

#if defined(__WXGTK3__)
// Copies the pixels of `area` into `to` from `from`, where they stand
// `fromX` columns further left; both of one format.
void copyPixels(cairo_surface_t* from, int fromX, cairo_surface_t* to, const wxRect& area)
{
    cairo_surface_flush(from);
    cairo_surface_flush(to);
    const unsigned char* source = cairo_image_surface_get_data(from);
    unsigned char* target = cairo_image_surface_get_data(to);
    const int fromStride = cairo_image_surface_get_stride(from);
    const int toStride = cairo_image_surface_get_stride(to);
    for (int y = area.y; y < area.y + area.height; ++y)
        std::memcpy(target + static_cast<ptrdiff_t>(y) * toStride + 4 * area.x,
                    source + static_cast<ptrdiff_t>(y) * fromStride + 4 * (area.x - fromX),
                    4 * static_cast<size_t>(area.width));
    cairo_surface_mark_dirty(to);
}
#endif

// Copies the pixels of `area` of the picture `to` draws on from the bitmap
// `from`, where they stand `fromX` columns further left; false when the two
// cannot be written so or `from` does not hold them all (nothing copied).
bool copyFromBitmap(wxBitmap& from, int fromX, wxDC& to, const wxRect& area)
{
#if defined(__WXGTK3__)
    wxMemoryDC sourceDC(from);
    cairo_surface_t* a = pictureSurface(sourceDC);
    cairo_surface_t* b = pictureSurface(to);
    if (!a || !b || cairo_image_surface_get_format(a) != cairo_image_surface_get_format(b))
        return false;
    const wxRect r = area.Intersect(wxRect(0, 0, cairo_image_surface_get_width(b), cairo_image_surface_get_height(b)));
    if (r.IsEmpty())
        return true;
    if (!wxRect(0, 0, cairo_image_surface_get_width(a), cairo_image_surface_get_height(a))
             .Contains(wxRect(r.x - fromX, r.y, r.width, r.height)))
        return false;
    copyPixels(a, fromX, b, r);
    return true;
#else
    (void)from;
    (void)fromX;
    (void)to;
    (void)area;
    return false;
#endif
}

// Copies one picture's pixels onto another of the same size and format;
// false when the two cannot be written so.
bool copyPicture(wxDC& from, wxDC& to)
{
#if defined(__WXGTK3__)
    cairo_surface_t* a = pictureSurface(from);
    cairo_surface_t* b = pictureSurface(to);
    if (!a || !b || cairo_image_surface_get_format(a) != cairo_image_surface_get_format(b) ||
        cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
        cairo_image_surface_get_height(a) != cairo_image_surface_get_height(b))
        return false;
    copyPixels(a, 0, b, wxRect(0, 0, cairo_image_surface_get_width(a), cairo_image_surface_get_height(a)));
    return true;
#else
    (void)from;
    (void)to;
    return false;
#endif
}

// The picture's depth as a bitmap's: 32 with alpha, else 24.
int pictureDepth(wxDC& dc)
{
#if defined(__WXGTK3__)
    cairo_surface_t* surface = pictureSurface(dc);
    if (surface && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32)
        return 32;
#else
    (void)dc;
#endif
    return 24;
}

// What the chart's drawing takes from the DC it draws on.
void takeState(wxDC& from, wxDC& to)
{
    to.SetFont(from.GetFont());
    to.SetTextForeground(from.GetTextForeground());
    to.SetTextBackground(from.GetTextBackground());
    to.SetBackgroundMode(from.GetBackgroundMode());
}

bool solidThinOpaque(const wxPen& pen)
{
    return pen.IsOk() && pen.GetStyle() == wxPENSTYLE_SOLID && pen.GetWidth() <= 1 &&
           pen.GetColour().Alpha() == wxALPHA_OPAQUE;
}

}  // namespace

RvChartShiftLayout rvChartShiftLayout(const RvChart& chart, wxDC& dc)
{
    RvChartShiftLayout layout;
    const RvDateAxis* axis = chart.dateAxis();
    if (!axis || chart.visibleBarCount() == 0)
        return layout;
    const RvScale& x = axis->scale();
    layout.picture = dc.GetSize();
    layout.chartHeight = chart.chartHeight();
    layout.bars = chart.barCount();
    layout.first = chart.firstVisibleBar();
    layout.last = chart.lastVisibleBar();
    layout.firstX = x.valueToPixel(layout.first);
    layout.lastX = x.valueToPixel(layout.last);
    layout.step = x.valueToPixel(layout.first + 1.0) - layout.firstX;
    layout.barWidth = chart.barWidth();
    layout.barZeroX = layout.firstX - static_cast<long long>(layout.first) * layout.step;
    // The scale must put every bar on a whole multiple of the step.
    if (layout.step <= 0 ||
        x.valueToPixel(layout.last) != layout.barZeroX + static_cast<long long>(layout.last) * layout.step)
        return layout;
    layout.dateTicks = axis->ticks();
    layout.dashBase = rvDashBase(x);
    const RvChartConfiguration& config = chart.getConfig();
    layout.border = config.borderPen.IsOk() ? config.borderPen : *wxBLACK_PEN;
    layout.grid = config.gridPen;
    for (unsigned int i = 0; i < chart.numZones(); ++i) {
        const RvZone* zone = chart.zoneAt(i);
        if (!chart.isZoneShown(zone))
            continue;
        RvChartShiftLayout::Zone z;
        z.area = wxRect(zone->getOrigin(), wxSize(zone->getWidth(), zone->getHeight()));
        z.body = wxRect(zone->getOrigin().x, zone->getBodyTop(), zone->getWidth(), zone->getBodyHeight());
        const RvScale y = zone->getValueScale();
        z.factor = y.getFactor();
        z.offset = y.getOffset();
        z.origin = y.getOrigin();
        z.logarithmic = y.isLogarithmic();
        z.ticks = zone->valueAxis()->ticks();
        z.patterns = !zone->getPatterns().empty();
        penPatterns(*zone, z);
        annotFacts(*zone, z);
        layout.zones.push_back(std::move(z));
    }
    layout.valid = true;
    return layout;
}

namespace {

bool leftOfPicture(const RvChartShiftLayout& layout, double bar)
{
    return static_cast<double>(layout.barZeroX) + bar * layout.step < 0;
}

}  // namespace

const char* rvWhyNoShift(const RvChartShiftLayout& before, const RvChartShiftLayout& after, wxDC& dc, int& dx,
                         std::vector<const char*>& zones)
{
    dx = 0;
    zones.clear();
    if (!before.valid)
        return "no picture to move";
    if (!after.valid)
        return "no bars laid out on whole pixels";
    if (before.picture != after.picture || before.chartHeight != after.chartHeight)
        return "the picture changed size";
    if (before.bars != after.bars)
        return "the history changed";
    if (before.step != after.step || before.barWidth != after.barWidth || before.firstX != after.firstX ||
        before.lastX != after.lastX)
        return "the bars changed width or place";
    if (before.zones.size() != after.zones.size())
        return "zones came or went";
    const long long move = after.barZeroX - before.barZeroX;
    const int inner = after.lastX - after.firstX;
    if (2 * std::abs(move) > inner)
        return "most of the picture is new";
    for (size_t i = 0; i < after.zones.size(); ++i)
        if (before.zones[i].area != after.zones[i].area || before.zones[i].body != after.zones[i].body)
            return "a zone moved or changed size";
    if (!solidThinOpaque(after.border) || !(before.border == after.border))
        return "the border is not a solid line: the move would shift its pattern";
    if (after.grid.IsOk() && rvDashPeriod(after.grid) < 0)
        return "the grid's pattern is tied to the window, not to the bars";
    // Left of the picture a bar's pixel is rounded toward 0, and lines whose
    // dots are tied to bar 0's pixel (grid rows, horizontal lines) change
    // their phase when it crosses the picture's left side.
    if (leftOfPicture(before, 0) != leftOfPicture(after, 0))
        return "the first bar crossed the picture's left side";
    if (!canMovePixels(dc))
        return "the picture's pixels cannot be moved in place";
    bool moves = false;
    for (size_t i = 0; i < after.zones.size(); ++i) {
        const RvChartShiftLayout::Zone& a = before.zones[i];
        const RvChartShiftLayout::Zone& b = after.zones[i];
        const char* why = nullptr;
        if (a.factor != b.factor || a.offset != b.offset || a.origin != b.origin || a.logarithmic != b.logarithmic ||
            a.ticks != b.ticks)
            why = "the zone's value scale or ticks changed";
        else if (b.patterns)
            why = "a pattern detector draws from the first visible bar";
        else if (b.fixedPattern)
            why = "a line's pattern is tied to the window, not to the bars";
        else if (b.dashedCurves && before.dashBase != after.dashBase)
            why = "the curves' dashes count from another bar";
        else if (b.slopeToTheEdge)
            why = "a sloped line reaches the visible bars' edge";
        else if (leftOfPicture(before, a.firstAnnotPoint) || leftOfPicture(after, b.firstAnnotPoint))
            why = "an annotation's point lies left of the picture, where pixels are rounded toward 0";
        zones.push_back(why);
        moves = moves || !why;
    }
    if (!moves) {
        // Nothing would move.
        const char* why = zones.front();
        zones.clear();
        return why;
    }
    dx = static_cast<int>(move);
    return nullptr;
}

namespace {

// Floor of a / b for b > 0.
long long floorDiv(long long a, long long b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The body tiles of a layout: tile t holds bars t * bars .. (t + 1) * bars - 1
// and the columns from half a step left of its first bar's x.
struct Tiles {
    long long zeroX = 0;
    int step = 1;
    int bars = 1;
    // Bars a tile draws beyond its own on each side: what may reach into it.
    int margin = 0;
    // The first bar at or right of the picture's first column.
    long long leftmost = 0;
    // The first bar any tile draws.
    long long firstDrawn = 0;

    explicit Tiles(const RvChartShiftLayout& layout) : zeroX(layout.barZeroX), step(std::max(1, layout.step))
    {
        bars = std::max(1, kTileWidth / step);
        margin = reachOf(step) / step + 2;
        leftmost = zeroX >= 0 ? 0 : (-zeroX + step - 1) / step;
        const long long neighbours = static_cast<long long>(layout.first) - RvChart::kNeighbours;
        firstDrawn = std::max(0LL, std::min(leftmost, neighbours));
        // Between the picture's first column and the bars that reach into
        // the body, the first bar drawn may be any: it is kept on a multiple
        // of that stretch, so that it stays for as many moves of a bar and
        // the first tile need not be drawn again after each.
        if (!layout.zones.empty() && leftmost <= neighbours) {
            const long long reaching = std::min(floorDiv(layout.zones.front().body.x + step / 2 - zeroX, step) - margin,
                                                neighbours);
            if (reaching > leftmost)
                firstDrawn = reaching - reaching % (reaching - leftmost + 1);
        }
    }
    long long width() const { return static_cast<long long>(bars) * step; }
    long long left(long long t) const { return zeroX + t * width() - step / 2; }
    // The tile of column x.
    long long at(long long x) const { return floorDiv(x + step / 2 - zeroX, width()); }
    // The first bar a tile draws: left of the picture, where pixels are
    // rounded toward 0 and bars stand unevenly, only the first visible bar's
    // neighbours whose lines reach into the body's first columns (as in the
    // chart's own drawing) when the body starts near the picture's left side.
    long long firstBar(long long t) const { return std::max(t * bars - margin, firstDrawn); }
    // A tile drawn from bars left of the picture: its drawing depends on
    // where the picture starts.
    bool holdsBarsLeftOfPicture(long long t) const { return firstBar(t) < leftmost; }
    long long lastBar(long long t) const { return (t + 1) * bars - 1 + margin; }
};

}  // namespace

int RvChartPainter::render(wxMemoryDC& dc, RvChart& chart, Legend legend, Change change)
{
    const bool showLegend = legend == Legend::Shown;
    const bool onlyScrolled = change == Change::OnlyScrolled;
    RvAnalysisGuard guard;
    const int rc = chart.setup(dc);
    if (rc != Rv::eNoError) {
        m_layout.valid = false;
        m_reason = "the chart did not lay out";
        return rc;
    }
    chart.fitMargins(dc);
    RvChartShiftLayout after = rvChartShiftLayout(chart, dc);
    int dx = 0;
    m_zoneReasons.clear();
    m_reason = onlyScrolled ? rvWhyNoShift(m_layout, after, dc, dx, m_zoneReasons) : "more than the position changed";
    if (!m_reason && !m_under.IsOk())
        m_reason = "no picture under the legends and titles";
    m_tilesDrawn = 0;
    if (!after.valid || after.zones.empty()) {
        m_kept.clear();
        chart.draw(dc, showLegend, nullptr, nullptr, RvChart::eChartAll);
    } else if (m_reason)
        drawWhole(dc, chart, showLegend, after);
    else
        shift(dc, chart, showLegend, after, dx, m_zoneReasons);
    m_layout = std::move(after);
    return Rv::eNoError;
}

int RvChartPainter::drawTiles(wxDC& dc, const RvChart& chart, bool showLegend, const RvChartShiftLayout& layout,
                              long long first, long long last, int top, int height, Kept use) const
{
    // Every zone has the same columns.
    const Tiles tiles(layout);
    const wxRect& body = layout.zones.front().body;
    const long long firstTile = tiles.at(body.x);
    const long long lastTile = tiles.at(body.x + body.width - 1);
    first = std::max(first, firstTile);
    last = std::min(last, lastTile);
    const unsigned int parts = RvChart::eChartBackground | RvChart::eChartBodies | RvChart::eChartBodyRows;
    int copied = 0;
    for (long long t = first; t <= last; ++t) {
        const long long left = std::max<long long>(tiles.left(t), body.x);
        const long long right = std::min<long long>(tiles.left(t + 1), body.x + body.width);
        if (right <= left)
            continue;
        const long long lo = tiles.firstBar(t);
        const long long hi = std::min<long long>(tiles.lastBar(t), static_cast<long long>(layout.bars) - 1);
        RvRange<unsigned int> bars(1, 0);
        if (lo <= hi)
            bars = RvRange<unsigned int>(static_cast<unsigned int>(lo), static_cast<unsigned int>(hi));
        // A tile is drawn whole, never cut at the body's or the picture's
        // sides, and where its own columns start at 0: drawn aside, its body
        // columns copied. Cairo's anti-aliased pixels of a shape can differ
        // by a level where the same shape is drawn at another place, or cut
        // at other columns; a tile so drawn is the same wherever it stands.
        // What a zone draws past its body lies under the next zone's
        // drawing, as in one drawing of the chart.
        const wxRect whole(static_cast<int>(tiles.left(t)), top, static_cast<int>(tiles.width()), height);
        const wxRect clip(static_cast<int>(left), top, static_cast<int>(right - left), height);
        const auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const KeptTile& k) {
            return k.tile == t && k.firstBar == lo && k.lastBar == hi && k.top <= top;
        });
        if (use == Kept::Use && kept != m_kept.end() && copyFromBitmap(kept->picture, whole.x, dc, clip)) {
            ++copied;
            continue;
        }
        ++m_tilesDrawn;
        if (drawAside(dc, chart, showLegend, whole, clip, bars, parts)) {
            if (use != Kept::Ignore)
                keepTile(t, lo, hi, whole, (t == firstTile || t == lastTile) && top + height >= layout.picture.y);
        } else {
            m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(), [t](const KeptTile& k) { return k.tile == t; }),
                         m_kept.end());
            chart.draw(dc, showLegend, &clip, &bars, parts);
        }
    }
    return copied;
}

void RvChartPainter::keepTile(long long tile, long long firstBar, long long lastBar, const wxRect& whole,
                              bool keepNew) const
{
    auto kept = std::find_if(m_kept.begin(), m_kept.end(), [tile](const KeptTile& k) { return k.tile == tile; });
    if (kept != m_kept.end() && (kept->firstBar != firstBar || kept->lastBar != lastBar)) {
        m_kept.erase(kept);
        kept = m_kept.end();
    }
    const int bottom = whole.y + whole.height;
    if (kept == m_kept.end()) {
        if (!keepNew)
            return;
        m_kept.push_back(KeptTile{tile, firstBar, lastBar, whole.y, wxBitmap(whole.width, bottom, m_aside.GetDepth())});
        kept = std::prev(m_kept.end());
    } else if (whole.y < kept->top && bottom < kept->top) {
        // Rows that do not join those kept.
        return;
    }
    wxMemoryDC target(kept->picture);
    if (!copyFromBitmap(m_aside, 0, target, wxRect(0, whole.y, whole.width, whole.height))) {
        target.SelectObject(wxNullBitmap);
        m_kept.erase(kept);
        return;
    }
    kept->top = std::min(kept->top, whole.y);
}

bool RvChartPainter::drawAside(wxDC& dc, const RvChart& chart, bool showLegend, const wxRect& whole, const wxRect& part,
                               const RvRange<unsigned int>& bars, unsigned int parts) const
{
#if defined(__WXGTK3__)
    cairo_surface_t* picture = pictureSurface(dc);
    if (!picture)
        return false;
    // The tile's rows stay where they are in the picture: only its columns
    // move.
    const int depth = pictureDepth(dc);
    const int height = whole.y + whole.height;
    if (!m_aside.IsOk() || m_aside.GetWidth() < whole.width || m_aside.GetHeight() < height ||
        m_aside.GetDepth() != depth)
        m_aside = wxBitmap(std::max(whole.width, m_aside.IsOk() ? m_aside.GetWidth() : 0),
                           std::max(height, m_aside.IsOk() ? m_aside.GetHeight() : 0), depth);
    wxMemoryDC aside(m_aside);
    takeState(dc, aside);
    aside.SetDeviceOrigin(-whole.x, 0);
    chart.draw(aside, showLegend, &whole, &bars, parts);
    double x0 = 0, y0 = 0;
    cairo_surface_t* drawn = imageSurface(aside, x0, y0);
    if (!drawn || cairo_image_surface_get_format(drawn) != cairo_image_surface_get_format(picture) || x0 != -whole.x ||
        y0 != 0)
        return false;
    const wxRect to = part.Intersect(
        wxRect(0, 0, cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture)));
    if (!to.IsEmpty())
        copyPixels(drawn, whole.x, picture, to);
    return true;
#else
    (void)dc;
    (void)chart;
    (void)showLegend;
    (void)whole;
    (void)part;
    (void)bars;
    (void)parts;
    return false;
#endif
}

void RvChartPainter::drawWhole(wxMemoryDC& dc, const RvChart& chart, bool showLegend,
                               const RvChartShiftLayout& layout) const
{
    // Tiles kept from another layout show something else; the next move
    // keeps those it draws at the ends.
    m_kept.clear();
    // Everything under the legends, titles over bodies and the border.
    const auto drawBeneath = [&](wxDC& target) {
        chart.draw(target, showLegend, nullptr, nullptr, RvChart::eChartBackground);
        drawTiles(target, chart, showLegend, layout, LLONG_MIN / 4, LLONG_MAX / 4, 0, layout.picture.y, Kept::Ignore);
        chart.draw(target, showLegend, nullptr, nullptr, RvChart::eChartFrame);
    };
    // Drawn on the picture kept for moves and copied where the pixels can
    // be copied, else straight.
    bool copied = false;
    if (canMovePixels(dc)) {
        const wxSize size = dc.GetSize();
        const int depth = pictureDepth(dc);
        if (!m_under.IsOk() || m_under.GetSize() != size || m_under.GetDepth() != depth)
            m_under = wxBitmap(size, depth);
        wxMemoryDC under(m_under);
        takeState(dc, under);
        drawBeneath(under);
        copied = copyPicture(under, dc);
    }
    if (!copied) {
        m_under = wxBitmap();
        drawBeneath(dc);
    }
    chart.draw(dc, showLegend, nullptr, nullptr, RvChart::eChartOverlays | RvChart::eChartBorder);
}

void RvChartPainter::shift(wxMemoryDC& dc, const RvChart& chart, bool showLegend, const RvChartShiftLayout& after,
                           int dx, const std::vector<const char*>& redrawn) const
{
    // The picture under the legends and titles moves and is drawn again
    // where needed; then it is copied and those drawn over the copy.
    if (!drawUnder(dc, chart, showLegend, after, dx, redrawn)) {
        // Not after a whole drawing that copied the same pixels.
        drawWhole(dc, chart, showLegend, after);
        return;
    }
    chart.draw(dc, showLegend, nullptr, nullptr, RvChart::eChartOverlays | RvChart::eChartBorder);
}

bool RvChartPainter::drawUnder(wxMemoryDC& dc, const RvChart& chart, bool showLegend, const RvChartShiftLayout& after,
                               int dx, const std::vector<const char*>& redrawn) const
{
    wxMemoryDC under(m_under);
    takeState(dc, under);
    const RvChartShiftLayout& before = m_layout;
    for (size_t z = 0; z < after.zones.size(); ++z)
        if (!redrawn[z])
            movePixels(under, after.zones[z].body, dx);

    // Tiles drawn again: the columns that came in, grid lines of date ticks
    // that came or went, and with annotations those at the body's ends,
    // where they are and where the move took them (annotations reach to the
    // first or last visible bar). Each tile is drawn in its own columns,
    // never cut at the body's sides, so what moved is what a drawing at the
    // new place gives.
    const Tiles tiles(after);
    const wxRect& body = after.zones.front().body;
    const long long firstTile = tiles.at(body.x);
    const long long lastTile = tiles.at(body.x + body.width - 1);
    std::vector<bool> dirty(static_cast<size_t>(lastTile - firstTile + 1), false);
    // Of those, the tiles that must be drawn: those that only come further
    // in may be copied from their drawing kept from an earlier render.
    std::vector<bool> changes(dirty.size(), false);
    const auto mark = [&](long long from, long long to, bool change = true) {
        for (long long t = std::max(from, firstTile); t <= std::min(to, lastTile); ++t) {
            dirty[static_cast<size_t>(t - firstTile)] = true;
            if (change)
                changes[static_cast<size_t>(t - firstTile)] = true;
        }
    };
    if (std::any_of(after.zones.begin(), after.zones.end(),
                    [](const RvChartShiftLayout::Zone& z) { return z.annots; })) {
        mark(firstTile, tiles.at(after.firstX + kEndReach));
        mark(tiles.at(after.lastX - kEndReach), lastTile);
        // The ends as they were, where the move took them.
        mark(tiles.at(body.x + dx), tiles.at(after.firstX + kEndReach + dx));
        mark(tiles.at(after.lastX - kEndReach + dx), tiles.at(body.x + body.width - 1 + dx));
    }
    // Tiles whose drawing depended on where the picture started, before the
    // move or after it.
    const Tiles tilesBefore(before);
    for (long long t = firstTile; t <= lastTile; ++t)
        if (tiles.firstBar(t) != tilesBefore.firstBar(t) || tiles.holdsBarsLeftOfPicture(t) ||
            tilesBefore.holdsBarsLeftOfPicture(t))
            mark(t, t);
    if (dx < 0)
        mark(tiles.at(body.x + body.width + dx), lastTile, false);
    else if (dx > 0)
        mark(firstTile, tiles.at(body.x + dx - 1), false);
    std::vector<unsigned int> changed;
    std::set_symmetric_difference(before.dateTicks.begin(), before.dateTicks.end(), after.dateTicks.begin(),
                                  after.dateTicks.end(), std::back_inserter(changed));
    const int gridReach = (after.grid.IsOk() ? after.grid.GetWidth() : 1) + 3;
    for (unsigned int bar : changed) {
        const long long x = after.barZeroX + static_cast<long long>(bar) * after.step;
        mark(tiles.at(x - gridReach), tiles.at(x + gridReach));
    }
    // Whole tiles from the first body down: the first zone's title strip
    // above stays as it is. Runs of dirty tiles as column ranges.
    const int bodiesTop = body.y;
    std::vector<std::pair<int, int>> runs;
    // Tiles copied from a kept drawing: the rows of zones drawn again whole
    // are drawn over them below.
    std::vector<bool> copied(dirty.size(), false);
    for (long long t = firstTile; t <= lastTile; ++t) {
        const size_t i = static_cast<size_t>(t - firstTile);
        if (!dirty[i])
            continue;
        copied[i] = drawTiles(under, chart, showLegend, after, t, t, bodiesTop, after.picture.y - bodiesTop,
                              changes[i] ? Kept::Update : Kept::Use) > 0;
        const int left = static_cast<int>(std::max<long long>(tiles.left(t), body.x));
        const int right = static_cast<int>(std::min<long long>(tiles.left(t + 1), body.x + body.width));
        if (!runs.empty() && runs.back().second == left)
            runs.back().second = right;
        else
            runs.emplace_back(left, right);
    }

    // The zones drawn again whole: their rows of the other tiles, from the
    // first body down as a tile is.
    for (size_t z = 0; z < after.zones.size(); ++z) {
        if (!redrawn[z])
            continue;
        const wxRect& area = after.zones[z].area;
        const int top = std::max(area.y, bodiesTop);
        for (long long t = firstTile; t <= lastTile; ++t)
            if (!dirty[static_cast<size_t>(t - firstTile)] || copied[static_cast<size_t>(t - firstTile)])
                drawTiles(under, chart, showLegend, after, t, t, top, area.y + area.height - top, Kept::Update);
    }
    // Only the tiles at the bodies' ends are kept: the others are drawn
    // again only for a change, and a kept tile that left the picture was not
    // drawn again with the zones.
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                [&](const KeptTile& k) { return k.tile != firstTile && k.tile != lastTile; }),
                 m_kept.end());

    // Rows outside the zones (date axes and the lines over them) anew; the
    // title strips where tiles were drawn again.
    std::vector<std::pair<int, int>> rows;
    for (const RvChartShiftLayout::Zone& z : after.zones)
        rows.emplace_back(z.area.y, z.area.y + z.area.height);
    std::sort(rows.begin(), rows.end());
    int y = 0;
    std::vector<wxRect> gaps;
    for (const auto& [top, bottom] : rows) {
        if (top > y)
            gaps.emplace_back(0, y, after.picture.x, top - y);
        y = std::max(y, bottom);
    }
    if (y < after.picture.y)
        gaps.emplace_back(0, y, after.picture.x, after.picture.y - y);
    for (const wxRect& gap : gaps)
        chart.draw(under, showLegend, &gap, nullptr, RvChart::eChartBackground | RvChart::eChartFrame);
    const std::vector<std::pair<int, int>> wholeWidth{{body.x, body.x + body.width}};
    for (size_t i = 0; i < after.zones.size(); ++i) {
        const RvChartShiftLayout::Zone& z = after.zones[i];
        if (z.body.y > z.area.y && z.area.y >= bodiesTop)
            for (const auto& [left, right] : redrawn[i] ? wholeWidth : runs) {
                const wxRect strip(left, z.area.y, right - left, z.body.y - z.area.y);
                chart.draw(under, showLegend, &strip, nullptr, RvChart::eChartFrame);
            }
    }
    // The value labels beside the zones drawn again whole, and beside those
    // zones their labels may reach into: each zone's rows those labels may
    // reach, drawn in one box per side for rows that follow each other (the
    // axes of the zones in a box are drawn once, not once per zone).
    const int labelReach = 64;
    std::vector<std::pair<int, int>> labelRows;
    for (const RvChartShiftLayout::Zone& z : after.zones) {
        int top = INT_MAX;
        int bottom = INT_MIN;
        for (size_t i = 0; i < after.zones.size(); ++i) {
            const wxRect& a = after.zones[i].area;
            if (!redrawn[i])
                continue;
            top = std::min(top, std::max(z.area.y, a.y - labelReach));
            bottom = std::max(bottom, std::min(z.area.y + z.area.height, a.y + a.height + labelReach));
        }
        if (top < bottom)
            labelRows.emplace_back(top, bottom);
    }
    std::sort(labelRows.begin(), labelRows.end());
    std::vector<std::pair<int, int>> labelBoxes;
    for (const auto& [top, bottom] : labelRows)
        if (!labelBoxes.empty() && labelBoxes.back().second >= top)
            labelBoxes.back().second = std::max(labelBoxes.back().second, bottom);
        else
            labelBoxes.emplace_back(top, bottom);
    // Every zone has the same columns.
    for (const auto& [top, bottom] : labelBoxes)
        for (const wxRect& side :
             {wxRect(0, top, body.x, bottom - top),
              wxRect(body.x + body.width, top, after.picture.x - body.x - body.width, bottom - top)})
            if (!side.IsEmpty())
                chart.draw(under, showLegend, &side, nullptr, RvChart::eChartBackground | RvChart::eChartFrame);
    return copyPicture(under, dc);
}
