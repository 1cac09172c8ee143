// A 1400 x 900 chart of a 20,000-bar daily history with candles, volume,
// BBANDS, RSI and MACD, laid out and drawn into a memory DC: cold (a new
// chart on a fresh cache: the history read and every indicator computed)
// and warm (the same chart scrolled by one bar per frame: every frame is a
// full layout and drawing from cached series), at the default bar width and
// at the largest zoom out; and a scroll step of the chart view window. Needs a
// display (run under xvfb-run). And a chart opened on a history database of
// 100,000 and 1,000,000 bars: the bars read, the indicators computed and the
// first frame drawn, beside plain SQLite reading the same rows.
//
// Floors, measured in the same run: the warm frames' drawing recorded as
// cairo operations (the same polylines, polygons, boxes and text) and
// played onto an image surface of the same size by cairo alone. The scroll
// step renders a whole frame at the default zoom: its floor is that frame's.
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_talib_indicator.h"
#include "app/rv_application.h"
#include "chart/rv_chart.h"
#include "chart/rv_model_seams.h"
#include "chart/rv_price_graphics.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"
#include "chart/rv_chartist.h"
#include "view/rv_chart_view.h"
#include "plugins/vrkdb/vrk_database.h"

#include "bench_security.h"
#include "floor_report.h"
#include "plain_sqlite.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sqlite3.h>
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
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <dlfcn.h>
#include <sys/resource.h>

