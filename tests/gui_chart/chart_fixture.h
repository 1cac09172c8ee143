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
#include "indicator_fixture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <string>
#include <vector>

namespace qtest {

// Daily bars, one per calendar day from 2020-01-01: bar i opens at
// 100 + i and closes at 100 + i + 2 when i is even (a rising candle), at
// 100 + i - 2 when odd; high = max + 1, low = min - 1; volume 1000 + 10 i.
RvPriceHistory* makeStepHistory(unsigned int bars);

// A security with `bars` such bars; name and ticker as given.
class StepSecurity : public RvSecurity {
public:
    StepSecurity(unsigned int id, unsigned int bars, const char* name = "Steps", const char* ticker = "STEP")
        : m_id(id), m_bars(bars), m_name(name), m_ticker(ticker)
    {
    }
    unsigned int getId() override { return m_id; }
    RvCategory* getCategory() override { return nullptr; }
    const char* getTicker() override { return m_ticker.c_str(); }
    const char* getName() override { return m_name.c_str(); }
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        return makeStepHistory(m_bars);
    }
    int getQuote(const RvTimestamp&, RvQuote&) override { return Rv::eNotImplemented; }
    int savePriceHistory(const RvPriceHistory*) override { return Rv::eNotImplemented; }
    int deleteQuotes(const RvTimestamp&, const RvTimestamp&) override { return Rv::eNotImplemented; }
    int remove() override { return Rv::eNotImplemented; }

private:
    unsigned int m_id;
    unsigned int m_bars;
    std::string m_name;
    std::string m_ticker;
};

// A chart on a new calculator for the security (daily).
RvObjectSmartPtr<RvChart> makeChart(RvSecurity* security);

// Lays out and draws the chart into a new bitmap of the chart's width and
// `height`; the chart's display code through `rc`.
wxBitmap drawChart(RvChart& chart, int height, int* rc = nullptr, bool showLegend = false);

// Where the test writes pictures to look at: the build's test folder.
std::string pictureFolder();

}  // namespace qtest
