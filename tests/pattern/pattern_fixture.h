#pragma once
// A security whose daily history has given closes, and a calculator over it.

#include "analysis/rv_calculator.h"
#include "core/rv_database.h"
#include "read_only_security.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <vector>

namespace qtest {

class CloseSeriesSecurity : public ReadOnlySecurity {
public:
    CloseSeriesSecurity(unsigned int id, std::vector<double> closes)
        : ReadOnlySecurity(id, "ZZ", "Closes"),
          m_closes(std::move(closes))
    {
    }
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        if (m_closes.empty())
            return nullptr;
        auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
        history->resize(static_cast<unsigned int>(m_closes.size()));
        for (size_t i = 0; i < m_closes.size(); ++i) {
            const int bar = static_cast<int>(i);
            history->timestamp()[i] = RvUtils::makeTimestamp(2020 + bar / 336, 1 + bar / 28 % 12, 1 + bar % 28, 0, 0,
                                                             0);
            history->open()[i] = history->high()[i] = history->low()[i] = history->close()[i] = m_closes[i];
            history->volume()[i] = 1000;
        }
        return history;
    }

private:
    std::vector<double> m_closes;
};

// A calculator over fresh closes; each one gets its own security id so that
// the process-wide caches never mix.
inline RvObjectSmartPtr<RvCalculator> calculatorOver(std::vector<double> closes)
{
    static unsigned int nextId = 0x70001;
    RvObjectSmartPtr<RvSecurity> security(new CloseSeriesSecurity(nextId++, std::move(closes)));
    return RvObjectSmartPtr<RvCalculator>(new RvCalculator(security.get(), Rv::eDaily));
}

}  // namespace qtest
