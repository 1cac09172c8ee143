// A 1400 x 900 chart of a 20,000-bar daily history with candles, volume,
// BBANDS, RSI and MACD, laid out and drawn into a memory DC: cold (a new
// chart on a fresh cache: the history read and every indicator computed)
// and warm (the same chart scrolled by one bar per frame: every frame is a
// full layout and drawing from cached series), at the default bar width and
// at the largest zoom out. Needs a display (run under xvfb-run).
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_talib_indicator.h"
#include "chart/rv_chart.h"
#include "chart/rv_price_graphics.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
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
