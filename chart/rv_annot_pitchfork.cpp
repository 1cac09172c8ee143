/*
 * Builds the fork in steps and checks its geometry at each one. setPoint() takes the two tine
 * points first and the handle last, recording each in a flag that drawing, hit testing and XML
 * output consult. screenSegments() turns the three points into four pixel segments in doubles,
 * shared by display() and hitTest(); display() narrows them to int through clampPixel().
 */
#include "chart/rv_annot_pitchfork.h"

#include "analysis/rv_scale.h"
#include "chart/rv_dc_state.h"
#include "core/rv_error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/xml/xml.h>

namespace {

wxPoint screenOf(const RvChartPoint& pt, const RvScale& x, const RvScale& y)
{
    return wxPoint(x.valueToPixel(pt.x), y.valueToPixel(pt.y));
}

int clampPixel(double v)
{
    // Casting a double outside int's range is undefined, so the value is limited before the cast.
    const double limit = RvScale::kPixelLimit;
    return static_cast<int>(std::max(-limit, std::min(limit, std::round(v))));
}

}  // namespace

RvAndrewsPitchFork::RvAndrewsPitchFork() : RvAnnot({Rv::eAnnotPropPen, Rv::eAnnotPropColour})
{
}

RvAnnot* RvAndrewsPitchFork::clone() const
{
    auto* copy = new RvAndrewsPitchFork(*this);
    copy->active = false;
    return copy;
}

RvAtom RvAndrewsPitchFork::getName() const
{
    return RvAtom("RvAndrewsPitchFork");
}

int RvAndrewsPitchFork::setPoint(unsigned int index, const RvChartPoint& p)
{
    switch (index) {
    case 0:
        // Once the handle is set, moving a tine point onto or left of its bar is refused: with the
        // handle at 10, x = 10 fails and 11 passes.
        if (p2Set && p.x <= p2.x)
            return Rv::eNotAllParamsValid;
        p0 = p;
        p0Set = true;
        return 0;
    case 1:
        if (!p0Set || (p2Set && p.x <= p2.x))
            return Rv::eNotAllParamsValid;
        p1 = p;
        p1Set = true;
        return 0;
    case 2:
        // Being left of one tine point is enough: with points at 20 and 30, a handle at 25 is
        // taken and one at 30 refused.
        if (!p0Set || !p1Set || !(p.x < p0.x || p.x < p1.x))
            return Rv::eNotAllParamsValid;
        p2 = p;
        p2Set = true;
        return 0;
    default:
        return Rv::eInvalidIndex;
    }
}

RvChartPoint RvAndrewsPitchFork::getPoint(unsigned int index) const
{
    return index == 0 ? p0 : index == 1 ? p1 : p2;
}

void RvAndrewsPitchFork::getExtent(const RvScale&, const RvScale&, RvChartPoint& a, RvChartPoint& b) const
{
    a = {1.0, 1.0};
    b = {0.0, 0.0};
}

void RvAndrewsPitchFork::screenSegments(const RvScale& x, const RvScale& y, Segment out[4]) const
{
    const wxPoint s0 = screenOf(p0, x, y);
    const wxPoint s1 = screenOf(p1, x, y);
    const wxPoint s2 = screenOf(p2, x, y);
    // The median is carried one bar past the visible range. For tine points (10, 4) and (20, 8),
    // handle (5, 1) and a range ending at 40, the middle is (15, 6), f is 41 and g is 1 + 5 * 36 /
    // 10 = 19.
    const double mx = (p0.x + p1.x) / 2.0;
    const double my = (p0.y + p1.y) / 2.0;
    const double f = std::trunc(std::max(x.getRangeFrom(), x.getRangeTo()) + 1.0);
    // A handle on the middle's own bar would divide by zero, so the largest double is used
    // instead.
    const double g = mx == p2.x ? std::numeric_limits<double>::max() : p2.y + (my - p2.y) * (f - p2.x) / (mx - p2.x);
    const double t5x = x.valueToPixel(f);
    const double t5y = y.valueToPixel(g);
    // Shifting both tine points by the handle's pixel offset makes the tines parallel on screen.
    const double dx = t5x - s2.x;
    const double dy = t5y - s2.y;
    // The crossbar must stay first: display() draws only segment 0 before the handle is set.
    out[0] = {double(s0.x), double(s0.y), double(s1.x), double(s1.y)};
    out[1] = {double(s0.x), double(s0.y), s0.x + dx, s0.y + dy};
    out[2] = {double(s1.x), double(s1.y), s1.x + dx, s1.y + dy};
    out[3] = {double(s2.x), double(s2.y), t5x, t5y};
}

