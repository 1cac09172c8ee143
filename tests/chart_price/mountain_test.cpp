// Mountains and mountain band: the polygons they fill, their colours and
// their codes.
#include "analysis/rv_drawable_registry.h"
#include "chart/rv_mountain.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"
#include "chart/rv_colour_utils.h"
#include "series_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

const double NaN = std::nan("");
const RvAtom kCliff("CLIFF");
const RvAtom kBase("BASE");
const RvAtom kLower("LOWER_CLIFF");
const RvAtom kUpper("UPPER_CLIFF");

// Makes the base's setter public, so a test can put values into the real drawable types without a
// security, a calculator or a setup pass.
template <class T>
struct Fed : T {
    using RvDrawable::setDataSeries;
};

using qtest::view;

// 10 px per bar; rows: value 10 at 0, -10 at 200 (10 px per unit).
struct Area : ::testing::Test {
    RvScale x, y;
    void SetUp() override
    {
        // Both scales give 10 pixels per unit, but rows grow downward: value v lands on row (10 -
        // v) * 10, so 2 is at 80 and -1 at 110.
        x.setup(0, 0.0, 10.0, 100, false);
        y.setup(0, 10.0, -10.0, 200, false);
    }
    // A polygon given in (bar, value) pairs, in pixels.
    std::vector<wxPoint> px(std::initializer_list<std::pair<double, double>> pts) const
    {
        std::vector<wxPoint> out;
        for (const auto& p : pts)
            out.emplace_back(x.valueToPixel(p.first), y.valueToPixel(p.second));
        return out;
    }
};

TEST(LightenColourTest, MovesEachChannelTowardWhite)
{
    struct Row {
        wxColour in;
        double fraction;
        wxColour out;
    };
    // Each channel moves by fraction of its distance to 255 and is rounded: 0 at 0.05 gives 12.75
    // and becomes 13, and 100 at 0.5 gives 177.5 and becomes 178. The input alpha of 10 comes out
    // as 255. A fraction of 3 would overshoot 255, so the result is held at white.
    const Row rows[] = {
        {wxColour(0, 255, 255), 0.05, wxColour(13, 255, 255)},
        {wxColour(0, 255, 0), 0.05, wxColour(13, 255, 13)},
        {wxColour(100, 0, 254, 10), 0.5, wxColour(178, 128, 255, 255)},
        {wxColour(10, 20, 30), 0.0, wxColour(10, 20, 30)},
        {wxColour(10, 20, 30), 1.0, wxColour(255, 255, 255)},
        {wxColour(10, 20, 30), 3.0, wxColour(255, 255, 255)},  // out-of-range fraction still a colour
    };
    for (const Row& row : rows) {
        const wxColour c = lightenColour(row.in, row.fraction);
        EXPECT_EQ(c, row.out) << row.in.GetAsString(wxC2S_CSS_SYNTAX) << " by " << row.fraction;
        EXPECT_EQ(c.Alpha(), 255);
    }
    // An invalid colour has no channels to lighten and is returned still invalid.
    EXPECT_FALSE(lightenColour(wxColour(), 0.5).IsOk());
}

