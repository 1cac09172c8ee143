// The chart's layout: bar width and gap from the zoom, the visible bars,
// where the zones lie, widths, heights and which zone a point is on, over
// small histories (20 bars, one bar, none).
#include "chart_fixture.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_dc_state.h"
#include "chart/rv_price_graphics.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <vector>

namespace {

using qtest::makeChart;
using qtest::StepSecurity;

// A chart 200 pixels wide without value-label columns, border 1, date axis
// at the bottom, default bar 7 pixels.
struct Layout : ::testing::Test {
    // Each call replaces the security held by the fixture, so a test that loops has one current
    // history at a time. The zoom code is left as the chart was created with it, which
    // PendingCodeAndPeriodChange reads back as 0xFFFF.
    RvObjectSmartPtr<RvChart> make(unsigned int bars, unsigned int id)
    {
        security = new StepSecurity(id, bars);
        RvObjectSmartPtr<RvChart> chart = makeChart(security.get());
        RvChartConfiguration c = chart->getConfig();
        c.axisLocation = RvChartConfiguration::eDateAxisBottom;
        // One border pixel on each side leaves 198 of the 200 pixels for bars, the figure the
        // expected bar counts start from.
        c.borderPen = wxPen(*wxBLACK, 1);
        chart->setConfig(c);
        chart->setChartWidth(200);
        chart->priceGraphic()->config.tickWidth = 7;
        return chart;
    }
    // Lays the chart out on a DC that lives only for this call, so the bitmap is free again
    // afterwards. The resolution is read from the same DC, because expected widths in millimetres
    // must be converted exactly as the layout converted them.
    int setup(RvChart& chart)
    {
        wxMemoryDC dc(bitmap);
        ppmm = rvPixelsPerMM(dc, true);
        return chart.setup(dc);
    }
    wxBitmap bitmap{200, 400, 24};
    RvObjectSmartPtr<StepSecurity> security;
    // Pixels per millimetre of the last layout. It is 0 until setup() has run, so expectations
    // that use it belong after that call.
    double ppmm = 0;
};

TEST_F(Layout, ZoomCodesGiveBarWidthGapAndVisibleBars)
{
    struct Case {
        const char* what;
        unsigned int bars;
        unsigned int code;
        // 0xFFFFFFFF asks for the newest bar, whatever its index is.
        unsigned int lastAsked;
        int width;  // -1: 10 mm
        int gap;    // -1: width / 3
        unsigned int first, last;
        bool canIn, canOut;
    };
    // A request too near the start is moved so that the screen stays full: 11 bars fit at 200 %,
    // so asking for bar 3 shows 0 to 10 and asking for bar 12 shows 2 to 12. A pixel wider means 8
    // + 2 per bar, so (198 - 2 + 2) / 10 = 19 bars fit and bar 0 drops out.
    const Case cases[] = {
        // available 198: (198 - 2 + 2) / 9 = 22 bars fit, all 20 shown
        {"default", 20, 0xFFFF, 0xFFFFFFFF, 7, 2, 0, 19, true, true},
        // 200 %: (198 - 2 + 4) / 18 = 11 fit, the newest shown
        {"200 %", 20, 200, 0xFFFFFFFF, 14, 4, 9, 19, true, true},
        {"200 % scrolled", 20, 200, 12, 14, 4, 2, 12, true, true},
        {"200 % scrolled to the start", 20, 200, 3, 14, 4, 0, 10, true, true},
        {"200 % asked for the last bar of the first screen", 20, 200, 10, 14, 4, 0, 10, true, true},
        {"200 % asked for one past the first screen", 20, 200, 11, 14, 4, 1, 11, true, true},
        {"200 % asked for the newest bar", 20, 200, 19, 14, 4, 9, 19, true, true},
        {"200 % asked for one past the newest", 20, 200, 20, 14, 4, 9, 19, true, true},
        {"one pixel", 20, 0x10002, 0xFFFFFFFF, 1, 0, 0, 19, true, false},
        {"10 mm", 20, 0x10003, 0xFFFFFFFF, -1, -1, 0, 0, false, true},
        {"a pixel wider", 20, 0x10000, 0xFFFFFFFF, 8, 2, 1, 19, true, true},
        {"a pixel narrower", 20, 0x10001, 0xFFFFFFFF, 6, 2, 0, 19, true, true},
        {"unknown code", 20, 0x20000, 0xFFFFFFFF, 7, 2, 0, 19, true, true},
        {"one bar", 1, 0xFFFF, 0xFFFFFFFF, 7, 2, 0, 0, true, true},
    };
    unsigned int id = 0x3100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case has its own security id, so no case can see the history of another one with a
        // different number of bars.
        RvObjectSmartPtr<RvChart> chart = make(c.bars, ++id);
        ASSERT_EQ(chart->setZoomWidth(c.code), 0);
        // This layout turns the zoom code into a bar width and uses the code up. The second one
        // below therefore has only the stored zoom to go by and must arrive at the same width.
        ASSERT_EQ(setup(*chart), 0);
        // Scrolling takes effect at the next layout, at the same width.
        chart->setLastVisibleBar(c.lastAsked);
        ASSERT_EQ(setup(*chart), 0);
        // Adding 0.5 before the cast rounds the positive width to the nearest pixel, the same rule
        // the layout is held to.
        const int width = c.width >= 0 ? c.width : static_cast<int>(RvChart::kMaxBarWidthMM * ppmm + 0.5);
        EXPECT_EQ(chart->barWidth(), width);
        EXPECT_EQ(chart->barGap(), c.gap >= 0 ? c.gap : width / 3);
        EXPECT_EQ(chart->getZoomWidth(), 0u) << "used by one layout";
        EXPECT_EQ(chart->visibleBarCount(), chart->lastVisibleBar() - chart->firstVisibleBar() + 1);
        // The factor is relative to the tickWidth of 7 from make(), so 14 pixels give 2.0 and a
        // single pixel gives 1/7. It comes from the rounded pixel width, not from the percentage
        // asked for.
        EXPECT_DOUBLE_EQ(chart->getZoomFactor(), width / 7.0);
        EXPECT_EQ(chart->canZoomIn(), c.canIn);
        EXPECT_EQ(chart->canZoomOut(), c.canOut);
        // At 10 mm the number of bars that fit depends on the resolution of the machine, so the
        // indices are compared only for widths given in pixels.
        if (c.width >= 0) {
            EXPECT_EQ(chart->firstVisibleBar(), c.first);
            EXPECT_EQ(chart->lastVisibleBar(), c.last);
        }
        // The bars end at the right edge: the last bar's centre plus half a
        // bar and the side pixel reach the inner box's right edge.
        const RvZone* main = chart->getMainZone();
        // The right border occupies pixel 199, which is also the first pixel after the zone. With
        // 20 bars of 7 + 2 the zone is 180 wide and so starts at x = 19; unused space stays at the
        // left.
        EXPECT_EQ(main->getOrigin().x + main->getWidth(), 199);
        // There is one gap fewer than there are bars, plus one side pixel at each end: 20 * 9 - 2
        // + 2 = 180 at the default width.
        EXPECT_EQ(main->getWidth(), static_cast<int>(chart->visibleBarCount()) * (chart->barWidth() + chart->barGap()) -
                                        chart->barGap() + 2);
        // For a 7 pixel bar this is 199 - 1 - 7 + 4 = 195, and for 14 pixels 199 - 1 - 14 + 7 =
        // 191. The scale must place the bar there whichever index is the last visible one.
        const int lastCentre = main->getDateScale().valueToPixel(chart->lastVisibleBar());
        EXPECT_EQ(lastCentre, 199 - 1 - chart->barWidth() + (chart->barWidth() + 1) / 2) << "centre of the newest bar";
    }
}

