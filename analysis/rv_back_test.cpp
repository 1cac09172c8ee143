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

bool tradable(double price)
{
    return std::isfinite(price) && price > 0;
}

// First bar whose timestamp is not earlier than t; n when none.
unsigned int lowerBound(const RvTimestamp* t, unsigned int n, RvTimestamp at)
{
    return static_cast<unsigned int>(std::lower_bound(t, t + n, at) - t);
}

wxString money(double value)
{
    return wxString::Format("%.2lf", value);
}

wxString percent(double value)
{
    return wxString::Format("%.2lf%%", value);
}

// The bodies of RvBackTest::stopReached and RvBackTest::shareCount, inlined
// into the walk (the exported functions are called through the library's
// symbol table).
inline bool reachesStop(double reference, double price, double limit)
{
    // The fall as a fraction of the reference; the relative slack covers the
    // rounding of a limit such as 7 / 100.0 against a fall of 7 from 100.
    const double fall = (reference - price) / reference;
    return fall >= limit - 1e-9 * std::max(1.0, std::fabs(limit));
}

inline unsigned int sharesFor(double cash, double price)
{
    const double affordable = std::floor(std::floor(cash) / price);
    if (!(affordable > 0))
        return 0;
    return affordable >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())
               ? std::numeric_limits<std::uint32_t>::max()
               : static_cast<unsigned int>(affordable);
}

std::string utf8(const wxString& text)
{
    return text.utf8_string();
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
    result = RvBackTestResult();
    const unsigned int n = history.numBars();
    const double* c = closes(history);
    const RvTimestamp* t = history.timestamp();
    if (!n || !c || !t)
        return Rv::eInvalidPriceHistory;
    const unsigned int s = lowerBound(t, n, settings.from);
    unsigned int e = lowerBound(t, n, settings.till);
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

wxString escapeHtml(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar ch : text) {
        switch (ch.GetValue()) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch;
        }
    }
    return out;
}

std::string reportHtml(const RvBackTestResult& result, const RvPriceHistory& history,
                       const RvBackTestSettings& settings, const wxString& systemName, const wxString& ticker)
{
    const RvTimestamp* t = history.timestamp();
    auto date = [&](unsigned int bar) { return utf8(formatTimestamp(t[bar], "%x")); };

    std::string html;
    html += "<html>\n<head><meta charset='utf-8'></head>\n<title>Quarvel Simple System Test Report</title>\n"
            "<body bgcolor='white'>\n<table width='100%'>\n<tr><th align=center></th></tr><tr><td align=center>"
            "<h1> Analysis of '";
    html += utf8(escapeHtml(systemName));
    html += "' for ";
    html += utf8(escapeHtml(ticker));
    html += "</h1>\n<h2> Trading history (Simulated)</h2>\n<h3>From ";
    html += utf8(formatTimestamp(settings.from, "%x"));
    html += " to ";
    html += utf8(formatTimestamp(settings.till, "%x"));
    html += "</h3>\n<table style='color: lightgray;' align=center width='80%' border='1' cellpadding='5' "
            "cellspacing='0'>\n<tr style='color: #ad7fa8;'>\n<th>Trade#</th><th>Shares</th><th>Buy Date</th>"
            "<th>Buy Price</th><th>Sell Date</th><th>Sell Price</th><th>Return</th><th>Remarks</th>\n</tr>\n";

    int number = 0;
    for (const RvBackTestTrade& trade : result.trades) {
        html += "<tr ";
        html += trade.returnPercent >= 0 ? "bgcolor='#4e9a06'" : "bgcolor='#a40000'";
        html += " align=\"right\">\n<td>";
        html += std::to_string(++number);
        html += "</td><td>" + std::to_string(trade.shares);
        html += "</td><td>" + date(trade.buyBar);
        html += "</td><td>" + utf8(money(trade.buyPrice));
        html += "</td><td>" + date(trade.sellBar);
        html += "</td><td>" + utf8(money(trade.sellPrice));
        html += "</td><td>" + utf8(percent(trade.returnPercent));
        html += "</td>";
        switch (trade.reason) {
        case RvBackTestTrade::eStopLoss: html += "<td> Stop Loss Triggered.</td>"; break;
        case RvBackTestTrade::eStopErosion: html += "<td> Stop Profit Erosion Triggered.</td>"; break;
        default: html += "<td></td>";
        }
        html += "</tr>\n";
    }
    html += "</table>\n";

    if (result.holding) {
        html += "<h4>Still holding " + std::to_string(result.heldShares) + " shares  bought on ";
        html += date(result.heldBuyBar) + " at " + utf8(money(result.heldBuyPrice)) + ".</h4>\n";
    }

    if (!result.skipped.empty()) {
        html += "<h4>Bars left out:</h4>\n<ul style=\"text-align:left\">\n";
        for (const RvBackTestSkip& skip : result.skipped) {
            // By RvBackTestSkip::What.
            static const char* const reasons[] = {
                "no entry, the closing price is not a positive number.",
                "no sale, the closing price is not a positive number; the position stayed open.",
                "stops not tested, the closing price is not a positive number.",
                "the closing price is not a positive number; held shares valued at an earlier close.",
                "the closing price is not a positive number; buy-and-hold starts at a later close.",
            };
            html += "<li>" + date(skip.bar) + ": " + reasons[skip.what] + "</li>\n";
        }
        html += "</ul>\n";
    }

    html += "<h2>Summary:</h2>\n";
    if (!result.positionOpened) {
        html += "<p><em>Buy signal never got generated. So no trading was done.</em></p>";
    } else {
        html += "<table width=70% align=center bgcolor=#ad7fa8>\n<tr> <th width=50%></th><th width=50%></th></tr>\n";
        const std::pair<const char*, std::string> rows[] = {
            {" Initial cash amount:", utf8(money(RvBackTestResult::kInitialCash))},
            {" Remaining cash amount:", utf8(money(result.cash))},
            {" Total present value:", utf8(money(result.presentValue))},
            {" Number of winning trade:", std::to_string(result.winning)},
            {" Number of losing trade:", std::to_string(result.losing)},
            {" Max profit in single trade:", utf8(percent(result.maxProfit))},
            {" Max loss in single trade:", utf8(percent(result.maxLoss))},
            {" Net return:", utf8(percent(result.netReturn))},
            {" Buy&amp;Hold return:", result.buyHoldValid ? utf8(percent(result.buyHoldReturn)) : std::string("n/a")},
        };
        for (const auto& row : rows) {
            html += "<tr><td align=right>";
            html += row.first;
            html += "</td><td align=left>" + row.second + "</td></tr>\n";
        }
        html += "</table>\n";
        html += "<h3> Notes: </h3><ol style=\"text-align:left; width:30em\"><li> Only long positions taken and no "
                "short selling has been done. </li>\n<li> Shares always bought and sold at closing prices only. "
                "</li>\n<li> Trade is initiated the next day when signal occurred. </li>\n<li> Brokerage and any "
                "kind of tax have not been taken into account. </li>\n</ol><a href='command:ShowChart'>Show "
                "Chart</a><br />\n<a href='command:ExportHTML'>Export as HTML</a>\n";
    }
    html += "<hr /><p><em><strong>'Simple System Test' report created by Tollivane Quarvel.</strong></em></p>"
            "</td></tr></table></body>\n</html>\n";
    return html;
}

}  // namespace RvBackTest
