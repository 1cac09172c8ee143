#pragma once
// The simple back test: one trading system on one security, long positions
// only, all cash invested at each entry, trades at the close of the bar after
// the signal, with a stop loss and a stop-profit erosion. The walk and its
// figures are computed here; the report is an HTML document built from them.
//
// Bars whose closing price is not a positive number cannot be traded at or
// valued with: a trade due at such a bar is not made and the result lists
// the bar as skipped, so the report can say so.

#include "analysis/rv_calculator.h"
#include "core/rv_object.h"
#include "core/rv_types.h"

#include <string>
#include <vector>
#include <wx/string.h>

class RvPriceHistory;
class RvTradingSystem;

struct RvBackTestSettings {
    double stopLoss = 0.07;     // fraction of the buy price
    double stopErosion = 0.20;  // fraction of the highest close while holding
    RvTimestamp from = 0;       // dates of the range (midnight)
    RvTimestamp till = 0;
};

struct RvBackTestTrade {
    enum Reason { eExitSignal, eStopLoss, eStopErosion };
    unsigned int shares = 0;
    unsigned int buyBar = 0;
    double buyPrice = 0;
    unsigned int sellBar = 0;
    double sellPrice = 0;
    double returnPercent = 0;
    Reason reason = eExitSignal;
};

struct RvBackTestSkip {
    enum What {
        eEntryPrice,  // an entry was due at the bar; no trade
        eExitPrice,   // a sale was due at the bar; the position stays open
        eStopPrice,   // the signal bar's close cannot be tested against the stops
        eValuation,   // the last bar could not value the held shares; an earlier close did
        eBuyAndHold,  // the first bar could not start buy-and-hold; a later close did
    };
    unsigned int bar = 0;
    What what = eEntryPrice;
};

struct RvBackTestResult {
    static constexpr double kInitialCash = 10000.0;

    unsigned int firstBar = 0;  // s: the first bar at or after the start date
    unsigned int endBar = 0;    // e: the last possible trade bar
    std::vector<RvBackTestTrade> trades;
    bool positionOpened = false;
    // The open position at the end (shares 0 when flat).
    unsigned int heldShares = 0;
    unsigned int heldBuyBar = 0;
    double heldBuyPrice = 0;
    bool holding = false;

    double cash = kInitialCash;
    double presentValue = kInitialCash;
    double netReturn = 0;
    double buyHoldReturn = 0;
    bool buyHoldValid = false;
    int winning = 0;
    int losing = 0;
    double maxProfit = 0;
    double maxLoss = 0;
    std::vector<RvBackTestSkip> skipped;
};

namespace RvBackTest {

// Whether a stop of `limit` (a fraction) is reached by a fall from `reference`
// to `price`. A fall exactly on the limit reaches it, whatever the rounding
// of the two divisions.
bool stopReached(double reference, double price, double limit);

// The shares bought with `cash` at `price`: the whole part of the cash,
// divided by the price, taken whole; capped at what the count holds.
unsigned int shareCount(double cash, double price);

// Walks the bars of the range and fills the result. The history is the
// calculator's at its current period, read inside the caller's analysis
// section. 0; eInvalidPriceHistory without bars or prices; eDataOutOfRange
// when no bar lies at or after the start date or the range holds none.
int run(const RvTradingSystem& system, const RvObjectSmartPtr<RvCalculator>& calculator, const RvPriceHistory& history,
        const RvBackTestSettings& settings, RvBackTestResult& result);

// The closing prices of a history (net asset values for a fund), or null.
const double* closes(const RvPriceHistory& history);

}  // namespace RvBackTest
