// Scrolling by moving the cached picture: after every step of a scroll the
// window's picture is the chart drawn whole at the same position, to the
// pixel, while most one-bar and few-bar steps move the picture, drawing
// again whole only the zones whose value scale changed.
#include "pixel_probe.h"
#include "read_only_security.h"
#include "view_fixture.h"

#include "chart/rv_annot_line.h"
#include "chart/rv_annot_pitchfork.h"
#include "chart/rv_annot_text.h"
#include "chart/rv_curve.h"
#include "chart/rv_dash_phase.h"
#include "core/rv_utils.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace qtest {
namespace {

// Prices that swing with a period of 25 bars, which keeps the value scales
// of a window of many periods as they are while it scrolls; before bar 450
// the swings are smaller, so that near there the scales change as well.
class WavySecurity : public ReadOnlySecurity {
public:
    explicit WavySecurity(unsigned int bars) : ReadOnlySecurity(31, "WAVE", "Waves"), m_bars(bars) {}
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
        history->resize(m_bars);
        wxDateTime day(1, wxDateTime::Jan, 2019);
        const double turn = 2 * M_PI / 25;
        for (unsigned int i = 0; i < m_bars; ++i, day += wxDateSpan::Day()) {
            const double swing = i < 450 ? 5 : 8;
            const double mid = 60 + swing * std::sin(i * turn) + 2 * std::sin(i * 3 * turn);
            const double open = mid - 0.9 * std::sin(i * 2 * turn);
            const double close = mid + 0.9 * std::cos(i * 4 * turn);
            history->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
            history->open()[i] = open;
            history->close()[i] = close;
            history->high()[i] = std::max(open, close) + 0.7;
            history->low()[i] = std::min(open, close) - 0.7;
            history->volume()[i] = 100000 + 50000 * std::sin(i * 2 * turn) * std::sin(i * 2 * turn);
        }
        return history;
    }

private:
    unsigned int m_bars;
};

// MACD with its first curve dotted instead of solid.
RvObjectSmartPtr<RvIndicator> macdWithDottedCurve()
{
    RvObjectSmartPtr<RvIndicator> macd = makeIndicator("MACD");
    RvDrawableList drawables = macd->getDrawables(true);
    for (auto& drawable : drawables)
        if (drawable && drawable->getName() == RvAtom("SOLIDLINE")) {
            RvObjectSmartPtr<RvDrawable> dotted(new RvDottedCurve);
            for (const auto& [param, id] : drawable->getSeriesIds())
                dotted->setSeries(param, id);
            dotted->setColorScheme(drawable->getColorScheme(false));
            drawable = dotted;
            break;
        }
    macd->replaceDrawables(drawables);
    return macd;
}

// Pixels that differ and the box around them.
int differing(const wxImage& a, const wxImage& b, wxRect& box)
{
    int n = 0;
    box = wxRect();
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y)) {
                box = n++ ? box.Union(wxRect(x, y, 1, 1)) : wxRect(x, y, 1, 1);
            }
    return n;
}

