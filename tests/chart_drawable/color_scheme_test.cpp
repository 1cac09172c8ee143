// Colour schemes: registry, colours by name, bar colours over real price
// series, and the stored element.
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_color_scheme.h"
#include "drawable_fixture.h"

#include <gtest/gtest.h>

namespace {

using qtest::OutputsIndicator;
using qtest::PricedSecurity;

// An unregistered name gives a null pointer, so callers that dereference the result need a name
// the registry holds. The clone is owned by the returned pointer, which lets a test recolour or
// bind it without touching the registry's shared prototype.
RvObjectSmartPtr<RvColorScheme> cloneOf(const char* name)
{
    RvColorScheme* prototype = RvColorSchemeRegistry::instance()->getPrototype(RvAtom(name));
    return prototype ? RvObjectSmartPtr<RvColorScheme>(prototype->clone()) : nullptr;
}

// The colours are copied out bar by bar from 0, so a whole row can be compared in one expectation
// and a later setup cannot alter what was collected.
std::vector<wxColour> barColours(const RvColorScheme& scheme, unsigned int bars)
{
    std::vector<wxColour> colours;
    for (unsigned int bar = 0; bar < bars; ++bar)
        colours.push_back(scheme.getBarColor(bar));
    return colours;
}

const wxColour kGreen(0, 255, 0);
const wxColour kRed(255, 0, 0);

TEST(RvColorSchemeTest, RegistryHoldsTheThreeSchemesWithTheirColours)
{
    RvColorSchemeRegistry* registry = RvColorSchemeRegistry::instance();
    EXPECT_EQ(registry, RvColorSchemeRegistry::instance());
    EXPECT_EQ(registry->getPrototype(RvAtom("NoSuchScheme")), nullptr);
    const std::vector<RvAtom> names = registry->getNames();
    // The exact count ties this test to the set of registered schemes: registering a fourth one in
    // the same binary fails here.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // The vectors colours and values run in parallel: index i pairs a colour name with its default
    // value.
    struct Row {
        const char* name;
        bool uniform;
        std::vector<const char*> colours;
        std::vector<wxColour> values;
        // The type codes are plain numbers in declaration order, so renumbering a code or
        // reordering the parameters makes the comparison fail.
        std::vector<unsigned int> paramTypes;
    };
    const Row rows[] = {
        {"UniColorScheme", true, {"COLOR"}, {wxColour(0, 0, 0)}, {}},
        {"PriceColorScheme", false, {"ASC_COLOR", "DSC_COLOR"}, {kGreen, kRed}, {0x100, 0x800}},
        {"SarColorScheme",
         false,
         {"ASC_COLOR", "DSC_COLOR"},
         {wxColour(0, 160, 0), wxColour(160, 0, 0)},
         {0x4000, 0x800}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RvObjectSmartPtr<RvColorScheme> scheme = cloneOf(row.name);
        ASSERT_TRUE(scheme);
        EXPECT_EQ(scheme->getName(), RvAtom(row.name));
        EXPECT_EQ(scheme->isUniform(), row.uniform);
        // A size mismatch ends the test here, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(scheme->getColorInfos().size(), row.colours.size());
        for (size_t i = 0; i < row.colours.size(); ++i) {
            EXPECT_EQ(scheme->getColorInfos()[i].name, RvAtom(row.colours[i]));
            wxColour c;
            EXPECT_EQ(scheme->getColor(RvAtom(row.colours[i]), c), Rv::eNoError);
            EXPECT_EQ(c, row.values[i]);
        }
        ASSERT_EQ(scheme->getParamInfos().size(), row.paramTypes.size());
        for (size_t i = 0; i < row.paramTypes.size(); ++i)
            EXPECT_EQ(scheme->getParamInfos()[i].type, row.paramTypes[i]);
    }
}

TEST(RvColorSchemeTest, ColoursByNameAndCopiesAreIndependent)
{
    RvObjectSmartPtr<RvColorScheme> scheme = cloneOf("PriceColorScheme");
    wxColour c;
    // COLOR belongs to the uniform scheme. A scheme refuses a name it did not declare instead of
    // adding it, and reading that name back fails as well.
    EXPECT_EQ(scheme->setColor(RvAtom("COLOR"), *wxBLUE), Rv::eInvalidInput);
    EXPECT_EQ(scheme->getColor(RvAtom("COLOR"), c), Rv::eInvalidInput);
    EXPECT_EQ(scheme->setColor(RvAtom("DSC_COLOR"), wxColour(1, 2, 3)), Rv::eNoError);
    EXPECT_EQ(scheme->getColor(RvAtom("DSC_COLOR"), c), Rv::eNoError);
    EXPECT_EQ(c, wxColour(1, 2, 3));
    // The prototype stays as it was.
    EXPECT_EQ(cloneOf("PriceColorScheme")->getColor(RvAtom("DSC_COLOR"), c), Rv::eNoError);
    // Before the last read c held (1, 2, 3), so finding the default here shows that a fresh clone
    // does not carry the colour set on the earlier one.
    EXPECT_EQ(c, kRed);
}

// Bars: open/close pairs chosen around the strict comparison.
struct SchemeBars : ::testing::Test {
    // open 10 close 10 (equal), 10 -> 10.01 (up), 12 -> 11 (down), 5 -> 9 (up)
    RvObjectSmartPtr<PricedSecurity> security{new PricedSecurity(0x2701, {10, 10, 12, 5}, {10, 10.01, 11, 9})};
};

TEST_F(SchemeBars, PriceSchemeComparesCloseWithOpenStrictly)
{
    // Declared before the calculator, the guard is destroyed after it, so it covers the
    // calculator's whole lifetime.
    RvAnalysisGuard guard;
    RvCalculator calc(security.get(), Rv::eDaily);
    RvObjectSmartPtr<RvColorScheme> scheme = cloneOf("PriceColorScheme");
    // Before setup every bar is the lower colour, and nothing is read.
    EXPECT_EQ(scheme->getBarColor(0), kRed);
    ASSERT_EQ(scheme->setup(&calc), Rv::eNoError);
    // Bar 0 closes at its open of 10 and equality does not count as rising, so it is red. Bar 1
    // rises by 0.01 to green, bar 2 falls from 12 to 11, and bar 3 rises from 5 to 9.
    EXPECT_EQ(barColours(*scheme, 4), (std::vector<wxColour>{kRed, kGreen, kRed, kGreen}));
    RvObjectSmartPtr<RvColorScheme> uni(new RvUniColorScheme(wxColour(7, 8, 9)));
    ASSERT_EQ(uni->setup(&calc), Rv::eNoError);
    // The same four bars, rising and falling, give one colour: the uniform scheme takes nothing
    // from the prices.
    EXPECT_EQ(barColours(*uni, 4), std::vector<wxColour>(4, wxColour(7, 8, 9)));
    // A bar beyond the series is not read.
    EXPECT_EQ(scheme->getBarColor(4), kRed);
    EXPECT_EQ(scheme->getBarColor(1000000), kRed);
}

TEST_F(SchemeBars, SarSchemeUnboundComparesCloseWithItselfBoundComparesTheBinding)
{
    RvAnalysisGuard guard;
    RvCalculator calc(security.get(), Rv::eDaily);
    RvObjectSmartPtr<RvColorScheme> scheme = cloneOf("SarColorScheme");
    const wxColour asc(0, 160, 0);
    const wxColour dsc(160, 0, 0);
    ASSERT_EQ(scheme->setup(&calc), Rv::eNoError);
    // With no binding the close stands on both sides of the strict comparison. No value is above
    // itself, so the four bars get the lower colour.
    EXPECT_EQ(barColours(*scheme, 4), std::vector<wxColour>(4, dsc));

    // Close above the low (low = min(open, close) - 1) at every bar.
    scheme->setSeries(RvAtom("SAR"), RvSeriesId::priceField(RvSeriesId::eLow));
    // Bindings are resolved in setup, so it has to run again after setSeries before the bar
    // colours follow the new series.
    ASSERT_EQ(scheme->setup(&calc), Rv::eNoError);
    // The lows are 9, 9, 10 and 4 against closes of 10, 10.01, 11 and 9, so the close is above the
    // bound series at each of the four bars.
    EXPECT_EQ(barColours(*scheme, 4), std::vector<wxColour>(4, asc));

    // A constant is no series: the calculator's error, and bars fall back.
    scheme->setSeries(RvAtom("SAR"), RvSeriesId::constant(3));
    EXPECT_EQ(scheme->setup(&calc), Rv::eInvalidSeriesId);
    // Bar 1 had the upper colour after the previous setup. A failed setup must not leave the old
    // series in use, or this bar would still show it.
    EXPECT_EQ(scheme->getBarColor(1), dsc);
}

TEST(RvColorSchemeTest, SetupWithoutSecurityFailsAndUniformNeedsNothing)
{
    RvAnalysisGuard guard;
    RvCalculator calc(nullptr, Rv::eDaily);
    // The price scheme has to read open and close, which a calculator without a security cannot
    // supply, so the failure comes from setup and not later from getBarColor.
    EXPECT_EQ(cloneOf("PriceColorScheme")->setup(&calc), Rv::eInvalidInput);
    EXPECT_EQ(cloneOf("UniColorScheme")->setup(&calc), Rv::eNoError);
    // A null calculator is accepted here because the uniform scheme has no parameters to resolve.
    EXPECT_EQ(cloneOf("UniColorScheme")->setup(nullptr), Rv::eNoError);
}

}  // namespace