TEST_F(Area, MountainRunsAndCrossings)
{
    std::vector<double> d{-1, 1, 2, 1, -1};
    Fed<RvMountain> m;
    Fed<RvInvertedMountain> inv;
    ASSERT_EQ(m.setDataSeries(kCliff, view(d, 0)), Rv::eNoError);
    ASSERT_EQ(inv.setDataSeries(kCliff, view(d, 0)), Rv::eNoError);
    m.setSeries(kBase, RvSeriesId::constant(0));
    inv.setSeries(kBase, RvSeriesId::constant(0));

    std::vector<RvAreaPolygon> polys;
    ASSERT_EQ(rvMountainPolygons(m, false, 0, 4, x, y, polys), Rv::eNoError);
    ASSERT_EQ(polys.size(), 1u);
    // The values pass through the base halfway between bars 0 and 1 and again between 3 and 4,
    // hence 0.5 and 3.5. The outline starts on the base, goes back to bar 0, then follows the
    // cliff and closes where it began. The points at 0.5, 0 and 1 lie on one line, so the step
    // back to bar 0 adds no area.
    EXPECT_EQ(polys[0].points, px({{0.5, 0}, {0, -1}, {1, 1}, {2, 2}, {3, 1}, {3.5, 0}, {0.5, 0}}));
    // Without scheme: stock cyan, lightened fill, darkened outline.
    EXPECT_EQ(polys[0].fill, wxColour(13, 255, 255));
    // The outline is the cyan darkened by 0.05: 255 * 0.95 = 242.25, rounded to 242.
    EXPECT_EQ(polys[0].outline, wxColour(0, 242, 242));

    ASSERT_EQ(rvMountainPolygons(inv, true, 0, 4, x, y, polys), Rv::eNoError);
    ASSERT_EQ(polys.size(), 2u);
    // The same values seen from below the base give two runs. This one starts at the window's
    // edge, so it opens on the base at bar 0 itself and ends at the crossing.
    EXPECT_EQ(polys[0].points, px({{0, 0}, {0, -1}, {0.5, 0}, {0, 0}}));
    // A run that starts at a crossing first steps back to the bar before it, here bar 3 at value
    // 1, then goes on to bar 4 and down to the base at the window's edge.
    EXPECT_EQ(polys[1].points, px({{3.5, 0}, {3, 1}, {4, -1}, {4, 0}, {3.5, 0}}));

    // A value on the base is inside for both kinds; a cliff wholly above
    // spans the window; the window is clipped to the series.
    struct Row {
        std::vector<double> values;
        int begin;
        bool inverted;
        unsigned int first, last;
        std::vector<std::pair<double, double>> points;  // one polygon, or none when empty
    };
    // A run reaching the window's edges gets a base point at either end and then repeats the
    // first. With begin 2 the bars are 2 to 4, so the window 0 to 9 is cut to these. A window of
    // bar 3 alone gives a polygon without width, and a window from bar 5 gives none.
    const std::vector<Row> rows = {
        {{0, 0, 0}, 0, false, 0, 2, {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 0}, {0, 0}}},
        {{0, 0, 0}, 0, true, 0, 2, {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 0}, {0, 0}}},
        {{3, 4, 5}, 2, false, 0, 9, {{2, 0}, {2, 3}, {3, 4}, {4, 5}, {4, 0}, {2, 0}}},
        {{3, 4, 5}, 2, false, 3, 3, {{3, 0}, {3, 4}, {3, 0}, {3, 0}}},
        {{3, 4, 5}, 2, false, 5, 9, {}},
        {{3, 4, 5}, 2, true, 0, 9, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "begin " << row.begin << " inverted " << row.inverted << " window "
                                          << row.first << ".." << row.last);
        // The view points into this vector, so it has to live as long as the drawable of this row
        // is in use.
        std::vector<double> values = row.values;
        Fed<RvMountain> one;
        // The plain mountain type serves the inverted rows as well: the side to fill comes from
        // the bool argument, not from the class.
        ASSERT_EQ(one.setDataSeries(kCliff, view(values, row.begin)), Rv::eNoError);
        one.setSeries(kBase, RvSeriesId::constant(0));
        // The output vector still holds the previous row's polygons here, so the function has to
        // clear it, and finding nothing to fill still counts as success.
        ASSERT_EQ(rvMountainPolygons(one, row.inverted, row.first, row.last, x, y, polys), Rv::eNoError);
        if (row.points.empty()) {
            EXPECT_TRUE(polys.empty());
            continue;
        }
        ASSERT_EQ(polys.size(), 1u);
        std::vector<wxPoint> expected;
        for (const auto& p : row.points)
            expected.emplace_back(x.valueToPixel(p.first), y.valueToPixel(p.second));
        EXPECT_EQ(polys[0].points, expected);
    }
}