class ViewShift : public ViewTest {
protected:
    void SetUp() override
    {
        security = new WavySecurity(900);
        RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security.get(), Rv::eDaily, nullptr));
        // BBANDS (dashed middle band) over the prices, RSI (dotted levels),
        // MACD with a dotted curve; volume, legends and the dotted grid.
        for (RvObjectSmartPtr<RvIndicator> indicator :
             {makeIndicator("BBANDS"), makeIndicator("RSI"), macdWithDottedCurve()})
            ASSERT_EQ(chartist->addIndicator(indicator.get()), 0);
        chartist->showLegend(true);
        RvChart* chart = chartist->getChart();
        ASSERT_EQ(chart->getConfig().gridPen.GetStyle(), wxPENSTYLE_DOT);
        ASSERT_TRUE(chart->isVolZoneVisible());

        // Annotations across the bars the scroll passes: a dotted trend line,
        // a horizontal line and a text.
        RvZone* main = chart->getMainZone();
        RvObjectSmartPtr<RvLineAnnot> trend(new RvLineAnnot(Rv::eLineAnnotTrend));
        trend->setPoint(0, RvChartPoint{760, 55});
        trend->setPoint(1, RvChartPoint{880, 68});
        trend->pen = wxPen(wxColour(200, 0, 120), 1, wxPENSTYLE_DOT);
        main->addAnnot(trend.get(), Rv::eDaily);
        RvObjectSmartPtr<RvLineAnnot> level(new RvLineAnnot(Rv::eLineAnnotHorizontal));
        level->setPoint(0, RvChartPoint{800, 62});
        main->addAnnot(level.get(), Rv::eDaily);
        RvObjectSmartPtr<RvTextAnnot> note(new RvTextAnnot("Breakout"));
        note->setPoint(0, RvChartPoint{820, 66});
        note->setPoint(1, RvChartPoint{850, 63});
        main->addAnnot(note.get(), Rv::eDaily);

        frame = new wxFrame(nullptr, wxID_ANY, "chart view");
        frame->SetClientSize(1000, 760);
        view = new RvChartView(chartist.get());
        ASSERT_EQ(view->createWindowIn(frame), 0);
        frame->Show();
        view->SetSize(frame->GetClientSize());
        settle(view);
    }

    // The chart drawn whole at the position it has now, on a bitmap like
    // the view's: as the view draws it when more than the position changed,
    // or by the chart itself (exported pictures, printing).
    wxImage wholeDrawing(bool asTheView) const
    {
        const wxBitmap& cached = view->getChartBitmap();
        wxBitmap whole(cached.GetSize(), 24);
        {
            wxMemoryDC dc(whole);
            RvChartPainter painter;
            EXPECT_EQ(asTheView ? painter.render(dc, *view->getChart(), RvChartPainter::Legend::Shown,
                                                 RvChartPainter::Change::Any)
                                : view->getChart()->display(dc, true),
                      0);
        }
        return whole.ConvertToImage();
    }

    // Scrolls by `bars` with the thumb and renders: the pixels that differ
    // from the whole drawing there, and their box.
    int scrollAndCompare(int bars, wxRect& box)
    {
        const int perBar = static_cast<int>(std::lround(1.0 / view->getBarsPerScrollUnit()));
        sendScroll(view, wxEVT_SCROLLWIN_THUMBTRACK, view->horzScrollPos() + bars * perBar);
        view->Update();
        view->renderBitmap();
        return differing(view->getChartBitmap().ConvertToImage(), wholeDrawing(true), box);
    }
    std::string differences(const wxRect& box) const
    {
        return wxString::Format("differing pixels within %d,%d %dx%d (picture %s)", box.x, box.y, box.width, box.height,
                                view->wholeRenderingReason() ? "drawn whole" : "moved")
            .ToStdString();
    }
};

