/*
 * Checks the search for double tops and for head and shoulders in three stages. The finders run
 * first on hand-made turning points, where a case usually bends a point or two of a good
 * formation. The same formations are then drawn out into daily closes, from which pointList has to
 * recover the turning points for a visible range. Last, both pattern classes are written to XML
 * and read back through the common base class, and cloned.
 */
#include "../pattern/pattern_fixture.h"

#include "chart/rv_double_top.h"
#include "chart/rv_head_and_shoulders.h"
#include "chart/rv_pattern_registry.h"
#include "core/rv_xml_utils.h"
#include "core/rv_error.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <clocale>
#include <cmath>
#include <memory>

namespace {

using Points = std::vector<RvPricePoint>;

// One input for a finder and the result it must give: found holds the index of the first point of
// each window that matches, and is empty when none does.
struct FindCase {
    const char* name;
    Points points;
    std::vector<size_t> found;
};

// Lets GoogleTest print a failing case by its name and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const FindCase& c)
{
    return os << c.name;
}

// Two peaks, 120 and 121, around a trough of 110, and a last point of 105 that falls through the
// trough. The finder looks at five such points at a time.
const Points kDoubleTop{{0, 100}, {10, 120}, {20, 110}, {30, 121}, {40, 105}};
// Seven points: shoulders of 120 on both sides of a head of 130, a level neckline at 110, and an
// end at 100 below it.
const Points kHeadAndShoulders{{0, 100}, {10, 120}, {20, 110}, {30, 130}, {40, 110}, {50, 120}, {60, 100}};

// Turns a top into the matching bottom by reflecting the prices: 120 becomes 180 and the trough of
// 110 a crest of 190. The bars stay as they are. The points are passed by value, so the shared
// constants are not changed.
Points mirrored(Points p)
{
    for (auto& q : p)
        q.y = 300 - q.y;
    return p;
}

// Returns a copy with point i replaced, bar and price together; i must be an index of p. Calls can
// be nested to change two points.
Points with(Points p, size_t i, double x, double y)
{
    p[i] = {x, y};
    return p;
}

class DoubleTopFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(DoubleTopFind, Windows)
{
    EXPECT_EQ(GetParam().found, RvDoubleTop::find(GetParam().points));
}

// The last point has to reach the trough of 110: at 111 there is no break, and exactly 110 is
// enough. A missing close (NaN) in the window gives no match.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleTopFind,
                         ::testing::Values(FindCase{"top", kDoubleTop, {0}},
                                           FindCase{"bottom", mirrored(kDoubleTop), {0}},
                                           FindCase{"troughOutsideMiddleHalf", with(kDoubleTop, 2, 12, 110), {}},
                                           FindCase{"noBreak", with(kDoubleTop, 4, 40, 111), {}},
                                           FindCase{"breakAtTroughLevel", with(kDoubleTop, 4, 40, 110), {0}},
                                           FindCase{"unequalLegs", with(kDoubleTop, 3, 30, 150), {}},
                                           // Starts above the trough and the second peak is lower.
                                           FindCase{"refusedStart", with(with(kDoubleTop, 0, 0, 115), 3, 30, 119), {}},
                                           // Equal first two closes: a bottom, and these closes are no bottom.
                                           FindCase{"flatStartIsBottom", with(kDoubleTop, 0, 0, 120), {}},
                                           FindCase{"tooFew", Points(kDoubleTop.begin(), kDoubleTop.begin() + 4), {}},
                                           FindCase{"secondWindow",
                                                    [] {
                                                        // Puts one point in front of the formation. The
                                                        // window at 0 then begins 90, 100, 120 and is no
                                                        // double top, while the one at 1 is the original, so
                                                        // the expected index is 1.
                                                        Points p{{-10, 90}};
                                                        p.insert(p.end(), kDoubleTop.begin(), kDoubleTop.end());
                                                        return p;
                                                    }(),
                                                    {1}},
                                           FindCase{"missingClose", with(kDoubleTop, 2, 20, std::nan("")), {}}),
                         [](const auto& info) { return std::string(info.param.name); });

class HeadAndShouldersFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(HeadAndShouldersFind, Windows)
{
    EXPECT_EQ(GetParam().found, RvHeadAndShoulder::find(GetParam().points));
}