// At 10 mm Zoom In stays off through later layouts, whether the widest bar's
// pixels were rounded up or down at the DC's resolution.
TEST_F(Layout, WidestBarStaysAtItsLimit)
{
    unsigned int id = 0x3180;
    // Only the bitmap changes, and with it the resolution of the DC; the chart stays 200 pixels
    // wide in both passes.
    for (const int dcWidth : {200, 900}) {
        SCOPED_TRACE(dcWidth);
        bitmap = wxBitmap(dcWidth, 400, 24);
        RvObjectSmartPtr<RvChart> chart = make(20, ++id);
        ASSERT_EQ(chart->setZoomWidth(Rv::eZoomInMost), 0);
        // The first pass uses up the zoom code. The other two work from the stored zoom, where a
        // width rounded down would look smaller than 10 mm and turn Zoom In on again.
        for (int layout = 0; layout < 3; ++layout) {
            ASSERT_EQ(setup(*chart), 0);
            EXPECT_EQ(chart->barWidth(), static_cast<int>(RvChart::kMaxBarWidthMM * ppmm + 0.5));
            EXPECT_FALSE(chart->canZoomIn()) << "layout " << layout;
        }
        // The limit must not stick: one pixel less than the widest bar is enough to allow zooming
        // in again.
        ASSERT_EQ(chart->setZoomWidth(Rv::eZoomPixelNarrower), 0);
        ASSERT_EQ(setup(*chart), 0);
        EXPECT_TRUE(chart->canZoomIn()) << "a pixel narrower";
    }
}

