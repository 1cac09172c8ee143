/*
 * Turns a finished back test into one HTML string, appended piece by piece from top to bottom. The
 * heading and date range come first, then a table row for each closed trade, a line for shares
 * still held, the bars left out and a summary. Trades, holdings and skips carry bar indexes
 * instead of dates, so the price history passed in must be the one the test ran on. Prices and
 * percentages are formatted by small helpers, and wxString text becomes UTF-8 before it is
 * appended.
 */
#include "frame/rv_back_test_html.h"

#include "core/rv_html.h"
#include "core/rv_price_history.h"
#include "core/rv_xml_utils.h"

#include <string>

namespace {

wxString money(double value)
{
    return wxString::Format("%.2lf", value);
}

wxString percent(double value)
{
    // The value is already a percentage and isn't multiplied by 100: 7.256 gives "7.26%". The
    // doubled percent sign in the format prints a single one.
    return wxString::Format("%.2lf%%", value);
}

std::string utf8(const wxString& text)
{
    return text.utf8_string();
}

}  // namespace

std::string rvBackTestReportHtml(const RvBackTestResult& result, const RvPriceHistory& history,
                                 const RvBackTestSettings& settings, const wxString& systemName, const wxString& ticker)
{
    const RvTimestamp* t = history.timestamp();
    // The index isn't checked: each bar passed here must lie inside the history.
    auto date = [&](unsigned int bar) { return utf8(formatTimestamp(t[bar], "%x")); };

    std::string html;
    html +=
        "<html>\n<head><meta charset='utf-8'></head>\n<title>Quarvel Simple System Test Report</title>\n"
        "<body bgcolor='white'>\n<table width='100%'>\n<tr><th align=center></th></tr><tr><td align=center>"
        "<h1> Analysis of '";
    html += rvEscapeHtml(utf8(systemName));
    html += "' for ";
    html += rvEscapeHtml(utf8(ticker));
    html += "</h1>\n<h2> Trading history (Simulated)</h2>\n<h3>From ";
    html += utf8(formatTimestamp(settings.from, "%x"));
    html += " to ";
    html += utf8(formatTimestamp(settings.till, "%x"));
    html +=
        "</h3>\n<table style='color: lightgray;' align=center width='80%' border='1' cellpadding='5' "
        "cellspacing='0'>\n<tr style='color: #ad7fa8;'>\n<th>Trade#</th><th>Shares</th><th>Buy Date</th>"
        "<th>Buy Price</th><th>Sell Date</th><th>Sell Price</th><th>Return</th><th>Remarks</th>\n</tr>\n";

    int number = 0;
    for (const RvBackTestTrade& trade : result.trades) {
        html += "<tr ";
        // A trade that breaks even counts as a gain here: 0 gives the green row, -0.01 the red
        // one.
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
        case RvBackTestTrade::eStopLoss:
            html += "<td> Stop Loss Triggered.</td>";
            break;
        case RvBackTestTrade::eStopErosion:
            html += "<td> Stop Profit Erosion Triggered.</td>";
            break;
        // Any other reason still gets an empty cell, which keeps the row at the eight columns of
        // the header.
        default:
            html += "<td></td>";
        }
        html += "</tr>\n";
    }
    html += "</table>\n";

    // An open position has no sale to show, so it is reported below the table instead of as a row.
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
            // The skip's value indexes the array directly, with no range check. A new kind of skip
            // needs its text at the matching position, or this reads past the end.
            html += "<li>" + date(skip.bar) + ": " + reasons[skip.what] + "</li>\n";
        }
        html += "</ul>\n";
    }

    html += "<h2>Summary:</h2>\n";
    // Without a position there are no figures to show, so the table, the notes and the command
    // links are all left out.
    if (!result.positionOpened) {
        html += "<p><em>Buy signal never got generated. So no trading was done.</em></p>";
    } else {
        html += "<table width=70% align=center bgcolor=#ad7fa8>\n<tr> <th width=50%></th><th width=50%></th></tr>\n";
        // The labels go into the page as raw HTML, which is why the ampersand in one of them is
        // written as an entity. A buy-and-hold return that isn't valid shows as n/a instead of a
        // number.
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
        html +=
            "<h3> Notes: </h3><ol style=\"text-align:left; width:30em\"><li> Only long positions taken and no "
            "short selling has been done. </li>\n<li> Shares always bought and sold at closing prices only. "
            "</li>\n<li> Trade is initiated the next day when signal occurred. </li>\n<li> Brokerage and any "
            "kind of tax have not been taken into account. </li>\n</ol><a href='command:ShowChart'>Show "
            "Chart</a><br />\n<a href='command:ExportHTML'>Export as HTML</a>\n";
    }
    // Closes the outer table cell opened with the page heading; the whole report sits inside it.
    html +=
        "<hr /><p><em><strong>'Simple System Test' report created by Tollivane Quarvel.</strong></em></p>"
        "</td></tr></table></body>\n</html>\n";
    return html;
}
