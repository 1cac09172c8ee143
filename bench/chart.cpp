// A 1400 x 900 chart of a 20,000-bar daily history with candles, volume,
// BBANDS, RSI and MACD, laid out and drawn into a memory DC: cold (a new
// chart on a fresh cache: the history read and every indicator computed)
// and warm (the same chart scrolled by one bar per frame: every frame is a
// full layout and drawing from cached series), at the default bar width and
// at the largest zoom out; and a scroll step of the chart view window. Needs a
// display (run under xvfb-run).
//
// Floors, measured in the same run: the warm frames' drawing recorded as
// cairo operations (the same polylines, polygons, boxes and text) and
// played onto an image surface of the same size by cairo alone. The scroll
// step renders a whole frame at the default zoom: its floor is that frame's.
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_talib_indicator.h"
#include "chart/rv_chart.h"
#include "chart/rv_model_seams.h"
#include "chart/rv_price_graphics.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"
#include "chart/rv_chartist.h"
#include "view/rv_chart_view.h"

#include "bench_security.h"
#include "floor_report.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>
#include <dlfcn.h>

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

BenchSecurity* newSecurity()
{
    return new BenchSecurity(0x7001, "BENCH", "Bench", makeHistory);
}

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
    RvObjectSmartPtr<BenchSecurity> security(newSecurity());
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

// Positions of the warm frames: one bar back per frame over 200 positions.
unsigned int warmPosition(unsigned int newest, unsigned int step) { return newest - step % 200; }

// The warm frames' chart, drawn once on a memory DC of the frame's size.
struct WarmChart {
    RvObjectSmartPtr<BenchSecurity> security{newSecurity()};
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC dc{bitmap};
    RvObjectSmartPtr<RvChart> chart;
    unsigned int newest = 0;

    explicit WarmChart(benchmark::State& state)
    {
        TA_Initialize();
        chart = makeChart(security.get(), zoomOf(state));
        if (chart->display(dc, true) != Rv::eNoError) {
            state.SkipWithError("the chart did not draw");
            chart = nullptr;
            return;
        }
        newest = chart->lastVisibleBar();
    }
};

void BM_ChartWarmScroll(benchmark::State& state)
{
    WarmChart warm(state);
    if (!warm.chart)
        return;
    RvChart* chart = warm.chart.get();
    unsigned int step = 0;
    for (auto _ : state) {
        // One bar back per frame, over 200 positions: each frame lays out
        // and draws a new window of bars.
        chart->setLastVisibleBar(warmPosition(warm.newest, step++));
        chart->display(warm.dc, true);
    }
    state.counters["bars"] = chart->visibleBarCount();
    state.counters["height"] = chart->chartHeight();
    state.SetLabel(state.range(0) ? "largest zoom out" : "default zoom");
}
BENCHMARK(BM_ChartWarmScroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The chart's drawing recorded as cairo operations: the next cairo context
// the toolkit makes (that of the memory DC made right after) draws onto a
// recording surface instead of its bitmap. Being defined in the program,
// this cairo_create is the one the toolkit's libraries call.
cairo_surface_t* g_redirect = nullptr;

}  // namespace

extern "C" cairo_t* cairo_create(cairo_surface_t* target)
{
    using Create = cairo_t* (*)(cairo_surface_t*);
    static const Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "cairo_create"));
    cairo_surface_t* recording = g_redirect;
    g_redirect = nullptr;
    return real(recording ? recording : target);
}