TEST_F(Layout, ZoomToAnotherPeriodsWidth)
{
    RvObjectSmartPtr<RvChart> chart = make(70, 0x3200);
    // Narrow daily bars keep the converted weekly bars small enough for the whole history to fit
    // into 198 pixels, which the last check needs.
    chart->priceGraphic()->config.tickWidth = 2;
    chart->getCalc()->setCurrentTimeframe(Rv::eWeekly);
    unsigned int daily = 0, weekly = 0;
    {
        // The calculator's prices are read under the analysis lock. The block releases it before
        // the chart is laid out.
        RvAnalysisGuard guard;
        daily = chart->getCalc()->prices(Rv::eDaily)->numBars();
        weekly = chart->getCalc()->prices(Rv::eWeekly)->numBars();
    }
    ASSERT_EQ(daily, 70u);
    // Guards the premise of the test: with few weekly bars the 10 mm limit would decide the width
    // instead of the ratio of the two periods.
    ASSERT_GT(weekly, 9u);
    ASSERT_EQ(chart->setZoomWidth(0x10004), 0);
    ASSERT_EQ(setup(*chart), 0);
    // The weekly bars take over the space of the daily ones: 70 bars of 2 pixels are 140 pixels,
    // so 14 weekly bars, for example, would be 10 pixels each. The result is capped at the widest
    // bar before it is rounded to pixels.
    const double mm = std::min(2 / ppmm * daily / weekly, RvChart::kMaxBarWidthMM);
    EXPECT_EQ(chart->barWidth(), static_cast<int>(mm * ppmm + 0.5));
    EXPECT_EQ(chart->visibleBarCount(), weekly);
}

