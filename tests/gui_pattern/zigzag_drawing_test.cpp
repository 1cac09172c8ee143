// Drawing of the zigzag on real device contexts (needs the display).
#include "../pattern/pattern_fixture.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_zigzag.h"
#include "analysis/rv_scale.h"
#include "core/rv_xml_utils.h"
#include "core/rv_error.h"

#include "svg_record.h"

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include <memory>

namespace {

RvZigZagPattern makeZigZag(double filter, const wxPen& pen)
{
    RvZigZagPatternConfig config;
    config.filter = filter;
    config.pen = pen;
    return RvZigZagPattern(config);
}

std::vector<double> pivotsOf(RvCalculator* calc, double filter)
{
    RvAnalysisGuard guard;
    const RvSeries s = RvZigZagPattern::computePivots(calc, filter);
    if (!s.isValid())
        return {};
    return std::vector<double>(s.valueAt(s.begin), s.valueAt(s.end) + 1);
}

// Draws onto an SVG DC (neither window, memory nor printer: no graphics
// context) and returns the polyline's points, or empty when nothing was drawn.
class ZigZagDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 0..30 up 4 per bar with a dip at bar 10, then down 4 per bar.
        for (int i = 0; i <= 30; ++i)
            closes.push_back(i <= 15 ? 100 + 4.0 * i : 160 - 4.0 * (i - 15));
        closes[10] = 135;
        xScale.setup(0, 0.0, 30.0, 300, false);     // 10 px per bar
        yScale.setup(0, 200.0, 100.0, 100, false);  // 1 px per unit, 200 at the top
    }

    int draw(const RvZigZagPattern& zz, unsigned int first, unsigned int last, std::vector<wxPoint>& points)
    {
        return qtest::drawPolyline(zz, wxSize(400, 300), first, last, xScale, yScale, points);
    }

    std::vector<double> closes;
    RvScale xScale, yScale;
};

TEST_F(ZigZagDrawing, LineStartsInterpolatedPassesTurningPointsEndsAtLastClose)
{
    auto calc = qtest::calculatorOver(closes);
    RvZigZagPattern zz = makeZigZag(10, *wxBLUE_PEN);
    zz.setCalculator(calc.get());
    ASSERT_EQ((std::vector<double>{0, 15, 30}), pivotsOf(calc.get(), 10));

    std::vector<wxPoint> points;
    ASSERT_EQ(0, draw(zz, 10, 20, points));
    // Bar 10 on the line from bar 0 to 15 (140), not its own close (135).
    EXPECT_EQ((std::vector<wxPoint>{{100, 60}, {150, 40}, {200, 60}}), points);
}

TEST_F(ZigZagDrawing, StaysInsideTheHistory)
{
    auto calc = qtest::calculatorOver(closes);
    RvZigZagPattern zz = makeZigZag(10, *wxBLUE_PEN);
    zz.setCalculator(calc.get());
    std::vector<wxPoint> points;

    // The visible range runs past the last bar: the line ends at bar 30.
    ASSERT_EQ(0, draw(zz, 25, 1000, points));
    EXPECT_EQ((std::vector<wxPoint>{{250, 80}, {300, 100}}), points);

    // Starting after the history: nothing to draw.
    EXPECT_EQ(Rv::eUnknownError, draw(zz, 40, 50, points));
    EXPECT_TRUE(points.empty());

    // A turning point as first visible bar starts the line on its close.
    ASSERT_EQ(0, draw(zz, 15, 16, points));
    EXPECT_EQ((std::vector<wxPoint>{{150, 40}, {160, 44}}), points);
}

TEST_F(ZigZagDrawing, NothingWithoutTwoBars)
{
    std::vector<wxPoint> points;
    RvZigZagPattern zz = makeZigZag(10, *wxBLUE_PEN);
    EXPECT_EQ(0, draw(zz, 0, 5, points));  // no calculator
    EXPECT_TRUE(points.empty());
    auto one = qtest::calculatorOver({100});
    zz.setCalculator(one.get());
    EXPECT_EQ(0, draw(zz, 0, 5, points));
    EXPECT_TRUE(points.empty());
}

TEST_F(ZigZagDrawing, MemoryContextDrawsAntialiasedOnlyOverVisibleBars)
{
    auto calc = qtest::calculatorOver(closes);
    RvZigZagPattern zz = makeZigZag(10, wxPen(*wxRED, 3));
    zz.setCalculator(calc.get());
    wxBitmap bitmap(320, 220, 24);
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGCDC> gc(createGCDC(dc));
    EXPECT_NE(nullptr, gc);
    gc.reset();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxPen before(wxColour(1, 2, 3), 1);
    dc.SetPen(before);
    ASSERT_EQ(0, zz.display(dc, 10, 20, xScale, yScale));
    EXPECT_EQ(penToString(before), penToString(dc.GetPen()));
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    auto red = [&](int x, int y) { return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 100; };
    EXPECT_TRUE(red(150, 40));   // the turning point
    EXPECT_TRUE(red(125, 50));   // on the way up to it
    EXPECT_FALSE(red(50, 80));   // bars before the visible range stay clean
    EXPECT_FALSE(red(250, 80));  // and after it
}

TEST(CreateGCDC, OtherKindsOfContextGiveNull)
{
    qtest::svgOf(wxSize(10, 10), [](wxDC& dc) { EXPECT_EQ(nullptr, createGCDC(dc)); });
}

}  // namespace
