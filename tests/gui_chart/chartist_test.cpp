// The chartist: title, indicators put into their zones, templates, the
// indicators on show, the period; and a chart of a real history database
// security with the default template drawn into a bitmap.
#include "chart_fixture.h"
#include "database_fixture.h"
#include "pixel_probe.h"
#include "test_home.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_chartist.h"
#include "chart/rv_curve.h"
#include "chart/rv_price_graphics.h"
#include "chart/rv_template.h"
#include "core/rv_global_vars.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

namespace {

using qtest::makeIndicator;
using qtest::StepSecurity;

// title() is the bare name, or the ticker when the name is empty, while the main zone's title adds
// the period in brackets and follows setPeriod().
TEST(Chartist, TitleFromNameOrTickerWithThePeriod)
{
    RvObjectSmartPtr<StepSecurity> named(new StepSecurity(0x5100, 20, "Steps Inc", "STEP"));
    RvObjectSmartPtr<StepSecurity> unnamed(new StepSecurity(0x5101, 20, "", "NONAME"));
    RvChartist a(named.get(), static_cast<Rv::RvPeriod>(0), nullptr);
    RvChartist b(unnamed.get(), Rv::eDaily, nullptr);
    EXPECT_EQ(a.title(), "Steps Inc");
    EXPECT_EQ(wxString(a.getChart()->getMainZone()->getTitle()), "Steps Inc (Daily)");
    EXPECT_EQ(a.getPeriod(), Rv::eDaily) << "0 is daily";
    EXPECT_EQ(wxString(b.getChart()->getMainZone()->getTitle()), "NONAME (Daily)");
    EXPECT_EQ(a.setPeriod(Rv::eWeekly), 0);
    EXPECT_EQ(wxString(a.getChart()->getMainZone()->getTitle()), "Steps Inc (Weekly)");
    EXPECT_EQ(a.title(), "Steps Inc");
    EXPECT_EQ(a.getPeriod(), Rv::eWeekly);
    // A period of 60 has no bracketed word: the zone title drops "(Weekly)" and is the plain name
    // again.
    a.setPeriod(static_cast<Rv::RvPeriod>(60));
    EXPECT_EQ(wxString(a.getChart()->getMainZone()->getTitle()), "Steps Inc");
    EXPECT_EQ(a.showLegend(), RvGlobalVars::showLegends);
}

// Follows three indicators from a template into the chart's zones, out again as a list, and from
// one zone to another. The zone indexes used here depend on the order in which the template was
// filled.
TEST(Chartist, IndicatorsGoToTheirZonesAndComeBackAsShown)
{
    RvObjectSmartPtr<StepSecurity> security(new StepSecurity(0x5200, 20));
    RvChartist chartist(security.get(), Rv::eDaily, nullptr);
    RvChart* chart = chartist.getChart();
    std::vector<RvObjectSmartPtr<RvIndicator>> shown;
    // A new chart reports no indicators, although its main zone already has an entry at index 0,
    // as the checks after the template show.
    EXPECT_EQ(chartist.getDisplayedIndicators(shown), 0u);
    EXPECT_TRUE(shown.empty());

    EXPECT_EQ(chartist.addIndicator(nullptr), Rv::eInvalidInputObject);
    RvObjectSmartPtr<RvIndicator> sma = makeIndicator("SMA");
    RvObjectSmartPtr<RvIndicator> rsi = makeIndicator("RSI");
    ASSERT_EQ(sma->getDefaultZoneType(), RvIndicator::ePriceZone);
    ASSERT_EQ(rsi->getDefaultZoneType(), RvIndicator::eOwnZone);

    // A template of three, two wanting zones of their own.
    RvObjectSmartPtr<RvTemplate> tmpl(new RvTemplate);
    tmpl->addIndicator(rsi.get(), 99);
    tmpl->addIndicator(sma.get(), 99);
    // The temporary pointer ends with this statement, so the template cannot rely on the caller to
    // keep the indicator alive.
    tmpl->addIndicator(makeIndicator("MACD").get(), 99);
    EXPECT_EQ(chartist.addIndicsFromTemplate(tmpl.get(), false), 0);
    // Two zones exist beforehand; RSI and MACD each add one, at indexes 2 and 3, while SMA joins
    // the main zone.
    ASSERT_EQ(chart->numZones(), 4u);
    EXPECT_EQ(chart->getMainZone()->numIndicator(), 2u);
    EXPECT_EQ(chart->getMainZone()->indicatorAt(1)->getName(), RvAtom("SMA"));
    EXPECT_NE(chart->getMainZone()->indicatorAt(1), sma.get()) << "a clone";
    EXPECT_EQ(wxString(chart->zoneAt(2)->getTitle()), rsi->getLabel());
    EXPECT_EQ(chart->zoneAt(3)->indicatorAt(0)->getName(), RvAtom("MACD"));

    // An entry put in first shows that the list is appended to, not replaced: EMA stays at index 0
    // and the chart's three follow in zone order, 1 + 3 = 4.
    shown.emplace_back(makeIndicator("EMA"));
    EXPECT_EQ(chartist.getDisplayedIndicators(shown), 4u) << "counts what was there";
    EXPECT_EQ(shown[1]->getName(), RvAtom("SMA"));
    EXPECT_EQ(shown[2]->getName(), RvAtom("RSI"));
    EXPECT_EQ(shown[3]->getName(), RvAtom("MACD"));
    // The list holds copies, so changing an entry does not touch the indicator in the chart.
    EXPECT_NE(shown[1].get(), chart->getMainZone()->indicatorAt(1));

    // Moving an indicator between zones is removing and adding it.
    RvZone* macdZone = chart->zoneAt(3);
    // This reference keeps the indicator alive while it changes zones. It joins the new zone
    // first, then leaves the old one, and the emptied zone is deleted last; macdZone must not be
    // used after that.
    RvObjectSmartPtr<RvIndicator> macd(macdZone->indicatorAt(0));
    ASSERT_EQ(chart->zoneAt(2)->addIndicator(macd.get()), 0);
    ASSERT_EQ(macdZone->removeIndicator(macd.get()), 0);
    ASSERT_EQ(chart->deleteZone(3), 0);
    EXPECT_EQ(chart->zoneAt(2)->numIndicator(), 2u);
    // Without clearing, the call would append to the four entries already there and return 7.
    shown.clear();
    EXPECT_EQ(chartist.getDisplayedIndicators(shown), 3u);
}

// Changes the price graphic, the legend and the zones of one chartist, then checks that a copy
// carries these settings over but has a chart of its own, which can be laid out and drawn.
TEST(Chartist, PriceGraphicTypeAndCopies)
{
    RvObjectSmartPtr<StepSecurity> security(new StepSecurity(0x5300, 20));
    RvChartist chartist(security.get(), Rv::eDaily, nullptr);
    EXPECT_EQ(chartist.getPriceObjType(), Rv::ePriceObjCandle);
    EXPECT_EQ(chartist.setPriceObjType(Rv::ePriceObjLine), 0);
    EXPECT_EQ(chartist.getPriceObjType(), Rv::ePriceObjLine);
    RvPriceObj* graphic = chartist.getChart()->priceGraphic();
    // Both pointers must be the same object: choosing a type selects one of the graphics that the
    // price object already holds.
    EXPECT_EQ(graphic->activeGraphic.get(), graphic->line.get());
    chartist.addIndicator(makeIndicator("RSI").get());
    chartist.showLegend(false);

    RvChartist copy(chartist);
    EXPECT_EQ(copy.title(), chartist.title());
    EXPECT_FALSE(copy.showLegend());
    EXPECT_NE(copy.getChart(), chartist.getChart());
    // The two zones of a new chart plus the one for RSI.
    EXPECT_EQ(copy.getChart()->numZones(), 3u);
    EXPECT_EQ(copy.getPriceObjType(), Rv::ePriceObjLine);

    wxBitmap bitmap(300, 700, 24);
    wxMemoryDC dc(bitmap);
    // The width matches the bitmap and is set before setup(), which does the layout that display()
    // then draws.
    copy.getChart()->setChartWidth(300);
    EXPECT_EQ(copy.setup(dc), 0);
    EXPECT_EQ(copy.display(dc), 0);
}

// The history database plug-in as the program loads it, a security with a
// year of bars, and the default template as the settings give it.
TEST(Chartist, RealHistoryDatabaseChartWithTheDefaultTemplate)
{
    if (!qtest::programFolder())
        GTEST_SKIP() << "QUARVEL_BIN_DIR is set by ctest";
    RvDataReader* reader = nullptr;
    // A fatal failure inside a helper only leaves the helper; this macro makes it end the test as
    // well, so reader is not used after a failed load.
    ASSERT_NO_FATAL_FAILURE(qtest::loadHistoryPlugin(reader));
    const std::string folder = qtest::makeTempDir("chart_db");

    // The default template: price overlay, two zones of their own.
    RvObjectSmartPtr<RvTemplate> tmpl(new RvTemplate);
    tmpl->addIndicator(makeIndicator("BBANDS").get(), 99);
    tmpl->addIndicator(makeIndicator("RSI").get(), 99);
    tmpl->addIndicator(makeIndicator("MACD").get(), 99);
    // The template goes through a file and the global setting, the same place from which
    // RvChartist::defaultTemplate() takes it below. It therefore has to be saved before
    // createDefault() is given the path.
    const wxFileName templateFile(folder + "/default.vrkt");
    ASSERT_EQ(tmpl->saveToFile(templateFile), 0);
    RvGlobalVars::setDefaultTemplate(RvTemplate::createDefault(templateFile.GetFullPath()));
    ASSERT_NE(RvChartist::defaultTemplate(), nullptr);
    ASSERT_EQ(RvChartist::defaultTemplate()->numIndics(), 3u);

    {
        // This block's locals are destroyed in reverse order: the chartist first, then the
        // security, then the database they draw on.
        RvObjectSmartPtr<RvPriceHistory> bars(qtest::makeStepHistory(250));
        qtest::HistoryDatabase db;
        ASSERT_NO_FATAL_FAILURE(qtest::createHistoryDatabase(reader, folder, bars.get(), db));
        RvObjectSmartPtr<RvSecurity> security = db.security;

        RvObjectSmartPtr<RvChartist> chartist(
            new RvChartist(security.get(), Rv::eDaily, RvChartist::defaultTemplate()));
        RvChart* chart = chartist->getChart();
        // Two zones of a new chart plus one each for RSI and MACD; BBANDS goes over the prices in
        // the main zone.
        ASSERT_EQ(chart->numZones(), 4u);
        // Known candle colours let the pixel counts below tell rising candles from falling ones.
        chart->priceGraphic()->config.candleUpColor = wxColour(30, 144, 255);
        chart->priceGraphic()->config.candleDownColor = wxColour(255, 140, 0);
        chart->setChartWidth(900);
        int height = 0;
        {
            // The chart's height is known only after setup(), which needs a DC, so a small scratch
            // bitmap serves for the layout and the real one is then made to measure.
            wxBitmap scratch(10, 10, 24);
            wxMemoryDC dc(scratch);
            ASSERT_EQ(chartist->setup(dc), 0);
            height = chart->chartHeight();
        }
        ASSERT_GT(height, 400);
        wxBitmap bitmap(900, height, 24);
        {
            wxMemoryDC dc(bitmap);
            ASSERT_EQ(chartist->display(dc), 0);
        }
        ASSERT_TRUE(qtest::savePng(bitmap, qtest::pictureFolder() + "/chart_hist_vrkdb.png"));
        const wxImage image = bitmap.ConvertToImage();

        EXPECT_EQ(chart->lastVisibleBar(), 249u) << "the newest bar";
        const RvPriceObjConfiguration& prefs = chart->priceGraphic()->config;
        const wxColour bg = chart->getConfig().bg;
        for (unsigned int z = 0; z < chart->numZones(); ++z) {
            const RvZone* zone = chart->zoneAt(z);
            const wxRect body(zone->getOrigin().x, zone->getBodyTop(), zone->getWidth(), zone->getBodyHeight());
            // Counts pixels that are neither background nor grid, with a tolerance of 3. The count
            // must exceed the body's width, so a single horizontal line one pixel thick would not
            // be enough.
            const int drawn = qtest::countPixels(image, body, [&](const wxColour& c) {
                return !qtest::sameColour(c, bg, 3) && !qtest::sameColour(c, chart->getConfig().gridPen.GetColour(), 3);
            });
            EXPECT_GT(drawn, body.width) << "zone " << z << " shows its indicators";
        }
        const RvZone* main = chart->getMainZone();
        const wxRect mainBody(main->getOrigin().x, main->getBodyTop(), main->getWidth(), main->getBodyHeight());
        EXPECT_GT(qtest::countColour(image, mainBody, prefs.candleUpColor, 2), 100);
        EXPECT_GT(qtest::countColour(image, mainBody, prefs.candleDownColor, 2), 100);
        // The last candle sits where its prices say.
        RvAnalysisGuard guard;
        const RvPriceHistory* prices = chart->getCalc()->prices();
        ASSERT_NE(prices, nullptr);
        ASSERT_EQ(prices->numBars(), 250u);
        const unsigned int last = 249;
        // Bar 249 is odd and therefore falls: it opens at 349 and closes at 347. The point tested
        // is at 348, the middle of the body, where the down colour must fill the pixel.
        const wxPoint centre(main->getDateScale().valueToPixel(last),
                             main->getValueScale().valueToPixel((prices->open()[last] + prices->close()[last]) / 2));
        EXPECT_TRUE(qtest::sameColour(qtest::pixelAt(image, centre.x, centre.y), prefs.candleDownColor, 2));
    }
    // The default template is global to the program, so it is reset for the tests that run later.
    RvGlobalVars::setDefaultTemplate(nullptr);
}

}  // namespace
