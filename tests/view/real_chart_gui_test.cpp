// A real security's chart in a window: the history database plug-in as the
// program loads it, a security with a few hundred bars, the default
// template; what the window paints is saved for a look and checked.
#include "database_fixture.h"
#include "pixel_probe.h"
#include "test_home.h"
#include "view_fixture.h"

#include "chart/rv_price_graphics.h"
#include "chart/rv_template.h"
#include "core/rv_global_vars.h"
#include "core/rv_utils.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>

#include <cmath>

namespace qtest {
namespace {

// Bars with some movement, so candles of both kinds and curves show.
RvPriceHistory* makeWavyHistory(unsigned int bars)
{
    // The caller takes over the returned object; the test puts it straight into a smart pointer.
    auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    history->resize(bars);
    wxDateTime day(1, wxDateTime::Jan, 2021);
    for (unsigned int i = 0; i < bars; ++i, day += wxDateSpan::Day()) {
        // A slow wave of about 126 bars and a faster one of about 20 keep the middle price between
        // 39 and 61. Open and close each lie at most 0.8 from it. Bar 0 has middle and open 50 and
        // close 50.8, so it is an up candle with high 51.4 and low 49.4.
        const double mid = 50 + 8 * std::sin(i * 0.05) + 3 * std::sin(i * 0.31);
        const double open = mid - 0.8 * std::sin(i * 0.9);
        const double close = mid + 0.8 * std::cos(i * 0.7);
        // wxDateTime counts months from 0, hence the + 1.
        history->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
        history->open()[i] = open;
        history->close()[i] = close;
        // The 0.6 beyond the body gives every candle a wick at both ends, even where open and
        // close nearly meet.
        history->high()[i] = std::max(open, close) + 0.6;
        history->low()[i] = std::min(open, close) - 0.6;
        // Volumes stay within 100000 to 149999 and jump from bar to bar: bar 7 gets 100000 + 55433
        // % 50000 = 105433.
        history->volume()[i] = 100000 + (i * 7919) % 50000;
    }
    return history;
}

TEST(RealChart, HistoryDatabaseSecurityWithTheDefaultTemplateInAWindow)
{
    if (!programFolder())
        GTEST_SKIP() << "QUARVEL_BIN_DIR is set by ctest";
    RvDataReader* reader = nullptr;
    // A fatal failure inside a helper returns only from the helper; the macro ends the test too,
    // before the reader is used.
    ASSERT_NO_FATAL_FAILURE(loadHistoryPlugin(reader));
    const std::string folder = makeTempDir("view_db");

    RvObjectSmartPtr<RvTemplate> tmpl(new RvTemplate);
    for (const char* name : {"BBANDS", "RSI", "MACD"}) {
        RvObjectSmartPtr<RvIndicator> indicator(makeIndicator(name));
        ASSERT_TRUE(indicator) << name;
        tmpl->addIndicator(indicator.get(), 99);
    }
    const wxFileName templateFile(folder + "/default.vrkt");
    ASSERT_EQ(tmpl->saveToFile(templateFile), 0);
    // The default is created from the saved file's path, not from tmpl, so the chart depends on
    // what was written to disk.
    RvGlobalVars::setDefaultTemplate(RvTemplate::createDefault(templateFile.GetFullPath()));
    ASSERT_NE(RvChartist::defaultTemplate(), nullptr);

    {
        RvObjectSmartPtr<RvPriceHistory> bars(makeWavyHistory(400));
        HistoryDatabase db;
        ASSERT_NO_FATAL_FAILURE(createHistoryDatabase(reader, folder, bars.get(), db));
        RvObjectSmartPtr<RvSecurity> security = db.security;

        RvObjectSmartPtr<RvChartView> made = RvChartView::createChartView(security.get(), Rv::eDaily,
                                                                          Rv::ePriceObjCandle,
                                                                          RvChartist::defaultTemplate());
        ASSERT_NE(made, nullptr);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "chart", wxPoint(0, 0));
        frame->SetClientSize(1000, 820);
        ASSERT_EQ(made->createWindowIn(frame), 0);
        made->setTitle(made->getChartist()->title());
        RvChartView* view = made.get();
        made = nullptr;
        // The size is set again now that the frame holds the view.
        frame->SetClientSize(1000, 820);
        frame->Raise();
        settle(view);
        view->Refresh();
        view->Update();
        settle(nullptr);

        RvChart* chart = view->getChart();
        // Three indicators add only two zones, because BBANDS is drawn over the prices.
        ASSERT_EQ(chart->numZones(), 4u) << "price, volume, RSI, MACD";
        EXPECT_EQ(frame->GetTitle(), "Quarvel Test Corp");
        EXPECT_EQ(chart->lastVisibleBar(), 399u) << "the newest bars";
        EXPECT_GT(view->getChartGenIndex(), 0u);

        const wxBitmap shot = grabWindow(view);
        ASSERT_TRUE(savePng(shot, pictureFolder() + "/chart_view_hist_vrkdb.png"));
        const wxImage image = shot.ConvertToImage();
        const RvPriceObjConfiguration& prefs = chart->priceGraphic()->config;
        const wxColour bg = chart->getConfig().bg;
        // Zones are placed in chart coordinates, the picture in window coordinates: with a scroll
        // position of 100, a body top of 700 is row 600.
        const int vpos = view->vertScrollPos();
        for (unsigned int z = 0; z < chart->numZones(); ++z) {
            const RvZone* zone = chart->zoneAt(z);
            const wxRect body(zone->getOrigin().x, zone->getBodyTop() - vpos, zone->getWidth(), zone->getBodyHeight());
            const wxRect shown = body.Intersect(wholeImage(image));
            // A zone scrolled mostly or wholly out of the window has too few rows to judge.
            if (shown.height < 20)
                continue;
            // One horizontal line a pixel thick yields at most the width, so passing takes more
            // than that.
            EXPECT_GT(countPixels(image, shown, [&](const wxColour& c) { return !sameColour(c, bg, 8); }), shown.width)
                << "zone " << z << " shows its contents";
        }
        const RvZone* main = chart->getMainZone();
        const wxRect mainBody(main->getOrigin().x, main->getBodyTop() - vpos, main->getWidth(), main->getBodyHeight());
        // Candles are seen by the down candles' colour, that of every
        // candle's outline and wick too: the up candles' is the background's.
        // The right half of the price zone is clear of the legend's text.
        ASSERT_FALSE(sameColour(prefs.candleDownColor, bg, 8));
        const wxRect candleArea(mainBody.x + mainBody.width / 2, mainBody.y, mainBody.width / 2, mainBody.height);
        EXPECT_GT(countColour(image, candleArea, prefs.candleDownColor, 2), 100) << "candles";
        // wxWidgets deletes a destroyed frame later, from the event loop, so events are handled
        // once more afterwards.
        frame->Destroy();
        settle(nullptr);
    }
    // The default template is global and would otherwise stay set for tests run later in the same
    // process.
    RvGlobalVars::setDefaultTemplate(nullptr);
}

}  // namespace
}  // namespace qtest
