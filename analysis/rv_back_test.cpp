/*
 * Walks the closes of one security once and turns them into trades, skipped bars and summary
 * figures. run() maps the dates to bars, then steps through them: when flat it asks the resolved
 * system for an entry, when holding it tests the exit signal, the stop loss and the erosion from
 * the peak, in that order. What is decided at one bar trades at the next. Afterwards an open
 * position and buy-and-hold are both valued towards the end of the whole history, not of the
 * range.
 */
#include "analysis/rv_back_test.h"

#include "analysis/rv_trading_system.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_xml_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace {

// False for NaN and infinity as well as for zero and negatives, so dividing by a price that passed
// is well defined.
bool tradable(double price)
{
    return std::isfinite(price) && price > 0;
}

// First bar whose timestamp is not earlier than t; n when none.
unsigned int lowerBound(const RvTimestamp* t, unsigned int n, RvTimestamp at)
{
    return static_cast<unsigned int>(std::lower_bound(t, t + n, at) - t);
}

// The bodies of RvBackTest::stopReached and RvBackTest::shareCount, inlined
// into the walk (the exported functions are called through the library's
// symbol table).
inline bool reachesStop(double reference, double price, double limit)
{
    // The fall as a fraction of the reference; the relative slack covers the
    // rounding of a limit such as 7 / 100.0 against a fall of 7 from 100.
    const double fall = (reference - price) / reference;
    // For limits up to 1 the slack is 1e-9: a fall of 0.0699999999999 still reaches a limit of
    // 0.07, one of 0.0699 does not.
    return fall >= limit - 1e-9 * std::max(1.0, std::fabs(limit));
}

inline unsigned int sharesFor(double cash, double price)
{
    // Cash is cut to whole units first: 10000.75 at 3000 gives 10000 / 3000 = 3.33, so 3 shares.
    const double affordable = std::floor(std::floor(cash) / price);
    if (!(affordable > 0))
        return 0;
    // Converting a double beyond the range of the integer type is undefined, so the cap comes
    // before the cast.
    return affordable >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())
               ? std::numeric_limits<std::uint32_t>::max()
               : static_cast<unsigned int>(affordable);
}

}  // namespace

