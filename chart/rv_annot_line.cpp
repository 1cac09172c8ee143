/*
 * Turns the stored anchors into the line seen on screen and answers hits on it. getExtent() works
 * out the two drawn ends in chart coordinates from the type and the current ranges; display() and
 * hitTest() both convert those ends to pixels, so what is drawn and what can be hit agree. Handles
 * and anchor hits use the stored points instead, as many as numPoints() allows. The type also
 * governs which points setPoint() accepts.
 */
#include "chart/rv_annot_line.h"

#include "analysis/rv_scale.h"
#include "chart/rv_dc_state.h"
#include "core/rv_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/xml/xml.h>

namespace {

wxPoint screenOf(const RvChartPoint& pt, const RvScale& x, const RvScale& y)
{
    return wxPoint(x.valueToPixel(pt.x), y.valueToPixel(pt.y));
}

// Filled head at tip `t` coming from `f`.
void drawArrowHead(wxDC& dc, const wxPoint& t, const wxPoint& f, int penWidth)
{
    // Screen y grows downward, so the y difference is reversed here and the sine is added below.
    // With tail (0, 0), tip (100, 0) and pen width 1, phi is 0 and z is 16, which puts the back
    // corners at (85, -3) and (85, 4).
    const double phi = std::atan2(static_cast<double>(f.y) - t.y, static_cast<double>(t.x) - f.x);
    const double z = penWidth + 15;
    wxPoint head[3] = {t, t, t};
    const double angles[2] = {phi - 0.2618, phi + 0.2618};
    for (int i = 0; i < 2; ++i) {
        head[i + 1].x = static_cast<int>(t.x - z * std::cos(angles[i]) + 0.5);
        head[i + 1].y = static_cast<int>(t.y + z * std::sin(angles[i]) + 0.5);
    }
    dc.DrawPolygon(3, head);
}

}  // namespace

RvLineAnnot::RvLineAnnot(unsigned int type_) : RvTwoPointAnnot({Rv::eAnnotPropPen, Rv::eAnnotPropColour}), type(type_)
{
}

RvAnnot* RvLineAnnot::clone() const
{
    return new RvLineAnnot(*this);
}

RvAtom RvLineAnnot::getName() const
{
    return RvAtom("RvLineAnnot");
}

unsigned int RvLineAnnot::numPoints() const
{
    return type == Rv::eLineAnnotVertical || type == Rv::eLineAnnotHorizontal ? 1 : 2;
}

void RvLineAnnot::getExtent(const RvScale& x, const RvScale& y, RvChartPoint& a, RvChartPoint& b) const
{
    const double lo = std::trunc(std::min(x.getRangeFrom(), x.getRangeTo()));
    const double hi = std::trunc(std::max(x.getRangeFrom(), x.getRangeTo()));
    const double ymin = std::min(y.getRangeFrom(), y.getRangeTo());
    const double ymax = std::max(y.getRangeFrom(), y.getRangeTo());
    a = p0;
    b = p1;
    // The line as ca * x + cb * y + cc = 0. Points (10, 5) and (20, 15) give ca 10, cb -10 and cc
    // -50, so bar 30 has the value (50 - 300) / -10 = 25.
    const double ca = b.y - a.y;
    const double cb = a.x - b.x;
    const double cc = -(ca * a.x + cb * a.y);
    auto valueAt = [&](double bar) { return cb == 0.0 ? std::numeric_limits<double>::max() : (-cc - ca * bar) / cb; };
    switch (type) {
    case Rv::eLineAnnotRay:
        if (b.x > a.x) {
            b = {hi, valueAt(hi)};
        } else if (b.x < a.x) {
            // A ray pointing left ends at the low edge; the swap keeps a as the left end.
            b = {lo, valueAt(lo)};
            std::swap(a, b);
        } else {
            // Equal bars have no slope to extend: the ray spans the whole value range, both ways.
            a.y = ymin;
            b.y = ymax;
        }
        break;
    case Rv::eLineAnnotExtended:
        if (a.x == b.x) {
            a.y = ymin;
            b.y = ymax;
        } else {
            a = {lo, valueAt(lo)};
            b = {hi, valueAt(hi)};
        }
        break;
    case Rv::eLineAnnotVertical:
        a.y = ymin;
        b = {a.x, ymax};
        break;
    case Rv::eLineAnnotHorizontal:
        a.x = lo;
        b = {hi, a.y};
        break;
    default:
        break;
    }
}

