// Bars, candles, volume bars and mountains drawn on real device contexts:
// an SVG context records each line, rectangle and polygon with its colours,
// a memory context shows the pixels.
#include "../chart_drawable/drawable_fixture.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_batch_draw.h"
#include "chart/rv_mountain.h"
#include "chart/rv_price_graphics.h"
#include "analysis/rv_scale.h"
#include "chart/rv_volume_graphics.h"
#include "pixel_probe.h"
#include "core/rv_xml_utils.h"

#include "svg_record.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/regex.h>

namespace {

using qtest::PricedSecurity;

// One drawn element: "line" (x1 y1 x2 y2), "rect" (x y w h) or "polygon".
struct Shape {
    wxString kind;
    std::vector<int> n;
    wxString fill;
    wxString stroke;
    int width = -1;
    bool operator==(const Shape& o) const { return kind == o.kind && n == o.n; }
};
std::ostream& operator<<(std::ostream& os, const Shape& s)
{
    os << s.kind << "(";
    for (int v : s.n)
        os << v << " ";
    return os << ") fill " << s.fill << " stroke " << s.stroke << " width " << s.width;
}

std::vector<int> numbers(const wxString& text)
{
    std::vector<int> out;
    wxRegEx number("-?[0-9]+(\\.[0-9]+)?");
    wxString rest = text;
    while (number.Matches(rest)) {
        size_t start, length;
        number.GetMatch(&start, &length, 0);
        out.push_back(wxAtoi(rest.Mid(start, length)));
        rest = rest.Mid(start + length);
    }
    return out;
}

class Drawing : public ::testing::Test {
protected:
    // Bar 0 rises (10 -> 11), bar 1 is a doji (20 -> 20), bar 2 rises (30 -> 35);
    // high = max + 1, low = min - 1.
    RvObjectSmartPtr<PricedSecurity> security{new PricedSecurity(0x2704, {10, 20, 30}, {11, 20, 35})};
    RvAnalysisGuard guard;
    RvCalculator calc{security.get(), Rv::eDaily};
    RvScale x, y;

    void SetUp() override
    {
        spacing(7);
        y.setup(0, 50.0, 0.0, 100, false);  // row of v: 100 - 2 v
    }
    void spacing(int s) { x.setup(0, 0.0, 1.0, s, false); }