TEST_F(ViewShift, MovedPictureEqualsTheWholeDrawingAfterEveryStep)
{
    const int perBar = static_cast<int>(std::lround(1.0 / view->getBarsPerScrollUnit()));
    ASSERT_GT(perBar, 0);
    struct Steps {
        const char* what;
        wxEventType type;  // a thumb moves by `bars`
        int bars;
        int times;
    };
    const Steps sequence[] = {
        {"one bar back", wxEVT_SCROLLWIN_LINEUP, -1, 12},
        {"three bars back", wxEVT_SCROLLWIN_THUMBTRACK, -3, 5},
        {"one bar on", wxEVT_SCROLLWIN_LINEDOWN, 1, 8},
        {"five bars on", wxEVT_SCROLLWIN_THUMBTRACK, 5, 3},
        // Where the swings grow: scales change from step to step.
        {"a long way back", wxEVT_SCROLLWIN_THUMBTRACK, -380, 1},
        {"two bars back", wxEVT_SCROLLWIN_THUMBTRACK, -2, 6},
        {"one bar on", wxEVT_SCROLLWIN_LINEDOWN, 1, 8},
        // The larger swings leave the window on the right: the prices' scale
        // changes while the volume's stays.
        {"a long way back", wxEVT_SCROLLWIN_THUMBTRACK, -58, 1},
        {"one bar back, scales change", wxEVT_SCROLLWIN_LINEUP, -1, 4},
        {"a long way on", wxEVT_SCROLLWIN_THUMBTRACK, 62, 1},
    };
    int steps = 0;
    std::map<std::string, int> moved;
    int partial = 0;                // moved steps that drew some zones again whole
    std::map<size_t, int> redrawn;  // how often each zone was
    wxString reasons;
    for (const Steps& s : sequence)
        for (int i = 0; i < s.times; ++i) {
            const unsigned int lastBefore = view->getChart()->lastVisibleBar();
            sendScroll(view, s.type, view->horzScrollPos() + s.bars * perBar);
            view->Update();
            view->renderBitmap();
            ASSERT_EQ(static_cast<int>(view->getChart()->lastVisibleBar()) - static_cast<int>(lastBefore), s.bars)
                << s.what;
            ++steps;
            if (!view->wholeRenderingReason()) {
                ++moved[s.what];
                const std::vector<const char*>& zones = view->zonesRenderedWhole();
                for (size_t z = 0; z < zones.size(); ++z)
                    redrawn[z] += zones[z] != nullptr;
                partial += std::any_of(zones.begin(), zones.end(), [](const char* why) { return why != nullptr; });
            } else
                reasons << s.what << ": " << view->wholeRenderingReason() << "\n";
            const wxImage shown = view->getChartBitmap().ConvertToImage();
            const wxImage whole = wholeDrawing(true);
            wxRect box;
            const int n = differing(shown, whole, box);
            if (n) {
                // The whole drawing in grey, with the differing pixels in red.
                wxImage marked = whole.ConvertToGreyscale();
                for (int y = 0; y < whole.GetHeight(); ++y)
                    for (int x = 0; x < whole.GetWidth(); ++x)
                        if (shown.GetRed(x, y) != whole.GetRed(x, y) || shown.GetGreen(x, y) != whole.GetGreen(x, y) ||
                            shown.GetBlue(x, y) != whole.GetBlue(x, y))
                            marked.SetRGB(x, y, 255, 0, 0);
                savePng(view->getChartBitmap(), wxString(pictureFolder()) + "/view_shift_moved.png");
                savePng(wxBitmap(whole), wxString(pictureFolder()) + "/view_shift_whole.png");
                savePng(wxBitmap(marked), wxString(pictureFolder()) + "/view_shift_differences.png");
            }
            ASSERT_EQ(n, 0) << s.what << ", step " << steps << ", bars to " << view->getChart()->lastVisibleBar()
                            << ": differing pixels within " << box.x << "," << box.y << " " << box.width << "x"
                            << box.height << " (picture " << (view->wholeRenderingReason() ? "drawn whole" : "moved")
                            << ")";
        }
    // Every kind of step moved the picture where the scales stay, and most
    // steps did.
    int total = 0;
    for (const char* what : {"one bar back", "three bars back", "one bar on", "five bars on", "two bars back",
                             "one bar back, scales change"}) {
        EXPECT_GT(moved[what], 0) << what << " never moved the picture:\n" << reasons;
        total += moved[what];
    }
    EXPECT_GE(2 * total, steps) << total << " of " << steps << " steps moved the picture; the others:\n" << reasons;
    // Some moves drew a zone whose scale changed again whole and moved the
    // others: the prices under the title strip, and a zone below.
    EXPECT_GT(partial, 0);
    EXPECT_GT(redrawn[0], 0);
    EXPECT_GT(redrawn[1] + redrawn[2] + redrawn[3], 0);

    // The view's whole drawing in tiles looks like the chart's own drawing:
    // a few anti-aliased pixels may differ by a few levels.
    const wxImage tiled = wholeDrawing(true);
    const wxImage plain = wholeDrawing(false);
    int off = 0;
    int worst = 0;
    for (int y = 0; y < tiled.GetHeight(); ++y)
        for (int x = 0; x < tiled.GetWidth(); ++x) {
            const int d = std::max({std::abs(tiled.GetRed(x, y) - plain.GetRed(x, y)),
                                    std::abs(tiled.GetGreen(x, y) - plain.GetGreen(x, y)),
                                    std::abs(tiled.GetBlue(x, y) - plain.GetBlue(x, y))});
            off += d > 0;
            worst = std::max(worst, d);
        }
    if (worst > 48) {
        savePng(wxBitmap(tiled), wxString(pictureFolder()) + "/view_shift_tiled.png");
        savePng(wxBitmap(plain), wxString(pictureFolder()) + "/view_shift_plain.png");
    }
    EXPECT_LT(off * 200, tiled.GetWidth() * tiled.GetHeight()) << off << " pixels differ";
    EXPECT_LE(worst, 48);
}

