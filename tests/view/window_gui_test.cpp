// The window: layout on refresh, the cached bitmap, scrolling by bars.
#include "modal_answer.h"
#include "pixel_probe.h"
#include "view_fixture.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "core/rv_data_change_reactor_mgr.h"

#include <wx/app.h>

#include <algorithm>
#include <cmath>

namespace qtest {
namespace {

class ViewWindow : public ViewTest {
protected:
    unsigned int lastBar() const { return view->getChart()->lastVisibleBar(); }
    unsigned int count() const { return view->getChart()->visibleBarCount(); }
    // The chart's last visible bar as the scroll position gives it.
    unsigned int barOfPos(int pos) const
    {
        return static_cast<unsigned int>(view->getFirstBarOffset() +
                                         static_cast<int>(pos * view->getBarsPerScrollUnit() + 0.5));
    }
    bool onWholeBar(int pos) const
    {
        const double bars = pos * view->getBarsPerScrollUnit();
        return std::fabs(bars - std::round(bars)) < 1e-6;
    }
};

// Scroll position and last visible bar after the steps a user takes: first
// layout, thumb to the left end, a thumb between two bars, a line, a resize
// at the right end and in the middle, a zoom.
TEST_F(ViewWindow, ScrollPositionGivesTheLastVisibleBar)
{
    openView(600);
    const unsigned int n = 600;
    ASSERT_LT(count(), n) << "more bars than fit";
    EXPECT_EQ(view->horzScrollPos(), maxScrollPos()) << "first layout: scrolled to the right end";
    EXPECT_EQ(lastBar(), n - 1);
    EXPECT_EQ(view->getFirstBarOffset(), static_cast<int>(count()) - 1);
    const double perBar = 1.0 / view->getBarsPerScrollUnit();
    EXPECT_NEAR(perBar, std::round(perBar), 1e-6) << "every hidden bar gets whole scroll pixels";

    struct Step {
        const char* what;
        wxEventType type;
        int position;  // for thumb events
        int expectedPos;
    };
    const int k = static_cast<int>(std::round(perBar));
    const Step steps[] = {
        {"thumb to the left end", wxEVT_SCROLLWIN_THUMBTRACK, 0, 0},
        {"line down: one bar", wxEVT_SCROLLWIN_LINEDOWN, 0, k},
        {"thumb between bars rests on a whole bar", wxEVT_SCROLLWIN_THUMBRELEASE, 10 * k + k / 2 + (k > 1 ? 0 : 0), -1},
        {"line up: one bar back", wxEVT_SCROLLWIN_LINEUP, 0, -2},
        {"thumb past the end is clamped", wxEVT_SCROLLWIN_THUMBTRACK, 1 << 20, maxScrollPos()},
    };
    int previous = view->horzScrollPos();
    for (const Step& step : steps) {
        sendScroll(view, step.type, step.position);
        const int pos = view->horzScrollPos();
        if (step.expectedPos >= 0) {
            EXPECT_EQ(pos, step.expectedPos) << step.what;
        } else if (step.expectedPos == -2) {
            EXPECT_EQ(pos, previous - k) << step.what;
        }
        EXPECT_TRUE(onWholeBar(pos)) << step.what;
        EXPECT_EQ(lastBar(), barOfPos(pos)) << step.what;
        previous = pos;
    }
    EXPECT_EQ(lastBar(), n - 1);

    // A resize at the right end keeps the newest bar.
    frame->SetClientSize(700, 600);
    settle(view);
    EXPECT_EQ(view->GetClientSize().x, view->getChart()->getChartWidth());
    EXPECT_EQ(lastBar(), n - 1) << "resize at the right end";
    EXPECT_EQ(view->horzScrollPos(), maxScrollPos());

    // A resize in the middle keeps the first visible bar.
    sendScroll(view, wxEVT_SCROLLWIN_THUMBRELEASE, maxScrollPos() / 2);
    const unsigned int first = view->getChart()->firstVisibleBar();
    frame->SetClientSize(820, 600);
    settle(view);
    EXPECT_NEAR(static_cast<double>(view->getChart()->firstVisibleBar()), first, 1.0) << "resize in the middle";
    EXPECT_TRUE(onWholeBar(view->horzScrollPos()));

    // Zooming at the right end keeps the newest bar.
    sendScroll(view, wxEVT_SCROLLWIN_BOTTOM);
    const unsigned int before = count();
    ASSERT_EQ(view->getChart()->setZoomWidth(Rv::eZoomPixelWider), 0);
    view->refreshChart();
    settle(view);
    EXPECT_LT(count(), before) << "wider bars";
    EXPECT_EQ(lastBar(), n - 1) << "zoom at the right end";
    EXPECT_EQ(view->horzScrollPos(), maxScrollPos());
    EXPECT_EQ(lastBar(), barOfPos(view->horzScrollPos()));
}

// At every width and zoom the thumb's two ends show the oldest and the newest
// bar: the hidden bars' scroll pixels must cover the whole hidden width.
TEST_F(ViewWindow, ThumbEndsShowTheOldestAndNewestBarAtAnyWidth)
{
    const unsigned int n = 2500;
    openView(n);
    for (const unsigned int zoom :
         {static_cast<unsigned int>(Rv::eZoomDefault), static_cast<unsigned int>(Rv::eZoomOutMost)}) {
        for (const int width : {601, 653, 700, 777, 811, 900, 1013}) {
            SCOPED_TRACE(testing::Message() << "zoom " << std::hex << zoom << std::dec << ", width " << width);
            ASSERT_EQ(view->getChart()->setZoomWidth(zoom), 0);
            frame->SetClientSize(width, 600);
            settle(view);
            view->refreshChart();
            settle(view);
            ASSERT_LT(count(), n) << "more bars than fit";
            sendScroll(view, wxEVT_SCROLLWIN_THUMBRELEASE, 0);
            EXPECT_EQ(view->getChart()->firstVisibleBar(), 0u) << "thumb at the left end";
            sendScroll(view, wxEVT_SCROLLWIN_THUMBRELEASE, 1 << 24);
            EXPECT_EQ(lastBar(), n - 1) << "thumb at the right end";
        }
    }
}

TEST_F(ViewWindow, HistoryThatFitsNeedsNoHorizontalScrolling)
{
    openView(20);
    EXPECT_EQ(view->GetVirtualSize().x, view->GetClientSize().x);
    EXPECT_EQ(view->horzScrollPos(), 0);
    EXPECT_EQ(lastBar(), 19u);
    sendScroll(view, wxEVT_SCROLLWIN_LINEDOWN);
    EXPECT_EQ(view->horzScrollPos(), 0);
    EXPECT_EQ(lastBar(), 19u);
}

// The chart is rendered into the cached bitmap once per change: a scroll
// renders once, a paint without change renders nothing; the window shows
// the bitmap.
TEST_F(ViewWindow, PaintsFromTheCachedBitmap)
{
    openView(600);
    const unsigned int rendered = view->getChartGenIndex();
    ASSERT_GT(rendered, 0u);
    view->Refresh();
    view->Update();
    settle(nullptr);
    EXPECT_EQ(view->getChartGenIndex(), rendered) << "a paint without change";

    sendScroll(view, wxEVT_SCROLLWIN_LINEUP);
    view->Update();
    settle(nullptr);
    EXPECT_EQ(view->getChartGenIndex(), rendered + 1) << "a scroll renders once";

    const wxBitmap& bitmap = view->getChartBitmap();
    EXPECT_EQ(bitmap.GetWidth(), view->GetClientSize().x);
    EXPECT_EQ(bitmap.GetHeight(), std::max(view->getChart()->chartHeight(), view->GetClientSize().y));
    // The bitmap shows the chart's candles: up candles in the main zone.
    const RvZone* main = view->getChart()->getMainZone();
    const wxImage image = bitmap.ConvertToImage();
    const wxRect body(main->getOrigin().x, main->getBodyTop(), main->getWidth(), main->getBodyHeight());
    const wxColour bg = view->getChart()->getConfig().bg;
    EXPECT_GT(countPixels(image, body, [&](const wxColour& c) { return !sameColour(c, bg, 8); }), 200);
}

// GTK gives the client area the scroll bars' room back after it has laid
// out bars that came or went, with no size event: a chart laid out while
// the narrower area was reported is laid out again for the area the paint
// fills, the newest bar at the right edge as before.
TEST_F(ViewWindow, PaintLaysOutForTheClientAreaItFills)
{
    openView(600);
    RvChart* chart = view->getChart();
    const int client = view->GetClientSize().x;
    ASSERT_EQ(chart->getChartWidth(), client);
    const wxImage before = grabWindow(view).ConvertToImage();
    const unsigned int visible = count();

    // The state such a layout leaves: laid out for a client area 6 pixels
    // narrower, then scrolled by a bar.
    chart->setChartWidth(client - 6);
    sendScroll(view, wxEVT_SCROLLWIN_LINEUP);
    view->Update();
    settle(nullptr);
    EXPECT_EQ(chart->getChartWidth(), client) << "the paint lays the chart out for its client area";
    EXPECT_EQ(count(), visible);

    sendScroll(view, wxEVT_SCROLLWIN_BOTTOM);
    view->Update();
    settle(nullptr);
    EXPECT_EQ(lastBar(), 599u);
    const wxImage after = grabWindow(view).ConvertToImage();
    ASSERT_EQ(after.GetSize(), before.GetSize());
    const size_t bytes = 3u * static_cast<size_t>(before.GetWidth()) * before.GetHeight();
    EXPECT_TRUE(std::equal(before.GetData(), before.GetData() + bytes, after.GetData()))
        << "the picture of the first layout again";
}

// A new window lays its chart out for the client area its first paint fills
// (the scroll bars laid out by GTK by then), and sets its scroll bars for
// that area: whole scroll pixels per bar, the newest bar shown. Where the
// first layout brings a scroll bar (a chart taller than the window), the
// window reports a provisional area until GTK has laid the bar out.
TEST_F(ViewWindow, NewWindowIsLaidOutForTheAreaItsFirstPaintFills)
{
    struct Case {
        const char* what;
        wxSize client;
        bool tallerChart;
    };
    for (const Case& c : {Case{"chart as tall as the window", wxSize(900, 700), false},
                          Case{"chart taller than the window", wxSize(900, 160), true}}) {
        security = new StepSecurity(7, 600);
        RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security.get(), Rv::eDaily, nullptr));
        frame = new wxFrame(nullptr, wxID_ANY, "chart view");
        frame->SetClientSize(c.client);
        view = new RvChartView(chartist.get());
        ASSERT_EQ(view->createWindowIn(frame), 0);
        const int laidOut = view->getChart()->getChartWidth();
        settle(view);
        const int client = view->GetClientSize().x;
        EXPECT_EQ(view->getChartGenIndex(), 1u) << c.what;
        if (!c.tallerChart) {
            EXPECT_EQ(laidOut, client) << c.what;
        }
        EXPECT_EQ(view->getChart()->getChartWidth(), client) << c.what;
        EXPECT_EQ(view->GetScrollThumb(wxHORIZONTAL), client) << c.what;
        const double perBar = 1.0 / view->getBarsPerScrollUnit();
        EXPECT_NEAR(perBar, std::round(perBar), 1e-6) << c.what;
        EXPECT_EQ(lastBar(), 599u) << c.what;
        EXPECT_EQ(view->horzScrollPos(), maxScrollPos()) << c.what;
        EXPECT_EQ(view->getChart()->chartHeight() > view->GetClientSize().y, c.tallerChart) << c.what;
        frame->Destroy();
        frame = nullptr;
        view = nullptr;
        wxYield();
    }
}