    // Draws and returns what was drawn; the DC's pen and brush must survive.
    int draw(const RvDrawable& d, unsigned int first, unsigned int last, std::vector<Shape>& shapes)
    {
        int rc = 0;
        const wxString svg = qtest::svgOf(wxSize(400, 200), [&](wxDC& dc) {
            const wxPen pen(wxColour(1, 2, 3), 3, wxPENSTYLE_DOT);
            const wxBrush brush(wxColour(4, 5, 6), wxBRUSHSTYLE_SOLID);
            dc.SetPen(pen);
            dc.SetBrush(brush);
            rc = d.display(dc, first, last, x, y);
            EXPECT_EQ(penToString(pen), penToString(dc.GetPen()));
            EXPECT_EQ(brush.GetColour(), dc.GetBrush().GetColour());
        });
        shapes.clear();
        wxString fill, stroke;
        int width = -1;
        wxRegEx fillRe("fill:(#[0-9A-Fa-f]{6})"), strokeRe("stroke:(#[0-9A-Fa-f]{6})"),
            widthRe("stroke-width:([0-9]+)");
        wxRegEx pathRe("<path d=\"([^\"]*)\""), rectRe("<rect ([^/]*)"), polyRe("<polygon points=\"([^\"]*)\"");
        for (const wxString& line : wxSplit(svg, '\n')) {
            if (line.StartsWith("<g style=")) {
                fill = fillRe.Matches(line) ? fillRe.GetMatch(line, 1).Upper() : "";
                stroke = strokeRe.Matches(line) ? strokeRe.GetMatch(line, 1).Upper() : "";
                width = widthRe.Matches(line) ? wxAtoi(widthRe.GetMatch(line, 1)) : -1;
            } else if (pathRe.Matches(line)) {
                shapes.push_back({"line", numbers(pathRe.GetMatch(line, 1)), fill, stroke, width});
            } else if (rectRe.Matches(line)) {
                std::vector<int> n = numbers(rectRe.GetMatch(line, 1));
                n.resize(4);  // x, y, width, height (the corner radius is dropped)
                shapes.push_back({"rect", n, fill, stroke, width});
            } else if (polyRe.Matches(line)) {
                shapes.push_back({"polygon", numbers(polyRe.GetMatch(line, 1)), fill, stroke, width});
            }
        }
        return rc;
    }
};

Shape line(int x1, int y1, int x2, int y2)
{
    return {"line", {x1, y1, x2, y2}, "", "", -1};
}
Shape rect(int x, int y, int w, int h)
{
    return {"rect", {x, y, w, h}, "", "", -1};
}

TEST_F(Drawing, BarAndCandleSizesFollowTheSpacing)
{
    RvBar bar;
    RvCandle candle;
    candle.setColorScheme(new RvPriceColorScheme(*wxGREEN, *wxRED));
    ASSERT_EQ(bar.setup(&calc), Rv::eNoError);
    ASSERT_EQ(candle.setup(&calc), Rv::eNoError);
    struct Row {
        int s;     // bar spacing
        int pen;   // OHLC pen width
        int tick;  // tick length
        int body;  // candle body width
    };
    const Row rows[] = {{7, 1, 3, 6}, {12, 2, 5, 10}, {5, 1, 2, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.s);
        spacing(row.s);
        const int cx = 2 * row.s;  // bar 2: open 30 (row 40), close 35 (30), high 36 (28), low 29 (42)
        std::vector<Shape> shapes;
        ASSERT_EQ(draw(bar, 2, 2, shapes), Rv::eNoError);
        EXPECT_EQ(shapes, (std::vector<Shape>{line(cx, 42, cx, 29), line(cx - row.tick, 40, cx + 1, 40),
                                              line(cx, 30, cx + row.tick + 1, 30)}));
        for (const Shape& s : shapes) {
            EXPECT_EQ(s.width, row.pen);
            EXPECT_EQ(s.stroke, "#000000");  // no scheme: black
        }
        // Rising candle: body from close row to open row, in the rising colour.
        ASSERT_EQ(draw(candle, 2, 2, shapes), Rv::eNoError);
        EXPECT_EQ(shapes, (std::vector<Shape>{line(cx, 42, cx, 30), line(cx, 28, cx, 40),
                                              rect(cx - row.body / 2, 30, row.body, 11)}));
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_EQ(shapes[2].fill, "#00FF00");
        EXPECT_EQ(shapes[2].stroke, "#000000");
        EXPECT_EQ(shapes[2].width, 1);
    }
}

TEST_F(Drawing, SizesDoNotDependOnTheFirstBarDrawn)
{
    // 8.5 pixels a bar: the pixels of neighbouring bars lie 8 or 9 apart.
    x.setup(0, 0.0, 2.0, 17, false);
    RvBar bar;
    RvCandle candle;
    candle.setColorScheme(new RvPriceColorScheme(*wxGREEN, *wxRED));
    for (RvDrawable* d : std::initializer_list<RvDrawable*>{&bar, &candle}) {
        ASSERT_EQ(d->setup(&calc), Rv::eNoError);
        std::vector<Shape> fromOne, fromTwo;
        ASSERT_EQ(draw(*d, 1, 2, fromOne), Rv::eNoError);
        ASSERT_EQ(draw(*d, 2, 2, fromTwo), Rv::eNoError);
        // Bar 2's shapes close both drawings.
        ASSERT_FALSE(fromTwo.empty());
        ASSERT_GE(fromOne.size(), fromTwo.size());
        EXPECT_EQ(std::vector<Shape>(fromOne.end() - static_cast<long>(fromTwo.size()), fromOne.end()), fromTwo);
    }
}

TEST_F(Drawing, DojiAndColoursPerBar)
{
    RvCandle candle;
    candle.setColorScheme(new RvPriceColorScheme(*wxGREEN, *wxRED));
    ASSERT_EQ(candle.setup(&calc), Rv::eNoError);
    std::vector<Shape> shapes;
    ASSERT_EQ(draw(candle, 0, 2, shapes), Rv::eNoError);
    ASSERT_EQ(shapes.size(), 9u);
    // Bar 1 (open = close = 20, row 60): a body one row high, falling colour.
    EXPECT_EQ(shapes[5], rect(7 - 3, 60, 6, 1));
    EXPECT_EQ(shapes[2].fill, "#00FF00");
    EXPECT_EQ(shapes[5].fill, "#FF0000");
    EXPECT_EQ(shapes[8].fill, "#00FF00");

    // Bars in a price scheme change the pen's colour per bar.
    RvBar bar;
    bar.setColorScheme(new RvPriceColorScheme(*wxGREEN, *wxRED));
    ASSERT_EQ(bar.setup(&calc), Rv::eNoError);
    ASSERT_EQ(draw(bar, 0, 2, shapes), Rv::eNoError);
    ASSERT_EQ(shapes.size(), 9u);
    EXPECT_EQ(shapes[0].stroke, "#00FF00");
    EXPECT_EQ(shapes[3].stroke, "#FF0000");
    EXPECT_EQ(shapes[6].stroke, "#00FF00");
}

TEST_F(Drawing, WindowsOutsideTheHistoryAndMissingPieces)
{
    RvBar bar;
    RvCandle candle;
    candle.setColorScheme(new RvUniColorScheme(*wxBLUE));
    ASSERT_EQ(bar.setup(&calc), Rv::eNoError);
    ASSERT_EQ(candle.setup(&calc), Rv::eNoError);
    std::vector<Shape> shapes;
    // Past the last bar: bars draw the bars that exist, never beyond.
    EXPECT_EQ(draw(bar, 1, 1000, shapes), Rv::eNoError);
    EXPECT_EQ(shapes.size(), 6u);
    EXPECT_EQ(draw(candle, 1, 1000, shapes), Rv::eNoError);
    EXPECT_EQ(shapes.size(), 6u);
    // Wholly after the history: the bar draws nothing, the candle says so.
    EXPECT_EQ(draw(bar, 5, 9, shapes), Rv::eNoError);
    EXPECT_TRUE(shapes.empty());
    EXPECT_EQ(draw(candle, 5, 9, shapes), Rv::eInvalidIndex);
    EXPECT_TRUE(shapes.empty());
    // A candle needs a scheme; nothing is resolved before setup.
    RvCandle bare;
    ASSERT_EQ(bare.setup(&calc), Rv::eNoError);
    EXPECT_EQ(draw(bare, 0, 2, shapes), Rv::eInvalidColorScheme);
    EXPECT_TRUE(shapes.empty());
    EXPECT_EQ(draw(RvBar(), 0, 2, shapes), Rv::eSeriesNotAvailable);
}

TEST_F(Drawing, PriceGraphicDrawsItsKindAndVolumeItsColours)
{
    RvObjectSmartPtr<RvPriceObj> price(new RvPriceObj);
    std::vector<Shape> shapes;
    ASSERT_EQ(price->setup(&calc), Rv::eNoError);
    ASSERT_EQ(draw(*price, 0, 2, shapes), Rv::eNoError);
    ASSERT_EQ(shapes.size(), 9u);
    EXPECT_EQ(shapes[2].kind, "rect");  // candles
    price->priceObjType = 0;
    price->updateActiveGraphic();
    ASSERT_EQ(price->setup(&calc), Rv::eNoError);
    EXPECT_EQ(draw(*price, 0, 2, shapes), Rv::eNoError);
    EXPECT_TRUE(shapes.empty());

    // Equal preference colours: every volume bar in that colour (rising bar
    // 0, doji 1, rising 2). The histogram reads the logical function, which
    // the SVG context lacks: pixels of a memory context instead.
    RvObjectSmartPtr<RvVolumeObj> volume(new RvVolumeObj);
    volume->priceUpColor = volume->priceDownColor = wxColour(0x12, 0x34, 0x56);
    ASSERT_EQ(volume->setup(&calc), Rv::eNoError);
    spacing(20);
    y.setup(0, 200.0, 0.0, 100, false);  // volume 100 on row 50
    wxBitmap bitmap(100, 110, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ASSERT_EQ(volume->display(dc, 0, 2, x, y), Rv::eNoError);
    }
    const wxImage image = bitmap.ConvertToImage();
    std::vector<wxColour> seen;
    for (int i = 0; i <= 2; ++i)
        seen.emplace_back(image.GetRed(20 * i + 2, 75), image.GetGreen(20 * i + 2, 75), image.GetBlue(20 * i + 2, 75));
    EXPECT_NE(seen[0], *wxWHITE);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

TEST(MountainPixels, FillAndOutlineOnAMemoryContext)
{
    std::vector<double> d{5, 5, 5, 5, 5};
    struct Fed : RvMountain {
        using RvDrawable::setDataSeries;
    } m;
    RvSeries s;
    s.begin = 0;
    s.end = 4;
    s.offset = 0;
    s.data = d.data();
    ASSERT_EQ(m.setDataSeries(RvAtom("CLIFF"), s), Rv::eNoError);
    m.setSeries(RvAtom("BASE"), RvSeriesId::constant(0));
    RvScale x, y;
    x.setup(0, 0.0, 4.0, 80, false);
    y.setup(0, 10.0, -10.0, 100, false);
    wxBitmap bitmap(100, 100, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ASSERT_EQ(m.display(dc, 0, 4, x, y), Rv::eNoError);
        EXPECT_EQ(dc.GetLogicalFunction(), wxCOPY);
    }
    const wxImage image = bitmap.ConvertToImage();
    const auto at = [&image](int px, int py) {
        return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
    };
    EXPECT_EQ(at(40, 37), wxColour(13, 255, 255));   // inside, between cliff (row 25) and base (row 50)
    EXPECT_EQ(at(40, 60), wxColour(255, 255, 255));  // below the base
    EXPECT_EQ(at(95, 37), wxColour(255, 255, 255));  // right of the last bar
}

TEST(MountainPixels, BandIsOneAreaWithItsEdgesOutlined)
{
    // A flat band between 0 and 5 over bars 0..4, 20 pixels apart: the area
    // in the fill colour, the outline on its four edges and nowhere inside
    // (not between every two bars).
    std::vector<double> lower{0, 0, 0, 0, 0}, upper{5, 5, 5, 5, 5};
    struct Fed : RvMountainBand {
        using RvDrawable::setDataSeries;
    } band;
    const auto view = [](std::vector<double>& v) {
        RvSeries s;
        s.begin = 0;
        s.end = static_cast<int>(v.size()) - 1;
        s.offset = 0;
        s.data = v.data();
        return s;
    };
    ASSERT_EQ(band.setDataSeries(RvAtom("LOWER_CLIFF"), view(lower)), Rv::eNoError);
    ASSERT_EQ(band.setDataSeries(RvAtom("UPPER_CLIFF"), view(upper)), Rv::eNoError);
    RvScale x, y;
    x.setup(10, 0.0, 4.0, 90, false);
    y.setup(0, 10.0, -10.0, 100, false);  // 5 on row 25, 0 on row 50
    wxBitmap bitmap(100, 100, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ASSERT_EQ(band.display(dc, 0, 4, x, y), Rv::eNoError);
    }
    const wxImage image = bitmap.ConvertToImage();
    const wxColour fill(13, 255, 13), outline(0, 242, 0);
    for (int column : {11, 30, 50, 70, 89})
        for (int row : {26, 37, 49})
            EXPECT_EQ(qtest::pixelAt(image, column, row), fill) << column << ", " << row;
    for (int column : {11, 30, 50, 70, 89}) {
        EXPECT_EQ(qtest::pixelAt(image, column, 25), outline) << column;
        EXPECT_EQ(qtest::pixelAt(image, column, 50), outline) << column;
    }
    for (int row : {30, 45}) {
        EXPECT_EQ(qtest::pixelAt(image, 10, row), outline) << row;
        EXPECT_EQ(qtest::pixelAt(image, 90, row), outline) << row;
        EXPECT_EQ(qtest::pixelAt(image, 9, row), *wxWHITE) << row;
        EXPECT_EQ(qtest::pixelAt(image, 91, row), *wxWHITE) << row;
    }
}

TEST_F(Drawing, CandlesDrawnInBatchesOnAMemoryContext)
{
    // Batched per colour on a memory context: each bar keeps its own colour,
    // its black outline and its wicks. Bar 0 rises, bar 1 is a doji (falling
    // colour), bar 2 rises; 20 pixels per bar.
    RvCandle candle;
    candle.setColorScheme(new RvPriceColorScheme(wxColour(0, 200, 0), wxColour(200, 0, 0)));
    ASSERT_EQ(candle.setup(&calc), Rv::eNoError);
    spacing(20);
    wxBitmap bitmap(100, 110, 24);
    {
        wxMemoryDC dc(bitmap);
        ASSERT_TRUE(rvDrawsInBatches(dc));
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ASSERT_EQ(candle.display(dc, 0, 2, x, y), Rv::eNoError);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Rows 100 - 2 v; bodies 17 wide (x - 8 .. x + 8). Bar 0: body rows
    // 78..80 (open 10 -> close 11), wicks up to 76 and down to 82.
    EXPECT_EQ(qtest::pixelAt(image, 0, 79), wxColour(0, 200, 0));
    EXPECT_EQ(qtest::pixelAt(image, 0, 77), *wxBLACK);
    EXPECT_EQ(qtest::pixelAt(image, 0, 81), *wxBLACK);
    EXPECT_EQ(qtest::pixelAt(image, 3, 77), *wxWHITE);
    // Bar 1, the doji on row 60: a black body one row high, wicks to 58 and 62.
    EXPECT_EQ(qtest::pixelAt(image, 20 - 4, 60), *wxBLACK);
    EXPECT_EQ(qtest::pixelAt(image, 20, 59), *wxBLACK);
    EXPECT_EQ(qtest::pixelAt(image, 20, 61), *wxBLACK);
    EXPECT_EQ(qtest::pixelAt(image, 20 + 3, 59), *wxWHITE);
    // Bar 2: body rows 30..40 in the rising colour, outlined in black.
    EXPECT_EQ(qtest::pixelAt(image, 40, 35), wxColour(0, 200, 0));
    EXPECT_EQ(qtest::pixelAt(image, 40 + 7, 35), wxColour(0, 200, 0));
    EXPECT_EQ(qtest::pixelAt(image, 40 - 8, 35), *wxBLACK);
    EXPECT_EQ(qtest::pixelAt(image, 40 + 8, 35), *wxBLACK);
    EXPECT_EQ(qtest::pixelAt(image, 40, 40), *wxBLACK);
    EXPECT_EQ(qtest::pixelAt(image, 40 + 9, 35), *wxWHITE);
}

}  // namespace