namespace RvBackTest {

bool stopReached(double reference, double price, double limit)
{
    return reachesStop(reference, price, limit);
}

unsigned int shareCount(double cash, double price)
{
    return sharesFor(cash, price);
}

const double* closes(const RvPriceHistory& history)
{
    if (history.close())
        return history.close();
    return history.nav();
}

int run(const RvTradingSystem& system, const RvObjectSmartPtr<RvCalculator>& calculator, const RvPriceHistory& history,
        const RvBackTestSettings& settings, RvBackTestResult& result)
{
    // Cleared before the checks, so a reused result holds no old trades even when an error is
    // returned.
    result = RvBackTestResult();
    const unsigned int n = history.numBars();
    const double* c = closes(history);
    const RvTimestamp* t = history.timestamp();
    if (!n || !c || !t)
        return Rv::eInvalidPriceHistory;
    const unsigned int s = lowerBound(t, n, settings.from);
    unsigned int e = lowerBound(t, n, settings.till);
    // An end date past the history gives n; with 100 bars that becomes 99, the last index that can
    // be read.
    if (e >= n)
        e = n - 1;
    if (s >= n || s > e)
        return Rv::eDataOutOfRange;
    result.firstBar = s;
    result.endBar = e;

    double cash = RvBackTestResult::kInitialCash;
    unsigned int shares = 0;
    double buyPrice = 0;
    unsigned int buyBar = 0;
    double peak = 0;
    bool holding = false;

    auto skip = [&](unsigned int bar, RvBackTestSkip::What what) { result.skipped.push_back({bar, what}); };
    // An unusable price returns early with the position untouched, so later bars can try to sell
    // again.
    auto sell = [&](unsigned int bar, RvBackTestTrade::Reason reason) {
        const double price = c[bar];
        if (!tradable(price)) {
            skip(bar, RvBackTestSkip::eExitPrice);
            return;
        }
        RvBackTestTrade trade;
        trade.shares = shares;
        trade.buyBar = buyBar;
        trade.buyPrice = buyPrice;
        trade.sellBar = bar;
        trade.sellPrice = price;
        trade.returnPercent = (price - buyPrice) * 100.0 / buyPrice;
        trade.reason = reason;
        cash += shares * price;
        if (trade.returnPercent < 0) {
            ++result.losing;
            result.maxLoss = std::min(result.maxLoss, trade.returnPercent);
        } else {
            ++result.winning;
            result.maxProfit = std::max(result.maxProfit, trade.returnPercent);
        }
        result.trades.push_back(trade);
        shares = 0;
        holding = false;
    };

    // Every condition's series looked up once; the walk reads arrays.
    const RvResolvedSystem signals(system, calculator, Rv::eLongEntry | Rv::eLongExit);
    // Stops before e because a signal at j trades at j + 1, which must not pass e.
    for (unsigned int j = s; j < e; ++j) {
        if (!holding) {
            if (!signals.evaluate(Rv::eLongEntry, j))
                continue;
            const double price = c[j + 1];
            if (!tradable(price)) {
                skip(j + 1, RvBackTestSkip::eEntryPrice);
                continue;
            }
            shares = sharesFor(cash, price);
            buyPrice = price;
            buyBar = j + 1;
            cash -= shares * price;
            peak = price;
            holding = true;
            result.positionOpened = true;
            continue;
        }
        if (signals.evaluate(Rv::eLongExit, j)) {
            sell(j + 1, RvBackTestTrade::eExitSignal);
            continue;
        }
        const double close = c[j];
        if (!tradable(close)) {
            skip(j, RvBackTestSkip::eStopPrice);
            continue;
        }
        // The current close counts towards the peak before the test. With a peak of 150 and an
        // erosion limit of 0.20, a close of 120 is a fall of 30 / 150 = 0.2 and sells at the next
        // bar. The stop loss is tested first and gives the reason when both are reached.
        peak = std::max(peak, close);
        if (reachesStop(buyPrice, close, settings.stopLoss))
            sell(j + 1, RvBackTestTrade::eStopLoss);
        else if (reachesStop(peak, close, settings.stopErosion))
            sell(j + 1, RvBackTestTrade::eStopErosion);
    }

    result.holding = holding;
    result.heldShares = holding ? shares : 0;
    result.heldBuyBar = buyBar;
    result.heldBuyPrice = buyPrice;
    result.cash = cash;

    // Held shares are valued at the last bar of the whole history, or at the
    // latest close before it that is a price.
    double valuation = 0;
    if (holding) {
        unsigned int bar = n - 1;
        // Ends at the buy bar at the latest, whose price was checked when buying.
        while (bar > buyBar && !tradable(c[bar]))
            --bar;
        if (bar != n - 1)
            skip(n - 1, RvBackTestSkip::eValuation);
        valuation = c[bar];
    }
    result.presentValue = result.heldShares * valuation + cash;
    result.netReturn = (result.presentValue - RvBackTestResult::kInitialCash) * 100.0 / RvBackTestResult::kInitialCash;

    unsigned int start = s;
    while (start < n && !tradable(c[start]))
        ++start;
    unsigned int last = n - 1;
    // Cannot pass start, which is itself usable when below n; a single usable close makes both
    // equal and the return 0.
    while (last > start && !tradable(c[last]))
        --last;
    if (start < n && tradable(c[last])) {
        if (start != s)
            skip(s, RvBackTestSkip::eBuyAndHold);
        result.buyHoldValid = true;
        result.buyHoldReturn = (c[last] / c[start] - 1) * 100;
    }
    return Rv::eNoError;
}

}  // namespace RvBackTest
