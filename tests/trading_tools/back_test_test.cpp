// The simple back test over hand-built histories with known trades, its
// figures and its report document.
#include "trading_fixture.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_back_test.h"
#include "frame/rv_back_test_html.h"
#include "analysis/rv_trading_system.h"
#include "app/rv_application.h"
#include "core/rv_utils.h"
#include "test_home.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <wx/xml/xml.h>

using namespace qtest;

namespace {

// Long only; the opens carry the signals: 1 a long entry, 2 a long exit.
RvObjectSmartPtr<RvTradingSystem> openDrivenSystem()
{
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    system->setType(Rv::eLongOnly);
    RvObjectSmartPtr<RvSignal> entry(new RvSignal), exit(new RvSignal);
    // Trades are made at closing prices, which leaves the opens free to carry signals. An open
    // other than 1 or 2 meets neither condition, so a bar with 0 is silent.
    entry->addCondition(makeCondition("Equal", openSeries(), constantSeries(1)));
    exit->addCondition(makeCondition("Equal", openSeries(), constantSeries(2)));
    system->setLongEntrySignal(entry.get());
    system->setLongExitSignal(exit.get());
    return system;
}

// Keeps the history and the settings next to the result, because the report tests need all three
// after the run.
struct BackTestRun {
    RvObjectSmartPtr<RvPriceHistory> history;
    RvBackTestSettings settings;
    RvBackTestResult result;
    // Stays -1 when the run is never started, so a check for 0 cannot pass by accident.
    int rc = -1;
};

// Runs over the whole history unless the range is given as bar indexes.
BackTestRun backTest(const std::vector<double>& closes, const std::vector<double>& opens, double stopLoss = 0.07,
                     double erosion = 0.20, int fromBar = 0, int tillBar = -1)
{
    BackTestRun run;
    run.history = makeHistory(closes, opens);
    RvObjectSmartPtr<RvCalculator> calculator = makeCalculator(run.history.get());
    // Taken before the prices are fetched and held until the run is over, so the prices pointer is
    // used only under the guard.
    RvAnalysisGuard guard;
    const RvPriceHistory* prices = calculator->prices(Rv::eDaily);
    EXPECT_NE(prices, nullptr);
    // The gtest ASSERT macros need a void function, so this helper records the failure with EXPECT
    // and then returns by itself.
    if (!prices)
        return run;
    run.settings.stopLoss = stopLoss;
    run.settings.stopErosion = erosion;
    run.settings.from = prices->timestamp()[fromBar];
    // A negative tillBar stands for the last bar, index 6 of seven bars. Nothing puts the two ends
    // in order, so a test can ask for a start of 2 and an end of 1.
    run.settings.till = prices->timestamp()[tillBar < 0 ? prices->numBars() - 1 : static_cast<unsigned int>(tillBar)];
    run.rc = RvBackTest::run(*openDrivenSystem(), calculator, *prices, run.settings, run.result);
    return run;
}

// An expected round trip. The bars are those where the trade is made, one after the bar that
// signalled it: an entry signal on bar 1 gives buyBar 2.
struct TradeCase {
    unsigned int buyBar;
    unsigned int sellBar;
    unsigned int shares;
    RvBackTestTrade::Reason reason;
};

// One history with everything the run over it must give: the closed trades, the shares still held
// and the bars that could not be used, as pairs of bar index and what was left out there.
struct Case {
    const char* name;
    std::vector<double> closes;
    std::vector<double> opens;
    std::vector<TradeCase> trades;
    unsigned int heldShares;  // 0: flat at the end
    std::vector<std::pair<unsigned int, RvBackTestSkip::What>> skipped;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// A signal or a stop found on one bar is carried out at the close of the next. In the first case
// bar 1 signals, bar 2 buys 10000 / 100 = 100 shares, bar 3 closes 8% lower and reaches the 7%
// stop, and bar 4 sells at 95. Closes of 93 and 94 then try the limit itself and a fall just short
// of it. Erosion is measured from the highest close since the purchase: after 150 a limit of 20%
// is reached at 120 but not at 121.
TEST(BackTest, TradesOfHandBuiltHistories)
{
    using R = RvBackTestTrade;
    using S = RvBackTestSkip;
    // In the two round trips the proceeds are reinvested: 200 shares bought at 50 and sold at 55
    // give 11000, which buys 275 at 40. The exit signal on bar 6, the very bar of that purchase,
    // already counts and sells on bar 7. In the last case the sale signalled on bar 3 falls on the
    // NaN of bar 4 and is dropped; it is the second exit signal, on bar 4 itself, that sells on
    // bar 5.
    const Case cases[] = {
        {"stop loss on a later signal bar",
         {100, 100, 100, 92, 95, 95},
         {0, 1, 0, 0, 0, 0},
         {{2, 4, 100, R::eStopLoss}},
         0,
         {}},
        {"a fall exactly on the stop loss",
         {100, 100, 100, 93, 95, 95},
         {0, 1, 0, 0, 0, 0},
         {{2, 4, 100, R::eStopLoss}},
         0,
         {}},
        {"a fall short of the stop loss", {100, 100, 100, 94, 95, 95}, {0, 1, 0, 0, 0, 0}, {}, 100, {}},
        {"profit erosion from the peak",
         {100, 100, 100, 150, 119, 130, 130},
         {0, 1, 0, 0, 0, 0, 0},
         {{2, 5, 100, R::eStopErosion}},
         0,
         {}},
        {"erosion exactly on the limit",
         {100, 100, 100, 150, 120, 130, 130},
         {0, 1, 0, 0, 0, 0, 0},
         {{2, 5, 100, R::eStopErosion}},
         0,
         {}},
        {"erosion short of the limit", {100, 100, 100, 150, 121, 130, 130}, {0, 1, 0, 0, 0, 0, 0}, {}, 100, {}},
        {"an exit signal wins over a stop",
         {100, 100, 100, 50, 60, 60},
         {0, 1, 0, 2, 0, 0},
         {{2, 4, 100, R::eExitSignal}},
         0,
         {}},
        {"entry on the last signal bar stays open", {100, 100, 100, 100}, {0, 0, 1, 0}, {}, 100, {}},
        {"two round trips",
         {50, 50, 50, 55, 55, 40, 40, 40},
         {0, 1, 0, 2, 0, 1, 2, 0},
         {{2, 4, 200, R::eExitSignal}, {6, 7, 275, R::eExitSignal}},
         0,
         {}},
        {"a close of zero at the entry bar buys nothing",
         {100, 100, 0, 100, 100},
         {0, 1, 0, 0, 0},
         {},
         0,
         {{2, S::eEntryPrice}}},
        {"a negative close at the entry bar buys nothing",
         {100, 100, -5, 100, 100},
         {0, 1, 0, 0, 0},
         {},
         0,
         {{2, S::eEntryPrice}}},
        {"a NaN close at the entry bar buys nothing",
         {100, 100, kNaN, 100, 100},
         {0, 1, 0, 0, 0},
         {},
         0,
         {{2, S::eEntryPrice}}},
        {"a NaN bar while holding skips the stops there",
         {100, 100, 100, kNaN, 100, 100},
         {0, 1, 0, 0, 0, 0},
         {},
         100,
         {{3, S::eStopPrice}}},
        {"a sale due at a NaN bar waits for the next signal bar",
         {100, 100, 100, 100, kNaN, 100, 100},
         {0, 1, 0, 2, 2, 0, 0},
         {{2, 5, 100, R::eExitSignal}},
         0,
         {{4, S::eExitPrice}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackTestRun run = backTest(c.closes, c.opens);
        ASSERT_EQ(run.rc, 0);
        const RvBackTestResult& r = run.result;
        // The sizes are asserted before the loops, since a shorter result would be indexed past
        // its end.
        ASSERT_EQ(r.trades.size(), c.trades.size());
        for (size_t i = 0; i < c.trades.size(); ++i) {
            EXPECT_EQ(r.trades[i].buyBar, c.trades[i].buyBar) << i;
            EXPECT_EQ(r.trades[i].sellBar, c.trades[i].sellBar) << i;
            EXPECT_EQ(r.trades[i].shares, c.trades[i].shares) << i;
            EXPECT_EQ(r.trades[i].reason, c.trades[i].reason) << i;
        }
        EXPECT_EQ(r.heldShares, c.heldShares);
        // The expected share count also tells whether a position is open, so the table needs no
        // flag for it.
        EXPECT_EQ(r.holding, c.heldShares != 0);
        ASSERT_EQ(r.skipped.size(), c.skipped.size());
        for (size_t i = 0; i < c.skipped.size(); ++i) {
            EXPECT_EQ(r.skipped[i].bar, c.skipped[i].first) << i;
            EXPECT_EQ(r.skipped[i].what, c.skipped[i].second) << i;
        }
        // No bar, however bad, gives undefined arithmetic in the figures.
        for (double figure : {r.cash, r.presentValue, r.netReturn, r.maxProfit, r.maxLoss})
            EXPECT_TRUE(std::isfinite(figure));
        // The return is looked at only when the result says it could be worked out; a history
        // without usable closes has none.
        if (r.buyHoldValid) {
            EXPECT_TRUE(std::isfinite(r.buyHoldReturn));
        }
    }
}

// Follows the cash through two purchases. 10000 / 33.33 gives 300 shares for 9999, the sale at 40
// brings the cash to 12001, and the second purchase takes 12000 of it. The 1.00 left and 300
// shares at the last close of 50 make 15001, a net return of 50.01%.
TEST(BackTest, FiguresOfARun)
{
    // Entry at 33.33: 300 shares and 1.00 left; sold at 40 on an exit signal,
    // bought again at 40 and still held at the end, valued at the last close.
    BackTestRun run = backTest({30, 30, 33.33, 40, 40, 40, 50}, {0, 1, 0, 2, 1, 0, 0});
    ASSERT_EQ(run.rc, 0);
    const RvBackTestResult& r = run.result;
    ASSERT_EQ(r.trades.size(), 1u);
    EXPECT_EQ(r.trades[0].shares, 300u);
    EXPECT_NEAR(r.trades[0].returnPercent, (40 - 33.33) * 100 / 33.33, 1e-9);
    EXPECT_EQ(r.winning, 1);
    EXPECT_EQ(r.losing, 0);
    EXPECT_NEAR(r.maxProfit, r.trades[0].returnPercent, 1e-12);
    EXPECT_EQ(r.maxLoss, 0.0);
    EXPECT_TRUE(r.holding);
    // The entry signal is on bar 4, the same bar that carries out the sale, so the new purchase
    // follows on bar 5 without a pause.
    EXPECT_EQ(r.heldBuyBar, 5u);
    EXPECT_EQ(r.heldShares, 300u);  // 12001 / 40
    EXPECT_NEAR(r.cash, 12001 - 300 * 40, 1e-6);
    EXPECT_NEAR(r.presentValue, 300 * 50 + r.cash, 1e-6);
    EXPECT_NEAR(r.netReturn, (r.presentValue - 10000) / 100, 1e-9);
    // Buy and hold runs from the first close of the range to the last, 30 to 50, and does not
    // depend on the signals.
    EXPECT_NEAR(r.buyHoldReturn, (50.0 / 30 - 1) * 100, 1e-9);

    // A sale at the buy price is a winning trade of 0.00%.
    BackTestRun flat = backTest({10, 10, 10, 10, 10}, {0, 1, 2, 0, 0});
    // Bought on bar 2 and, as that bar also carries the exit signal, sold on bar 3 at the same
    // price of 10.
    ASSERT_EQ(flat.result.trades.size(), 1u);
    EXPECT_EQ(flat.result.trades[0].returnPercent, 0.0);
    EXPECT_EQ(flat.result.winning, 1);

    // A range: nothing at or after the start, or a start after the end.
    EXPECT_EQ(backTest({10, 10, 10}, {}, 0.07, 0.2, 2, 1).rc, Rv::eDataOutOfRange);
    // Start and end on one bar: a report without trades.
    BackTestRun same = backTest({10, 10, 10}, {0, 1, 0}, 0.07, 0.2, 1, 1);
    // Bar 1 does carry an entry signal, but the range has no later bar on which to buy, so no
    // position is opened and the run still succeeds.
    EXPECT_EQ(same.rc, 0);
    EXPECT_FALSE(same.result.positionOpened);
}

// Both ends of the history are NaN. The purchase on bar 2 at 10 gives 1000 shares, valued at bar 3
// because bar 4 has no price. Buy and hold moves its start to bar 1 and its end to bar 3, which
// makes 10 to 20, or 100%.
TEST(BackTest, ValuationAndBuyAndHoldStepOverBadCloses)
{
    BackTestRun run = backTest({kNaN, 10, 10, 20, kNaN}, {0, 1, 0, 0, 0});
    ASSERT_EQ(run.rc, 0);
    const RvBackTestResult& r = run.result;
    EXPECT_TRUE(r.holding);
    EXPECT_NEAR(r.presentValue, 1000 * 20, 1e-9) << "valued at the last close that is a price";
    EXPECT_TRUE(r.buyHoldValid);
    EXPECT_NEAR(r.buyHoldReturn, 100, 1e-9) << "from 10 to 20";
    // One entry is expected for the valuation and one for buy and hold, in that order, although
    // buy and hold had to step over a bar at either end. Bar 4 adds no entry for the stops.
    ASSERT_EQ(r.skipped.size(), 2u);
    EXPECT_EQ(r.skipped[0].what, RvBackTestSkip::eValuation);
    EXPECT_EQ(r.skipped[1].what, RvBackTestSkip::eBuyAndHold);
}

TEST(BackTest, StopBoundaries)
{
    struct B {
        double reference, price, limit;
        bool reached;
    };
    // The fractions are written as divisions by 100.0, and several prices lie exactly on the
    // limit, where binary rounding could tip the answer: 33.33 less 7% is 30.9969 and must count
    // as reached. A limit of 100% is reached at a price of 0. In the last row the price has risen,
    // so there is no fall to compare with 150%.
    const B cases[] = {
        {100, 93, 7 / 100.0, true},     {100, 93.01, 7 / 100.0, false}, {150, 120, 20 / 100.0, true},
        {150, 121, 20 / 100.0, false},  {33.33, 30.9969, 0.07, true},   {100, 0, 100 / 100.0, true},
        {100, 150, 150 / 100.0, false},
    };
    for (const B& b : cases)
        EXPECT_EQ(RvBackTest::stopReached(b.reference, b.price, b.limit), b.reached)
            << b.reference << " " << b.price << " " << b.limit;
}

// Whole cash first, then the division: cents left by a sale buy nothing.
TEST(BackTest, ShareCountBoundaries)
{
    // With 201.75 in cash, 201 / 100.5 buys 2 shares; with 200.99, 200 / 100.5 stays below 2 and
    // buys 1. With 100.5 in cash and a price of 100.25 the dropped half makes the difference
    // between one share and none. The last row would come to 5e15 shares and must stop at
    // 4294967295, the largest 32-bit unsigned value, instead of wrapping.
    const struct {
        double cash, price;
        unsigned int shares;
    } cases[] = {
        {100000, 100, 1000}, {100000, 100.01, 999}, {99999.99, 100, 999}, {100.5, 100.25, 0},
        {201.75, 100.5, 2},  {200.99, 100.5, 1},    {100, 100, 1},        {99.99, 100, 0},
        {0.5, 0.25, 0},      {1, 0.25, 4},          {0, 10, 0},           {5e12, 0.001, 4294967295u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RvBackTest::shareCount(c.cash, c.price), c.shares) << c.cash << " at " << c.price;
}

// Uses the run of FiguresOfARun, so the amounts looked for in the page are the ones worked out
// there, rounded to two decimals.
TEST(BackTestReport, FiguresAndEscapedTexts)
{
    BackTestRun run = backTest({30, 30, 33.33, 40, 40, 40, 50}, {0, 1, 0, 2, 1, 0, 0});
    const std::string html = rvBackTestReportHtml(run.result, *run.history, run.settings, "<script>&'x\"",
                                                  wxString::FromUTF8("A&B <Ü>"));
    // The system name and the security title both need escaping, and between them they hold all
    // five special characters. The Ü has to come through as plain UTF-8, not as an entity.
    EXPECT_NE(html.find("Analysis of '&lt;script&gt;&amp;&#39;x&quot;' for A&amp;B &lt;Ü&gt;</h1>"), std::string::npos)
        << html;
    // Searches the whole page, so a raw copy of the name outside the heading would fail as well.
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("<tr bgcolor='#4e9a06' align=\"right\">\n<td>1</td><td>300</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>33.33</td>"), std::string::npos);
    // The empty cell after the return is the reason column: a sale on an exit signal leaves it
    // blank, while a stop writes its text there, as the losing run below shows.
    EXPECT_NE(html.find("<td>20.01%</td><td></td></tr>"), std::string::npos);
    EXPECT_NE(html.find("<h4>Still holding 300 shares  bought on "), std::string::npos);
    EXPECT_NE(html.find("Remaining cash amount:</td><td align=left>1.00<"), std::string::npos);
    EXPECT_NE(html.find("Total present value:</td><td align=left>15001.00<"), std::string::npos);
    EXPECT_NE(html.find("Net return:</td><td align=left>50.01%<"), std::string::npos);
    EXPECT_NE(html.find("Buy&amp;Hold return:</td><td align=left>66.67%<"), std::string::npos);
    EXPECT_NE(html.find("<a href='command:ShowChart'>"), std::string::npos);
    // This run skipped no bar, so the heading of that list must be missing too, not just its rows.
    EXPECT_EQ(html.find("Bars left out"), std::string::npos);

    // Losing rows are red; skipped bars are listed; no entry: no summary table.
    BackTestRun loss = backTest({100, 100, 100, 92, 90, 0, 95}, {0, 1, 0, 0, 1, 0, 0});
    // Bought at 100 on bar 2, stopped by the 92 on bar 3 and sold at 90 on bar 4, a loss of 10%.
    // Bar 4 also signals a new entry, which meets the close of 0 on bar 5 and is listed as left
    // out. One run thus covers the losing row, the stop text and the skipped bar.
    const std::string lossHtml = rvBackTestReportHtml(loss.result, *loss.history, loss.settings, "s", "t");
    EXPECT_NE(lossHtml.find("<tr bgcolor='#a40000'"), std::string::npos);
    EXPECT_NE(lossHtml.find("Bars left out"), std::string::npos);
    EXPECT_NE(lossHtml.find("no entry, the closing price is not a positive number"), std::string::npos);
    EXPECT_NE(lossHtml.find("<td> Stop Loss Triggered.</td></tr>"), std::string::npos);

    BackTestRun none = backTest({10, 10, 10}, {0, 0, 0});
    const std::string noneHtml = rvBackTestReportHtml(none.result, *none.history, none.settings, "s", "t");
    EXPECT_NE(noneHtml.find("<p><em>Buy signal never got generated. So no trading was done.</em></p>"),
              std::string::npos);
    // The chart link belongs to a run with a position, so it must not appear here.
    EXPECT_EQ(noneHtml.find("command:ShowChart"), std::string::npos);
}

namespace {

// The conditions are passed as the raw pointers makeCondition returns and are added in the order
// written. The rule decides whether one true condition is enough or all of them are needed.
RvObjectSmartPtr<RvSignal> signalOf(Rv::RvSignalEvalRule rule, std::initializer_list<RvCondition*> conditions)
{
    RvObjectSmartPtr<RvSignal> signal(new RvSignal);
    signal->setSignalEvalRule(rule);
    for (RvCondition* condition : conditions)
        signal->addCondition(condition);
    return signal;
}

RvObjectSmartPtr<RvTradingSystem> longSystem(const RvObjectSmartPtr<RvSignal>& entry,
                                             const RvObjectSmartPtr<RvSignal>& exit)
{
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    // Only the long signals are set; the short ones keep what a new system starts with, and the
    // comparison over all signals further down covers them as well.
    system->setType(Rv::eLongOnly);
    system->setLongEntrySignal(entry.get());
    system->setLongExitSignal(exit.get());
    return system;
}

RvObjectSmartPtr<RvTradingSystem> shippedSystem(const std::string& name)
{
    // testDataPath is asked for the data directory itself. When that path ends in a slash, the
    // first parent_path only drops the slash, the second drops data and the third drops tests,
    // which leaves the root that holds resources.
    const std::filesystem::path file =
        std::filesystem::path(testDataPath("")).parent_path().parent_path().parent_path() / "resources" / "data" /
        "trading_system" / "definitions" / (name + ".xml");
    wxXmlDocument doc;
    // A definition that cannot be loaded gives null, which the table test catches before it uses
    // the system.
    if (!doc.Load(wxString::FromUTF8(file.string())))
        return nullptr;
    return RvObjectSmartPtr<RvTradingSystem>(RvTradingSystem::createFromXML(doc.GetRoot()));
}

// FNV-1a over the values, in order.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;
    // Feeds a value in as eight bytes, lowest first, so the digest does not depend on the byte
    // order of the machine. The value 1 goes in as one byte of 1 and seven of 0. The product is
    // meant to wrap at 64 bits.
    void add(std::uint64_t v)
    {
        for (int byte = 0; byte < 8; ++byte, v >>= 8)
            value = (value ^ (v & 0xFF)) * 1099511628211ull;
    }
};

}  // namespace

// The trades of a table of systems over the 1000 bars of the walk history,
// recorded from the per-bar evaluation that looked every series up at every
// bar: resolving the series once per run gives the same trades, and the
// signal bits of every bar stay those of RvTradingSystem::evaluate.
TEST(BackTest, TableOfSystemsKeepsItsTrades)
{
    // A default series id, bound to no price, indicator or constant. It stands in one entry signal
    // and in one exit signal of the table, so conditions without a usable series are covered on
    // both sides.
    const RvSeriesId kNull;
    // The present value is kept as text with four decimals, so it can be compared exactly without
    // asking for the last bit of a double.
    struct Row {
        const char* name;
        RvObjectSmartPtr<RvTradingSystem> system;
        double stopLoss, erosion;
        size_t trades;
        std::uint64_t digest;  // of every trade's bars, shares and reason, and the skipped bars
        const char* presentValue;
    };
    // The rows mix definitions loaded from the resources with systems put together here, and both
    // evaluation rules. Stop limits of 1.0 take the stops out of play unless a close falls to
    // zero, which leaves the trades to the signals; limits of 0.02 and 0.05 do the opposite and
    // give 289 trades. A change that moves a trade by one bar alters the digest even where the
    // number of trades stays the same.
    const Row rows[] = {
        {"SMA Crossover 20-50", shippedSystem("SMA Crossover 20-50"), 0.07, 0.20, 7, 0x98c2f497d1d23756ull,
         "11768.5733"},
        {"RSI Reversal 30-70", shippedSystem("RSI Reversal 30-70"), 0.07, 0.20, 7, 0x1ea47b068ef4edd2ull, "20598.6860"},
        {"MACD Signal Cross", shippedSystem("MACD Signal Cross"), 0.07, 0.20, 38, 0x307cf727bd8b1038ull, "12525.4803"},
        {"Trend Pullback Long", shippedSystem("Trend Pullback Long"), 0.07, 0.20, 8, 0x1ce06a4cd00f26c0ull,
         "12822.6002"},
        {"close crosses its 20-bar SMA",
         longSystem(
             signalOf(Rv::eEvalRuleAll, {makeCondition("CrossOverUp", closeSeries(), indicatorSeries("SMA", {20}))}),
             signalOf(Rv::eEvalRuleAll, {makeCondition("CrossOverDown", closeSeries(), indicatorSeries("SMA", {20}))})),
         1.0, 1.0, 59, 0xee1372d60466b447ull, "12158.6678"},
        {"any of several, tight stops",
         longSystem(signalOf(Rv::eEvalRuleAny, {makeCondition("Below", indicatorSeries("RSI", {9}), constantSeries(35)),
                                                makeCondition("MovesUp", indicatorSeries("EMA", {5})),
                                                makeCondition("Above", kNull, closeSeries())}),
                    signalOf(Rv::eEvalRuleAny,
                             {makeCondition("MovesDown", closeSeries()),
                              makeCondition("Above", closeSeries(), indicatorSeries("BBANDS", {20}, 0))})),
         0.02, 0.05, 289, 0x928a9b758e1c4f03ull, "20612.4163"},
        {"all of several, a series that never reads",
         longSystem(signalOf(Rv::eEvalRuleAll,
                             {makeCondition("MovesUp", closeSeries()),
                              makeCondition("Above", closeSeries(), openSeries()),
                              makeCondition("Below", indicatorSeries("RSI", {14}), constantSeries(60))}),
                    signalOf(Rv::eEvalRuleAll, {makeCondition("Equal", closeSeries(), kNull)})),
         0.03, 0.10, 32, 0x8e15322f767e494aull, "15240.7864"},
        {"crossings of two indicators, equality of a price",
         longSystem(
             signalOf(Rv::eEvalRuleAll,
                      {makeCondition("CrossOverUp", indicatorSeries("EMA", {12}), indicatorSeries("SMA", {26}))}),
             signalOf(Rv::eEvalRuleAny,
                      {makeCondition("CrossOverDown", indicatorSeries("EMA", {12}), indicatorSeries("SMA", {26})),
                       makeCondition("Equal", RvSeriesId::priceField(RvSeriesId::eHigh), closeSeries())})),
         0.07, 0.20, 20, 0xaae5d109613ff849ull, "9792.0918"},
    };
    RvObjectSmartPtr<RvCalculator> calculator = makeCalculator(loadWalkHistory());
    // Declared after the calculator, so it is released before the calculator goes away, and it
    // covers every row of the table.
    RvAnalysisGuard guard;
    const RvPriceHistory* prices = calculator->prices(Rv::eDaily);
    ASSERT_NE(prices, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.system);
        RvBackTestSettings settings;
        settings.stopLoss = row.stopLoss;
        settings.stopErosion = row.erosion;
        // The range is the whole history, from the first bar to the last.
        settings.from = prices->timestamp()[0];
        settings.till = prices->timestamp()[prices->numBars() - 1];
        RvBackTestResult result;
        ASSERT_EQ(RvBackTest::run(*row.system, calculator, *prices, settings, result), Rv::eNoError);
        Digest digest;
        for (const RvBackTestTrade& trade : result.trades) {
            // The members differ in type, and an initializer list needs a single one, hence the
            // casts. The order of the four is part of the recorded digest and must not change.
            for (std::uint64_t v : {std::uint64_t(trade.buyBar), std::uint64_t(trade.sellBar),
                                    std::uint64_t(trade.shares), std::uint64_t(trade.reason)})
                digest.add(v);
        }
        // Skipped bars follow after all the trades, so a run that left out other bars fails even
        // with equal trades.
        for (const RvBackTestSkip& skip : result.skipped) {
            digest.add(skip.bar);
            digest.add(skip.what);
        }
        const std::string value = wxString::Format("%.4f", result.presentValue).utf8_string();
        EXPECT_EQ(result.trades.size(), row.trades);
        EXPECT_EQ(digest.value, row.digest);
        EXPECT_EQ(value, row.presentValue);

        // The resolved signals answer as the system does at every bar, for
        // every place and for masks of some places.
        for (unsigned int mask : {unsigned(Rv::eAllSignals), unsigned(Rv::eLongExit | Rv::eShortEntry)}) {
            // Resolved once for each mask, outside the bar loop, and then asked at every bar with
            // that same mask. The second mask leaves out the long entry, so it also shows that a
            // partly resolved system answers correctly for the places it was given. The assertion
            // stops at the first bar that differs and prints its index.
            const RvResolvedSystem resolved(*row.system, calculator, mask);
            for (unsigned int bar = 0; bar < prices->numBars(); ++bar)
                ASSERT_EQ(resolved.evaluate(mask, bar), row.system->evaluate(mask, calculator, bar)) << bar;
        }
    }
}
