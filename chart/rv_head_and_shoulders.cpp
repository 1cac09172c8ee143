/*
 * Picks out windows of seven turning points that form a head and shoulders or its inverse; the
 * base class supplies the points and the drawing. The tests use straight lines in implicit form:
 * their crossings measure the widths of the shoulders, and the sign of a point against the
 * neckline shows a break.
 */
#include "chart/rv_head_and_shoulders.h"

#include "chart/rv_pattern_registry.h"

#include <algorithm>
#include <cmath>

namespace {

// a X + b Y + c = 0
struct Line {
    double a, b, c;
};

Line through(double xp, double yp, double xq, double yq)
{
    // Through (0, 0) and (2, 4) this gives 4x - 2y = 0.
    const double a = yq - yp;
    const double b = xp - xq;
    return {a, b, -(a * xp) - b * yp};
}

// The bar at which two lines cross; 0 for parallel lines.
double crossingX(const Line& l1, const Line& l2)
{
    const double d = l2.a * l1.b - l1.a * l2.b;
    if (d == 0)
        return 0.0;
    return (l1.c * l2.b - l2.c * l1.b) / d;
}

double side(const Line& l, const RvPricePoint& p)
{
    return l.a * p.x + l.b * p.y + l.c;
}

const struct HeadAndShoulderRegistration {
    HeadAndShoulderRegistration()
    {
        RvPatternRegistry::addPrototypeMaker([] { return new RvHeadAndShoulder; });
    }
} headAndShoulderRegistration;

constexpr RvFormation headAndShoulder{"RvHeadAndShoulder", "Head and Shoulder detector (filter:%2.2lf%%)", 7,
                                      &RvHeadAndShoulder::find, [](const RvPricePoint* w) { return w[0].y <= w[1].y; }};

}  // namespace

RvHeadAndShoulder::RvHeadAndShoulder() : RvPricePattern(headAndShoulder)
{
}

std::vector<size_t> RvHeadAndShoulder::find(const std::vector<RvPricePoint>& points)
{
    return windowsWhere(points, 7, [](const RvPricePoint* w) {
        // Exact opposite of the formation's isTop, so a window is drawn as the kind it was tested
        // for.
        const bool inverse = w[0].y > w[1].y;
        auto notAbove = [inverse](double p, double q) { return inverse ? p >= q : p <= q; };
        // The head w[3] is the extreme, and each trough stays at or below the shoulder on the
        // other side; the inverse flips both.
        if (!(notAbove(w[1].y, w[3].y) && notAbove(w[5].y, w[3].y) && notAbove(w[4].y, w[1].y) &&
              notAbove(w[2].y, w[5].y)))
            return false;
        if (!(std::fabs(w[4].y - w[3].y) >= 0.5 * std::fabs(w[3].y - w[2].y)))
            return false;
        const double h = w[4].x - w[2].x;
        const double xa = crossingX(through(w[0].x, w[0].y, w[1].x, w[1].y),
                                    through(w[2].x, w[2].y, w[2].x + 1, w[2].y));
        const double xb = crossingX(through(w[5].x, w[5].y, w[6].x, w[6].y),
                                    through(w[4].x, w[4].y, w[4].x + 1, w[4].y));
        const double l = w[2].x - xa;
        const double r = xb - w[4].x;
        // Each width may be 0.4 to 2.5 times the other: for a head of 10 bars, shoulders of 4 to
        // 25.
        auto within = [](double v, double ref) { return 0.4 * ref <= v && v <= ref / 0.4; };
        if (!(within(l, h) && within(r, h) && within(l, r)))
            return false;
        const Line neck = through(w[2].x, w[2].y, w[4].x, w[4].y);
        // Opposite signs mean the last leg crossed the neckline; merely touching it gives 0 and
        // fails.
        return side(neck, w[5]) * side(neck, w[6]) < 0;
    });
}