TEST_F(Area, MountainBaseOutsideTheScaleAndGaps)
{
    // The base row is held inside the value scale (-10..10).
    std::vector<double> d{1, 2};
    Fed<RvInvertedMountain> m;
    ASSERT_EQ(m.setDataSeries(kCliff, view(d, 0)), Rv::eNoError);
    // Both values are below 50, so the inverted mountain fills them. Unheld, the base would land
    // at row (10 - 50) * 10 = -400, while the scale's top is row 0.
    m.setSeries(kBase, RvSeriesId::constant(50));
    std::vector<RvAreaPolygon> polys;
    ASSERT_EQ(rvMountainPolygons(m, true, 0, 1, x, y, polys), Rv::eNoError);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].points.front(), wxPoint(0, y.valueToPixel(10)));

    // NaN is a gap: runs end there and no crossing is taken toward it.
    std::vector<double> g{2, NaN, 2, 2, -2};
    Fed<RvMountain> gap;
    ASSERT_EQ(gap.setDataSeries(kCliff, view(g, 0)), Rv::eNoError);
    gap.setSeries(kBase, RvSeriesId::constant(0));
    ASSERT_EQ(rvMountainPolygons(gap, false, 0, 4, x, y, polys), Rv::eNoError);
    ASSERT_EQ(polys.size(), 2u);
    // Bar 0 stands alone before the gap, so its run has no width and shrinks to a line from the
    // base to the value and back.
    EXPECT_EQ(polys[0].points, px({{0, 0}, {0, 2}, {0, 0}, {0, 0}}));
    // From bar 3 to bar 4 the value falls from 2 to -2, so the run ends at the crossing at 3.5.
    EXPECT_EQ(polys[1].points, px({{2, 0}, {2, 2}, {3, 2}, {3.5, 0}, {2, 0}}));
    // The scales span 100 by 200 pixels, so a corner worked out from NaN would most likely show up
    // here as a huge coordinate.
    for (const RvAreaPolygon& p : polys)
        for (const wxPoint& pt : p.points)
            EXPECT_LT(std::abs(pt.x) + std::abs(pt.y), 1000);
}

TEST_F(Area, PerBarColoursTakeTheRightHandBar)
{
    // A SAR scheme bound to nothing is not uniform: every bar gets DSC_COLOR,
    // so the right-hand bar's colour is what the segment shows.
    RvObjectSmartPtr<RvColorScheme> scheme(
        RvColorSchemeRegistry::instance()->getPrototype(RvAtom("SarColorScheme"))->clone());
    ASSERT_FALSE(scheme->isUniform());
    // A colour different from the scheme's default shows that the fill comes from this scheme
    // object.
    scheme->setColor(RvAtom("DSC_COLOR"), wxColour(200, 0, 0));
    std::vector<double> d{-1, 1, 2, NaN, 3};
    Fed<RvMountain> m;
    ASSERT_EQ(m.setDataSeries(kCliff, view(d, 0)), Rv::eNoError);
    m.setSeries(kBase, RvSeriesId::constant(0));
    m.setColorScheme(scheme.get());
    std::vector<RvAreaPolygon> polys;
    ASSERT_EQ(rvMountainPolygons(m, false, 0, 4, x, y, polys), Rv::eNoError);
    // Segments ending at bars 1 and 2; bar 3 is a gap and bar 4's left side is.
    ASSERT_EQ(polys.size(), 2u);
    // With a scheme that is not uniform, each segment is its own four-cornered polygon: the base
    // from left to right, then the cliff back. No crossing is worked out here, so the segment from
    // -1 to 1 keeps its full width instead of starting at 0.5.
    EXPECT_EQ(polys[0].points, px({{0, 0}, {1, 0}, {1, 1}, {0, -1}}));
    EXPECT_EQ(polys[1].points, px({{1, 0}, {2, 0}, {2, 2}, {1, 1}}));
    EXPECT_EQ(polys[1].fill, lightenColour(wxColour(200, 0, 0), 0.05));
    EXPECT_EQ(polys[1].outline, darkenColour(wxColour(200, 0, 0), 0.05));
}

