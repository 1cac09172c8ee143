/*
 * Checks which bars the zigzag takes as turning points, how its results are cached, how its
 * settings pass through XML and how configure reaches a handler. For the pivots, a list of closes
 * becomes a calculator, and computePivots returns a series whose values are bar numbers. An
 * analysis guard is held while such a series is computed and used, because its data belongs to the
 * calculator's cache. The XML tests write a pattern into an element and read it back into one that
 * started with other settings.
 */
#include "pattern_fixture.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_zigzag.h"
#include "core/rv_xml_utils.h"
#include "core/rv_error.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <clocale>
#include <cmath>
#include <string>
#include <limits>

namespace {

// Stands for a missing close. NaN compares false even with itself, so ordinary comparisons cannot
// detect it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<double> pivotsOf(RvCalculator* calc, double filter)
{
    // Held until the values have been copied into the returned vector, since the series only
    // points at cached data.
    RvAnalysisGuard guard;
    const RvSeries s = RvZigZagPattern::computePivots(calc, filter);
    if (!s.isValid())
        return {};
    // The pivots are packed from position 0, one per entry, not spread over the bars. EXPECT is
    // used because ASSERT needs a function that returns void.
    EXPECT_EQ(0, s.begin);
    EXPECT_EQ(0, s.offset);
    // The end position is inclusive, hence the + 1: four pivots have end 3, and the range must
    // stop after entry 3.
    return std::vector<double>(s.valueAt(s.begin), s.valueAt(s.end) + 1);
}

// The filter is a percentage, and the pivots are bar numbers held as doubles, as in the series.
struct PivotCase {
    const char* name;
    std::vector<double> closes;
    double filter;
    std::vector<double> pivots;
};

class ZigZagPivots : public ::testing::TestWithParam<PivotCase> {};

TEST_P(ZigZagPivots, TurningPointsOfCloses)
{
    const PivotCase& c = GetParam();
    auto calc = qtest::calculatorOver(c.closes);
    EXPECT_EQ(c.pivots, pivotsOf(calc.get(), c.filter));
}

// In Reversals the rise from 100 to 120 is 20%, and the fall back to 100 is about 17% and confirms
// bar 1. The rise to 112 is 12% and confirms bar 2, but the fall to 105 is only about 6%, so bar 3
// is left out. With two or more bars the first and the last are in the list even if their close is
// missing, as AllNaN shows; a single bar gives no list.
INSTANTIATE_TEST_SUITE_P(Table, ZigZagPivots,
                         ::testing::Values(
                             // The pending candidate (bar 3) is not a turning point.
                             PivotCase{"Reversals", {100, 120, 100, 112, 105}, 10, {0, 1, 2, 4}},
                             PivotCase{"DownFirst", {100, 80, 90, 70}, 10, {0, 1, 2, 3}},
                             // Exactly the filter counts, both for the first move and the reversal.
                             PivotCase{"AtFilter", {100, 150, 75}, 50, {0, 1, 2}},
                             PivotCase{"ReversalJustBelowFilter", {100, 150, 76}, 50, {0, 2}},
                             PivotCase{"MoveJustBelowFilter", {100, 149, 100}, 50, {0, 2}},
                             PivotCase{"NeverReachesFilter", {100, 101, 102, 101}, 5, {0, 3}},
                             PivotCase{"FlatRun", {100, 100, 100, 100}, 5, {0, 3}},
                             // Equal closes move the candidate to the later bar.
                             PivotCase{"FlatTop", {100, 120, 120, 120, 100}, 10, {0, 3, 4}},
                             PivotCase{"TwoBars", {100, 101}, 10, {0, 1}}, PivotCase{"SingleBar", {100}, 10, {}},
                             // Missing or non-positive closes are neither turning points nor references.
                             PivotCase{"NaNInside", {100, kNaN, 120, 100, 112, 105}, 10, {0, 2, 3, 5}},
                             PivotCase{"NaNCandidateBreak", {100, 120, kNaN, 100, 112}, 10, {0, 1, 3, 4}},
                             PivotCase{"NaNFirst", {kNaN, 100, 120, 100}, 10, {0, 2, 3}},
                             PivotCase{"ZeroFirst", {0, 100, 120, 100}, 10, {0, 2, 3}},
                             PivotCase{"AllNaN", {kNaN, kNaN, kNaN}, 10, {0, 2}}),
                         [](const ::testing::TestParamInfo<PivotCase>& info) { return std::string(info.param.name); });

TEST(ZigZagPivotCache, FilterTextsShareOrSeparateEntries)
{
    // The key is a short text of the filter, and both values print as 2.5. Filters that differ
    // only beyond its precision therefore share one entry.
    EXPECT_EQ(RvZigZagPattern::pivotCacheKey(2.5), RvZigZagPattern::pivotCacheKey(2.50000001));
    EXPECT_NE(RvZigZagPattern::pivotCacheKey(2.5), RvZigZagPattern::pivotCacheKey(2.6));
    EXPECT_STREQ("2.5", static_cast<const char*>(RvZigZagPattern::pivotCacheKey(2.5)));
    EXPECT_STREQ("1e-07", static_cast<const char*>(RvZigZagPattern::pivotCacheKey(1e-7)));

    auto calc = qtest::calculatorOver({100, 120, 100, 112, 105});
    RvAnalysisGuard guard;
    const RvSeries a = RvZigZagPattern::computePivots(calc.get(), 2.5);
    const RvSeries b = RvZigZagPattern::computePivots(calc.get(), 2.50000001);
    const RvSeries c = RvZigZagPattern::computePivots(calc.get(), 20);
    // Pointers are compared, not contents: equal ones prove that the second call reused the stored
    // result.
    EXPECT_EQ(a.data, b.data);
    EXPECT_NE(a.data, c.data);
    RvSeries parked;
    // Reads the entry directly by its key, which shows that computePivots stores its result in the
    // calculator.
    ASSERT_EQ(0, calc->getDataSeries(RvZigZagPattern::pivotCacheKey(2.5), parked));
    EXPECT_EQ(a.data, parked.data);
}

TEST(ZigZagPivotCache, NoCalculatorOrTooFewBarsGivesEmptyList)
{
    RvAnalysisGuard guard;
    EXPECT_FALSE(RvZigZagPattern::computePivots(nullptr, 5).isValid());
    // Without closes the security returns no price history at all, so this covers a calculator
    // that has nothing to work on.
    auto none = qtest::calculatorOver({});
    const RvSeries s = RvZigZagPattern::computePivots(none.get(), 5);
    EXPECT_EQ(-1, s.begin);
    EXPECT_EQ(nullptr, s.data);
}

RvZigZagPattern makeZigZag(double filter, const wxPen& pen)
{
    RvZigZagPatternConfig config;
    config.filter = filter;
    config.pen = pen;
    return RvZigZagPattern(config);
}

TEST(ZigZagXml, RoundTripAndNames)
{
    const RvZigZagPattern zz = makeZigZag(5, wxPen(wxColour(10, 20, 30), 3, wxPENSTYLE_DOT));
    EXPECT_EQ("ZigZag (filter:5.00%)", zz.getDisplayText());
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Patterns");
    wxXmlNode* node = zz.toXml(&parent);
    ASSERT_NE(nullptr, node);
    // toXml has already attached the node, so the parent owns it and the test must not delete it.
    EXPECT_EQ(node, parent.GetChildren());
    EXPECT_EQ("RvZigZagPattern", node->GetName());
    // Stored with six decimals, while the display text is rounded to two.
    EXPECT_EQ("5.000000", node->GetAttribute("Filter"));
    EXPECT_EQ(penToString(zz.pen), node->GetAttribute("Pen"));

    // Starts with another filter and an empty pen, so matching values can only come from fromXml.
    RvZigZagPattern back = makeZigZag(1, wxPen());
    EXPECT_EQ(0, back.fromXml(node));
    EXPECT_DOUBLE_EQ(5.0, back.filter);
    EXPECT_EQ(penToString(zz.pen), penToString(back.pen));
}

TEST(ZigZagXml, UnreadableFilterReadsAsZero)
{
    // The whole text must be a finite number: "5.5x" is not cut to 5.5, and "nan" and "inf" are
    // turned down although C conversion functions accept them. The empty text stands for a missing
    // attribute.
    for (const char* text : {"", "abc", "5,5", "5.5x", "nan", "inf"}) {
        SCOPED_TRACE(text);
        wxXmlNode node(wxXML_ELEMENT_NODE, "RvZigZagPattern");
        if (*text)
            node.AddAttribute("Filter", text);
        // Starting from 7 shows that the filter is reset to 0 and not left as it was; the return
        // value still reports success.
        RvZigZagPattern zz = makeZigZag(7, *wxRED_PEN);
        EXPECT_EQ(0, zz.fromXml(&node));
        EXPECT_EQ(0.0, zz.filter);
        EXPECT_EQ(penToString(*wxRED_PEN), penToString(zz.pen));  // no "Pen": left alone
    }
}

TEST(ZigZagXml, NumbersIgnoreTheUserLocale)
{
    // Copied into a string because the next setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // This locale writes a decimal comma, so formatting that followed it would store "2,500000". A
    // failed call changes nothing, so skipping needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 not available: run through ctest, which sets LOCPATH";
    const RvZigZagPattern zz = makeZigZag(2.5, *wxBLACK_PEN);
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Patterns");
    const wxString text = zz.toXml(&parent)->GetAttribute("Filter");
    RvZigZagPattern back = makeZigZag(0, *wxBLACK_PEN);
    back.fromXml(parent.GetChildren());
    // The locale belongs to the whole process, so it is put back as soon as the text has been
    // written and read.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ("2.500000", text);
    EXPECT_EQ(2.5, back.filter);
    EXPECT_STREQ("2.5", static_cast<const char*>(RvZigZagPattern::pivotCacheKey(2.5)));
}

}  // namespace

// Each detector's configure goes through the handler that the user interface
// installs; without one it answers as a cancelled dialog.
TEST(PatternConfigure, GoesThroughTheInstalledHandler)
{
    RvZigZagPattern zigzag{RvZigZagPatternConfig()};
    EXPECT_FALSE(zigzag.configure());
    // Static, so the lambda can set it without a capture.
    static RvPattern* seen = nullptr;
    RvPattern::setConfigureHandler([](RvPattern& pattern) {
        seen = &pattern;
        return true;
    });
    EXPECT_TRUE(zigzag.configure());
    // The handler is shared by all patterns and would otherwise stay installed for later tests,
    // with configure returning true.
    RvPattern::setConfigureHandler(nullptr);
    EXPECT_EQ(seen, &zigzag);
    EXPECT_FALSE(zigzag.configure());
}
