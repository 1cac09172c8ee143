// Chart files aimed at the reader's limits, opened and drawn as a chart
// window does (laid out, then drawn into a 1400 x 900 memory DC): one text
// note of a single 10,000-letter word in a box whose corners are equal, and
// an SMA carrying 10,000 drawables (refused with a message), both seeds of
// the chart-file fuzz target; and, made by this program, 10,000 one-word
// notes in 200 font sizes, the same notes in one font, and 800 notes of one
// 10,000-letter word. Needs a display (run under xvfb-run).
//
// Floor, measured in the same run: the plain chart of the same seeds (price
// and volume zones, no indicator) opened and drawn the same way; the notes
// in 200 fonts are also set beside the same notes in one. The charts that
// open are also drawn again once open (a resize), beside the plain chart's.
#include "chart/rv_chart.h"
#include "chart/rv_chart_document.h"
#include "chart/rv_chartist.h"
#include "core/rv_error.h"
#include "core/rv_xml_load.h"

#include "floor_report.h"
#include "model_fixture.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <string>

namespace {

const int kWidth = 1400;
const int kHeight = 900;

const char* const kSeeds[] = {
    "plain", "long_word_note", "sma_drawables", "notes_in_200_fonts", "notes_in_one_font", "long_word_notes"};
// Seeds from kMadeSeeds on are made by notesChart into the run's folder.
const int kMadeSeeds = 3;

// A chart of the fuzz database's security whose main zone holds `count` text
// notes: note i says `text(i)` in Sans of `points(i)`, in a box from bar
// i % 300 at value 100 + i % 60 to `size` bars right and values down.
template <typename Text, typename Points>
std::string notesChart(int count, Text text, Points points, int size)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<QuarvelChart Version=\"2\"><CHART Category=\"Stocks\" Symbol=\"STEP\" DataProvider=\"EOD\" "
        "Style=\"Candle\" Periodicity=\"86400\" Volumes=\"Shown\" ZoomFactor=\"1\"><Zones>"
        "<Zone HasTitleStrip=\"True\" Alignment=\"2304\" Title=\"Steps (Daily)\" Height=\"401\" "
        "Index=\"0\" Type=\"Main\"><Indicators/><Annots Periodicity=\"86400\">";
    char point[200];
    for (int i = 0; i < count; ++i) {
        std::snprintf(point, sizeof point, "<RvTextAnnot Font=\"Sans %g\" Color=\"rgb(255, 0, 0)\" Text=\"", points(i));
        xml += point;
        xml += text(i);
        std::snprintf(point, sizeof point,
                      "\"><CreationPoints><Point Index=\"0\" x=\"%d\" y=\"%d\"/><Point Index=\"1\" x=\"%d\" "
                      "y=\"%d\"/></CreationPoints></RvTextAnnot>",
                      i % 300, 100 + i % 60, i % 300 + size, 100 + i % 60 - size);
        xml += point;
    }
    return xml + "</Annots></Zone></Zones></CHART></QuarvelChart>";
}

// The chart file of a made seed in the run's folder; empty when it cannot
// be made.
wxString madeSeed(int index)
{
    std::string xml;
    const auto word = [](int) { return std::string("Note"); };
    if (index == 3)
        xml = notesChart(
            10000, word, [](int i) { return 6 + (i % 200) * 0.25; }, 3);
    else if (index == 4)
        xml = notesChart(
            10000, word, [](int) { return 12.0; }, 3);
    else
        xml = notesChart(
            800, [](int) { return std::string(10000, 'W'); }, [](int) { return 12.0; }, 0);
    wxXmlDocument doc;
    wxMemoryOutputStream archive;
    if (RvXml::loadBuffer(xml.data(), xml.size(), doc) != Rv::eNoError ||
        RvChartDocument::writeArchive(doc, archive) != Rv::eNoError)
        return wxString();
    std::string bytes(archive.GetLength(), '\0');
    archive.CopyTo(bytes.data(), bytes.size());
    const std::string path = fuzz::fuzzFolder() + "/" + kSeeds[index] + ".vrkc";
    return fuzz::writeBytes(path, bytes.data(), bytes.size()) ? wxString(path) : wxString();
}

// The chart file of a seed: a committed one, or one made into the run's folder.
wxString seedPath(int index)
{
    return index >= kMadeSeeds ? madeSeed(index)
                               : wxString(QUARVEL_SOURCE_DIR) + "/fuzz/corpus/chart_file/" + kSeeds[index] + ".vrkc";
}

void BM_OpenAndDraw(benchmark::State& state)
{
    const std::string seed = kSeeds[state.range(0)];
    const wxString path = seedPath(static_cast<int>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("the chart file could not be made");
        return;
    }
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
BENCHMARK(BM_OpenAndDraw)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// What a resize or a scroll costs once the chart is open: laid out and drawn
// again. Only the seeds that open.
void BM_Redraw(benchmark::State& state)
{
    const std::string seed = kSeeds[state.range(0)];
    const wxString path = seedPath(static_cast<int>(state.range(0)));
    RvObjectSmartPtr<RvChartist> chartist;
    wxString message;
    if (path.empty() || RvChartDocument::open(path, fuzz::fuzzDatabase(), chartist, &message) != Rv::eNoError) {
        state.SkipWithError("the chart did not open");
        return;
    }
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    chartist->getChart()->setChartWidth(kWidth);
    for (auto _ : state) {
        chartist->setup(dc);
        if (chartist->display(dc) != Rv::eNoError) {
            state.SkipWithError("the chart did not draw");
            break;
        }
    }
    state.SetLabel(seed + " (drawn again)");
}
BENCHMARK(BM_Redraw)->Arg(0)->Arg(1)->DenseRange(3, 5)->Unit(benchmark::kMillisecond);

}  // namespace

// The model as the fuzz target has it: the toolkit with a display, the
// catalogue's indicators and a database of the one security the seeds name.
int main(int argc, char** argv)
{
    int wxArgc = 1;
    if (!fuzz::fuzzModelSetUp(&wxArgc, &argv, true))
        return 2;
    benchmark::Initialize(&argc, argv);
    bench::FloorReporter reporter({{"BM_OpenAndDraw/1", "BM_OpenAndDraw/0", ""},
                                   {"BM_OpenAndDraw/2", "BM_OpenAndDraw/0", ""},
                                   {"BM_OpenAndDraw/3", "BM_OpenAndDraw/0", ""},
                                   {"BM_OpenAndDraw/5", "BM_OpenAndDraw/0", ""},
                                   {"BM_OpenAndDraw/3", "BM_OpenAndDraw/4", ""},
                                   {"BM_Redraw/1", "BM_Redraw/0", ""},
                                   {"BM_Redraw/3", "BM_Redraw/0", ""},
                                   {"BM_Redraw/5", "BM_Redraw/0", ""},
                                   {"BM_Redraw/3", "BM_Redraw/4", ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
