#pragma once
// A history whose bars fire chosen entry and exit signals, and trading
// systems over them.

#include "analysis/rv_calculator.h"
#include "analysis/rv_condition.h"
#include "analysis/rv_signal.h"
#include "analysis/rv_trading_system.h"
#include "core/rv_database.h"
#include "read_only_security.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <set>
#include <vector>

namespace qtest {

// Daily bars closing at 100, at 200 on the entry bars and at 50 on the exit
// bars; low = close, high = close + 10.
class SignalSecurity : public qtest::ReadOnlySecurity {
public:
    SignalSecurity(unsigned int id, std::vector<double> closes)
        : ReadOnlySecurity(id, "SIG", "Signals"),
          m_closes(std::move(closes))
    {
    }
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
        history->resize(static_cast<unsigned int>(m_closes.size()));
        for (size_t i = 0; i < m_closes.size(); ++i) {
            const int bar = static_cast<int>(i);
            history->timestamp()[i] = RvUtils::makeTimestamp(2021, 1 + bar / 28, 1 + bar % 28, 0, 0, 0);
            history->open()[i] = history->low()[i] = history->close()[i] = m_closes[i];
            history->high()[i] = m_closes[i] + 10;
            history->volume()[i] = 1000;
        }
        return history;
    }

private:
    std::vector<double> m_closes;
};

inline RvObjectSmartPtr<RvCalculator> calculatorWith(const std::set<unsigned int>& entries,
                                                     const std::set<unsigned int>& exits)
{
    static unsigned int nextId = 0x51600;
    std::vector<double> closes(30, 100.0);
    for (unsigned int b : entries)
        closes[b] = 200;
    for (unsigned int b : exits)
        closes[b] = 50;
    RvObjectSmartPtr<RvSecurity> security(new SignalSecurity(nextId++, closes));
    return RvObjectSmartPtr<RvCalculator>(new RvCalculator(security.get(), Rv::eDaily));
}

// Close above 150 (the entry bars) or below 75 (the exit bars).
inline RvSignal* signalWhen(bool above)
{
    RvCondition* condition = above ? static_cast<RvCondition*>(new RvAbove) : new RvBelow;
    condition->setFirstSeries(RvSeriesId::priceField(RvSeriesId::eClose));
    condition->setSecondSeries(RvSeriesId::constant(above ? 150.0 : 75.0));
    auto* signal = new RvSignal;
    signal->addCondition(condition);
    return signal;
}

// Long: enter on high bars, leave on low ones. Short (when the type has it):
// enter on low bars, leave on high ones.
inline RvObjectSmartPtr<RvTradingSystem> makeSystem(Rv::RvTradingSystemType type)
{
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    system->setName(RvAtom("Marker test system"));
    system->setType(type);
    if (type & Rv::eLongOnly) {
        system->setLongEntrySignal(signalWhen(true));
        system->setLongExitSignal(signalWhen(false));
    }
    if (type & Rv::eShortOnly) {
        system->setShortEntrySignal(signalWhen(false));
        system->setShortExitSignal(signalWhen(true));
    }
    return system;
}

}  // namespace qtest
