// Chart files aimed at the reader's limits, opened and drawn as a chart
// window does (laid out, then drawn into a 1400 x 900 memory DC): one text
// note of a single 10,000-letter word in a box whose corners are equal, and
// an SMA carrying 10,000 drawables (refused with a message). They are the
// seeds of the chart-file fuzz target. Needs a display (run under xvfb-run).
//
// Floor, measured in the same run: the plain chart of the same seeds (price
// and volume zones, no indicator) opened and drawn the same way.
#include "chart/rv_chart.h"
#include "chart/rv_chart_document.h"
#include "chart/rv_chartist.h"
#include "core/rv_error.h"

#include "floor_report.h"
#include "model_fixture.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <string>

namespace {

const int kWidth = 1400;
const int kHeight = 900;

const char* const kSeeds[] = {"plain", "long_word_note", "sma_drawables"};

void BM_OpenAndDraw(benchmark::State& state)
{
    const std::string seed = kSeeds[state.range(0)];
    const wxString path = wxString(QUARVEL_SOURCE_DIR) + "/fuzz/corpus/chart_file/" + seed + ".vrkc";
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    int refused = 0;
    for (auto _ : state) {
        RvObjectSmartPtr<RvChartist> chartist;
        wxString message;
        if (RvChartDocument::open(path, fuzz::fuzzDatabase(), chartist, &message) != Rv::eNoError) {
            if (message.empty()) {
                state.SkipWithError("the chart did not open and said nothing");
                break;
            }
            ++refused;
            continue;
        }
        chartist->getChart()->setChartWidth(kWidth);
        chartist->setup(dc);
        if (chartist->display(dc) != Rv::eNoError) {
            state.SkipWithError("the chart did not draw");
            break;
        }
    }
    state.SetLabel(seed + (refused ? " (refused with a message)" : " (opened and drawn)"));
}
BENCHMARK(BM_OpenAndDraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

// The model as the fuzz target has it: the toolkit with a display, the
// catalogue's indicators and a database of the one security the seeds name.
int main(int argc, char** argv)
{
    int wxArgc = 1;
    if (!fuzz::fuzzModelSetUp(&wxArgc, &argv, true))
        return 2;
    benchmark::Initialize(&argc, argv);
    bench::FloorReporter reporter(
        {{"BM_OpenAndDraw/1", "BM_OpenAndDraw/0", ""}, {"BM_OpenAndDraw/2", "BM_OpenAndDraw/0", ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
