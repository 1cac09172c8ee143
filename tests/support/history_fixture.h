#pragma once
// Synthetic price histories with known bars and a security that serves them,
// for tests that chart or compute on a small history.

#include "core/rv_database.h"
#include "read_only_security.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"

#include <functional>
#include <string>

namespace qtest {

// Daily bars, one per calendar day from 2020-01-01: bar i opens at open(i)
// and closes 2 higher when i is even (a rising candle), 2 lower when odd;
// high = max + 1, low = min - 1; it trades volume(i).
RvPriceHistory* makeCandleHistory(unsigned int bars, const std::function<double(unsigned int)>& open,
                                  const std::function<double(unsigned int)>& volume);
// Such bars opening at 100 + i with volume 1000 + 10 i.
RvPriceHistory* makeStepHistory(unsigned int bars);

// A security with `bars` such bars; name and ticker as given.
class StepSecurity : public ReadOnlySecurity {
public:
    StepSecurity(unsigned int id, unsigned int bars, const char* name = "Steps", const char* ticker = "STEP")
        : ReadOnlySecurity(id, ticker, name),
          m_bars(bars)
    {
    }
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        return makeStepHistory(m_bars);
    }

private:
    unsigned int m_bars;
};

// A security whose history cannot be read (null, as a failed read).
class UnreadableSecurity : public StepSecurity {
public:
    explicit UnreadableSecurity(unsigned int id) : StepSecurity(id, 0) {}
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override { return nullptr; }
};

// Where tests write pictures to look at: the build's test folder (the temporary
// folder when run outside ctest).
std::string pictureFolder();

}  // namespace qtest
