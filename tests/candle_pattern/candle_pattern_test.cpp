/*
 * Runs the candlestick pattern over short made-up price histories and checks its signals,
 * tooltips, hit tests, XML form and copies. A calculator is built from the bars and handed to the
 * pattern; computing a detector parks its output in that calculator, keyed by the function record,
 * where later requests find it. The calculator must be set before anything is asked and is
 * declared first, so it outlives the pattern. Tests of storage and cloning need no calculator.
 */
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "chart/rv_candlestick_pattern.h"
#include "chart/rv_pattern_registry.h"
#include "analysis/talib/ta_libc.h"
#include "core/rv_database.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include "candle_fixture.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using qtest::Bar;
using qtest::calculatorOver;
using qtest::info;

// Small candles well above, then a black candle swallowed whole by a white one.
std::vector<Bar> engulfingHistory()
{
    // Values run open, high, low, close. The ten small candles take bars 0 to 9, so the black one
    // is bar 10 and the white one bar 11, the number the tests use. The white body from 9.5 to
    // 11.5 covers the black one from 10 to 11.
    std::vector<Bar> bars;
    for (int i = 0; i < 10; ++i)
        bars.push_back({12.6, 13.0, 12.4, 12.8});
    bars.push_back({11.0, 11.2, 9.8, 10.0});  // black
    bars.push_back({9.5, 12.0, 9.4, 11.5});   // white, body covers the black one
    return bars;
}

// Bars outside the computed range read as 0, the same as no signal, so callers need not know where
// the lookback ends.
double valueAt(const RvSeries& series, int bar)
{
    return bar >= series.begin && bar <= series.end ? *series.valueAt(bar) : 0.0;
}

TEST(CandlestickPattern, EngulfingFiresOnceAndIsCachedByRecord)
{
    auto calculator = calculatorOver(engulfingHistory());
    RvCandlestickPattern pattern;
    pattern.setCalculator(calculator.get());
    const TA_FuncInfo* engulfing = info("CDLENGULFING");
    ASSERT_NE(engulfing, nullptr);

    // Held while the detector is computed directly and its parked output is looked up.
    RvAnalysisGuard guard;
    // The expected value is 100 for a bullish signal on bar 11 and 0 on the other bars.
    const RvSeries out = pattern.computeDetector(engulfing);
    ASSERT_TRUE(out.isValid());
    EXPECT_EQ(out.end, 11);
    for (int bar = out.begin; bar <= out.end; ++bar)
        EXPECT_EQ(valueAt(out, bar), bar == 11 ? 100.0 : 0.0) << "bar " << bar;
    // The second request reads the parked series.
    EXPECT_EQ(pattern.computeDetector(engulfing).data, out.data);
    RvSeries parked;
    // The key is the address of the function record itself, and the cast is there only because the
    // lookup takes a non-const pointer. Equal data pointers show that the series is shared and not
    // computed again.
    EXPECT_EQ(calculator->getDataSeries(const_cast<TA_FuncInfo*>(engulfing), parked), 0);
    EXPECT_EQ(parked.data, out.data);
}

TEST(CandlestickPattern, HistoryShorterThanLookbackGivesNothing)
{
    // An engulfing needs a candle before it, so one bar is too few. The value 10.0 used below lies
    // between the low 9 and the high 11, so the missed hit comes from the absent signal and not
    // from the price.
    auto calculator = calculatorOver({{10, 11, 9, 10.5}});
    RvCandlestickPattern pattern;
    pattern.setCalculator(calculator.get());
    pattern.detectors = {info("CDLENGULFING")};
    RvAnalysisGuard guard;
    EXPECT_FALSE(pattern.computeDetector(info("CDLENGULFING")).isValid());
    EXPECT_EQ(pattern.getTooltipText(0), "");
    EXPECT_FALSE(pattern.hitTest(0, 10.0));
}

TEST(CandlestickPattern, WithoutCalculatorNothingIsComputed)
{
    RvCandlestickPattern pattern;
    // A detector is listed, so the empty answers below come from the missing calculator and not
    // from an empty list.
    pattern.detectors = {info("CDLENGULFING")};
    EXPECT_FALSE(pattern.computeDetector(info("CDLENGULFING")).isValid());
    EXPECT_FALSE(pattern.hitTest(11, 10.0));
    EXPECT_EQ(pattern.getTooltipText(11), "");
}

