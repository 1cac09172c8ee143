#pragma once
// Shared pieces of the analysis tests: the application with the built-in
// indicators registered (set up once for the program), a fake security that
// counts its history reads, and small helpers.

#include "analysis/rv_calculator.h"
#include "analysis/rv_series.h"
#include "app/rv_application.h"
#include "core/rv_database.h"
#include "read_only_security.h"
#include "analysis/rv_indicator.h"
#include "core/rv_price_history.h"
#include "indicator_fixture.h"

#include <algorithm>
#include <functional>

namespace qtest {

// Daily spot bars, one per calendar day from 2020-01-01 (a Wednesday), with
// prices that wander; deterministic.
RvPriceHistory* makeDailyHistory(unsigned int bars);

// A security whose history is made on request and whose reads are counted.
class FakeSecurity : public qtest::ReadOnlySecurity {
public:
    FakeSecurity(unsigned int id, unsigned int bars) : ReadOnlySecurity(id, "FAKE", "Fake"), m_bars(bars) {}
    RvPriceHistory* getPriceHistory(Rv::RvPeriod period, const RvTimestamp&, const RvTimestamp&) override
    {
        ++reads;
        lastPeriod = period;
        if (onRead)
            onRead();
        if (!m_bars)
            return nullptr;
        RvPriceHistory* history = makeDailyHistory(m_bars);
        if (fund) {
            // A fund keeps only its net asset value.
            RvPriceHistory* nav = new RvPriceHistory(Rv::eFund, Rv::eDaily);
            nav->resize(history->numBars());
            std::copy(history->timestamp(), history->timestamp() + history->numBars(), nav->timestamp());
            std::copy(history->close(), history->close() + history->numBars(), nav->nav());
            RvObjectSmartPtr<RvPriceHistory> drop(history);
            return nav;
        }
        return history;
    }

    bool fund = false;
    int reads = 0;
    int lastPeriod = 0;
    std::function<void()> onRead;  // runs inside the read (a download reporting a change)

private:
    unsigned int m_bars;
};

}  // namespace qtest