// Lines that end at the visible bars' edge, annotations whose points leave
// the picture on the left, a body that starts near the window's left side,
// a log scale: after every step the picture is the whole drawing, and some
// steps still move it; the body's first columns hold what the chart's own
// drawing puts there.
TEST_F(ViewShift, MovedPictureEqualsTheWholeDrawingWithLinesToTheEdgeAndOtherLayouts)
{
    const auto line = [](RvChart& chart, Rv::RvLineAnnotType type, RvChartPoint a, RvChartPoint b, int width) {
        RvObjectSmartPtr<RvLineAnnot> annot(new RvLineAnnot(type));
        annot->setPoint(0, a);
        annot->setPoint(1, b);
        annot->pen = wxPen(wxColour(0, 0, 200), width);
        chart.getMainZone()->addAnnot(annot.get(), Rv::eDaily);
    };
    // The main zone's annotations: a horizontal line only, whose point
    // stays in the picture.
    const auto levelOnly = [&](RvChart& chart) {
        chart.getMainZone()->getAnnots(Rv::eDaily).clear();
        line(chart, Rv::eLineAnnotHorizontal, {895, 62}, {895, 62}, 1);
    };
    struct Case {
        const char* what;
        std::function<void(RvChart&)> apply;
    };
    const Case cases[] = {
        {"a ray",
         [&](RvChart& c) {
             line(c, Rv::eLineAnnotRay, {850, 58}, {860, 64}, 1);
         }},
        {"a thick extended line",
         [&](RvChart& c) {
             line(c, Rv::eLineAnnotExtended, {830, 66}, {840, 57}, 4);
         }},
        {"a pitchfork",
         [](RvChart& c) {
             RvObjectSmartPtr<RvAndrewsPitchFork> fork(new RvAndrewsPitchFork);
             ASSERT_EQ(fork->setPoint(0, {860, 64}), 0);
             ASSERT_EQ(fork->setPoint(1, {870, 56}), 0);
             ASSERT_EQ(fork->setPoint(2, {840, 58}), 0);
             c.getMainZone()->addAnnot(fork.get(), Rv::eDaily);
         }},
        {"value axis on the right only, of the annotations a horizontal line only",
         [&](RvChart& c) {
             RvChartConfiguration config = c.getConfig();
             config.axisLocation = (config.axisLocation & ~RvChartConfiguration::eValueAxisLeft) |
                                   RvChartConfiguration::eValueAxisRight;
             c.setConfig(config);
             levelOnly(c);
         }},
        {"of the annotations a horizontal line only", levelOnly},
        {"a log scale", [](RvChart& c) { c.getMainZone()->setLogScale(true); }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.apply(*view->getChart());
        view->refreshChart();
        view->Update();
        view->renderBitmap();
        int moved = 0;
        // Steps of a few bars, then of many: the annotations' points and what
        // stood at the ends go far into the picture or out of it.
        for (int bars : {-1, -1, -1, -1, -1, -1, 1, 1, 1, -3, -3, 2, 2, 2, -6, -8, -10, -12, -14, 20, -16, -20, -25}) {
            wxRect box;
            const int n = scrollAndCompare(bars, box);
            moved += !view->wholeRenderingReason();
            ASSERT_EQ(n, 0) << c.what << ", bars to " << view->getChart()->lastVisibleBar() << ": " << differences(box);
        }
        EXPECT_GT(moved, 0) << c.what;
        // The curves, fills and bars reach the main body's first columns, left
        // of the first visible bar, as in the chart's own drawing.
        const RvChart& chart = *view->getChart();
        const RvZone& main = *chart.getMainZone();
        const int firstX = chart.dateAxis()->scale().valueToPixel(chart.firstVisibleBar());
        const wxImage tiled = wholeDrawing(true);
        const wxImage plain = wholeDrawing(false);
        int off = 0;
        for (int y = main.getBodyTop(); y < main.getBodyTop() + main.getBodyHeight(); ++y)
            for (int x = main.getOrigin().x; x < firstX; ++x)
                off += !qtest::sameColour(qtest::pixelAt(tiled, x, y), qtest::pixelAt(plain, x, y), 48);
        EXPECT_EQ(off, 0) << c.what << ": pixels left of the first bar, from column " << main.getOrigin().x;
    }
}

// Grid pens of every width the pen picker offers, solid and dotted: wide
// lines reach further beside their tick and past the bodies' ends, and after
// every step the picture is still the whole drawing.
TEST_F(ViewShift, MovedPictureEqualsTheWholeDrawingWithEveryGridPen)
{
    for (wxPenStyle style : {wxPENSTYLE_SOLID, wxPENSTYLE_DOT})
        for (int width = 1; width <= 5; ++width) {
            TearDown();
            SetUp();
            RvChart& chart = *view->getChart();
            RvChartConfiguration config = chart.getConfig();
            config.gridPen = wxPen(wxColour(0, 160, 160), width, style);
            chart.setConfig(config);
            view->refreshChart();
            view->Update();
            view->renderBitmap();
            int moved = 0;
            // One-bar steps first, then steps that bring date ticks in and
            // take others out.
            for (int bars : {-1, -1, -1, 1, 1, -2, -3, -5, 4, -8, -12, 9, -16}) {
                wxRect box;
                const int n = scrollAndCompare(bars, box);
                moved += !view->wholeRenderingReason();
                ASSERT_EQ(n, 0) << "grid pen " << width << (style == wxPENSTYLE_DOT ? " dotted" : " solid") << ", "
                                << bars << " bars to " << chart.lastVisibleBar() << ": " << differences(box);
            }
            EXPECT_GT(moved, 6) << "grid pen " << width;
        }
}

// Dashed curves count their dashes from a bar left of the picture that
// stays while the picture moves by fewer bars than the base's spacing: one
// bar at a time across a change of that base, the picture is the whole
// drawing after every step.
TEST_F(ViewShift, MovedPictureEqualsTheWholeDrawingWhereTheDashBaseChanges)
{
    const RvChart& chart = *view->getChart();
    const RvScale& x = chart.dateAxis()->scale();
    const auto barAtColumn0 = [&x] { return static_cast<long long>((-x.getOrigin() - x.getOffset()) / x.getFactor()); };
    const unsigned int base = rvDashBase(x);
    ASSERT_GE(base, static_cast<unsigned int>(kDashBaseBars));
    // A few bars before the base goes one spacing left (it lies 8 bars or
    // more left of the picture's first column).
    wxRect box;
    ASSERT_EQ(scrollAndCompare(-static_cast<int>(barAtColumn0() - 8 - base - 4), box), 0) << differences(box);
    ASSERT_EQ(rvDashBase(x), base);
    int changes = 0;
    int moved = 0;
    for (int i = 0; i < 16; ++i) {
        const unsigned int before = rvDashBase(x);
        const int n = scrollAndCompare(-1, box);
        changes += rvDashBase(x) != before;
        moved += !view->wholeRenderingReason();
        ASSERT_EQ(n, 0) << "one bar back to " << chart.lastVisibleBar() << ", dashes from bar " << rvDashBase(x) << ": "
                        << differences(box);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_GT(moved, 8);
}

// After a change the view draws whole (a period, a zoom, a hidden zone, a
// new indicator, annotations gone, a title font, a resize), steps of one bar
// up to the most a move takes, both ways, and to the history's start; then
// steps that take the history's first bar out of the picture on the left:
// the picture is the whole drawing after every step, and steps still move
// it.
TEST_F(ViewShift, MovedPictureEqualsTheWholeDrawingAfterAChangeAndLongSteps)
{
    struct Case {
        const char* what;
        std::function<void(RvChartView&)> apply;
    };
    const Case cases[] = {
        {"nothing", [](RvChartView&) {}},
        {"an indicator added",
         [](RvChartView& v) { ASSERT_EQ(v.getChartist()->addIndicator(makeIndicator("SMA").get()), 0); }},
        {"the annotations removed", [](RvChartView& v) { v.getChart()->getMainZone()->getAnnots(Rv::eDaily).clear(); }},
        {"the title font",
         [](RvChartView& v) {
             RvZone* zone = v.getChart()->getMainZone();
             RvZoneConfiguration config = zone->getConfig();
             config.titleFont = wxFont(wxFontInfo(15).Bold());
             zone->setConfig(config);
         }},
        {"a pixel wider", [](RvChartView& v) { ASSERT_EQ(v.getChart()->setZoomWidth(Rv::eZoomPixelWider), 0); }},
        {"the volume hidden", [](RvChartView& v) { v.getChart()->showVolumeZone(false); }},
        // Few bars: the steps reach the history's start.
        {"weekly", [](RvChartView& v) { ASSERT_EQ(v.getChartist()->setPeriod(Rv::eWeekly), 0); }},
        {"a resize",
         [this](RvChartView& v) {
             frame->SetClientSize(930, 700);
             v.SetSize(frame->GetClientSize());
             settle(&v);
         }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.apply(*view);
        view->refreshChart();
        view->Update();
        view->renderBitmap();
        const RvChart& chart = *view->getChart();
        const RvScale& x = chart.dateAxis()->scale();
        const int step = x.valueToPixel(chart.firstVisibleBar() + 1.0) - x.valueToPixel(chart.firstVisibleBar());
        const int inner = x.valueToPixel(chart.lastVisibleBar()) - x.valueToPixel(chart.firstVisibleBar());
        ASSERT_GT(step, 0) << c.what;
        // The most bars a move takes.
        const int most = inner / (2 * step);
        int moved = 0;
        for (int bars : {-1, -most, -most + 1, most - 1, 2, most, -most - 1, -3, -most}) {
            wxRect box;
            const int n = scrollAndCompare(bars, box);
            moved += !view->wholeRenderingReason();
            ASSERT_EQ(n, 0) << c.what << ", " << bars << " bars to " << chart.lastVisibleBar() << ": "
                            << differences(box);
        }
        EXPECT_GT(moved, 2) << c.what;
        // Drawn whole with the history's first bar a bar or two right of the
        // picture's left side, then one bar at a time until it is left of it.
        const int perBar = static_cast<int>(std::lround(1.0 / view->getBarsPerScrollUnit()));
        sendScroll(view, wxEVT_SCROLLWIN_THUMBTRACK, 0);
        view->Update();
        view->renderBitmap();
        sendScroll(view, wxEVT_SCROLLWIN_THUMBTRACK, (x.valueToPixel(0.0) / step - 1) * perBar);
        view->refreshChart();
        view->Update();
        view->renderBitmap();
        ASSERT_GE(x.valueToPixel(0.0), 0) << c.what;
        for (int i = 0; i < 4; ++i) {
            wxRect box;
            const int n = scrollAndCompare(1, box);
            ASSERT_EQ(n, 0) << c.what << ", one bar on to " << chart.lastVisibleBar() << ", the first bar at "
                            << x.valueToPixel(0.0) << ": " << differences(box);
        }
        EXPECT_LT(x.valueToPixel(0.0), 0) << c.what;
        // From the history's start one bar at a time: tiles drawn at one
        // place move to others.
        sendScroll(view, wxEVT_SCROLLWIN_THUMBTRACK, 0);
        view->refreshChart();
        view->Update();
        view->renderBitmap();
        for (int i = 0; i < 8; ++i) {
            wxRect box;
            const int n = scrollAndCompare(1, box);
            ASSERT_EQ(n, 0) << c.what << ", from the start one bar on to " << chart.lastVisibleBar() << ": "
                            << differences(box);
        }
    }
}

// Bars a pixel apart at the history's start: bar 0 stands right of the
// body's left side, and the tile that holds that side begins left of it
// (floor division of a negative offset). One bar on and back again, the
// columns that come in lie left of bar 0: after every step the picture is
// the whole drawing.
TEST_F(ViewShift, FullyZoomedOutAtTheFirstBarTheMovedPictureEqualsTheWholeDrawing)
{
    frame->SetClientSize(600, 500);
    view->SetSize(frame->GetClientSize());
    RvChart& chart = *view->getChart();
    ASSERT_EQ(chart.setZoomWidth(Rv::eZoomOutMost), 0);
    view->refreshChart();
    settle(view);
    sendScroll(view, wxEVT_SCROLLWIN_THUMBTRACK, 0);
    view->refreshChart();
    view->Update();
    view->renderBitmap();
    ASSERT_FALSE(chart.canZoomOut());
    ASSERT_EQ(chart.firstVisibleBar(), 0u);
    ASSERT_GT(chart.dateAxis()->scale().valueToPixel(0.0), chart.getMainZone()->getOrigin().x + 1);
    int moved = 0;
    for (int bars : {1, 1, 1, -1, -1, -1}) {
        wxRect box;
        const int n = scrollAndCompare(bars, box);
        moved += !view->wholeRenderingReason();
        ASSERT_EQ(n, 0) << bars << " bars to " << chart.lastVisibleBar() << ": " << differences(box);
    }
    EXPECT_GT(moved, 0);
}

// Without annotations a move copies the columns it brings in from the tile
// at that end as the step before drew it, instead of drawing the tile again;
// where a zone's scale changes, the kept tiles are drawn again with the
// zone. After every step the picture is the whole drawing.
TEST_F(ViewShift, MovedPictureEqualsTheWholeDrawingWhereTheColumnsThatComeInAreCopied)
{
    view->getChart()->getMainZone()->getAnnots(Rv::eDaily).clear();
    view->refreshChart();
    view->Update();
    view->renderBitmap();
    int quiet = 0;       // moves that drew no zone again whole
    int quietTiles = 0;  // the tiles they drew
    int partial = 0;     // moves that drew some zones again whole
    // One bar at a time back and on, then the same where the swings grow
    // and the scales change.
    std::vector<int> steps(30, -1);
    steps.insert(steps.end(), 30, 1);
    steps.push_back(-380);
    steps.insert(steps.end(), 20, -1);
    steps.insert(steps.end(), 20, 1);
    for (int bars : steps) {
        wxRect box;
        const int n = scrollAndCompare(bars, box);
        ASSERT_EQ(n, 0) << bars << " bars to " << view->getChart()->lastVisibleBar() << ": " << differences(box);
        if (view->wholeRenderingReason())
            continue;
        const std::vector<const char*>& zones = view->zonesRenderedWhole();
        if (std::any_of(zones.begin(), zones.end(), [](const char* why) { return why != nullptr; })) {
            ++partial;
        } else {
            ++quiet;
            quietTiles += view->tilesRendered();
        }
    }
    EXPECT_GT(partial, 0);
    ASSERT_GT(quiet, 40);
    // Drawn anew: the tile that comes in whole, where the tick of a month
    // came or went, and the first tile now and then; not the tile each move
    // brings more of.
    EXPECT_LT(2 * quietTiles, quiet) << quietTiles << " tiles drawn in " << quiet << " moves";
}

// A picture with alpha, and a DC whose font the caller set: the picture
// moved is the whole drawing on a picture of the same kind.
TEST_F(ViewShift, MovedPictureEqualsTheWholeDrawingOnAPictureWithAlphaOrAnotherFont)
{
    RvChart& chart = *view->getChart();
    const wxSize size = view->getChartBitmap().GetSize();
    for (int depth : {24, 32})
        for (bool font : {false, true}) {
            const auto render = [&](wxBitmap& picture, RvChartPainter& painter, bool scrolled) {
                wxMemoryDC dc(picture);
                if (font)
                    dc.SetFont(wxFont(wxFontInfo(14).Bold()));
                ASSERT_EQ(painter.render(dc, chart, RvChartPainter::Legend::Shown,
                                         scrolled ? RvChartPainter::Change::OnlyScrolled : RvChartPainter::Change::Any),
                          0);
            };
            wxBitmap picture(size, depth);
            RvChartPainter painter;
            render(picture, painter, false);
            for (int bars : {-1, -2, -3, 1, 4, -10}) {
                chart.setLastVisibleBar(chart.lastVisibleBar() + bars);
                render(picture, painter, true);
                EXPECT_EQ(painter.wholeDrawingReason(), nullptr) << depth << " bits, " << bars << " bars";
                wxBitmap whole(size, depth);
                RvChartPainter fresh;
                render(whole, fresh, false);
                wxRect box;
                EXPECT_EQ(differing(picture.ConvertToImage(), whole.ConvertToImage(), box), 0)
                    << depth << " bits, font " << font << ", " << bars << " bars: within " << box.x << "," << box.y
                    << " " << box.width << "x" << box.height;
            }
        }
}

}  // namespace
}  // namespace qtest
