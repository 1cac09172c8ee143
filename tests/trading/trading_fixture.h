#pragma once
// Shared pieces of the trading tests: the application with the built-in
// indicators, a security over a history the test chooses, series shorthands
// and a log target that keeps what was logged.

#include "analysis/rv_calculator.h"
#include "analysis/rv_condition.h"
#include "analysis/rv_series.h"
#include "core/rv_database.h"
#include "read_only_security.h"
#include "core/rv_error.h"
#include "analysis/rv_indicator.h"
#include "core/rv_price_history.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/log.h>

namespace qtest {

// A security whose daily history is the one given (shared by every read).
class HistorySecurity : public qtest::ReadOnlySecurity {
public:
    explicit HistorySecurity(RvPriceHistory* history);
    RvPriceHistory* getPriceHistory(Rv::RvPeriod period, const RvTimestamp&, const RvTimestamp&) override;

private:
    RvObjectSmartPtr<RvPriceHistory> m_history;
};

// Daily bars from 2020-01-01 with these closes; open, high and low are the
// opens given (or the closes), volume 1000.
RvPriceHistory* makeHistory(const std::vector<double>& closes, const std::vector<double>& opens = {});
// The 1000 bars of tests/data/ta/walk-input.csv as a daily history.
RvPriceHistory* loadWalkHistory();

// A calculator of a fresh security over the history.
RvObjectSmartPtr<RvCalculator> makeCalculator(RvPriceHistory* history);

// An indicator output: a clone of the registered prototype with integer
// parameters set in order (e.g. "SMA", {20}).
RvSeriesId indicatorSeries(const char* name, const std::vector<int>& params = {}, unsigned int output = 0);
inline RvSeriesId closeSeries()
{
    return RvSeriesId::priceField(RvSeriesId::eClose);
}
inline RvSeriesId openSeries()
{
    return RvSeriesId::priceField(RvSeriesId::eOpen);
}
inline RvSeriesId constantSeries(double value)
{
    return RvSeriesId::constant(value);
}

// A new condition of a registered name over the series (count 0).
RvCondition* makeCondition(const char* name, const RvSeriesId& first, const RvSeriesId& second = RvSeriesId());

// Keeps the messages logged while it lives (and passes nothing on).
class LogCapture : public wxLog {
public:
    LogCapture();
    ~LogCapture() override;
    std::vector<std::pair<wxLogLevel, std::string>> messages;
    bool has(wxLogLevel level) const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous;
};

// Text of a file ("" when it cannot be read).
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

}  // namespace qtest