namespace {

// The frame at a position recorded, drawn by the same memory DC code as the
// warm frames: the chart laid out on that DC and drawn.
cairo_surface_t* recordFrame(RvChart& chart, unsigned int last)
{
    chart.setLastVisibleBar(last);
    cairo_rectangle_t extents{0, 0, kWidth, kHeight};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    wxBitmap bitmap(kWidth, kHeight, 24);
    g_redirect = recording;
    {
        wxMemoryDC dc(bitmap);
        chart.display(dc, true);
    }
    g_redirect = nullptr;
    return recording;
}

// Pixels that differ between the memory DC's frame and the recording
// played back: the floor draws the same geometry when this is (nearly) 0.
double differingPixels(const wxBitmap& frame, cairo_surface_t* played)
{
    const wxImage image = frame.ConvertToImage();
    cairo_surface_flush(played);
    const unsigned char* data = cairo_image_surface_get_data(played);
    const int stride = cairo_image_surface_get_stride(played);
    double differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            if (image.GetRed(x, y) != ((p >> 16) & 0xFF) || image.GetGreen(x, y) != ((p >> 8) & 0xFF) ||
                image.GetBlue(x, y) != (p & 0xFF))
                ++differing;
        }
    return differing;
}

void playFrame(cairo_surface_t* target, cairo_surface_t* recording)
{
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

// The floor of BM_ChartWarmScroll: the frames of the same positions,
// recorded once, played by cairo onto an image surface.
void BM_ChartWarmFloor(benchmark::State& state)
{
    WarmChart warm(state);
    if (!warm.chart)
        return;
    // Every 25th position of the 200.
    std::vector<cairo_surface_t*> frames;
    for (unsigned int step = 0; step < 200; step += 25)
        frames.push_back(recordFrame(*warm.chart, warmPosition(warm.newest, step)));
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    // The memory DC's frame at the last recorded position, and its recording.
    warm.chart->display(warm.dc, true);
    playFrame(target, frames.back());
    warm.dc.SelectObject(wxNullBitmap);
    state.counters["differing pixels"] = differingPixels(warm.bitmap, target);
    size_t n = 0;
    for (auto _ : state)
        playFrame(target, frames[n++ % frames.size()]);
    cairo_surface_destroy(target);
    for (cairo_surface_t* frame : frames)
        cairo_surface_destroy(frame);
    state.SetLabel(state.range(0) ? "largest zoom out" : "default zoom");
}
BENCHMARK(BM_ChartWarmFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The chart view window: one horizontal scroll step in a 1400 x 900 view,
// from the scroll event to the painted cached bitmap (the picture moved and
// the new bars drawn, or the chart drawn whole when a value scale changed,
// and blitted to the window), warm.
void BM_ViewScrollStep(benchmark::State& state)
{
    TA_Initialize();
    RvObjectSmartPtr<BenchSecurity> security(newSecurity());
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
    std::vector<double> movedMs;
    std::vector<double> partialMs;
    std::vector<double> wholeMs;
    for (auto _ : state) {
        const double start = threadCpuMs();
        // One bar back per step over 200 positions, then forward again.
        wxScrollWinEvent event((step++ / 200) % 2 ? wxEVT_SCROLLWIN_LINEDOWN : wxEVT_SCROLLWIN_LINEUP, 0, wxHORIZONTAL);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
        view->Update();
        view->renderBitmap();
        const double ms = threadCpuMs() - start;
        const std::vector<const char*>& zones = view->zonesRenderedWhole();
        if (view->wholeRenderingReason())
            wholeMs.push_back(ms);
        else if (std::any_of(zones.begin(), zones.end(), [](const char* why) { return why != nullptr; }))
            partialMs.push_back(ms);
        else
            movedMs.push_back(ms);
    }
    state.counters["renders"] = view->getChartGenIndex() - before;
    // Steps that moved the picture of every zone, those that drew some zones
    // again whole and moved the others, and the median CPU time of each kind
    // of step.
    state.counters["moved"] = static_cast<double>(movedMs.size());
    state.counters["partial"] = static_cast<double>(partialMs.size());
    state.counters["moved ms"] = median(movedMs);
    state.counters["partial ms"] = median(partialMs);
    state.counters["whole ms"] = median(wholeMs);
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
    rvInstallModelSeams();
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    bench::FloorReporter reporter({{"BM_ChartWarmScroll/1", "BM_ChartWarmFloor/1", ""},
                                   {"BM_ChartWarmScroll/0", "BM_ChartWarmFloor/0", ""},
                                   {"BM_ViewScrollStep", "BM_ChartWarmFloor/0", ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
