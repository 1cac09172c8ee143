/*
 * Turns a literal list of bars into something the detector's tests can run on: the list moves into
 * a security, which builds a price history from it on request, and a calculator is set over that
 * security with a daily period. The lookup of a catalogue record stands apart and shares no state
 * with the rest.
 */
#pragma once
// A security of hand-written OHLC bars (one a day) and a calculator over it,
// for the candlestick detector's tests; and a catalogue function's record.

#include "analysis/rv_calculator.h"
#include "analysis/talib/ta_libc.h"
#include "core/rv_database.h"
#include "read_only_security.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <array>
#include <vector>

namespace qtest {

using Bar = std::array<double, 4>;  // open, high, low, close

class OhlcSecurity : public ReadOnlySecurity {
public:
    OhlcSecurity(unsigned int id, std::vector<Bar> bars)
        : ReadOnlySecurity(id, "CDL", "Candles"),
          m_bars(std::move(bars))
    {
    }
    // The period and both dates are ignored, so a request gets the whole list. The history is new
    // on each call and no pointer to it is kept here; an empty list gives null.
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        if (m_bars.empty())
            return nullptr;
        auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
        history->resize(static_cast<unsigned int>(m_bars.size()));
        for (size_t i = 0; i < m_bars.size(); ++i) {
            // Months are cut to 28 days so that the day is valid in any month: bar 27 is January
            // 28 and bar 28 is February 1. Up to 336 bars fit into the year.
            history->timestamp()[i] = RvUtils::makeTimestamp(2021, 1 + int(i) / 28, 1 + int(i) % 28, 0, 0, 0);
            history->open()[i] = m_bars[i][0];
            history->high()[i] = m_bars[i][1];
            history->low()[i] = m_bars[i][2];
            history->close()[i] = m_bars[i][3];
            history->volume()[i] = 1000;
        }
        return history;
    }

private:
    std::vector<Bar> m_bars;
};

inline RvObjectSmartPtr<RvCalculator> calculatorOver(std::vector<Bar> bars)
{
    // Counts up across calls, so securities made here do not share an id within a program.
    static unsigned int nextId = 0x7C001;
    RvObjectSmartPtr<RvSecurity> security(new OhlcSecurity(nextId++, std::move(bars)));
    return RvObjectSmartPtr<RvCalculator>(new RvCalculator(security.get(), Rv::eDaily));
}

inline const TA_FuncInfo* info(const char* name)
{
    const TA_FuncHandle* handle = nullptr;
    const TA_FuncInfo* record = nullptr;
    // The second call runs only when the first has filled the handle; an unknown name gives null.
    if (TA_GetFuncHandle(name, &handle) != TA_SUCCESS || TA_GetFuncInfo(handle, &record) != TA_SUCCESS)
        return nullptr;
    return record;
}

}  // namespace qtest
