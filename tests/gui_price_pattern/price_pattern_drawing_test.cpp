// Drawing of the price patterns on a real device context (needs the display).
#include "../pattern/pattern_fixture.h"

#include "chart/rv_double_top.h"
#include "chart/rv_head_and_shoulders.h"
#include "analysis/rv_scale.h"
#include "core/rv_xml_utils.h"
#include "core/rv_error.h"

#include "svg_record.h"

#include <gtest/gtest.h>

namespace {

// Closes by linear interpolation between (bar, close) knots.
std::vector<double> closesThrough(const std::vector<std::pair<double, double>>& knots)
{
    std::vector<double> closes;
    for (size_t i = 0; i + 1 < knots.size(); ++i)
        for (double x = knots[i].first; x < knots[i + 1].first; ++x)
            closes.push_back(knots[i].second + (knots[i + 1].second - knots[i].second) * (x - knots[i].first) /
                                                   (knots[i + 1].first - knots[i].first));
    closes.push_back(knots.back().second);
    return closes;
}

// Draws onto an SVG DC and returns the first polyline's points.
class PricePatternDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        xScale.setup(0, 0.0, 60.0, 600, false);     // 10 px per bar
        yScale.setup(0, 200.0, 100.0, 100, false);  // 1 px per unit, 200 at the top
    }

    int draw(const RvPattern& pattern, unsigned int first, unsigned int last, std::vector<wxPoint>& points)
    {
        return qtest::drawPolyline(pattern, wxSize(700, 300), first, last, xScale, yScale, points);
    }

    template <class T>
    void configure(T& pattern, RvCalculator* calc)
    {
        pattern.filter = 5;
        pattern.bullReversalPen = *wxRED_PEN;
        pattern.bearReversalPen = *wxBLUE_PEN;
        pattern.setCalculator(calc);
    }

    RvScale xScale, yScale;
};

TEST_F(PricePatternDrawing, DoubleTopAboveClosesAndCutAtTheLeftEdge)
{
    auto calc = qtest::calculatorOver(closesThrough({{0, 100}, {10, 120}, {20, 110}, {30, 121}, {40, 105}}));
    RvDoubleTop top;
    configure(top, calc.get());
    std::vector<wxPoint> points;
    ASSERT_EQ(0, draw(top, 0, 40, points));
    EXPECT_EQ((std::vector<wxPoint>{{0, 98}, {100, 78}, {200, 88}, {300, 77}, {400, 93}}), points);
    // Starting at bar 5: the first leg's price there (110), without the offset.
    ASSERT_EQ(0, draw(top, 5, 40, points));
    EXPECT_EQ((std::vector<wxPoint>{{50, 90}, {100, 78}, {200, 88}, {300, 77}, {400, 93}}), points);
    // The range ends after the history: nothing drawn.
    EXPECT_EQ(Rv::eUnknownError, draw(top, 5, 41, points));
    EXPECT_TRUE(points.empty());
}

TEST_F(PricePatternDrawing, DoubleBottomBelowCloses)
{
    auto calc = qtest::calculatorOver(closesThrough({{0, 190}, {10, 170}, {20, 180}, {30, 169}, {40, 185}}));
    RvDoubleTop bottom;
    configure(bottom, calc.get());
    std::vector<wxPoint> points;
    ASSERT_EQ(0, draw(bottom, 0, 40, points));
    EXPECT_EQ((std::vector<wxPoint>{{0, 12}, {100, 32}, {200, 22}, {300, 33}, {400, 17}}), points);
}

TEST_F(PricePatternDrawing, HeadAndShouldersThroughItsSevenPoints)
{
    auto calc = qtest::calculatorOver(
        closesThrough({{0, 100}, {10, 120}, {20, 110}, {30, 130}, {40, 110}, {50, 120}, {60, 100}}));
    RvHeadAndShoulder hs;
    configure(hs, calc.get());
    std::vector<wxPoint> points;
    ASSERT_EQ(0, draw(hs, 0, 60, points));
    EXPECT_EQ((std::vector<wxPoint>{{0, 98}, {100, 78}, {200, 88}, {300, 68}, {400, 88}, {500, 78}, {600, 98}}),
              points);
    // Too few points before the last visible bar: nothing drawn.
    ASSERT_EQ(0, draw(hs, 0, 30, points));
    EXPECT_TRUE(points.empty());
}

}  // namespace