TEST_F(Area, Codes)
{
    std::vector<double> d{1, 2};
    struct Row {
        bool cliff;
        bool base;
        int expected;
    };
    // A missing cliff and a missing base have separate codes, and the base has no default of 0:
    // without a constant bound to it nothing is drawn.
    for (const Row& row : {Row{false, true, Rv::eSeriesNotAvailable}, Row{true, false, Rv::eMountainBaseNotSet}}) {
        Fed<RvMountain> m;
        if (row.cliff)
            m.setDataSeries(kCliff, view(d, 0));
        if (row.base)
            m.setSeries(kBase, RvSeriesId::constant(0));
        std::vector<RvAreaPolygon> polys;
        EXPECT_EQ(rvMountainPolygons(m, false, 0, 1, x, y, polys), row.expected);
        EXPECT_TRUE(polys.empty());
    }
    Fed<RvMountainBand> band;
    std::vector<RvAreaPolygon> polys;
    // With the lower edge alone there is no band. Both series must be present before polygons are
    // built.
    band.setDataSeries(kLower, view(d, 0));
    EXPECT_EQ(rvMountainBandPolygons(band, 0, 1, x, y, polys), Rv::eSeriesNotAvailable);
}

TEST_F(Area, BandFillsWhereUpperIsAboveLower)
{
    std::vector<double> lo{0, 0, 3, 0, NaN, 0, 0};
    std::vector<double> up{2, 2, 1, 2, 2, 2};  // one bar shorter, starting at bar 1
    Fed<RvMountainBand> band;
    ASSERT_EQ(band.setDataSeries(kLower, view(lo, 0)), Rv::eNoError);
    ASSERT_EQ(band.setDataSeries(kUpper, view(up, 1)), Rv::eNoError);
    std::vector<RvAreaPolygon> polys;
    ASSERT_EQ(rvMountainBandPolygons(band, 0, 9, x, y, polys), Rv::eNoError);
    // Common window 1..6: the segment to bar 2 (crossed) and those beside the gap at 4 are left out.
    ASSERT_EQ(polys.size(), 2u);
    // The right-hand bar decides whether a segment is filled. At bar 3 the upper edge 1 is above
    // the lower edge 0, so the segment is drawn although at bar 2 the lower edge 3 is above the
    // upper edge 2.
    EXPECT_EQ(polys[0].points, px({{2, 3}, {3, 0}, {3, 1}, {2, 2}}));
    // The NaN at bar 4 removes the segments on both sides of it, which leaves the one from bar 5
    // to bar 6.
    EXPECT_EQ(polys[1].points, px({{5, 0}, {6, 0}, {6, 2}, {5, 2}}));
    // Without a scheme the band starts from pure green: the zero channels rise to 13 in the fill,
    // and 255 drops to 242 in the outline.
    EXPECT_EQ(polys[0].fill, wxColour(13, 255, 13));
    EXPECT_EQ(polys[0].outline, wxColour(0, 242, 0));

    // Lower above upper everywhere: nothing, 0.
    Fed<RvMountainBand> crossed;
    std::vector<double> high{5, 5, 5}, low{1, 1, 1};
    crossed.setDataSeries(kLower, view(high, 0));
    crossed.setDataSeries(kUpper, view(low, 0));
    EXPECT_EQ(rvMountainBandPolygons(crossed, 0, 2, x, y, polys), Rv::eNoError);
    // The vector held two polygons from the first band, so an empty result also shows that it was
    // cleared.
    EXPECT_TRUE(polys.empty());
}