TEST_F(Layout, PendingCodeAndPeriodChange)
{
    RvObjectSmartPtr<RvChart> chart = make(20, 0x3300);
    // 0 is what getZoomWidth() reports when no code is pending, so it is refused as an input and
    // leaves the waiting code alone.
    EXPECT_EQ(chart->setZoomWidth(0), Rv::eInvalidInput);
    EXPECT_EQ(chart->getZoomWidth(), 0xFFFFu) << "the pending code stays";
    ASSERT_EQ(chart->setZoomWidth(200), 0);
    ASSERT_EQ(setup(*chart), 0);
    // No code is pending any more, so this layout moves the bars while the width has to come from
    // the zoom factor of 2: 2 * 7 = 14.
    chart->setLastVisibleBar(12);
    ASSERT_EQ(setup(*chart), 0);
    EXPECT_EQ(chart->lastVisibleBar(), 12u);
    EXPECT_EQ(chart->barWidth(), 14) << "the zoom factor keeps the width";

    // Another period: the newest bars of it.
    chart->getCalc()->setCurrentTimeframe(Rv::eWeekly);
    // Bar 12 was asked for among the daily bars and means nothing among the weekly ones. The
    // layout notices the new period by itself and goes to its newest bar, without a new call of
    // setLastVisibleBar().
    ASSERT_EQ(setup(*chart), 0);
    unsigned int weekly = 0;
    {
        RvAnalysisGuard guard;
        weekly = chart->getCalc()->prices()->numBars();
    }
    EXPECT_EQ(chart->lastVisibleBar(), weekly - 1);
}

TEST_F(Layout, FailuresKeepThePlaces)
{
    RvObjectSmartPtr<RvChart> chart = make(20, 0x3400);
    chart->setChartWidth(0);
    EXPECT_EQ(setup(*chart), Rv::eWidthOfChartTooSmall);
    // A width above 0 can still be too small: 4 pixels less the two border pixels leave 2, and (2
    // - 2 + 2) / 9 is 0 bars.
    chart->setChartWidth(4);
    EXPECT_EQ(setup(*chart), Rv::eWidthOfChartTooSmall);
    chart->setChartWidth(200);
    RvObjectSmartPtr<RvChart> noCalculator(new RvChart(nullptr));
    // A usable width is set first, so the missing calculator is the only reason left for the
    // layout to fail.
    noCalculator->setChartWidth(200);
    EXPECT_EQ(setup(*noCalculator), Rv::eInvalidCalculatorObject);
    // The width is valid again by now. Deleting zone 0 succeeds and takes the main zone with it;
    // the volume zone does not move into its role, so the layout reports the missing zone.
    ASSERT_EQ(chart->deleteZone(0), 0);
    EXPECT_EQ(chart->getMainZone(), nullptr);
    EXPECT_EQ(setup(*chart), Rv::eMainZoneNotPresent);
    EXPECT_EQ(chart->deleteZone(5), Rv::eInvalidIndex);
    EXPECT_EQ(chart->moveZone(0, 1), Rv::eNotImplemented);
}

TEST_F(Layout, EmptyHistoryLaysOutWithoutBars)
{
    RvObjectSmartPtr<RvChart> chart = make(0, 0x3500);
    ASSERT_EQ(setup(*chart), 0);
    EXPECT_EQ(chart->visibleBarCount(), 0u);
    EXPECT_EQ(chart->lastVisibleBar(), 0xFFFFFFFFu) << "the newest bar once bars come";
    // Without bars the usual formula would give a width of 0, so the zone takes the whole inner
    // width of 200 - 2 instead.
    EXPECT_EQ(chart->getMainZone()->getWidth(), 198);
    // The pair 0, 0 stands for the whole history, which is empty here.
    EXPECT_EQ(chart->calcWidth(0, 0), 0);
    // The chart's height also has to hold the border, the volume zone and the date axis, even with
    // no bars to show.
    EXPECT_GT(chart->chartHeight(), chart->getMainZone()->getHeight());
}

TEST_F(Layout, DeviceWithoutPhysicalSize)
{
    // A memory DC without a bitmap reports 0 x 0 pixels and millimetres:
    // the resolution falls back on dots per inch, never a division by 0.
    RvObjectSmartPtr<RvChart> chart = make(20, 0x3580);
    wxMemoryDC dc;
    ASSERT_EQ(dc.GetSizeMM(), wxSize(0, 0));
    EXPECT_GT(rvPixelsPerMM(dc, true), 1.0);
    ASSERT_EQ(chart->setZoomWidth(0x10003), 0);
    ASSERT_EQ(chart->setup(dc), 0);
    // The bar must be a plausible 10 mm: at 96 dots per inch that is about 38 pixels. The wide
    // bounds leave room for other resolutions, yet catch a fallback that ends in a tiny or huge
    // bar.
    EXPECT_GT(chart->barWidth(), 7);
    EXPECT_LT(chart->barWidth(), 100);
    EXPECT_GE(chart->getMainZone()->getTitleHeight(), 2);
}

