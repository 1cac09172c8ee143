// Tick values, labels, range widening and label placement of the value axis.
#include <gtest/gtest.h>

#include "axis_fixture.h"

#include "chart/rv_value_axis.h"

#include <wx/font.h>

#include <cmath>
#include <vector>

namespace {

// Fixed text sizes: labels 12 high, six pixels per character.
RvValueAxisMetrics metrics(int labelHeight = 12)
{
    RvValueAxisMetrics m;
    m.labelHeight = labelHeight;
    m.tickLength = 7;
    m.charWidth = 5;
    // A fixed width per character lets the expected widths be worked out by hand: "+90" is 3 * 6 =
    // 18 pixels wide.
    m.textWidth = [](const wxString& s) { return static_cast<int>(s.length()) * 6; };
    return m;
}

std::vector<wxString> texts(std::initializer_list<const char*> list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

// The step is a round number near an eleventh of the range: 10000 to 50000 gives 40000 / 11 =
// 3636, which becomes 4000. A tick equal to the maximum is left out, so that axis ends at 46000,
// while 7.1 still leaves room for a tick at 7. The sign column depends on the range: "+" once zero
// or both signs occur, a space if the values are positive.
TEST(RvValueAxis, TicksAndLabelsOfTypicalRanges)
{
    const struct {
        const char* name;
        double minimum, maximum;
        std::vector<double> ticks;
        std::vector<wxString> labels;
    } cases[] = {
        {"0 to 100: 100 is no tick, zero makes it mixed",
         0,
         100,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90},
         texts({"+0", "+10", "+20", "+30", "+40", "+50", "+60", "+70", "+80", "+90"})},
        {"20 to 100: a space for the sign",
         20,
         100,
         {20, 30, 40, 50, 60, 70, 80, 90},
         texts({" 20", " 30", " 40", " 50", " 60", " 70", " 80", " 90"})},
        {"-3.3 to 7.1: first tick moves up to -3",
         -3.3,
         7.1,
         {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7},
         texts({"-3", "-2", "-1", "+0", "+1", "+2", "+3", "+4", "+5", "+6", "+7"})},
        {"all negative",
         -100,
         -20,
         {-100, -90, -80, -70, -60, -50, -40, -30},
         texts({"-100", "-90", "-80", "-70", "-60", "-50", "-40", "-30"})},
        {"thousands from a second tick of 10000, first tick the nearer round value",
         10000,
         50000,
         {10000, 14000, 18000, 22000, 26000, 30000, 34000, 38000, 42000, 46000},
         texts({" 10.0k", " 14.0k", " 18.0k", " 22.0k", " 26.0k", " 30.0k", " 34.0k", " 38.0k", " 42.0k", " 46.0k"})},
        {"below 10000 stays whole",
         1000,
         9500,
         {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},
         texts({" 1000", " 2000", " 3000", " 4000", " 5000", " 6000", " 7000", " 8000", " 9000"})},
        {"millions with decimals",
         1.2e6,
         2.0e6,
         {1.2e6, 1.3e6, 1.4e6, 1.5e6, 1.6e6, 1.7e6, 1.8e6, 1.9e6},
         texts({" 1.2M", " 1.3M", " 1.4M", " 1.5M", " 1.6M", " 1.7M", " 1.8M", " 1.9M"})},
        {"billions",
         2e9,
         1e10,
         {2e9, 3e9, 4e9, 5e9, 6e9, 7e9, 8e9, 9e9},
         texts({" 2.0B", " 3.0B", " 4.0B", " 5.0B", " 6.0B", " 7.0B", " 8.0B", " 9.0B"})},
        {"fractions take two decimals",
         0.105,
         0.195,
         {0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 0.19},
         texts({" 0.11", " 0.12", " 0.13", " 0.14", " 0.15", " 0.16", " 0.17", " 0.18", " 0.19"})},
    };
    // One unit serves the whole axis. It follows the second tick, so 10000 is written " 10.0k"
    // because 14000 comes next, and 1000 stays " 1000" because 2000 does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RvValueAxis axis(axisConfig());
        axis.setup(metrics(), RvRange<double>(c.minimum, c.maximum), 300, 0);
        // The sizes must match before the loop below may index both vectors.
        ASSERT_EQ(c.ticks.size(), axis.ticks().size());
        // The tolerance grows with the value, about 0.0012 at 1.2e6, but stays at 1e-9 for a tick
        // at zero, where a purely relative one would vanish.
        for (size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_NEAR(c.ticks[i], axis.ticks()[i], 1e-9 * (1 + std::fabs(c.ticks[i]))) << i;
        EXPECT_EQ(c.labels, axis.labels());
    }
}

// Steps are 1, 2, 4, 5 or 10 times a power of ten. The change from 5 to 10 lies between 6.9 and 7
// rather than halfway at 7.5, so 6.9e6 goes down to 5e6 and 7 goes up to 10.
TEST(RvValueAxis, NiceSteps)
{
    const struct {
        double x, step;
    } cases[] = {{100.0 / 11, 10}, {80.0 / 11, 10}, {1.4, 1}, {2.9, 2}, {0.44, 0.4}, {6.9e6, 5e6}, {7, 10}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.step, RvValueAxis::niceStep(c.x)) << c.x;
}

// The value is widened by half a percent of its magnitude on both sides, so 50 becomes 49.5 to
// 50.5. Half a percent of zero would leave the range empty, so zero gets -1 to 1. A negative value
// must use its magnitude, or the ends would swap.
TEST(RvValueAxis, OneValueIsWidenedToARange)
{
    const struct {
        double value, minimum, maximum;
    } cases[] = {{50, 49.5, 50.5}, {0, -1, 1}, {-50, -50.5, -49.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        RvValueAxis axis(axisConfig());
        axis.setup(metrics(), RvRange<double>(c.value, c.value), 300, 0);
        EXPECT_DOUBLE_EQ(c.minimum, axis.valueRange().first);
        EXPECT_DOUBLE_EQ(c.maximum, axis.valueRange().second);
        EXPECT_FALSE(axis.ticks().empty());  // a flat series still gets an axis
        // Pixels count downwards, so the minimum sits at the full length and the maximum at 0.
        EXPECT_EQ(300, axis.scale().valueToPixel(c.minimum));
        EXPECT_EQ(0, axis.scale().valueToPixel(c.maximum));
    }
}

// The length has to exceed the label height: 12 pixels for a label 12 high still yields nothing. A
// minimum above the maximum, as in 0 to -1, stands for an empty range and is not widened as a
// single value would be.
TEST(RvValueAxis, NoTicksWhereNoneCanBeMade)
{
    const struct {
        const char* name;
        bool validFont;
        double minimum, maximum;
        int length, labelHeight;
    } cases[] = {
        {"invalid label font", false, 0, 100, 300, 12}, {"empty range of a zone without data", true, 0, -1, 300, 12},
        {"shorter than a label", true, 0, 100, 11, 12}, {"exactly one label high", true, 0, 100, 12, 12},
        {"no label height", true, 0, 100, 300, 0},      {"infinite end", true, 0, HUGE_VAL, 300, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RvValueAxis axis(axisConfig(c.validFont));
        axis.setup(metrics(c.labelHeight), RvRange<double>(c.minimum, c.maximum), c.length, 0);
        EXPECT_TRUE(axis.ticks().empty());
        EXPECT_TRUE(axis.labels().empty());
        // An axis without ticks claims no room beside the chart.
        EXPECT_EQ(0, axis.minWidth());
    }
}

// A step lost in the precision of large values must not hang the tick loop.
TEST(RvValueAxis, StepsBelowTheValuesPrecisionEnd)
{
    RvValueAxis axis(axisConfig());
    // Doubles near 1e17 are 16 apart, so this range holds just five distinct values. Adding a step
    // below 8 to 1e17 gives 1e17 again, and a loop that waits to pass the maximum would never end.
    axis.setup(metrics(), RvRange<double>(1e17, 1e17 + 64), 300, 0);
    // Starting at 1 lets an empty tick list pass too. The test asks for rising ticks in a bounded
    // number, not for a certain count.
    for (size_t i = 1; i < axis.ticks().size(); ++i)
        EXPECT_LT(axis.ticks()[i - 1], axis.ticks()[i]);
    EXPECT_LE(axis.ticks().size(), 20u);
    EXPECT_EQ(axis.ticks().size(), axis.labels().size());
}

TEST(RvValueAxis, LogScaleFallsBackToLinearWithoutPositiveEnds)
{
    RvValueAxis axis(axisConfig());
    axis.setLogScale(true);
    // From 10 to 1000 is two decades, so 100 lies in the middle, at pixel 100 of 200. A linear
    // scale would put it near pixel 182.
    axis.setup(metrics(), RvRange<double>(10, 1000), 200, 0);
    EXPECT_TRUE(axis.scale().isLogarithmic());
    EXPECT_EQ(100, axis.scale().valueToPixel(100));

    // The log setting is still on here; the fallback is decided in each setup from the range
    // given. Zero has no finite logarithm, so a minimum of 0 is enough to cause it.
    axis.setup(metrics(), RvRange<double>(0, 1000), 200, 0);
    EXPECT_FALSE(axis.scale().isLogarithmic());
    axis.setup(metrics(), RvRange<double>(-5, 1000), 200, 0);
    EXPECT_FALSE(axis.scale().isLogarithmic());
}

TEST(RvValueAxis, WidthFitsTheWiderEndLabel)
{
    RvValueAxis axis(axisConfig());
    axis.setup(metrics(), RvRange<double>(0, 100), 300, 0);  // "+0" ... "+90"
    // Three character widths of padding, the tick mark and the wider end label: 15 + 7 + 18 = 40.
    // "+0" would need only 12 for its text.
    EXPECT_EQ(3 * 5 + 7 + 3 * 6, axis.minWidth());
    EXPECT_EQ(axis.minWidth(), axis.getWidth());
    axis.setWidth(80);
    EXPECT_EQ(80, axis.getWidth());
    // A width below the minimum does not cut off labels; getWidth() returns the minimum of 40
    // instead.
    axis.setWidth(10);
    EXPECT_EQ(axis.minWidth(), axis.getWidth());
}

// Ticks 0 to 90 over 300 pixels (30 apart): the tick at the minimum is never
// drawn; taller labels leave out those that would overlap the one below.
TEST(RvValueAxis, PlacesLabelsFromTheBottomWithoutOverlap)
{
    // With labels 70 high, 35 pixels lie on either side of a tick. Measured up from the bottom,
    // tick 1 at 30 would reach below the axis. Tick 2 at 60 covers 25 to 95, ticks 3 and 4 would
    // start at 55 and 85 and overlap it, and tick 5 at 150 starts at 115 and fits.
    const struct {
        int labelHeight;
        std::vector<size_t> drawn;
    } cases[] = {
        {12, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {70, {2, 5, 8}},
    };
    RvValueAxis axis(axisConfig());
    axis.setup(metrics(), RvRange<double>(0, 100), 300, 0);
    ASSERT_EQ(10u, axis.ticks().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labelHeight);
        const auto marks = axis.placeMarks(wxPoint(500, 20), Rv::eAxisRightOrBottom, 5, 10,
                                           [&](const wxString&) { return c.labelHeight; });
        std::vector<size_t> drawn;
        for (const auto& m : marks)
            drawn.push_back(m.tick);
        EXPECT_EQ(c.drawn, drawn);
    }

    const int w = axis.minWidth();
    const auto right = axis.placeMarks(wxPoint(500, 20), Rv::eAxisRightOrBottom, 5, 10,
                                       [](const wxString&) { return 12; });
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(wxPoint(500, 290), right[0].markFrom);  // tick 10 at 270 below the body top 20
    EXPECT_EQ(wxPoint(507, 290), right[0].markTo);
    // The label box begins one character width after the mark and ends at the axis's outer edge:
    // 512 + 28 = 540 = 500 + 40.
    EXPECT_EQ(wxRect(512, 280, w - 7 - 5, 20), right[0].labelBox);

    // On the left side the layout is mirrored: the axis line is at the right edge, x 80, the mark
    // points left to 73, and the labels start at the given origin.
    const auto left = axis.placeMarks(wxPoint(40, 20), Rv::eAxisLeftOrTop, 5, 10, [](const wxString&) { return 12; });
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(wxPoint(40 + w, 290), left[0].markFrom);
    EXPECT_EQ(wxPoint(40 + w - 7, 290), left[0].markTo);
    EXPECT_EQ(40, left[0].labelBox.x);
}

}  // namespace
