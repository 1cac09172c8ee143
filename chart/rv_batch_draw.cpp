#include "chart/rv_batch_draw.h"

#include "analysis/rv_scale.h"
#include "chart/rv_dash_phase.h"
#include "chart/rv_recently_used.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/rawbmp.h>

#include <cmath>

namespace {

// The DC's graphics context when one path of pieces draws what the DC would
// draw piece by piece: only for a plain copy (the DC draws nothing under
// some other functions) and at scale 1 (a scaled DC widens its pens as it
// sees fit).
wxGraphicsContext* batchContext(wxDC& dc)
{
    // Asked in this order: some DCs without a context (SVG) cannot tell
    // their function.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || dc.GetLogicalFunction() != wxCOPY)
        return nullptr;
    double sx = 1, sy = 1, lx = 1, ly = 1;
    dc.GetUserScale(&sx, &sy);
    dc.GetLogicalScale(&lx, &ly);
    return sx == 1 && sy == 1 && lx == 1 && ly == 1 ? gc : nullptr;
}

bool hasOutline(const wxPen& pen)
{
    return pen.IsOk() && pen.GetStyle() != wxPENSTYLE_TRANSPARENT && pen.GetWidth() > 0;
}

// The DC's context for drawing `pieces` in one path; null when there are
// none, or when the DC draws piece by piece: then each is drawn here with
// `draw`.
template <class Piece, class Draw>
wxGraphicsContext* batchOrEach(wxDC& dc, const std::vector<Piece>& pieces, const Draw& draw)
{
    wxGraphicsContext* gc = pieces.empty() ? nullptr : batchContext(dc);
    if (!gc)
        for (const Piece& piece : pieces)
            draw(piece);
    return gc;
}

}  // namespace

bool rvDrawsInBatches(wxDC& dc)
{
    return batchContext(dc) != nullptr;
}

bool rvBarsDense(const RvScale& xScale, unsigned int first, unsigned int last)
{
    // From the scale's step, not from two bars' pixels: the answer is the
    // same whichever bar a drawing starts at.
    return last > first && std::abs(xScale.getFactor()) < 1.5;
}

int rvBarSpacing(const RvScale& xScale)
{
    const double step = std::abs(xScale.getFactor());
    return step < 1e6 ? static_cast<int>(std::lround(step)) : 0;
}