// Under each zone the window draws a dashed grey separator across its width
// (one line stamped for all zones).
TEST_F(ViewWindow, SeparatorUnderEveryZone)
{
    openView(600);
    const wxImage shot = grabWindow(view).ConvertToImage();
    RvChart* chart = view->getChart();
    const int width = view->GetClientSize().x;
    const int vpos = view->GetViewStart().y;
    int zones = 0;
    for (unsigned int i = 0; i < chart->numZones(); ++i) {
        const RvZone* zone = chart->zoneAt(i);
        if (!chart->isZoneShown(zone))
            continue;
        const int y = zone->getOrigin().y + zone->getTitleHeight() + zone->getBodyHeight() - vpos;
        if (y < 0 || y >= shot.GetHeight())
            continue;
        ++zones;
        // Dashes in the separator's grey over much of the row, with gaps.
        const int grey = countColour(shot, wxRect(0, y, width, 1), *wxLIGHT_GREY, 8);
        EXPECT_GT(grey, width / 3) << "zone " << i;
        EXPECT_LT(grey, width) << "zone " << i;
    }
    EXPECT_GE(zones, 2);
}

// The cached bitmap is bounded whatever the window's size or zoom.
TEST_F(ViewWindow, CachedBitmapIsBounded)
{
    openView(600);
    frame->SetClientSize(20000, 20000);
    view->SetSize(20000, 20000);
    ASSERT_EQ(view->getChart()->setZoomWidth(Rv::eZoomInMost), 0);
    view->refreshChart();
    view->Refresh();
    view->Update();
    settle(view);
    // Render even when the toolkit does not paint an oversized window.
    view->renderBitmap();
    const wxBitmap& bitmap = view->getChartBitmap();
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_LE(bitmap.GetWidth(), RvChartView::kMaxBitmapWidth);
    EXPECT_LE(bitmap.GetHeight(), RvChart::kMaxHeight);
}