// The changed points each break one relation: a shoulder of 131 tops the head of 130, an end at
// 115 stays above the neckline of 110, and a drop of 12 from the head follows a rise of 30. Six
// points are one short of a window.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadAndShouldersFind,
    ::testing::Values(FindCase{"top", kHeadAndShoulders, {0}}, FindCase{"inverse", mirrored(kHeadAndShoulders), {0}},
                      FindCase{"shoulderAboveHead", with(kHeadAndShoulders, 5, 50, 131), {}},
                      FindCase{"shortLegDownFromHead", with(with(kHeadAndShoulders, 2, 20, 100), 4, 40, 118), {}},
                      // The last point stays above the neckline.
                      FindCase{"neckNotCrossed", with(kHeadAndShoulders, 6, 60, 115), {}},
                      // Narrow left shoulder: L = 2 against H = 20.
                      FindCase{"narrowLeftShoulder", with(kHeadAndShoulders, 0, 18, 100), {}},
                      // Flat first leg: the crossing is (0, 0), so L = x2 = 20 and it fits.
                      FindCase{"flatFirstLegUsesBarZero", with(with(kHeadAndShoulders, 0, 0, 120), 1, 10, 120), {0}},
                      // The same flat leg with the head far right: L = x2 = 60 > R / 0.4.
                      FindCase{"flatFirstLegTooWide",
                               Points{{40, 120}, {50, 120}, {60, 110}, {70, 130}, {80, 110}, {90, 120}, {100, 100}},
                               {}},
                      FindCase{"tooFew", Points(kHeadAndShoulders.begin(), kHeadAndShoulders.begin() + 6), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Closes by linear interpolation between (bar, close) knots.
std::vector<double> closesThrough(const Points& knots)
{
    std::vector<double> closes;
    // Each stretch stops before its right knot, which the next stretch adds as its first bar, so
    // no knot is doubled. With knots from bar 0 at whole bars, the index of a close equals its
    // bar: kHeadAndShoulders gives 61 closes, and bar 55 is 120 - 20 * 5 / 10 = 110.
    for (size_t i = 0; i + 1 < knots.size(); ++i)
        for (double x = knots[i].x; x < knots[i + 1].x; ++x)
            closes.push_back(knots[i].y +
                             (knots[i + 1].y - knots[i].y) * (x - knots[i].x) / (knots[i + 1].x - knots[i].x));
    // The loops leave out the last knot, so it is added here. This needs at least one knot.
    closes.push_back(knots.back().y);
    return closes;
}

std::vector<double> barsOf(const Points& p)
{
    std::vector<double> bars;
    for (const auto& q : p)
        bars.push_back(q.x);
    return bars;
}

TEST(PricePatternPointList, LookBackAndLastVisibleBar)
{
    // Turning points at 0, 10, 20, 30, 40, 50, 60 (filter 5%).
    auto calc = qtest::calculatorOver(closesThrough(kHeadAndShoulders));
    // The same vector serves all calls, so each result must replace the one before; the empty list
    // at the end depends on that.
    Points v;
    // Visible 45..55: the turning point 40 before the range, 4 more back, closed by 55.
    ASSERT_EQ(0, RvPricePattern::pointList(calc.get(), 5.0, 45, 55, 4, v));
    EXPECT_EQ((std::vector<double>{0, 10, 20, 30, 40, 50, 55}), barsOf(v));
    EXPECT_DOUBLE_EQ(110.0, v[4].y);
    EXPECT_DOUBLE_EQ(110.0, v[6].y);  // close of bar 55
    // Starting on a turning point: no extra point before it; look-back 0.
    ASSERT_EQ(0, RvPricePattern::pointList(calc.get(), 5.0, 30, 60, 0, v));
    EXPECT_EQ((std::vector<double>{30, 40, 50, 60}), barsOf(v));
    // Beyond the last bar: an error, never a read past the history.
    EXPECT_EQ(Rv::eUnknownError, RvPricePattern::pointList(calc.get(), 5.0, 30, 61, 0, v));
    // The history ends at bar 60. Here even the start lies beyond it, while in the call before
    // only the end did.
    EXPECT_EQ(Rv::eUnknownError, RvPricePattern::pointList(calc.get(), 5.0, 61, 70, 0, v));
    // One bar: no turning points, nothing to find.
    auto one = qtest::calculatorOver({100});
    EXPECT_EQ(0, RvPricePattern::pointList(one.get(), 5.0, 0, 0, 4, v));
    EXPECT_TRUE(v.empty());
}

// Takes closes through both steps, from pointList to the finder. Cut at bar 38, the last leg has
// already passed the trough of 110, so the formation counts before its turning point is reached.
TEST(PricePatternPointList, FormationWhoseLastLegIsStillRunning)
{
    // The double top's last leg runs on to bar 40 but is cut at bar 38 (close 108.2).
    auto calc = qtest::calculatorOver(closesThrough(kDoubleTop));
    Points v;
    ASSERT_EQ(0, RvPricePattern::pointList(calc.get(), 5.0, 0, 38, 4, v));
    EXPECT_EQ((std::vector<double>{0, 10, 20, 30, 38}), barsOf(v));
    EXPECT_EQ(std::vector<size_t>{0}, RvDoubleTop::find(v));
}

template <class T>
class PricePatternStorage : public ::testing::Test {
};
using PatternTypes = ::testing::Types<RvDoubleTop, RvHeadAndShoulder>;
// Runs the tests of this fixture once for each pattern class; a new class with the same members
// only has to be added to PatternTypes.
TYPED_TEST_SUITE(PricePatternStorage, PatternTypes);

TYPED_TEST(PricePatternStorage, XmlRoundTripInAnyLocaleAndRegistry)
{
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since the text setlocale points to may be overwritten by the next call.
    const std::string savedLocale = saved ? saved : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma, when installed

    TypeParam pattern;
    pattern.filter = 3.25;
    // The two pens differ in colour, width and style, so pens swapped on writing or reading would
    // not compare equal.
    pattern.bullReversalPen = wxPen(wxColour(10, 200, 30), 2, wxPENSTYLE_DOT);
    pattern.bearReversalPen = wxPen(wxColour(200, 10, 30), 3);
    wxXmlNode root(wxXML_ELEMENT_NODE, "Patterns");
    wxXmlNode* node = pattern.toXml(&root);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(pattern.getName().string(), node->GetName());
    // Written with a point and six decimals even while the locale uses a comma, so a file can be
    // read under another locale.
    EXPECT_EQ("3.250000", node->GetAttribute("Filter"));
    EXPECT_EQ(penToString(pattern.bullReversalPen), node->GetAttribute("BullReversalPen"));

    RvObjectSmartPtr<RvPattern> loaded(RvPattern::createFromXml(node));
    ASSERT_TRUE(loaded);
    // The pattern is created from the node alone, so the cast shows that the element's name led to
    // the right class.
    auto* back = dynamic_cast<TypeParam*>(loaded.get());
    ASSERT_NE(nullptr, back);
    EXPECT_DOUBLE_EQ(3.25, back->filter);
    EXPECT_EQ(penToString(pattern.bullReversalPen), penToString(back->bullReversalPen));
    EXPECT_EQ(penToString(pattern.bearReversalPen), penToString(back->bearReversalPen));
    std::setlocale(LC_NUMERIC, savedLocale.c_str());

    // Unreadable filter text reads as 0.
    node->DeleteAttribute("Filter");
    // The old attribute is deleted first because AddAttribute appends and does not replace. The
    // whole text counts: 3,25 gives 0, not the 3 in front of the comma.
    node->AddAttribute("Filter", "3,25");
    back->fromXml(node);
    EXPECT_EQ(0.0, back->filter);

    // The clone keeps the settings; the dialog is absent: nothing changes.
    RvObjectSmartPtr<RvPattern> copy(pattern.clone());
    auto* typed = dynamic_cast<TypeParam*>(copy.get());
    ASSERT_NE(nullptr, typed);
    EXPECT_FALSE(typed->configure());
    // Still 3.25, since only the loaded pattern was given the unreadable text; the original and
    // its clone are separate objects.
    EXPECT_DOUBLE_EQ(3.25, typed->filter);
    EXPECT_TRUE(pattern.getDisplayText().Contains("(filter:3.25%)"));
}

}  // namespace