RvAntialiasOff::RvAntialiasOff(wxDC& dc, bool off)
{
    wxGraphicsContext* gc = off ? dc.GetGraphicsContext() : nullptr;
    if (!gc || gc->GetAntialiasMode() == wxANTIALIAS_NONE)
        return;
    m_gc = gc;
    m_before = gc->GetAntialiasMode();
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

RvAntialiasOff::~RvAntialiasOff()
{
    if (m_gc)
        m_gc->SetAntialiasMode(m_before);
}

void rvDrawLineSegments(wxDC& dc, const std::vector<RvLineSegment>& segments, bool dense)
{
    wxGraphicsContext* gc = batchOrEach(dc, segments, [&dc](const RvLineSegment& s) { dc.DrawLine(s.from, s.to); });
    if (!gc)
        return;
    // Lines along rows and columns in a path of their own: a path of such
    // lines only is stroked as boxes, which a slanted line among them would
    // change into the finer-grained rasterisation of other shapes.
    wxGraphicsPath straight = gc->CreatePath();
    wxGraphicsPath slanted = gc->CreatePath();
    bool anyStraight = false;
    bool anySlanted = false;
    for (const RvLineSegment& s : segments) {
        const bool alongAxis = s.from.x == s.to.x || s.from.y == s.to.y;
        wxGraphicsPath& path = alongAxis ? straight : slanted;
        (alongAxis ? anyStraight : anySlanted) = true;
        path.MoveToPoint(s.from.x, s.from.y);
        path.AddLineToPoint(s.to.x, s.to.y);
        dc.CalcBoundingBox(s.from.x, s.from.y);
        dc.CalcBoundingBox(s.to.x, s.to.y);
    }
    const RvAntialiasOff plain(dc, dense);
    if (anyStraight)
        gc->StrokePath(straight);
    if (anySlanted)
        gc->StrokePath(slanted);
}

void rvDrawBoxes(wxDC& dc, const std::vector<wxRect>& boxes, bool dense)
{
    wxGraphicsContext* gc = batchOrEach(dc, boxes, [&dc](const wxRect& box) { dc.DrawRectangle(box); });
    if (!gc)
        return;
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    const bool outline = hasOutline(pen);
    const bool filled = brush.IsOk() && brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
    // A thin solid outline around a solid fill, both opaque, is the box's
    // border pixels: two fills (outline colour, then the inside) draw it far
    // cheaper than a stroke.
    const bool asFills = outline && filled && pen.GetWidth() == 1 && pen.GetStyle() == wxPENSTYLE_SOLID &&
                         brush.GetStyle() == wxBRUSHSTYLE_SOLID && pen.GetColour().Alpha() == wxALPHA_OPAQUE &&
                         brush.GetColour().Alpha() == wxALPHA_OPAQUE;
    // The DC draws a box with an outline one pixel narrower and shorter, so
    // that the outline lies on the box's last column and row; nothing for
    // an empty box.
    const int shrink = outline ? 1 : 0;
    wxGraphicsPath path = gc->CreatePath();
    wxGraphicsPath outer = gc->CreatePath();
    wxGraphicsPath inner = gc->CreatePath();
    bool stroked = false;
    for (const wxRect& box : boxes) {
        if (box.width == 0 || box.height == 0)
            continue;
        dc.CalcBoundingBox(box.x, box.y);
        dc.CalcBoundingBox(box.x + box.width, box.y + box.height);
        if (asFills && box.width > 0 && box.height > 0 && (box.width > 1 || box.height > 1)) {
            if (box.width == 1) {
                // The stroke of a box without width: the column, its end
                // rows half covered.
                outer.AddRectangle(box.x, box.y + 0.5, 1, box.height - 1);
            } else if (box.height == 1) {
                outer.AddRectangle(box.x + 0.5, box.y, box.width - 1, 1);
            } else {
                outer.AddRectangle(box.x, box.y, box.width, box.height);
                if (box.width > 2 && box.height > 2)
                    inner.AddRectangle(box.x + 1, box.y + 1, box.width - 2, box.height - 2);
            }
            continue;
        }
        path.AddRectangle(box.x, box.y, box.width - shrink, box.height - shrink);
        stroked = true;
    }
    // Fills lie on whole pixels; only a stroke takes the half-pixel shift of
    // an odd pen width, which the context applies to fills as well while a
    // pen is set.
    const RvAntialiasOff plain(dc, dense);
    gc->SetPen(wxNullGraphicsPen);
    if (asFills) {
        gc->SetBrush(wxBrush(pen.GetColour(), wxBRUSHSTYLE_SOLID));
        gc->FillPath(outer);
        gc->SetBrush(brush);
        gc->FillPath(inner);
    }
    if (filled && stroked)
        gc->FillPath(path);
    gc->SetPen(pen);
    if (outline && stroked)
        gc->StrokePath(path);
}

// One line drawn into a transparent bitmap, with the pen, length and
// direction it was drawn for.
struct RvRepeatedLine::Stamp {
    wxPen pen;
    int length = 0;
    bool vertical = false;
    // Room around the line for the pen's width, its caps and the
    // anti-aliased edge.
    int margin = 0;
    wxBitmap bitmap;
    wxGraphicsBitmap copy;
    wxGraphicsRenderer* renderer = nullptr;

    bool fits(const wxPen& p, int l, bool v) const { return length == l && vertical == v && pen == p; }
};

namespace {

// Stamps kept for the process, the last used first: a few pens and lengths
// serve every chart.
const size_t kMaxSharedStamps = 32;

std::shared_ptr<RvRepeatedLine::Stamp> makeStamp(const wxPen& pen, int drawn, bool vertical)
{
    auto stamp = std::make_shared<RvRepeatedLine::Stamp>();
    const int margin = pen.GetWidth() / 2 + 2;
    const int across = 2 * margin + 1;
    const int along = drawn + 2 * margin + 1;
    wxBitmap bitmap(vertical ? across : along, vertical ? along : across, 32);
    bitmap.UseAlpha();
    {
        wxAlphaPixelData data(bitmap);
        if (!data)
            return nullptr;
        wxAlphaPixelData::Iterator row(data);
        for (int y = 0; y < bitmap.GetHeight(); ++y, row.OffsetY(data, 1)) {
            wxAlphaPixelData::Iterator p = row;
            for (int x = 0; x < bitmap.GetWidth(); ++x, ++p) {
                p.Red() = p.Green() = p.Blue() = 0;
                p.Alpha() = 0;
            }
        }
    }
    {
        wxMemoryDC stampDc(bitmap);
        stampDc.SetPen(pen);
        if (vertical)
            stampDc.DrawLine(margin, margin, margin, margin + drawn);
        else
            stampDc.DrawLine(margin, margin, margin + drawn, margin);
    }
    stamp->pen = pen;
    stamp->length = drawn;
    stamp->vertical = vertical;
    stamp->margin = margin;
    stamp->bitmap = bitmap;
    return stamp;
}

// The process's stamp of that line, made when there is none; null when no
// stamp can be made. Never destroyed: bitmaps outlive the toolkit otherwise.
std::shared_ptr<RvRepeatedLine::Stamp> sharedStamp(const wxPen& pen, int drawn, bool vertical)
{
    static auto* stamps = new RvRecentlyUsed<std::shared_ptr<RvRepeatedLine::Stamp>>(kMaxSharedStamps);
    if (auto* found = stamps->find([&](const auto& stamp) { return stamp->fits(pen, drawn, vertical); }))
        return *found;
    std::shared_ptr<RvRepeatedLine::Stamp> stamp = makeStamp(pen, drawn, vertical);
    return stamp ? stamps->add(stamp) : nullptr;
}

}  // namespace

void RvRepeatedLine::draw(wxDC& dc, const wxPoint& start, int length, bool vertical, const std::vector<int>& at,
                          const std::optional<int>& anchor)
{
    if (at.empty())
        return;
    const wxPen pen = dc.GetPen();
    // Horizontal dashes tied to the anchor: the line is drawn from the
    // pattern's start left of start.x and cut there.
    const int period = anchor && !vertical ? rvDashPeriod(pen) : 0;
    const auto direct = [&]() {
        for (int v : at) {
            if (vertical)
                dc.DrawLine(v, start.y, v, start.y + length);
            else if (period > 0)
                rvDrawAnchoredHorzLine(dc, start.x, start.x + length, v, *anchor);
            else
                dc.DrawLine(start.x, v, start.x + length, v);
        }
    };
    wxGraphicsContext* gc = batchContext(dc);
    if (!gc || !pen.IsOk() || pen.GetStyle() == wxPENSTYLE_TRANSPARENT || length <= 0 || at.size() < 2 || period < 0) {
        direct();
        return;
    }
    const int drawn = length + period;
    if (!m_stamp || !m_stamp->fits(pen, drawn, vertical)) {
        m_stamp = sharedStamp(pen, drawn, vertical);
        if (!m_stamp) {
            direct();
            return;
        }
    }
    const int w = m_stamp->bitmap.GetWidth();
    const int h = m_stamp->bitmap.GetHeight();
    const int margin = m_stamp->margin;
    // The context's copy of the stamp, made once per stamp and renderer.
    if (m_stamp->copy.IsNull() || m_stamp->renderer != gc->GetRenderer()) {
        m_stamp->copy = gc->CreateBitmap(m_stamp->bitmap);
        m_stamp->renderer = gc->GetRenderer();
    }
    const wxGraphicsBitmap& copy = m_stamp->copy;
    const int lead = period > 0 ? start.x - rvDashStart(start.x, *anchor, period) : 0;
    if (period > 0) {
        gc->PushState();
        gc->Clip(start.x, -(1 << 22), length + pen.GetWidth() + 1, 1 << 23);
    }
    // Stamps wholly outside the clipping box change nothing.
    wxRect clipBox;
    dc.GetClippingBox(clipBox);
    for (int v : at) {
        const int x = vertical ? v - margin : start.x - lead - margin;
        const int y = vertical ? start.y - margin : v - margin;
        if (!clipBox.IsEmpty() && !clipBox.Intersects(wxRect(x, y, w, h)))
            continue;
        gc->DrawBitmap(copy, x, y, w, h);
        dc.CalcBoundingBox(x, y);
        dc.CalcBoundingBox(x + w, y + h);
    }
    if (period > 0)
        gc->PopState();
}