TEST_F(ViewWindow, PriceHistoryNotificationsRefreshByPeriod)
{
    openView(100);
    const unsigned int before = view->getChartGenIndex();
    RvDataChangeReactorMgr::instance().notifyIntraDayDataChange(7);
    settle(nullptr);
    view->Update();
    EXPECT_EQ(view->getChartGenIndex(), before) << "a daily chart ignores intraday changes";
    RvDataChangeReactorMgr::instance().notifyEodDataChange(7);
    settle(nullptr);
    view->Update();
    EXPECT_EQ(view->getChartGenIndex(), before + 1) << "a daily chart follows end-of-day changes";
}

TEST_F(ViewWindow, ClosingTheFrameEndsTheViewAndItsRegistration)
{
    openView(100);
    RvView::setActiveView(view);
    EXPECT_EQ(RvView::activeView(), view);
    EXPECT_EQ(RvView::viewOfFrame(frame), view);
    EXPECT_EQ(view->setTitle("Steps"), 0);
    EXPECT_EQ(frame->GetTitle(), "Steps");
    delete frame;
    frame = nullptr;
    EXPECT_EQ(RvView::activeView(), nullptr);
    // A notification after the view is gone reaches nobody.
    RvDataChangeReactorMgr::instance().notifyEodDataChange(7);
    settle(nullptr);
}

