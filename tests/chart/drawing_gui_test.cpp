// Charts drawn into bitmaps and read back pixel by pixel: candles where the
// prices put them, nothing past the zone bodies, an empty chart, the device
// context handed back as it came, and which indicators count as not drawn.
#include "chart_fixture.h"
#include "pixel_probe.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_annot_line.h"
#include "chart/rv_chartist.h"
#include "chart/rv_colour_utils.h"
#include "chart/rv_curve.h"
#include "chart/rv_price_graphics.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <iterator>

namespace {

using qtest::drawChart;
using qtest::makeChart;
using qtest::StepSecurity;

const int kWidth = 500;

// Lays the chart out on a scratch DC to learn its height.
int heightOf(RvChart& chart)
{
    wxBitmap scratch(10, 10, 24);
    wxMemoryDC dc(scratch);
    EXPECT_EQ(chart.setup(dc), 0);
    return chart.chartHeight();
}

// The chart drawn kWidth wide, its candles in colours that stand out from
// the background and the outlines; `rc` is what drawing returned.
wxBitmap drawCandles(RvChart& chart, int& rc)
{
    chart.setChartWidth(kWidth);
    chart.priceGraphic()->config.candleUpColor = wxColour(30, 144, 255);
    chart.priceGraphic()->config.candleDownColor = wxColour(255, 140, 0);
    return drawChart(chart, heightOf(chart), &rc);
}

TEST(ChartDrawing, CandlesWhereThePricesSay)
{
    RvObjectSmartPtr<StepSecurity> security(new StepSecurity(0x4100, 20));
    RvObjectSmartPtr<RvChart> chart = makeChart(security.get());
    int rc = -1;
    const wxBitmap bitmap = drawCandles(*chart, rc);
    ASSERT_EQ(rc, 0);
    qtest::savePng(bitmap, qtest::pictureFolder() + "/chart_candles.png");
    const wxImage image = bitmap.ConvertToImage();

    const RvPriceObjConfiguration& prefs = chart->priceGraphic()->config;
    const RvZone* main = chart->getMainZone();
    const RvScale x = main->getDateScale();
    const RvScale y = main->getValueScale();
    ASSERT_EQ(chart->visibleBarCount(), 20u);
    for (unsigned int i = 0; i < 20; ++i) {
        const double open = 100.0 + i;
        const double close = i % 2 == 0 ? open + 2 : open - 2;
        const wxColour expected = i % 2 == 0 ? prefs.candleUpColor : prefs.candleDownColor;
        const wxPoint centre(x.valueToPixel(i), y.valueToPixel((open + close) / 2));
        EXPECT_TRUE(qtest::sameColour(qtest::pixelAt(image, centre.x, centre.y), expected, 2))
            << "bar " << i << " at " << centre.x << "," << centre.y;
        // Above the high there is no body.
        const int aboveHigh = y.valueToPixel(std::max(open, close) + 1) - 3;
        EXPECT_FALSE(qtest::sameColour(qtest::pixelAt(image, centre.x, aboveHigh), expected, 2)) << "bar " << i;
    }
    // Bodies only inside the main zone's body.
    const wxRect body(main->getOrigin().x, main->getBodyTop(), main->getWidth(), main->getBodyHeight());
    const wxRect bodies = qtest::boundingBox(image, qtest::wholeImage(image), prefs.candleUpColor, 2);
    EXPECT_TRUE(body.Contains(bodies)) << bodies.x << "," << bodies.y << " " << bodies.width << "x" << bodies.height;
}

TEST(ChartDrawing, NothingPastTheInnerBox)
{
    RvObjectSmartPtr<StepSecurity> security(new StepSecurity(0x4200, 20));
    RvObjectSmartPtr<RvChart> chart = makeChart(security.get());
    chart->setChartWidth(kWidth);
    // A thick line from far left below to far right above the data.
    RvObjectSmartPtr<RvLineAnnot> line(new RvLineAnnot(Rv::eLineAnnotTrend));
    const wxColour magenta(255, 0, 255);  // no other part of the chart is magenta
    line->pen = wxPen(magenta, 5);
    line->setPoint(0, RvChartPoint{-40, 60});
    line->setPoint(1, RvChartPoint{60, 160});
    chart->getMainZone()->addAnnot(line.get(), Rv::eDaily);
    const wxBitmap bitmap = drawChart(*chart, heightOf(*chart));
    qtest::savePng(bitmap, qtest::pictureFolder() + "/chart_clipped.png");
    const wxImage image = bitmap.ConvertToImage();

    const RvZone* main = chart->getMainZone();
    const wxRect body(main->getOrigin().x, main->getBodyTop(), main->getWidth(), main->getBodyHeight());
    EXPECT_GT(qtest::countColour(image, body, magenta, 10), 50);
    const wxRect drawn = qtest::boundingBox(image, qtest::wholeImage(image), magenta, 10);
    EXPECT_TRUE(body.Contains(drawn)) << drawn.x << "," << drawn.y << " " << drawn.width << "x" << drawn.height;
}

class ThickCurve : public RvCurve {
public:
    ThickCurve() : RvCurve(100, 30) {}
    RvDrawable* clone() const override { return new ThickCurve(*this); }
    RvAtom getName() const override { return RvAtom("THICKCURVE"); }
    const wxString& getDisplayText() const override
    {
        static const wxString text("Thick");
        return text;
    }
};

// A curve thicker than its zone's body: the margins it asks for are capped at
// half the body each, so the value scale may flatten but never turns upside
// down.
TEST(ChartDrawing, ThickCurveInAShortZoneKeepsTheScaleUpright)
{
    RvObjectSmartPtr<StepSecurity> security(new StepSecurity(0x4250, 20));
    RvChartist chartist(security.get(), Rv::eDaily, nullptr);
    ASSERT_EQ(chartist.addIndicator(qtest::makeIndicator("RSI").get()), 0);
    chartist.showLegend(false);
    RvChart* chart = chartist.getChart();
    chart->setChartWidth(kWidth);
    ASSERT_EQ(chart->numZones(), 3u);
    RvZone* zone = chart->zoneAt(2);
    RvIndicator* rsi = zone->indicatorAt(0);
    RvDrawableList& drawables = rsi->getDrawables(true);
    ASSERT_FALSE(drawables.empty());
    RvObjectSmartPtr<RvCurve> thick(new ThickCurve);
    for (const auto& binding : drawables[0]->getSeriesIds())
        thick->setSeries(binding.first, binding.second);
    ASSERT_EQ(rsi->setDrawables({thick}), 0);
    for (const int body : {24, 40, 80}) {
        SCOPED_TRACE(body);
        zone->setHeight(zone->getTitleHeight() + body);
        drawChart(*chart, heightOf(*chart));
        ASSERT_EQ(zone->getBodyHeight(), body);
        const RvScale y = zone->getValueScale();
        EXPECT_LT(y.getRangeFrom(), y.getRangeTo());
        EXPECT_LE(y.getFactor(), 0.0) << "higher values higher up (or flat), never below";
    }
}

TEST(ChartDrawing, EmptyChartDrawsFrameAxesAndAnEmptyPriceZone)
{
    for (unsigned int bars : {0u, 1u}) {
        SCOPED_TRACE(bars);
        RvObjectSmartPtr<StepSecurity> security(new StepSecurity(0x4300 + bars, bars));
        RvObjectSmartPtr<RvChart> chart = makeChart(security.get());
        int rc = -1;
        const wxBitmap bitmap = drawCandles(*chart, rc);
        ASSERT_EQ(rc, 0);
        qtest::savePng(bitmap, qtest::pictureFolder() + wxString::Format("/chart_%u_bars.png", bars));
        const wxImage image = bitmap.ConvertToImage();
        const RvChartConfiguration& config = chart->getConfig();
        const wxRect box = chart->getInnerBox();
        ASSERT_FALSE(box.IsEmpty());
        // The frame's left edge and the background inside.
        EXPECT_TRUE(qtest::sameColour(qtest::pixelAt(image, box.GetLeft(), box.GetTop() + 20),
                                      config.borderPen.GetColour(), 2));
        const RvPriceObjConfiguration& prefs = chart->priceGraphic()->config;
        const int candles = qtest::countColour(image, qtest::wholeImage(image), prefs.candleUpColor, 2);
        if (bars == 0)
            EXPECT_EQ(candles, 0);
        else
            EXPECT_GT(candles, 0) << "the one bar is drawn";
    }
}

TEST(ChartDrawing, ChartWithoutHistoryDrawsNothing)
{
    // A security whose history cannot be read: the layout fails, nothing
    // is drawn and the bitmap stays as it was.
    class Unreadable : public StepSecurity {
    public:
        Unreadable() : StepSecurity(0x4400, 0) {}
        RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
        {
            return nullptr;
        }
    };
    RvObjectSmartPtr<Unreadable> security(new Unreadable);
    RvObjectSmartPtr<RvChart> chart = makeChart(security.get());
    chart->setChartWidth(200);
    wxBitmap bitmap(200, 100, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();
    EXPECT_EQ(chart->display(dc, true), Rv::eInvalidPriceHistory);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(qtest::countColour(image, qtest::wholeImage(image), *wxGREEN), 200 * 100);
}

TEST(ChartDrawing, DeviceContextComesBackAsItWas)
{
    RvObjectSmartPtr<StepSecurity> security(new StepSecurity(0x4500, 20));
    RvObjectSmartPtr<RvChart> chart = makeChart(security.get());
    chart->addZone()->addIndicator(qtest::makeIndicator("RSI").get());
    chart->getMainZone()->addIndicator(qtest::makeIndicator("BBANDS").get());
    chart->setChartWidth(kWidth);
    const int height = heightOf(*chart);
    wxBitmap bitmap(kWidth, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();
    const wxPen pen(wxColour(1, 2, 3), 3, wxPENSTYLE_DOT);
    const wxBrush brush(wxColour(4, 5, 6), wxBRUSHSTYLE_CROSSDIAG_HATCH);
    const wxFont font = wxSystemSettings::GetFont(wxSYS_ANSI_FIXED_FONT);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    dc.SetFont(font);
    dc.SetTextForeground(wxColour(7, 8, 9));
    dc.SetLogicalFunction(wxXOR);
    dc.SetClippingRegion(wxRect(5, 6, 300, 200));
    for (bool legend : {false, true}) {
        ASSERT_EQ(chart->display(dc, legend), 0);
        EXPECT_TRUE(dc.GetPen() == pen);
        EXPECT_TRUE(dc.GetBrush() == brush);
        EXPECT_TRUE(dc.GetFont() == font);
        EXPECT_EQ(dc.GetTextForeground(), wxColour(7, 8, 9));
        EXPECT_EQ(dc.GetLogicalFunction(), wxXOR);
        wxRect clip;
        EXPECT_TRUE(dc.GetClippingBox(clip));
        EXPECT_EQ(clip, wxRect(5, 6, 300, 200));
    }
    dc.DestroyClippingRegion();
    dc.SetLogicalFunction(wxCOPY);
    dc.SelectObject(wxNullBitmap);
    // Drawing was clipped to the caller's region.
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(qtest::countColour(image, wxRect(305, 0, kWidth - 305, height), *wxGREEN), (kWidth - 305) * height)
        << "nothing drawn right of the caller's clipping";
    EXPECT_EQ(qtest::countColour(image, wxRect(5, 6, 300, 200), *wxGREEN), 0);
}

TEST(ChartDrawing, DenseChartKeepsEveryBarBandAndLine)
{
    // At the largest zoom out (a pixel per bar) candles, volume bars, the
    // band and its lines are drawn without anti-aliasing: the prices' zone
    // holds only the colours drawn (no blended edges), and nothing has a gap.
    RvObjectSmartPtr<StepSecurity> security(new StepSecurity(0x4600, 700));
    RvObjectSmartPtr<RvChart> chart = makeChart(security.get());
    chart->getMainZone()->addIndicator(qtest::makeIndicator("BBANDS").get());
    chart->setChartWidth(kWidth);
    chart->setZoomWidth(Rv::eZoomOutMost);
    int rc = -1;
    const wxBitmap bitmap = drawChart(*chart, heightOf(*chart), &rc);
    ASSERT_EQ(rc, 0);
    qtest::savePng(bitmap, qtest::pictureFolder() + "/chart_dense.png");
    const wxImage image = bitmap.ConvertToImage();

    const RvZone* main = chart->getMainZone();
    const RvScale x = main->getDateScale();
    const RvScale y = main->getValueScale();
    const unsigned int first = chart->firstVisibleBar();
    const unsigned int last = chart->lastVisibleBar();
    ASSERT_EQ(x.valueToPixel(first + 1.0) - x.valueToPixel(first), 1);
    ASSERT_GT(last - first, 200u);

    const wxColour band(231, 231, 190), middle(175, 175, 145), upper(*wxRED), lower(*wxBLUE);
    const wxColour palette[] = {
        *wxWHITE, *wxBLACK, middle, upper, lower, lightenColour(band, 0.05), darkenColour(band, 0.05)};
    const wxRect body(main->getOrigin().x, main->getBodyTop(), main->getWidth(), main->getBodyHeight());
    const auto drawn = [&](const wxColour& c) {
        // Grid dots are copies of one dotted line, cyan throughout.
        return (c.Green() == 255 && c.Blue() == 255) ||
               std::any_of(std::begin(palette), std::end(palette), [&](const wxColour& p) { return p == c; });
    };
    EXPECT_EQ(qtest::countPixels(image, body, [&](const wxColour& c) { return !drawn(c); }), 0)
        << "blended pixels in the prices' zone";

    const wxRect volumeBody(chart->getVolumeZone()->getOrigin().x, chart->getVolumeZone()->getBodyTop(),
                            chart->getVolumeZone()->getWidth(), chart->getVolumeZone()->getBodyHeight());
    const RvScale v = chart->getVolumeZone()->getValueScale();
    for (unsigned int i = first; i <= last; ++i) {
        SCOPED_TRACE(testing::Message() << "bar " << i);
        const int column = x.valueToPixel(i);
        // The candle from high to low, drawn over the band.
        const double open = 100.0 + i;
        const double close = i % 2 == 0 ? open + 2 : open - 2;
        const int high = y.valueToPixel(std::max(open, close) + 1);
        const int low = y.valueToPixel(std::min(open, close) - 1);
        EXPECT_EQ(qtest::countColour(image, wxRect(column, high + 1, 1, low - high - 1), *wxBLACK), low - high - 1);
        // The band's fill and both outer lines in every column between the
        // band's two end columns (its outline).
        const wxRect whole(column, body.y, 1, body.height);
        if (i != first && i != last) {
            EXPECT_TRUE(qtest::containsColour(image, whole, lightenColour(band, 0.05)));
            EXPECT_TRUE(qtest::containsColour(image, whole, upper));
            EXPECT_TRUE(qtest::containsColour(image, whole, lower));
        }
        // The volume bar from its top to the base, without a white pixel.
        const int top = v.valueToPixel(1000.0 + 10 * i);
        const int base = volumeBody.GetBottom();
        EXPECT_EQ(qtest::countColour(image, wxRect(column, top + 1, 1, base - top - 1), *wxWHITE), 0);
    }
}

// An indicator counts as not drawn only when it has no values at all (an
// SMA(30) over 20 bars); one whose values all lie right of the visible bars
// (the history's first bars, before its 30th) is drawn, where they begin.
TEST(ChartDrawing, OnlyAnIndicatorWithoutValuesIsNotDrawn)
{
    const struct {
        const char* what;
        unsigned int bars;
        bool undrawn;
    } cases[] = {{"values right of the visible bars", 200, false}, {"no values at all", 20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RvObjectSmartPtr<StepSecurity> security(new StepSecurity(0x4200, c.bars));
        RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security.get(), Rv::eDaily, nullptr));
        ASSERT_EQ(chartist->addIndicator(qtest::makeIndicator("SMA").get()), 0);
        RvChart& chart = *chartist->getChart();
        chart.setChartWidth(kWidth);
        ASSERT_EQ(chart.setZoomWidth(Rv::eZoomInMost), 0);
        const int height = heightOf(chart);
        ASSERT_EQ(chart.setLastVisibleBar(0), 0);
        drawChart(chart, height);
        ASSERT_LT(chart.lastVisibleBar(), 29u) << "the SMA's first value is out of sight";
        EXPECT_EQ(chart.getMainZone()->undrawnIndicators().size(), c.undrawn ? 1u : 0u);
    }
}

}  // namespace