short RvAndrewsPitchFork::hitTest(const wxPoint& p, const RvScale& x, const RvScale& y, int* anchor,
                                  int tolerance) const
{
    if (!p0Set || !p1Set || !p2Set)
        return Rv::eAnnotHitNone;
    const int t = tolerance < 0 ? defaultTolerance() : tolerance;
    const wxPoint anchors[3] = {screenOf(p0, x, y), screenOf(p1, x, y), screenOf(p2, x, y)};
    if (hitAnchor(p, anchors, 3, t, anchor))
        return Rv::eAnnotHitAnchor;
    Segment segments[4];
    screenSegments(x, y, segments);
    for (const Segment& s : segments) {
        if (p.x < std::min(s.ax, s.bx) - t || p.x > std::max(s.ax, s.bx) + t)
            continue;
        const double dx = s.bx - s.ax;
        const double dy = s.by - s.ay;
        const double len = std::hypot(dx, dy);
        if (len == 0.0)
            continue;
        if (std::fabs(dy * (p.x - s.ax) - dx * (p.y - s.ay)) / len <= t)
            return Rv::eAnnotHitBody;
    }
    return Rv::eAnnotHitNone;
}

int RvAndrewsPitchFork::display(wxDC& dc, unsigned int, unsigned int, const RvScale& x, const RvScale& y) const
{
    if (!p0Set || !p1Set)
        return Rv::eNotAllParamsValid;
    const RvPlainCopy kept(dc);
    Segment segments[4];
    screenSegments(x, y, segments);
    dc.SetPen(pen);
    const int count = p2Set ? 4 : 1;
    for (int i = 0; i < count; ++i)
        dc.DrawLine(clampPixel(segments[i].ax), clampPixel(segments[i].ay), clampPixel(segments[i].bx),
                    clampPixel(segments[i].by));
    if (p2Set && active) {
        const wxPoint anchors[3] = {screenOf(p0, x, y), screenOf(p1, x, y), screenOf(p2, x, y)};
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(pen.GetColour(), wxBRUSHSTYLE_SOLID));
        drawHandles(dc, anchors, 3);
    }
    return 0;
}

int RvAndrewsPitchFork::fromXml(const wxXmlNode* node)
{
    // The base feeds points in index order, as setPoint() needs, but returns 0 even when one is
    // refused; the flags tell.
    RvAnnot::fromXml(node);
    return p0Set && p1Set && p2Set ? Rv::eNoError : Rv::eNotAllParamsValid;
}

wxXmlNode* RvAndrewsPitchFork::toXml(wxXmlNode* parent) const
{
    wxXmlNode* node = RvAnnot::toXml(parent);
    const bool set[3] = {p0Set, p1Set, p2Set};
    if (wxXmlNode* points = node->GetChildren()) {
        wxXmlNode* child = points->GetChildren();
        while (child) {
            // The sibling is fetched first since the node may be freed; RemoveChild() only unlinks
            // it, so it must be deleted here.
            wxXmlNode* next = child->GetNext();
            unsigned long index = 0;
            if (child->GetAttribute("Index").ToULong(&index) && index < 3 && !set[index]) {
                points->RemoveChild(child);
                delete child;
            }
            child = next;
        }
    }
    return node;
}