TEST(ChartViewCreation, FailuresGiveNullAndTheMessage)
{
    EXPECT_EQ(RvChartView::createChartView(0u, Rv::eDaily, Rv::ePriceObjCandle, nullptr), nullptr);

    RvObjectSmartPtr<RvSecurity> empty(new UnreadableSecurity(8));
    {
        ModalAnswer answer;
        EXPECT_EQ(RvChartView::createChartView(empty.get(), Rv::eDaily, Rv::ePriceObjCandle, nullptr), nullptr);
        ASSERT_EQ(answer.count(), 1u);
        EXPECT_NE(answer.last().find("Failed to get price history."), std::string::npos);
        EXPECT_EQ(answer.shown()[0].caption, "Tollivane Quarvel Pro 2012");
    }

    // A view with a window already, or no window to go in, is not placed.
    RvObjectSmartPtr<RvSecurity> steps(new StepSecurity(9, 50));
    RvObjectSmartPtr<RvChartView> made = RvChartView::createChartView(steps.get(), Rv::eDaily, Rv::ePriceObjLine,
                                                                      nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->numRefs(), 1) << "no window holds it yet";
    EXPECT_EQ(made->createWindowIn(nullptr), Rv::eFailedToCreateWindow);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "chart");
    // Its client area sized before it is shown, as the other test frames
    // are: a frame shown at an outer size is laid out once at a few
    // pixels while the toolkit waits to learn its frame, and the view's
    // scroll bars do not fit there.
    frame->SetClientSize(600, 400);
    ASSERT_EQ(made->createWindowIn(frame), 0);
    EXPECT_EQ(made->createWindowIn(frame), Rv::eFailedToCreateWindow) << "one window per view";
    EXPECT_EQ(made->setTitle(made->getChartist()->title()), 0);
    RvChartView* view = made.get();
    made = nullptr;
    EXPECT_EQ(view->getFrame(), frame);
    EXPECT_EQ(frame->GetTitle(), "Steps");
    EXPECT_EQ(view->getChartist()->getPriceObjType(), Rv::ePriceObjLine);
    EXPECT_TRUE(view->isValid());
    EXPECT_EQ(view->numRefs(), 1) << "the window's reference";
    frame->Destroy();
    settle(nullptr);
}

}  // namespace
}  // namespace qtest