namespace {

const unsigned int kBars = 20000;
const int kWidth = 1400;
const int kHeight = 900;

RvPriceHistory* makeHistory(unsigned int bars = kBars, int firstYear = 1950)
{
    auto* h = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    h->resize(bars);
    wxDateTime day(1, wxDateTime::Jan, firstYear);
    for (unsigned int i = 0; i < bars; ++i, day += wxDateSpan::Day()) {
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

BenchSecurity* newSecurity(unsigned int bars = kBars)
{
    return new BenchSecurity(0x7001, "BENCH", "Bench", [bars] { return makeHistory(bars); });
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

unsigned int zoomOf(const benchmark::State& state)
{
    return state.range(0) ? Rv::eZoomOutMost : Rv::eZoomDefault;
}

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
unsigned int warmPosition(unsigned int newest, unsigned int step)
{
    return newest - step % 200;
}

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

// The page faults of the calling thread so far.
double threadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

// The CPU time and page faults of the first iteration of a benchmark and
// argument in this process: the memory it touches is new to the process
// then, not the heap's kept memory of the iterations before (when that
// benchmark runs first: --benchmark_filter).
struct FirstIteration {
    double startMs = 0;
    double startFaults = 0;
    double ms = -1;
    double faults = 0;
    void start()
    {
        if (ms >= 0)
            return;
        startMs = threadCpuMs();
        startFaults = threadPageFaults();
    }
    void stop()
    {
        if (ms >= 0)
            return;
        ms = threadCpuMs() - startMs;
        faults = threadPageFaults() - startFaults;
    }
    void report(benchmark::State& state) const
    {
        state.counters["first ms"] = ms;
        state.counters["first faults"] = faults;
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The chart view window: one horizontal scroll step in a 1400 x 900 view
// over a history of as many bars as the argument,
// from the scroll event to the painted cached bitmap (the picture moved and
// the new bars drawn, or the chart drawn whole when a value scale changed,
// and blitted to the window), warm.
// A chart view window of the chart's size in a frame of its own; show()
// shows it and draws its first frame.
struct ViewWindow {
    wxFrame* frame = nullptr;
    RvChartView* view = nullptr;

    explicit ViewWindow(RvChartist* chartist)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        frame->SetClientSize(kWidth, kHeight);
        view = new RvChartView(chartist);
        if (view->createWindowIn(frame) != 0) {
            view = nullptr;
            return;
        }
        frame->SetClientSize(kWidth, kHeight);
        view->SetSize(frame->GetClientSize());
    }
    ~ViewWindow()
    {
        frame->Destroy();
        wxYield();
    }
    // False without a view.
    bool show()
    {
        if (!view)
            return false;
        frame->Show();
        for (int i = 0; i < 20; ++i)
            wxYield();
        view->Update();
        view->renderBitmap();
        return true;
    }
};

RvChartist* newChartist(RvSecurity* security)
{
    auto* chartist = new RvChartist(security, Rv::eDaily, nullptr);
    for (const char* name : {"BBANDS", "RSI", "MACD"})
        chartist->addIndicator(catalogueIndicator(name).get());
    return chartist;
}

// The chart's prices read, as a new chart reads them before it makes its
// window; false without.
bool readPrices(RvChartist& chartist)
{
    RvChart* chart = chartist.getChart();
    RvCalculator* calc = chart ? chart->getCalc() : nullptr;
    RvAnalysisGuard guard;
    return calc && calc->prices(Rv::eDaily) != nullptr;
}

// What a person waits for when a new chart window opens: the window made,
// shown and laid out, and its chart drawn for the first time and painted;
// its prices already read and the security's series already computed
// (another chart of it is open). The windows the closed one uncovered are
// painted again untimed.
void BM_ViewFirstFrame(benchmark::State& state)
{
    TA_Initialize();
    RvObjectSmartPtr<BenchSecurity> security(newSecurity());
    RvObjectSmartPtr<RvChartist> open(newChartist(security.get()));
    ViewWindow first(open.get());
    first.show();
    for (auto _ : state) {
        state.PauseTiming();
        RvObjectSmartPtr<RvChartist> chartist(newChartist(security.get()));
        if (!readPrices(*chartist)) {
            state.SkipWithError("no prices");
            break;
        }
        state.ResumeTiming();
        auto window = std::make_unique<ViewWindow>(chartist.get());
        if (!window->show())
            state.SkipWithError("no window");
        state.PauseTiming();
        window.reset();
        for (int i = 0; i < 20; ++i)
            wxYield();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewFirstFrame)->Unit(benchmark::kMillisecond);

// A warm frame of the same window, as the first one ends: laid out and
// drawn whole again, and painted.
void BM_ViewWarmFrame(benchmark::State& state)
{
    TA_Initialize();
    RvObjectSmartPtr<BenchSecurity> security(newSecurity());
    RvObjectSmartPtr<RvChartist> chartist(newChartist(security.get()));
    ViewWindow window(chartist.get());
    if (!window.show()) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        window.view->refreshChart();
        window.show();
    }
}
BENCHMARK(BM_ViewWarmFrame)->Unit(benchmark::kMillisecond);

void BM_ViewScrollStep(benchmark::State& state)
{
    TA_Initialize();
    RvObjectSmartPtr<BenchSecurity> security(newSecurity(static_cast<unsigned int>(state.range(0))));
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
    double tiles = 0;
    for (auto _ : state) {
        const double start = threadCpuMs();
        // One bar back per step over 200 positions, then forward again.
        wxScrollWinEvent event((step++ / 200) % 2 ? wxEVT_SCROLLWIN_LINEDOWN : wxEVT_SCROLLWIN_LINEUP, 0, wxHORIZONTAL);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
        view->Update();
        view->renderBitmap();
        const double ms = threadCpuMs() - start;
        tiles += view->tilesRendered();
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
    // Body tiles drawn per step, of any rows.
    state.counters["tiles"] = benchmark::Counter(tiles, benchmark::Counter::kAvgIterations);
    state.counters["bars"] = view->getChart()->visibleBarCount();
    frame->Destroy();
    wxYield();
}
BENCHMARK(BM_ViewScrollStep)->Arg(kBars)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The floor of a scroll step, like for like: the same window over the same
// history answering the same kind of event with a frame drawn whole - a
// scroll by a page, which brings a new window of bars (50 pages back, then
// on again), from the scroll event to the chart drawn whole and blitted.
void BM_ViewScrollPage(benchmark::State& state)
{
    TA_Initialize();
    RvObjectSmartPtr<BenchSecurity> security(newSecurity(static_cast<unsigned int>(state.range(0))));
    RvObjectSmartPtr<RvChartist> chartist(newChartist(security.get()));
    ViewWindow window(chartist.get());
    if (!window.show()) {
        state.SkipWithError("no window");
        return;
    }
    RvChartView* view = window.view;
    unsigned int step = 0;
    unsigned int moved = 0;
    for (auto _ : state) {
        wxScrollWinEvent event((step++ / 50) % 2 ? wxEVT_SCROLLWIN_PAGEDOWN : wxEVT_SCROLLWIN_PAGEUP, 0, wxHORIZONTAL);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
        view->Update();
        view->renderBitmap();
        moved += view->wholeRenderingReason() == nullptr;
    }
    // Frames that moved the picture instead of drawing it whole: 0.
    state.counters["moved"] = moved;
    state.counters["bars"] = view->getChart()->visibleBarCount();
}
BENCHMARK(BM_ViewScrollPage)->Arg(kBars)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A history database of one security with the given number of daily bars,
// made on the first run and kept beside the program (bench/data/).
std::string historyDatabase(unsigned int bars)
{
    const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
    const std::string path = (dir / ("chart_" + std::to_string(bars) + ".vrkdb")).string();
    std::filesystem::create_directories(dir);
    RvObjectSmartPtr<VrkDatabase> db(new VrkDatabase);
    if (db->open(path.c_str()) != 0)
        return std::string();
    RvObjectSmartPtr<RvCategory> category(db->getCategory("US.NYSE.STOCK", "bench"));
    if (!category)
        category = db->addCategory("US.NYSE.STOCK", "bench");
    RvObjectSmartPtr<RvSecurity> security(category ? category->getSecurity("LONG") : nullptr);
    if (category && !security) {
        security = category->addSecurity("LONG", "Long history");
        // A million days reach from the year 1000 to past 3700.
        RvObjectSmartPtr<RvPriceHistory> history(makeHistory(bars, 1000));
        if (!security || security->savePriceHistory(history.get()) != Rv::eNoError)
            return std::string();
    }
    return security ? path : std::string();
}

// Opening a chart of a security in the history database: the bars read,
// every indicator computed over the whole history and the first frame drawn.
// The database is open (its connection warm, as in the program).
void BM_OpenFirstFrame(benchmark::State& state)
{
    TA_Initialize();
    const auto bars = static_cast<unsigned int>(state.range(0));
    const std::string path = historyDatabase(bars);
    RvObjectSmartPtr<VrkDatabase> db(new VrkDatabase);
    if (path.empty() || db->open(path.c_str()) != 0) {
        state.SkipWithError("no database");
        return;
    }
    RvObjectSmartPtr<RvCategory> category(db->getCategory("US.NYSE.STOCK", "bench"));
    RvObjectSmartPtr<RvSecurity> security(category ? category->getSecurity("LONG") : nullptr);
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    std::vector<double> readMs;
    static std::map<int64_t, FirstIteration> firsts;
    FirstIteration& first = firsts[state.range(0)];
    for (auto _ : state) {
        first.start();
        const double start = threadCpuMs();
        // The chart's calculator shares the cache of this one: the bars are
        // read here, the rest is the chart's.
        RvObjectSmartPtr<RvCalculator> reader(new RvCalculator(security.get(), Rv::eDaily));
        {
            RvAnalysisGuard guard;
            if (!reader->prices())
                state.SkipWithError("no bars");
        }
        readMs.push_back(threadCpuMs() - start);
        RvObjectSmartPtr<RvChart> chart = makeChart(security.get(), Rv::eZoomDefault);
        if (chart->display(dc, true) != Rv::eNoError)
            state.SkipWithError("the chart did not draw");
        first.stop();
    }
    // The median CPU time of reading the bars.
    state.counters["read ms"] = median(readMs);
    first.report(state);
}
BENCHMARK(BM_OpenFirstFrame)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Its floor: the same rows read by plain SQLite on a connection set up as
// the database's, into columns made for each read.
void BM_PlainSqliteRows(benchmark::State& state)
{
    const auto bars = static_cast<unsigned int>(state.range(0));
    const std::string path = historyDatabase(bars);
    sqlite3* db = nullptr;
    if (path.empty() ||
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, VrkDatabase::kConnectionSettings, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("cannot open the database");
        return;
    }
    std::string table;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'price_hist_of_%';", -1,
                       &tables, nullptr);
    if (sqlite3_step(tables) == SQLITE_ROW)
        table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
    sqlite3_finalize(tables);
    const std::string text = "SELECT timestamp, open, high, low, close, volume FROM \"" + table +
                             "\" ORDER BY timestamp ASC;";
    size_t rows = 0;
    static std::map<int64_t, FirstIteration> firsts;
    FirstIteration& first = firsts[state.range(0)];
    for (auto _ : state) {
        first.start();
        bench::PlainColumns columns;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, text.c_str(), -1, &select, nullptr);
        columns.append(select);
        sqlite3_finalize(select);
        rows = columns.t.size();
        first.stop();
    }
    sqlite3_close(db);
    first.report(state);
    if (rows != bars)
        state.SkipWithError("rows missing");
}
BENCHMARK(BM_PlainSqliteRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

// The toolkit with a display first: the chart measures text and draws.
int main(int argc, char** argv)
{
    // The program's heap, as its application object sets it up.
    RvApplication::configureHeap();
    rvInstallModelSeams();
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    bench::FloorReporter reporter({{"BM_ChartWarmScroll/1", "BM_ChartWarmFloor/1", ""},
                                   {"BM_ChartWarmScroll/0", "BM_ChartWarmFloor/0", ""},
                                   {"BM_ViewScrollStep/20000", "BM_ChartWarmFloor/0", ""},
                                   {"BM_ViewScrollStep/1000000", "BM_ChartWarmFloor/0", ""},
                                   // A scroll step against a whole frame at the default zoom.
                                   {"BM_ViewScrollStep/20000", "BM_ChartWarmScroll/0", ""},
                                   {"BM_ViewScrollStep/1000000", "BM_ChartWarmScroll/0", ""},
                                   // A scroll step against the same window's whole frame.
                                   {"BM_ViewScrollStep/20000", "BM_ViewScrollPage/20000", ""},
                                   {"BM_ViewScrollStep/1000000", "BM_ViewScrollPage/1000000", ""},
                                   {"BM_ViewFirstFrame", "BM_ViewWarmFrame", ""},
                                   {"BM_OpenFirstFrame/100000", "BM_PlainSqliteRows/100000", ""},
                                   {"BM_OpenFirstFrame/1000000", "BM_PlainSqliteRows/1000000", ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