TEST_F(Layout, CalcWidth)
{
    RvObjectSmartPtr<RvChart> chart = make(20, 0x3600);
    ASSERT_EQ(setup(*chart), 0);  // 7 + 2, border 1, no label columns
    // Both ends count, so bars 0 to 9 are ten bars and need 90 pixels.
    EXPECT_EQ(chart->calcWidth(0, 9), 10 * 9 - 2 + 2);
    // The pair 0, 0 is the exception and does not mean bar 0 alone. A single bar elsewhere, as in
    // 3, 3, is taken literally and gives 9.
    EXPECT_EQ(chart->calcWidth(0, 0), 20 * 9 - 2 + 2) << "the whole history";
    EXPECT_EQ(chart->calcWidth(3, 3), 9 - 2 + 2);
    // A range whose end lies before its start has no width; it is neither swapped nor negative.
    EXPECT_EQ(chart->calcWidth(5, 4), 0);
    RvChartConfiguration c = chart->getConfig();
    c.axisLocation |= RvChartConfiguration::eValueAxisLeft | RvChartConfiguration::eValueAxisRight;
    chart->setConfig(c);
    // The chart is widened so that two label columns and the bars fit together.
    chart->setChartWidth(400);
    ASSERT_EQ(setup(*chart), 0);
    EXPECT_GT(chart->valueLabelWidth(), 0);
    // The label columns are measured by the layout, so their width is read only after setup().
    // Both sides reserve the same width, hence the factor of 2.
    EXPECT_EQ(chart->calcWidth(0, 9), 10 * 9 - 2 + 2 + 2 * chart->valueLabelWidth());
    EXPECT_EQ(chart->leftMargin(), 1 + chart->valueLabelWidth());
}