TEST_F(Area, BandRunsAreOnePolygonPerColour)
{
    // Segments to bars 1..3 and 5..6 are filled (bar 4 is a gap): one
    // polygon each, the lower edge left to right, then the upper edge back.
    std::vector<double> lo{0, 1, 0, 1, NaN, 0, 1};
    std::vector<double> up{2, 3, 4, 3, 2, 3, 4};
    Fed<RvMountainBand> band;
    ASSERT_EQ(band.setDataSeries(kLower, view(lo, 0)), Rv::eNoError);
    ASSERT_EQ(band.setDataSeries(kUpper, view(up, 0)), Rv::eNoError);
    std::vector<RvAreaPolygon> polys;
    ASSERT_EQ(rvMountainBandPolygons(band, 0, 6, x, y, polys), Rv::eNoError);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0].points, px({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {3, 3}, {2, 4}, {1, 3}, {0, 2}}));
    EXPECT_EQ(polys[1].points, px({{5, 0}, {6, 1}, {6, 4}, {5, 3}}));
    // Clipped to the bars asked for.
    ASSERT_EQ(rvMountainBandPolygons(band, 1, 2, x, y, polys), Rv::eNoError);
    ASSERT_EQ(polys.size(), 1u);
    // Bars 1 and 2 bound a single segment, so the run of three segments found above is cut at both
    // window edges.
    EXPECT_EQ(polys[0].points, px({{1, 1}, {2, 0}, {2, 4}, {1, 3}}));

    // Colours per bar: a run ends where the right-hand bar's colour changes
    // (here from bar 2 on).
    struct Split : RvUniColorScheme {
        Split() : RvUniColorScheme(*wxRED) {}
        // Must be false, or the band could take one colour for the whole run without asking for
        // the colour of each bar.
        bool isUniform() const override { return false; }
        // Returns a reference to a member, so the colour stays valid as long as the scheme object
        // does.
        const wxColour& getBarColor(unsigned int bar) const override { return bar < 2 ? red : blue; }
        RvColorScheme* clone() const override { return new Split(*this); }
        wxColour red{200, 0, 0}, blue{0, 0, 200};
    };
    band.setColorScheme(new Split);
    ASSERT_EQ(rvMountainBandPolygons(band, 0, 3, x, y, polys), Rv::eNoError);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0].points, px({{0, 0}, {1, 1}, {1, 3}, {0, 2}}));
    EXPECT_EQ(polys[0].fill, lightenColour(wxColour(200, 0, 0), 0.05));
    // The segment to bar 1 is red and those to bars 2 and 3 are blue. The blue polygon therefore
    // starts at bar 1, and the two share the edge there, which leaves no gap between the colours.
    EXPECT_EQ(polys[1].points, px({{1, 1}, {2, 0}, {3, 1}, {3, 3}, {2, 4}, {1, 3}}));
    EXPECT_EQ(polys[1].fill, lightenColour(wxColour(0, 0, 200), 0.05));
}

TEST(MountainRegistryTest, TypesAreRegisteredWithTheirParameters)
{
    struct Row {
        const char* name;
        const char* text;
        std::vector<unsigned int> types;
    };
    // Type codes are plain numbers in parameter order. The two mountains have the same pair of
    // types, while the band takes two parameters of one type and so has no constant base.
    const Row rows[] = {
        {"MOUNTAIN", "Mountain", {0x4000, 0x8000}},
        {"INVERTEDMOUNTAIN", "Inverted Mountain", {0x4000, 0x8000}},
        {"MOUNTAINBAND", "Mountain Band", {0x4000, 0x4000}},
    };
    for (const Row& row : rows) {
        // The test registers nothing itself, so the three types must already be in the registry
        // when it runs.
        RvDrawable* proto = RvDrawableRegistry::instance()->getPrototype(RvAtom(row.name));
        ASSERT_NE(proto, nullptr) << row.name;
        EXPECT_EQ(proto->getDisplayText(), row.text);
        std::vector<unsigned int> types;
        for (const RvDataInfo& info : proto->getParamInfos())
            types.push_back(info.type);
        EXPECT_EQ(types, row.types) << row.name;
        RvObjectSmartPtr<RvDrawable> copy(proto->clone());
        // The clone is made through the base class pointer, so a type that did not override clone
        // or getName properly would show up here.
        EXPECT_EQ(copy->getName(), RvAtom(row.name));
    }
}

}  // namespace