TEST(CandlestickPattern, TooltipAndHitTest)
{
    auto calculator = calculatorOver(engulfingHistory());
    RvCandlestickPattern pattern;
    pattern.setCalculator(calculator.get());
    // The same function twice: two entries from one shared output.
    pattern.detectors = {info("CDLENGULFING"), info("CDLDOJI"), info("CDLENGULFING")};
    // Entries follow the detector list, repeats included. The doji adds nothing: bar 11 has a body
    // of 2.0 in a range of 2.6.
    EXPECT_EQ(pattern.getTooltipText(11), "Engulfing Pattern:\n\tBullish\nEngulfing Pattern:\n\tBullish");
    EXPECT_EQ(pattern.getTooltipText(10), "");
    EXPECT_EQ(pattern.getTooltipText(500), "");

    struct Case {
        unsigned int bar;
        double value;
        bool hit;
    };
    // A hit needs a signal on the bar and a value from low to high, both ends included: 9.4 and
    // 12.0 hit, 9.3 and 12.01 miss.
    const Case cases[] = {
        {11, 10.0, true},   {11, 12.0, true}, {11, 9.4, true},  // within the bar's range
        {11, 12.01, false}, {11, 9.3, false},                   // above the high, below the low
        {10, 10.5, false},                                      // nothing fires there
        {500, 10.0, false},                                     // beyond the history
    };
    for (const Case& c : cases)
        EXPECT_EQ(pattern.hitTest(c.bar, c.value), c.hit) << c.bar << " " << c.value;
}

TEST(CandlestickPattern, BearishVerdict)
{
    std::vector<Bar> bars(10, Bar{12.6, 13.0, 12.4, 12.8});
    // Bar 10 has a white body from 11.6 to 11.8, which the black body of bar 11, from 12.0 down to
    // 11.4, covers.
    bars.push_back({11.6, 11.9, 11.5, 11.8});  // small white
    bars.push_back({12.0, 12.1, 11.3, 11.4});  // black, body covers the white one
    auto calculator = calculatorOver(bars);
    RvCandlestickPattern pattern;
    pattern.setCalculator(calculator.get());
    pattern.detectors = {info("CDLENGULFING")};
    EXPECT_EQ(pattern.getTooltipText(11), "Engulfing Pattern:\n\tBearish");
    EXPECT_TRUE(pattern.hitTest(11, 11.5));
}

TEST(CandlestickPattern, XmlRoundTripSkipsUnknownNames)
{
    RvCandlestickPattern pattern;
    pattern.detectors = {info("CDLDOJI"), info("CDLHAMMER")};
    pattern.bullColor = wxColour(1, 2, 3);
    wxXmlNode root(wxXML_ELEMENT_NODE, "Patterns");
    wxXmlNode* node = pattern.toXml(&root);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), "RvCandlestickPattern");
    EXPECT_EQ(node->GetAttribute("Detectors"), "CDLDOJI CDLHAMMER");

    std::unique_ptr<RvPattern> copy(RvPattern::createFromXml(node));
    auto* restored = dynamic_cast<RvCandlestickPattern*>(copy.get());
    ASSERT_NE(restored, nullptr);
    // The vectors hold pointers, so equality means that each stored name was resolved to the same
    // function record, in the same order.
    EXPECT_EQ(restored->detectors, pattern.detectors);
    EXPECT_EQ(restored->bullColor, wxColour(1, 2, 3));
    // Red is the default bear colour, never changed above, and it comes back through the stored
    // form.
    EXPECT_EQ(restored->bearColor, wxColour(255, 0, 0));

    struct Case {
        const char* text;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"CDLDOJI  CDLHAMMER", {"CDLDOJI", "CDLHAMMER"}},
        {"NOSUCHFUNC CDLDOJI", {"CDLDOJI"}},
        {" ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        wxXmlNode stored(wxXML_ELEMENT_NODE, "RvCandlestickPattern");
        stored.AddAttribute("Detectors", c.text);
        RvCandlestickPattern read;
        // Unknown names and repeated spaces are skipped without an error, so the result is 0 for
        // each row.
        EXPECT_EQ(read.fromXml(&stored), 0);
        std::vector<const TA_FuncInfo*> expected;
        for (const char* name : c.names)
            expected.push_back(info(name));
        EXPECT_EQ(read.detectors, expected) << c.text;
        // Missing colours read as the null colour.
        EXPECT_FALSE(read.bullColor.IsOk());
        EXPECT_FALSE(read.bearColor.IsOk());
    }
}

TEST(CandlestickPattern, CloneAndRegistry)
{
    RvCandlestickPattern pattern;
    pattern.detectors = {info("CDLDOJI")};
    pattern.bearColor = wxColour(9, 9, 9);
    // The clone is a separate object that the caller must delete.
    std::unique_ptr<RvPattern> copy(pattern.clone());
    auto* cloned = dynamic_cast<RvCandlestickPattern*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->detectors, pattern.detectors);
    EXPECT_EQ(cloned->bearColor, wxColour(9, 9, 9));
    // The refused configuration must leave the detector list as it was.
    EXPECT_FALSE(cloned->configure());
    EXPECT_EQ(cloned->detectors, pattern.detectors);
    EXPECT_EQ(pattern.getDisplayText(), "Candlestick pattern detector");
    EXPECT_NE(RvPatternRegistry::instance().lookup(RvAtom("RvCandlestickPattern")), nullptr);
}

}  // namespace