TEST_F(Layout, ZonesStackAndHeightsFollowTheAxes)
{
    RvObjectSmartPtr<RvChart> chart = make(20, 0x3700);
    // With the main and volume zones this makes three, so a date axis under every zone can be told
    // from one under the main zone or at the bottom.
    chart->addZone();
    ASSERT_EQ(chart->numZones(), 3u);
    struct Case {
        unsigned int flags;
        bool volume;
        int axes;  // date axes counted in the height
    };
    // The expected count follows the zones that are shown: under every zone means 3 axes with the
    // volume zone and 2 without it. The bottom axis adds one more to the main zone's own, because
    // here the main zone is not the last.
    const Case cases[] = {
        {RvChartConfiguration::eDateAxisBottom, true, 1},
        {RvChartConfiguration::eDateAxisUnderEveryZone, true, 3},
        {RvChartConfiguration::eDateAxisUnderEveryZone, false, 2},
        {RvChartConfiguration::eDateAxisBottom | RvChartConfiguration::eDateAxisUnderMainZone, true, 2},
        {0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        RvChartConfiguration config = chart->getConfig();
        config.axisLocation = c.flags;
        chart->setConfig(config);
        chart->showVolumeZone(c.volume);
        ASSERT_EQ(setup(*chart), 0);
        const int axis = chart->dateAxis()->minHeight();
        // With an axis height of 0 every case would give the same sum and the comparison below
        // would prove nothing.
        ASSERT_GT(axis, 0);
        int zones = 0;
        // Zone positions count from 0 without the border; the border's two pixels appear only in
        // the chart's total height.
        int y = 0;
        for (unsigned int i = 0; i < chart->numZones(); ++i) {
            const RvZone* zone = chart->zoneAt(i);
            if (!chart->isZoneShown(zone))
                continue;
            EXPECT_EQ(zone->getOrigin().y, y) << "zone " << i;
            zones += zone->getHeight();
            y += zone->getHeight();
            // Only an axis directly under a zone pushes the next zone down. The axis at the bottom
            // comes after the last zone, so it adds to the height but moves nothing.
            if ((c.flags & RvChartConfiguration::eDateAxisUnderEveryZone) ||
                ((c.flags & RvChartConfiguration::eDateAxisUnderMainZone) && zone == chart->getMainZone()))
                y += axis;
        }
        EXPECT_EQ(chart->chartHeight(), 2 + zones + c.axes * axis);

        // The hidden volume zone is never found.
        const RvZone* volume = chart->getVolumeZone();
        Rv::RvZoneHitTest hit = 0;
        // The point is taken from the volume zone's own position even while it is hidden. Another
        // zone may lie there then, so the check below only rules out index 1 and does not expect
        // -1.
        const wxPoint inVolume(100, volume->getBodyTop() + 5);
        const int found = chart->zoneNearPoint(inVolume, hit, 2);
        if (c.volume)
            EXPECT_EQ(found, 1);
        else
            EXPECT_NE(found, 1);
    }

    // The main zone last with flags 4 and 8: its two axes are one.
    chart->deleteZone(2);
    // Deleting from the highest index down keeps index 1 valid, whatever the first deletion does
    // to the zones after it.
    chart->deleteZone(1);
    RvChartConfiguration config = chart->getConfig();
    config.axisLocation = RvChartConfiguration::eDateAxisBottom | RvChartConfiguration::eDateAxisUnderMainZone;
    chart->setConfig(config);
    ASSERT_EQ(setup(*chart), 0);
    EXPECT_EQ(chart->chartHeight(), 2 + chart->getMainZone()->getHeight() + chart->dateAxis()->minHeight());
}

TEST_F(Layout, HugeZoneHeightsAreCapped)
{
    RvObjectSmartPtr<RvChart> chart = make(20, 0x3800);
    // Six zones on top of the main and volume zones make eight, together far taller than the chart
    // may be.
    for (int i = 0; i < 6; ++i)
        chart->addZone()->setHeight(99999999);
    ASSERT_EQ(setup(*chart), 0);
    EXPECT_LE(chart->getMainZone()->getHeight(), RvZone::kMaxBodyHeight + 100);
    EXPECT_EQ(chart->chartHeight(), RvChart::kMaxHeight);
    // Only zones that start above the cap are laid out and drawn.
    std::vector<bool> shown;
    // A zone that starts at or below the cap is skipped by the layout, so it keeps the width of 0
    // it was created with. That is how the test recognises it.
    for (unsigned int i = 0; i < chart->numZones(); ++i) {
        const RvZone* zone = chart->zoneAt(i);
        shown.push_back(chart->isZoneShown(zone));
        if (shown.back())
            EXPECT_LT(zone->getOrigin().y, RvChart::kMaxHeight);
        else
            EXPECT_EQ(zone->getWidth(), 0) << "zone " << i << " was set up";
    }
    // The main and volume zones and four of the tall ones start above the cap; the last two do
    // not.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, true, false, false}));
    // The bitmap has exactly the capped height, so drawing has to cope with a last zone that is
    // cut off.
    wxBitmap tall(200, RvChart::kMaxHeight, 24);
    wxMemoryDC dc(tall);
    EXPECT_EQ(chart->display(dc, true), 0);
    // The last zone shown starts above the cap but may run past it, by no more than one full body.
    // The inner box can therefore end below the chart's own height.
    EXPECT_LE(chart->getInnerBox().GetBottom(), RvChart::kMaxHeight + RvZone::kMaxBodyHeight);
}

TEST_F(Layout, ZoneNearPointAndInnerBox)
{
    RvObjectSmartPtr<RvChart> chart = make(20, 0x3900);
    ASSERT_EQ(setup(*chart), 0);
    const RvZone* main = chart->getMainZone();
    const RvZone* volume = chart->getVolumeZone();
    const int left = main->getOrigin().x;
    const int mainBottom = main->getOrigin().y + main->getHeight();
    struct Case {
        wxPoint p;
        int zone;
        int hit;
    };
    // Title at y = 3 lies just outside the tolerance of 2 around the top edge. The point at
    // mainBottom - 1 is also within 2 pixels of the volume zone, which starts right there, and the
    // main zone wins. With 20 bars left is 19, so left - 20 is outside the chart.
    const Case cases[] = {
        {{left + 50, 3}, 0, Rv::eZoneHitTitle},
        {{left + 50, mainBottom - 1}, 0, Rv::eZoneHitBottom},
        {{left + 50, main->getBodyTop() + 40}, 0, Rv::eZoneHitInside},
        {{left, main->getBodyTop() + 40}, 0, Rv::eZoneHitLeft},
        {{left + 50, volume->getBodyTop() + 20}, 1, Rv::eZoneHitInside},
        {{left - 20, 50}, -1, Rv::eZoneHitNone},
    };
    for (const Case& c : cases) {
        // The start value matches none of the expected results, so a call that finds no zone must
        // still write eZoneHitNone.
        Rv::RvZoneHitTest hit = -7;
        EXPECT_EQ(chart->zoneNearPoint(c.p, hit, 2), c.zone) << c.p.x << "," << c.p.y;
        EXPECT_EQ(hit, c.hit) << c.p.x << "," << c.p.y;
    }
    const wxRect box = chart->getInnerBox();
    EXPECT_EQ(box.GetLeft(), left);
    EXPECT_EQ(box.GetTop(), main->getBodyTop());
    // wxRect's right and bottom are the last pixels inside, hence the + 1 when they are compared
    // with origin plus size.
    EXPECT_EQ(box.GetRight() + 1, left + main->getWidth());
    EXPECT_EQ(box.GetBottom() + 1, volume->getOrigin().y + volume->getHeight());
}

TEST_F(Layout, CopyHasItsOwnZonesAndCalculator)
{
    RvObjectSmartPtr<RvChart> chart = make(20, 0x3A00);
    // The extra zone at index 2 gives the copy something beyond the main and volume zones, with an
    // indicator that must be duplicated too.
    chart->addZone()->addIndicator(qtest::makeIndicator("RSI").get());
    ASSERT_EQ(setup(*chart), 0);
    RvObjectSmartPtr<RvChart> copy(new RvChart(*chart));
    ASSERT_EQ(copy->numZones(), 3u);
    EXPECT_NE(copy->getCalc(), chart->getCalc());
    EXPECT_NE(copy->zoneAt(2), chart->zoneAt(2));
    EXPECT_NE(copy->zoneAt(2)->indicatorAt(0), chart->zoneAt(2)->indicatorAt(0));
    // The main and volume zones must be looked up among the copy's own zones. Pointers taken over
    // from the original would change the wrong chart and dangle once it is deleted.
    EXPECT_EQ(copy->getMainZone(), copy->zoneAt(0));
    EXPECT_EQ(copy->getVolumeZone(), copy->zoneAt(1));
    EXPECT_EQ(wxString(copy->getVolumeZone()->getTitle()), "VOLUME");
    // The bar width is carried over by the copy itself, before it has had any layout.
    EXPECT_EQ(copy->barWidth(), chart->barWidth());
    // The copy's own layout must then reach the same result, which shows that the zoom and scroll
    // state came along as well.
    ASSERT_EQ(setup(*copy), 0);
    EXPECT_EQ(copy->lastVisibleBar(), chart->lastVisibleBar());
    EXPECT_EQ(copy->chartHeight(), chart->chartHeight());
}

}  // namespace
