/*
 * Supplies the chart tests with invented price bars, a chart over them and a way to draw that
 * chart off screen. The application environment is registered during static initialisation, so
 * GoogleTest sets it up before the first test runs. A security's bars reach a chart through a
 * daily calculator, and the chart is then drawn into a bitmap whose pixels a test can examine.
 */
#include "chart_fixture.h"

#include "core/rv_utils.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/filename.h>

#include <algorithm>
#include <memory>

namespace qtest {
namespace {

// The application with its indicator registry for the whole program.
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

// The caller takes over the new object. Bar 0 opens at 100 and closes at 102 (high 103, low 99);
// bar 1 opens at 101 and closes at 99 (high 102, low 98).
RvPriceHistory* makeStepHistory(unsigned int bars)
{
    auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    history->resize(bars);
    wxDateTime day(1, wxDateTime::Jan, 2020);
    for (unsigned int i = 0; i < bars; ++i, day += wxDateSpan::Day()) {
        const double open = 100.0 + i;
        const double close = (i % 2 == 0) ? open + 2 : open - 2;
        // wxDateTime counts months from 0, hence the 1 added.
        history->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
        history->open()[i] = open;
        history->close()[i] = close;
        history->high()[i] = std::max(open, close) + 1;
        history->low()[i] = std::min(open, close) - 1;
        history->volume()[i] = 1000 + 10 * i;
    }
    return history;
}

RvObjectSmartPtr<RvChart> makeChart(RvSecurity* security)
{
    RvObjectSmartPtr<RvCalculator> calculator(new RvCalculator(security, Rv::eDaily));
    return RvObjectSmartPtr<RvChart>(new RvChart(calculator.get()));
}

// The bitmap comes back even when display() fails, so a test that cares must pass rc. The DC's
// block ends first, which frees the bitmap for use elsewhere.
wxBitmap drawChart(RvChart& chart, int height, int* rc, bool showLegend)
{
    wxBitmap bitmap(chart.getChartWidth(), height, 24);
    {
        wxMemoryDC dc(bitmap);
        const int code = chart.display(dc, showLegend);
        if (rc)
            *rc = code;
    }
    return bitmap;
}

// The folder is only named, not created; without the variable it is the system's temporary folder.
std::string pictureFolder()
{
    const char* bin = std::getenv("QUARVEL_BIN_DIR");
    const std::string folder = bin ? std::string(bin) + "/../tests" : wxFileName::GetTempDir().ToStdString();
    return folder;
}

}  // namespace qtest