short RvLineAnnot::hitTest(const wxPoint& p, const RvScale& x, const RvScale& y, int* anchor, int tolerance) const
{
    const int t = tolerance < 0 ? defaultTolerance() : tolerance;
    const wxPoint anchors[2] = {screenOf(p0, x, y), screenOf(p1, x, y)};
    if (hitAnchor(p, anchors, static_cast<int>(numPoints()), t, anchor))
        return Rv::eAnnotHitAnchor;
    RvChartPoint a, b;
    getExtent(x, y, a, b);
    const wxPoint sa = screenOf(a, x, y);
    const wxPoint sb = screenOf(b, x, y);
    const long long left = std::min(sa.x, sb.x) - static_cast<long long>(t);
    const long long right = std::max(sa.x, sb.x) + static_cast<long long>(t);
    const long long top = std::min(sa.y, sb.y) - static_cast<long long>(t);
    const long long bottom = std::max(sa.y, sb.y) + static_cast<long long>(t);
    if (p.x < left || p.x > right || p.y < top || p.y > bottom)
        return Rv::eAnnotHitNone;
    // The distance is to the endless line, so the box test above is what confines hits to the
    // drawn part. Coinciding ends give a negative distance and no hit.
    const double distance = annotDistanceToLine(p, sa, sb);
    return distance >= 0.0 && distance <= t ? Rv::eAnnotHitBody : Rv::eAnnotHitNone;
}

int RvLineAnnot::display(wxDC& dc, unsigned int, unsigned int, const RvScale& x, const RvScale& y) const
{
    const RvPlainCopy kept(dc);
    const wxBrush brush(pen.GetColour(), wxBRUSHSTYLE_SOLID);
    RvChartPoint a, b;
    getExtent(x, y, a, b);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    dc.DrawLine(screenOf(a, x, y), screenOf(b, x, y));

    const wxPoint s0 = screenOf(p0, x, y);
    const wxPoint s1 = screenOf(p1, x, y);
    const int width = pen.IsOk() ? pen.GetWidth() : 1;
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (type == Rv::eLineAnnotArrow || type == Rv::eLineAnnotBothArrow) {
        drawArrowHead(dc, s1, s0, width);
        if (type == Rv::eLineAnnotBothArrow)
            drawArrowHead(dc, s0, s1, width);
    }
    if (active) {
        const wxPoint anchors[2] = {s0, s1};
        drawHandles(dc, anchors, static_cast<int>(numPoints()));
    }
    return 0;
}

wxXmlNode* RvLineAnnot::toXml(wxXmlNode* parent) const
{
    wxXmlNode* node = RvAnnot::toXml(parent);
    node->AddAttribute("Type", wxString::Format("%u", type));
    return node;
}

int RvLineAnnot::fromXml(const wxXmlNode* node)
{
    // The points must be read before the type: while it is unset numPoints() is 2 and both are
    // taken, whereas a vertical or horizontal type set first would refuse index 1.
    RvAnnot::fromXml(node);
    if (node && type == Rv::eLineAnnotUnset) {
        const std::string s = node->GetAttribute("Type").ToStdString();
        unsigned int read = 0;
        const auto res = std::from_chars(s.data(), s.data() + s.size(), read);
        // Only a whole number is accepted; one outside the listed types is kept and draws as a
        // plain line between its two points.
        if (!s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size())
            type = read;
    }
    return 0;
}
