// A 1400 x 900 chart of a 20,000-bar daily history with candles, volume,
// BBANDS, RSI and MACD, laid out and drawn into a memory DC: cold (a new
// chart on a fresh cache: the history read and every indicator computed)
// and warm (the same chart scrolled by one bar per frame: every frame is a
// full layout and drawing from cached series), at the default bar width and
// at the largest zoom out; and a scroll step of the chart view window. Needs a
// display (run under xvfb-run).
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_talib_indicator.h"
#include "chart/rv_chart.h"
#include "chart/rv_price_graphics.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"
#include "chart/rv_chartist.h"
#include "view/rv_chart_view.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/init.h>

#include <cmath>

namespace {

const unsigned int kBars = 20000;
const int kWidth = 1400;
const int kHeight = 900;

RvPriceHistory* makeHistory()
{
    auto* h = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    h->resize(kBars);
    wxDateTime day(1, wxDateTime::Jan, 1950);
    for (unsigned int i = 0; i < kBars; ++i, day += wxDateSpan::Day()) {
        const double mid = 100 + 20 * std::sin(i * 0.01) + 5 * std::sin(i * 0.13);
        h->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
        h->open()[i] = mid - 0.3 * std::sin(i * 0.9);
        h->high()[i] = mid + 1.2;
        h->low()[i] = mid - 1.4;
        h->close()[i] = mid + 0.3 * std::cos(i * 0.7);
        h->volume()[i] = 1e6 + (i * 7919) % 100000;
    }
    return h;
}

class BenchSecurity : public RvSecurity {
public:
    unsigned int getId() override { return 0x7001; }
    RvCategory* getCategory() override { return nullptr; }
    const char* getTicker() override { return "BENCH"; }
    const char* getName() override { return "Bench"; }
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        return makeHistory();
    }
    int getQuote(const RvTimestamp&, RvQuote&) override { return Rv::eNotImplemented; }
    int savePriceHistory(const RvPriceHistory*) override { return Rv::eNotImplemented; }
    int deleteQuotes(const RvTimestamp&, const RvTimestamp&) override { return Rv::eNotImplemented; }
    int remove() override { return Rv::eNotImplemented; }
};

RvObjectSmartPtr<RvIndicator> catalogueIndicator(const char* name)
{
    const TA_FuncHandle* handle = nullptr;
    TA_GetFuncHandle(name, &handle);
    return RvObjectSmartPtr<RvIndicator>(new TaLibIndicator(handle));
}

// The chart as a new chart window holds it: price and volume zones, BBANDS
// over the prices, RSI and MACD in zones of their own; about 900 high.
RvObjectSmartPtr<RvChart> makeChart(RvSecurity* security, unsigned int zoom)
{
    RvObjectSmartPtr<RvCalculator> calculator(new RvCalculator(security, Rv::eDaily));
    RvObjectSmartPtr<RvChart> chart(new RvChart(calculator.get()));
    chart->setChartWidth(kWidth);
    chart->getMainZone()->addIndicator(catalogueIndicator("BBANDS").get());
    chart->getMainZone()->setHeight(480);
    chart->getVolumeZone()->setHeight(120);
    chart->addZone()->addIndicator(catalogueIndicator("RSI").get());
    chart->addZone()->addIndicator(catalogueIndicator("MACD").get());
    chart->zoneAt(2)->setHeight(120);
    chart->zoneAt(3)->setHeight(120);
    chart->setZoomWidth(zoom);
    return chart;
}

unsigned int zoomOf(const benchmark::State& state) { return state.range(0) ? Rv::eZoomOutMost : Rv::eZoomDefault; }

void BM_ChartCold(benchmark::State& state)
{
    TA_Initialize();
    RvObjectSmartPtr<BenchSecurity> security(new BenchSecurity);
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        // The last chart of the security goes with its calculator's cache.
        RvObjectSmartPtr<RvChart> chart = makeChart(security.get(), zoomOf(state));
        if (chart->display(dc, true) != Rv::eNoError)
            state.SkipWithError("the chart did not draw");
    }
    state.SetLabel(state.range(0) ? "largest zoom out" : "default zoom");
}
BENCHMARK(BM_ChartCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChartWarmScroll(benchmark::State& state)
{
    TA_Initialize();
    RvObjectSmartPtr<BenchSecurity> security(new BenchSecurity);
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    RvObjectSmartPtr<RvChart> chart = makeChart(security.get(), zoomOf(state));
    if (chart->display(dc, true) != Rv::eNoError) {
        state.SkipWithError("the chart did not draw");
        return;
    }
    const unsigned int newest = chart->lastVisibleBar();
    unsigned int step = 0;
    for (auto _ : state) {
        // One bar back per frame, over 200 positions: each frame lays out
        // and draws a new window of bars.
        chart->setLastVisibleBar(newest - (step++ % 200));
        chart->display(dc, true);
    }
    state.counters["bars"] = chart->visibleBarCount();
    state.counters["height"] = chart->chartHeight();
    state.SetLabel(state.range(0) ? "largest zoom out" : "default zoom");
}
BENCHMARK(BM_ChartWarmScroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The chart view window: one horizontal scroll step in a 1400 x 900 view,
// from the scroll event to the painted cached bitmap (the chart rendered for
// the new bars and blitted to the window), warm.
void BM_ViewScrollStep(benchmark::State& state)
{
    TA_Initialize();
    RvObjectSmartPtr<BenchSecurity> security(new BenchSecurity);
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security.get(), Rv::eDaily, nullptr));
    for (const char* name : {"BBANDS", "RSI", "MACD"})
        chartist->addIndicator(catalogueIndicator(name).get());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    frame->SetClientSize(kWidth, kHeight);
    auto* view = new RvChartView(chartist.get());
    if (view->createWindowIn(frame) != 0) {
        state.SkipWithError("no window");
        frame->Destroy();
        return;
    }
    frame->SetClientSize(kWidth, kHeight);
    view->SetSize(frame->GetClientSize());
    frame->Show();
    for (int i = 0; i < 20; ++i)
        wxYield();
    view->Update();
    view->renderBitmap();
    const unsigned int before = view->getChartGenIndex();
    unsigned int step = 0;
    for (auto _ : state) {
        // One bar back per step over 200 positions, then forward again.
        wxScrollWinEvent event((step++ / 200) % 2 ? wxEVT_SCROLLWIN_LINEDOWN : wxEVT_SCROLLWIN_LINEUP, 0, wxHORIZONTAL);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
        view->Update();
        view->renderBitmap();
    }
    state.counters["renders"] = view->getChartGenIndex() - before;
    state.counters["bars"] = view->getChart()->visibleBarCount();
    frame->Destroy();
    wxYield();
}
BENCHMARK(BM_ViewScrollStep)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

// The toolkit with a display first: the chart measures text and draws.
int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
