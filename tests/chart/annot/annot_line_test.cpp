// Line and pitch-fork geometry and hit tests, with scales of 10 pixels per bar
// (bars 0..100 over x 0..1000) and 5 pixels per value (0..100 over y 500..0).
#include "chart/rv_annot_line.h"
#include "chart/rv_annot_pitchfork.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <gtest/gtest.h>

namespace {

// The pixel width is derived from the bar range, so a bar stays about 10 pixels wide whatever
// range a test asks for: bars 0 to 100 give 1000 pixels. The y scale runs from 500 down to 0, so
// larger values lie higher on the screen and have smaller pixel numbers.
struct Scales {
    RvScale x, y;
    Scales(double barFrom = 0, double barTo = 100)
    {
        x.setup(0, barFrom, barTo, static_cast<int>((barTo - barFrom) * 10), false);
        y.setup(500, 0.0, 100.0, 0, false);
    }
};

// Writes both points straight into the fields, not through setPoint, which refuses point 1 for a
// one-point type such as 5. A test can so give such a line a second point and check that it is
// ignored.
RvObjectSmartPtr<RvLineAnnot> line(unsigned int type, RvChartPoint a, RvChartPoint b = {})
{
    RvObjectSmartPtr<RvLineAnnot> l(new RvLineAnnot(type));
    l->p0 = a;
    l->p1 = b;
    return l;
}

// One line and the ends expected of it: p0 and p1 go in over the bars barFrom to barTo, a and b
// must come out of getExtent.
struct ExtentCase {
    const char* name;
    unsigned int type;
    RvChartPoint p0, p1;
    double barFrom, barTo;
    RvChartPoint a, b;
};

TEST(RvLineAnnotTest, ExtentByType)
{
    // The ray through (10, 20) and (20, 30) rises 1 per bar, so at bar 100 it reaches 20 + 90 =
    // 110: ends are not cut to the value range 0 to 100. A ray drawn right to left comes back with
    // its edge end in a and p0 in b. The horizontal drops the fractions of the visible range, 20.7
    // to 20 and 80.2 to 80.
    const ExtentCase cases[] = {
        {"trend unchanged", 1, {10, 20}, {20, 30}, 0, 100, {10, 20}, {20, 30}},
        {"ray to the right edge", 2, {10, 20}, {20, 30}, 0, 100, {10, 20}, {100, 110}},
        {"ray right to left runs to the left edge", 2, {50, 50}, {40, 40}, 0, 100, {0, 0}, {50, 50}},
        {"ray straight up spans the values", 2, {10, 20}, {10, 30}, 0, 100, {10, 0}, {10, 100}},
        {"extended across the bars", 3, {10, 20}, {20, 30}, 0, 100, {0, 10}, {100, 110}},
        {"extended on one bar is a vertical", 3, {10, 20}, {10, 30}, 0, 100, {10, 0}, {10, 100}},
        {"vertical", 4, {30, 10}, {}, 0, 100, {30, 0}, {30, 100}},
        {"horizontal spans the visible bars", 5, {30, 10}, {}, 20.7, 80.2, {20, 10}, {80, 10}},
        {"unset type is a segment", 0, {10, 20}, {20, 30}, 0, 100, {10, 20}, {20, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scales s(c.barFrom, c.barTo);
        RvChartPoint a, b;
        line(c.type, c.p0, c.p1)->getExtent(s.x, s.y, a, b);
        EXPECT_DOUBLE_EQ(c.a.x, a.x);
        EXPECT_DOUBLE_EQ(c.a.y, a.y);
        EXPECT_DOUBLE_EQ(c.b.x, b.x);
        EXPECT_DOUBLE_EQ(c.b.y, b.y);
    }
}

// The result is 0 for a miss, 1 for an anchor and 2 for the body. Without askAnchor hitTest gets a
// null pointer, and a click on an anchor then counts as the body.
struct HitCase {
    const char* name;
    unsigned int type;
    RvChartPoint p0, p1;
    wxPoint at;
    bool askAnchor;
    short hit;
    int anchor;
};

TEST(RvLineAnnotTest, HitTable)
{
    // p0 (10, 50) -> pixel (100, 250); p1 (20, 60) -> pixel (200, 200); tolerance 3 (pen width 1).
    const RvChartPoint a{10, 50}, b{20, 60};
    // At x 150 the segment is at y 225, so (150, 228) is about 2.7 pixels from it and hits. (198,
    // 203) is 3.6 pixels from p1 in a straight line but still hits, being at most 3 off along each
    // axis. (1020, -210) lies exactly on the endless line, yet misses because the visible bars end
    // at x 1000.
    const HitCase cases[] = {
        {"on the segment", 1, a, b, {150, 225}, true, 2, -1},
        {"near the segment", 1, a, b, {150, 228}, true, 2, -1},
        {"off the segment", 1, a, b, {150, 240}, true, 0, -1},
        {"beyond the segment's end", 1, a, b, {300, 150}, true, 0, -1},
        {"anchor 0", 1, a, b, {101, 251}, true, 1, 0},
        {"anchor 1", 1, a, b, {198, 203}, true, 1, 1},
        {"anchor not asked for: body", 1, a, b, {101, 251}, false, 2, -1},
        {"ray beyond p1", 2, a, b, {300, 150}, true, 2, -1},
        {"ray behind p0", 2, a, b, {50, 275}, true, 0, -1},
        {"ray right to left, left of p1", 2, {50, 50}, {40, 50}, {50, 250}, true, 2, -1},
        {"ray right to left, behind p0", 2, {50, 50}, {40, 50}, {600, 250}, true, 0, -1},
        {"extended behind p0", 3, a, b, {50, 275}, true, 2, -1},
        {"extended beyond the visible bars", 3, a, b, {1020, -210}, true, 0, -1},
        {"vertical far from p0", 4, {30, 10}, {}, {300, 20}, true, 2, -1},
        {"vertical off by more than the tolerance", 4, {30, 10}, {}, {304, 20}, true, 0, -1},
        {"vertical has no anchor 1", 4, {30, 10}, {0, 0}, {0, 500}, true, 0, -1},
        {"horizontal at the last bar", 5, {30, 10}, {}, {1002, 450}, true, 2, -1},
        {"horizontal beyond the last bar", 5, {30, 10}, {}, {1005, 450}, true, 0, -1},
        {"arrow body", 6, a, b, {150, 225}, true, 2, -1},
        {"degenerate: anchor still hit", 1, a, a, {100, 250}, true, 1, 0},
        {"degenerate: body never hit", 1, a, a, {100, 250}, false, 0, -1},
    };
    Scales s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so that an index written by one case cannot pass for the next
        // one's result.
        int anchor = -1;
        EXPECT_EQ(c.hit, line(c.type, c.p0, c.p1)->hitTest(c.at, s.x, s.y, c.askAnchor ? &anchor : nullptr, -1));
        EXPECT_EQ(c.anchor, anchor);
    }
}

// The point tested is 6 pixels below the line. A last argument of -1 derives the tolerance from
// the pen, 3 at first; a given 5 overrides the wide pen's 6 and misses again.
TEST(RvLineAnnotTest, ToleranceFollowsThePenUnlessGiven)
{
    Scales s;
    auto l = line(1, {10, 50}, {20, 50});  // pixels (100, 250)-(200, 250)
    EXPECT_EQ(0, l->hitTest({150, 256}, s.x, s.y, nullptr, -1));
    l->pen.SetWidth(7);  // (7 + 5) / 2 = 6
    EXPECT_EQ(2, l->hitTest({150, 256}, s.x, s.y, nullptr, -1));
    EXPECT_EQ(0, l->hitTest({150, 256}, s.x, s.y, nullptr, 5));
}

TEST(RvLineAnnotTest, PointsByType)
{
    auto two = line(1, {});
    auto one = line(5, {});
    EXPECT_EQ(2u, two->numPoints());
    EXPECT_EQ(1u, one->numPoints());
    EXPECT_EQ(0, two->setPoint(1, {3, 4}));
    EXPECT_EQ(Rv::eInvalidIndex, two->setPoint(2, {5, 6}));
    EXPECT_EQ(Rv::eInvalidIndex, one->setPoint(1, {5, 6}));
    EXPECT_EQ(3.0, two->getPoint(7).x);  // every index but 0 is p1
    // The refused setPoint left the point as it was.
    EXPECT_EQ(0.0, one->p1.x);

    // Set before cloning to show that the copy starts inactive while type and points are carried
    // over.
    two->active = true;
    RvObjectSmartPtr<RvAnnot> copy(two->clone());
    auto* back = dynamic_cast<RvLineAnnot*>(copy.get());
    ASSERT_NE(nullptr, back);
    EXPECT_FALSE(back->active);
    EXPECT_EQ(1u, back->type);
    EXPECT_EQ(4.0, back->p1.y);
}

// Points must be set in the order 0, 1, 2, and the calls below build on each other: the last two
// refusals about bars need the handle already at bar 10.
TEST(RvAndrewsPitchForkTest, SetPointRules)
{
    RvAndrewsPitchFork fork;
    EXPECT_EQ(Rv::eNotAllParamsValid, fork.setPoint(1, {50, 20}));  // p1 before p0
    EXPECT_EQ(Rv::eNotAllParamsValid, fork.setPoint(2, {10, 50}));  // handle before the tines
    EXPECT_EQ(0, fork.setPoint(0, {50, 80}));
    EXPECT_EQ(0, fork.setPoint(1, {50, 20}));
    EXPECT_EQ(Rv::eNotAllParamsValid, fork.setPoint(2, {60, 50}));  // right of both tine points
    EXPECT_EQ(Rv::eNotAllParamsValid, fork.setPoint(2, {50, 50}));  // on their bar
    EXPECT_EQ(0, fork.setPoint(2, {10, 50}));
    EXPECT_EQ(Rv::eNotAllParamsValid, fork.setPoint(0, {10, 80}));  // onto the handle's bar
    EXPECT_EQ(Rv::eNotAllParamsValid, fork.setPoint(1, {5, 20}));   // left of the handle
    EXPECT_EQ(Rv::eInvalidIndex, fork.setPoint(3, {70, 0}));
    // Refused calls must not have moved a point, so the last accepted values are still there.
    EXPECT_EQ(50.0, fork.p0.x);
    EXPECT_EQ(50.0, fork.p1.x);
    EXPECT_EQ(10.0, fork.getPoint(2).x);
}

TEST(RvAndrewsPitchForkTest, HitTable)
{
    // p0 (50, 80) -> (500, 100), p1 (50, 20) -> (500, 400), handle (10, 50) -> (100, 250).
    // Median to bar 101 at value 50: (1010, 250); tines parallel to it.
    RvAndrewsPitchFork fork;
    fork.setPoint(0, {50, 80});
    fork.setPoint(1, {50, 20});
    Scales s;
    int anchor = -1;
    // (500, 250) lies on the segment between the tine points, which is already drawn at this
    // stage, but nothing can be hit until the handle is set.
    EXPECT_EQ(0, fork.hitTest({500, 250}, s.x, s.y, &anchor, -1));  // handle not set yet

    fork.setPoint(2, {10, 50});
    // The lower tine is hit at x 1400, past the last visible bar at x 1000, unlike an extended
    // line. (500, 400) is on a tine and on the segment as well as on point 1: the anchor wins.
    const struct {
        const char* name;
        wxPoint at;
        short hit;
        int anchor;
    } cases[] = {
        {"median", {700, 250}, 2, -1},
        {"median near", {700, 253}, 2, -1},
        {"upper tine", {700, 100}, 2, -1},
        {"lower tine", {1400, 398}, 2, -1},
        {"between the tines", {700, 175}, 0, -1},
        {"segment between the tine points", {500, 175}, 2, -1},
        {"tine line left of its point", {300, 100}, 0, -1},
        {"handle", {102, 248}, 1, 2},
        {"tine point 1", {500, 400}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        anchor = -1;
        EXPECT_EQ(c.hit, fork.hitTest(c.at, s.x, s.y, &anchor, -1));
        EXPECT_EQ(c.anchor, anchor);
    }
    RvChartPoint a, b;
    fork.getExtent(s.x, s.y, a, b);
    EXPECT_EQ(1.0, a.x);
    EXPECT_EQ(0.0, b.y);
}

TEST(RvAndrewsPitchForkTest, HandleOnTheMiddleBarDoesNotOverflow)
{
    // M.x = handle x: the median's value is the largest double; the tines
    // must still be computed without integer overflow (sanitizer build).
    RvAndrewsPitchFork fork;
    fork.setPoint(0, {50, 80});
    fork.setPoint(1, {30, 20});
    // The tine points' middle is bar (50 + 30) / 2 = 40, the handle's own bar. The handle is
    // accepted because one tine point, at bar 50, is right of it. This has to be asserted: without
    // a handle hitTest returns 0 anyway, and the check below would pass without computing a tine.
    ASSERT_EQ(0, fork.setPoint(2, {40, 50}));
    Scales s;
    EXPECT_EQ(0, fork.hitTest({5000, 5000}, s.x, s.y, nullptr, -1));
}

}  // namespace
