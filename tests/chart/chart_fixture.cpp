/*
 * Builds a chart on a fresh daily calculator for a security and renders it to a 24-bit bitmap,
 * under one application environment registered before the tests run.
 */
#include "chart_fixture.h"

#include <gtest/gtest.h>

namespace qtest {
namespace {

// The application with its indicator registry for the whole program.
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

RvObjectSmartPtr<RvChart> makeChart(RvSecurity* security)
{
    RvObjectSmartPtr<RvCalculator> calculator(new RvCalculator(security, Rv::eDaily));
    return RvObjectSmartPtr<RvChart>(new RvChart(calculator.get()));
}

wxBitmap drawChart(RvChart& chart, int height, int* rc, bool showLegend)
{
    wxBitmap bitmap(chart.getChartWidth(), height, 24);
    {
        // The inner scope ends the DC first, so the bitmap is no longer selected into it when
        // returned.
        wxMemoryDC dc(bitmap);
        const int code = chart.display(dc, showLegend);
        if (rc)
            *rc = code;
    }
    return bitmap;
}

}  // namespace qtest
