// Chart files on arbitrary bytes: opening refuses or gives a chart; a chart
// opened is drawn into a memory bitmap, saved, and the saved file must open
// again. Needs a display (the toolkit draws through GTK).
#include "model_fixture.h"

#include "chart/rv_chart.h"
#include "chart/rv_chart_document.h"
#include "chart/rv_chartist.h"
#include "core/rv_error.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (!fuzz::fuzzModelSetUp(argc, argv, true)) {
        std::fprintf(stderr, "fuzz_chart_file needs a display\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::fuzzFolder() + "/input.vrkc";
    if (!fuzz::writeBytes(path, data, size))
        std::abort();
    RvObjectSmartPtr<RvChartist> chartist;
    wxString message;
    if (RvChartDocument::open(path, fuzz::fuzzDatabase(), chartist, &message) != Rv::eNoError) {
        if (chartist)
            std::abort();  // an error with a chart
        return 0;
    }
    if (!chartist)
        std::abort();

    // Drawn as a view draws it: laid out, then into a bitmap of its height
    // (the height is capped, the picture here at a size a screen shows).
    RvChart* chart = chartist->getChart();
    chart->setChartWidth(400);
    {
        wxBitmap scratch(400, 10, 24);
        wxMemoryDC dc(scratch);
        chartist->setup(dc);
    }
    if (chart->chartHeight() > RvChart::kMaxHeight)
        std::abort();
    wxBitmap bitmap(400, std::clamp(chart->chartHeight(), 1, 1200), 24);
    {
        wxMemoryDC dc(bitmap);
        chartist->display(dc);
    }

    const std::string saved = fuzz::fuzzFolder() + "/saved.vrkc";
    const int rc = RvChartDocument::save(*chartist, saved, &message);
    // A chart the file holds may be written larger than a file is read to:
    // that is refused, and nothing is written.
    if (rc == Rv::eDataOutOfRange)
        return 0;
    if (rc != Rv::eNoError)
        std::abort();
    RvObjectSmartPtr<RvChartist> again;
    if (RvChartDocument::open(saved, fuzz::fuzzDatabase(), again, &message) != Rv::eNoError || !again)
        std::abort();
    if (again->getChart()->numZones() != chart->numZones())
        std::abort();
    return 0;
}
