#pragma once
// Shared pieces of the chart tests: one application with the indicators
// registered, securities with small known histories, and drawing a chart
// into a bitmap.

#include "analysis/rv_calculator.h"
#include "chart/rv_chart.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "analysis/rv_indicator.h"
#include "core/rv_price_history.h"
#include "history_fixture.h"
#include "indicator_fixture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <string>
#include <vector>

namespace qtest {

// A chart on a new calculator for the security (daily).
RvObjectSmartPtr<RvChart> makeChart(RvSecurity* security);

// Lays out and draws the chart into a new bitmap of the chart's width and
// `height`; the chart's display code through `rc`.
wxBitmap drawChart(RvChart& chart, int height, int* rc = nullptr, bool showLegend = false);

}  // namespace qtest
