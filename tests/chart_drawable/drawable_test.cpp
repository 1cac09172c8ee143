// The drawable base: bindings, resolution through the calculator, value
// ranges, the stored element and the prototype registry.
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_drawable.h"
#include "analysis/rv_drawable_registry.h"
#include "drawable_fixture.h"
#include "series_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qtest::OutputsIndicator;
using qtest::PricedSecurity;
using qtest::TestDrawable;
using qtest::view;

const RvAtom kData("DATA");
const RvAtom kBase("BASE");

// Returns a drawable with nothing bound, resolved or coloured. DATA is a series parameter that
// setup turns into values, while BASE is a constant that is read from its binding, so the two
// kinds can be tested side by side.
RvObjectSmartPtr<TestDrawable> curve()
{
    return RvObjectSmartPtr<TestDrawable>(new TestDrawable("TESTCURVE", {{kData, "Data", RvSeriesId::eIndicatorOutput},
                                                                         {kBase, "Base", RvSeriesId::eConstant}}));
}

TEST(DarkenColourTest, ScalesEachChannelRounded)
{
    struct Row {
        wxColour in;
        double fraction;
        wxColour out;
    };
    // Each channel is multiplied by 1 - fraction and rounded, with halves going up: at 0.5, 255
    // gives 127.5 and becomes 128, 128 gives 64, and 1 gives 0.5 and becomes 1. In the second row
    // the input alpha of 40 comes out as 255.
    const Row rows[] = {
        {wxColour(255, 128, 1), 0.5, wxColour(255 / 2 + 1, 64, 1)},
        {wxColour(200, 100, 20, 40), 0.05, wxColour(190, 95, 19, 255)},
        {wxColour(10, 20, 30), 0.0, wxColour(10, 20, 30)},
        {wxColour(10, 20, 30), 1.0, wxColour(0, 0, 0)},
    };
    for (const Row& row : rows) {
        const wxColour c = darkenColour(row.in, row.fraction);
        EXPECT_EQ(c, row.out) << row.in.GetAsString(wxC2S_CSS_SYNTAX) << " by " << row.fraction;
        EXPECT_EQ(c.Alpha(), 255);
    }
    // An invalid colour stays invalid instead of turning into black.
    EXPECT_FALSE(darkenColour(wxColour(), 0.5).IsOk());
}

TEST(RvDrawableTest, BindingsSchemeAndCopies)
{
    RvObjectSmartPtr<TestDrawable> d = curve();
    // The addresses are compared: an unbound name returns a reference to the one shared null id,
    // not an equal copy.
    EXPECT_EQ(&d->getSeries(kData), &RvSeriesId::nullId());
    // Bindings are kept by name without checking the parameter list, so a name the drawable does
    // not declare is accepted too.
    EXPECT_EQ(d->setSeries(RvAtom("ANYTHING"), RvSeriesId::constant(1)), Rv::eNoError);
    EXPECT_EQ(d->getSeries(RvAtom("ANYTHING")), RvSeriesId::constant(1));
    RvSeries s;
    // Binding and resolved data are separate: getDataSeries has nothing to give until setup or
    // setDataSeries has stored a series.
    EXPECT_EQ(d->getDataSeries(kData, s), Rv::eSeriesNotAvailable);

    EXPECT_EQ(d->getColorScheme(false), nullptr);
    // Asked a second time because the first call with false must not have created a scheme as a
    // side effect.
    EXPECT_EQ(d->getColorScheme(false), nullptr);
    EXPECT_EQ(d->setColorScheme(nullptr), Rv::eInvalidObject);
    // With true a missing scheme is created and kept, so the later call with false returns this
    // same pointer.
    RvColorScheme* scheme = d->getColorScheme(true);
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(scheme->getName(), RvAtom("UniColorScheme"));
    EXPECT_EQ(d->getColorScheme(false), scheme);
    // The default scheme is a clone. Were it the registry's prototype, recolouring one drawable
    // would recolour every later default.
    EXPECT_NE(scheme, RvColorSchemeRegistry::instance()->getPrototype(RvAtom("UniColorScheme")));

    // A clone keeps the bindings, shares the scheme and has nothing resolved.
    std::vector<double> values{1, 2, 3};
    ASSERT_EQ(d->setDataSeries(kData, view(values, 0)), Rv::eNoError);
    RvObjectSmartPtr<RvDrawable> copy(d->clone());
    EXPECT_EQ(copy->getSeries(RvAtom("ANYTHING")), RvSeriesId::constant(1));
    EXPECT_EQ(copy->getColorScheme(false), scheme);
    EXPECT_EQ(copy->getDataSeries(kData, s), Rv::eSeriesNotAvailable);
    EXPECT_TRUE(copy->getDataRange(0, 2).isEmpty() == false);  // the constant binding counts
    // The colour is set through the copy and read through the original, which shows that both hold
    // one scheme object. Whoever wants separate colours after cloning must give the copy its own
    // scheme.
    copy->getColorScheme(false)->setColor(RvAtom("COLOR"), wxColour(9, 9, 9));
    wxColour c;
    d->getColorScheme(false)->getColor(RvAtom("COLOR"), c);
    EXPECT_EQ(c, wxColour(9, 9, 9));

    // Assignment takes the resolved series as well.
    RvObjectSmartPtr<TestDrawable> assigned = curve();
    *assigned = *d;
    EXPECT_EQ(assigned->getDataSeries(kData, s), Rv::eNoError);
    // The stored series points into the test's vector and the values are not copied, so the vector
    // has to outlive the drawables that use it.
    EXPECT_EQ(s.data, values.data());
    EXPECT_EQ(assigned->getColorScheme(false), scheme);
}

TEST(RvDrawableTest, SetDataSeriesRefusesSeriesWithoutData)
{
    RvObjectSmartPtr<TestDrawable> d = curve();
    std::vector<double> values{4, 5};
    // The view puts the first value at bar 3. The end is inclusive, so two values cover bars 3 to
    // 4.
    ASSERT_EQ(d->setDataSeries(kData, view(values, 3)), Rv::eNoError);
    RvSeries bad = view(values, 3);
    // An end below the begin describes a series without bars, which is refused just like the
    // default-constructed one.
    bad.end = 1;
    EXPECT_EQ(d->setDataSeries(kData, bad), Rv::eInvalidInput);
    EXPECT_EQ(d->setDataSeries(kData, RvSeries()), Rv::eInvalidInput);
    RvSeries s;
    ASSERT_EQ(d->getDataSeries(kData, s), Rv::eNoError);
    // The refused calls must leave the earlier series as it was, with its bounds still 3 and 4.
    EXPECT_EQ(s.begin, 3);
    EXPECT_EQ(s.end, 4);
}

TEST(RvDrawableRangeTest, WindowsOverSeriesAndConstants)
{
    const double nan = std::nan("");
    // Bars 2..7.
    std::vector<double> values{5, nan, 1, 9, nan, 3};
    std::vector<double> allNan{nan, nan};
    struct Row {
        const char* what;
        unsigned int first, last;
        bool withConstant;
        bool empty;
        double lo, hi;
    };
    // Bar 2 holds 5, bar 4 holds 1, bar 5 holds 9 and bar 7 holds 3; bars 3 and 6 are NaN. For
    // "constant widens" the window is bar 7 alone, so 3 joined with the constant 70 gives 3 to 70.
    // For "constant alone" no bar lies in 50 to 60 and the range is 70 to 70.
    const Row rows[] = {
        {"whole series, NaN skipped", 0, 100, false, false, 1, 9},
        {"window inside", 4, 5, false, false, 1, 9},
        {"only NaN bars", 3, 3, false, true, 0, 0},
        {"window before the series", 0, 1, false, true, 0, 0},
        {"window after the series", 8, 20, false, true, 0, 0},
        {"last below first", 5, 4, false, true, 0, 0},
        {"constant widens", 7, 7, true, false, 3, 70},
        {"constant alone", 50, 60, true, false, 70, 70},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new drawable for each row is needed because the range of an earlier window is kept and
        // would be merged into the next one.
        RvObjectSmartPtr<TestDrawable> d = curve();
        if (row.withConstant)
            d->setSeries(kBase, RvSeriesId::constant(70));
        // A NaN constant must count as no value. Otherwise the rows that expect an empty range
        // would get a bound from it.
        d->setSeries(RvAtom("NANLEVEL"), RvSeriesId::constant(nan));
        ASSERT_EQ(d->setDataSeries(kData, view(values, 2)), Rv::eNoError);
        // This series has bars at 0 and 1 but no usable value, so the window 0 to 1 must stay
        // empty even though bars are found in it.
        ASSERT_EQ(d->setDataSeries(RvAtom("EMPTY"), view(allNan, 0)), Rv::eNoError);
        const RvRange<double> r = d->getDataRange(row.first, row.last);
        EXPECT_EQ(r.isEmpty(), row.empty);
        if (!row.empty) {
            EXPECT_EQ(r.first, row.lo);
            EXPECT_EQ(r.second, row.hi);
        }
    }
}

TEST(RvDrawableRangeTest, SameWindowIsCachedUntilNewSeries)
{
    std::vector<double> values{1, 2, 3, 4};
    RvObjectSmartPtr<TestDrawable> d = curve();
    // A new drawable's range is empty.
    EXPECT_TRUE(d->getDataRange(0, 0).isEmpty());
    ASSERT_EQ(d->setDataSeries(kData, view(values, 0)), Rv::eNoError);
    // Bars 1 and 2 hold 2 and 3. The pair is now remembered together with its window.
    EXPECT_EQ(d->getDataRange(1, 2), RvRange<double>(2, 3));
    values[1] = -50;
    EXPECT_EQ(d->getDataRange(1, 2), RvRange<double>(2, 3));  // not read again
    // Another window without new series is merged into the last one.
    EXPECT_EQ(d->getDataRange(3, 3), RvRange<double>(2, 4));
    // Storing a series drops the remembered range even when the view is the same. Bars 1 and 2 are
    // then read anew as -50 and 3, and the 4 merged in from bar 3 is gone.
    ASSERT_EQ(d->setDataSeries(kData, view(values, 0)), Rv::eNoError);
    EXPECT_EQ(d->getDataRange(1, 2), RvRange<double>(-50, 3));
}

// Member order matters: the calculator is initialised from the security, so the security comes
// first, and the guard is built before the calculator and destroyed after it.
struct DrawableSetup : ::testing::Test {
    RvObjectSmartPtr<PricedSecurity> security{new PricedSecurity(0x2702, {10, 20, 30}, {11, 19, 35})};
    RvAnalysisGuard guard;
    RvCalculator calc{security.get(), Rv::eDaily};

    // The first bar's value of a resolved parameter, NaN when unresolved.
    static double firstValue(const RvDrawable& d, const RvAtom& param)
    {
        RvSeries s;
        // NaN can stand for "not resolved" here because the fixture's prices are all ordinary
        // numbers.
        if (d.getDataSeries(param, s) != Rv::eNoError)
            return std::nan("");
        // The argument of valueAt is a bar number, not an offset into the data, so the first value
        // is at s.begin.
        return *s.valueAt(s.begin);
    }
};

TEST_F(DrawableSetup, ParametersResolveByType)
{
    const RvAtom kLower("LOWER_CLIFF"), kUpper("UPPER_CLIFF"), kOpen("OPEN");
    // Unbound series parameter: the closing prices.
    RvObjectSmartPtr<TestDrawable> d = curve();
    // STRAY is bound but missing from the parameter list. Setup works from that list, so this
    // binding is not resolved.
    d->setSeries(RvAtom("STRAY"), RvSeriesId::priceField(RvSeriesId::eOpen));
    ASSERT_EQ(d->setup(&calc), Rv::eNoError);
    EXPECT_EQ(firstValue(*d, kData), 11);
    EXPECT_TRUE(std::isnan(firstValue(*d, kBase)));  // constants are never resolved
    EXPECT_TRUE(std::isnan(firstValue(*d, RvAtom("STRAY"))));
    // The closes are 11, 19 and 35. Had the open prices bound to STRAY been resolved, their 10
    // would have lowered the range.
    EXPECT_EQ(d->getDataRange(0, 2), RvRange<double>(11, 35));

    // A price field needs no binding; a bound series parameter takes its binding.
    RvObjectSmartPtr<TestDrawable> bar(new TestDrawable("TESTBAR", {{kOpen, "Open", RvSeriesId::eOpen},
                                                                    {kData, "Data", RvSeriesId::eIndicatorOutput}}));
    bar->setSeries(kData, RvSeriesId::priceField(RvSeriesId::eHigh));
    ASSERT_EQ(bar->setup(&calc), Rv::eNoError);
    EXPECT_EQ(firstValue(*bar, kOpen), 10);
    // The high of bar 0 is max(10, 11) + 1 = 12, which tells the bound series apart from the
    // closing price of 11 that an unbound parameter gets.
    EXPECT_EQ(firstValue(*bar, kData), 12);

    // Two unbound series parameters: the first gets the close, then setup ends.
    RvObjectSmartPtr<TestDrawable> band(
        new TestDrawable("TESTBAND", {{kLower, "Lower", RvSeriesId::eIndicatorOutput},
                                      {kUpper, "Upper", RvSeriesId::eIndicatorOutput}}));
    band->setColorScheme(RvColorSchemeRegistry::instance()->getPrototype(RvAtom("PriceColorScheme"))->clone());
    // Setup reports no error although the second parameter stays unresolved, so success alone does
    // not mean that a series is there: code that draws has to check getDataSeries.
    ASSERT_EQ(band->setup(&calc), Rv::eNoError);
    EXPECT_EQ(firstValue(*band, kLower), 11);
    EXPECT_TRUE(std::isnan(firstValue(*band, kUpper)));
    // The scheme is still set up: it must not keep views of an earlier pass.
    EXPECT_EQ(band->getColorScheme(false)->getBarColor(0), wxColour(0, 255, 0));
}

TEST_F(DrawableSetup, SchemeIsSetUpAndErrorsEndSetup)
{
    RvObjectSmartPtr<TestDrawable> d = curve();
    d->setColorScheme(RvColorSchemeRegistry::instance()->getPrototype(RvAtom("PriceColorScheme"))->clone());
    ASSERT_EQ(d->setup(&calc), Rv::eNoError);
    // Close 11 above open 10 at bar 0, 19 below 20 at bar 1.
    EXPECT_EQ(d->getColorScheme(false)->getBarColor(0), wxColour(0, 255, 0));
    EXPECT_EQ(d->getColorScheme(false)->getBarColor(1), wxColour(255, 0, 0));

    // A constant bound to a series parameter is no series.
    d->setSeries(kData, RvSeriesId::constant(5));
    // The calculator's error is passed on as the result of the drawable's setup.
    EXPECT_EQ(d->setup(&calc), Rv::eInvalidSeriesId);
    RvSeries s;
    // DATA had been resolved by the successful setup above. A failed pass must drop that series,
    // or the drawable would go on showing values of a binding it no longer has.
    EXPECT_EQ(d->getDataSeries(kData, s), Rv::eSeriesNotAvailable);

    RvCalculator noSecurity(nullptr, Rv::eDaily);
    // Nothing is bound, so DATA falls back to the closing prices, and these cannot be read without
    // a security.
    EXPECT_EQ(curve()->setup(&noSecurity), Rv::eInvalidInput);
}

TEST(RvDrawableXmlTest, WrittenElement)
{
    RvObjectSmartPtr<OutputsIndicator> owner(new OutputsIndicator(2));
    RvObjectSmartPtr<OutputsIndicator> other(new OutputsIndicator(2));
    wxXmlNode root(wxXML_ELEMENT_NODE, "Drawables");
    struct Row {
        RvSeriesId data;
        RvSeriesId base;
        std::vector<wxString> params;  // document order
        std::vector<wxString> values;
    };
    // An output of the owner is written as its index with L, a constant with six decimals and D.
    // An output of another indicator, a price field and index 7 of an owner with two outputs are
    // left out. BASE comes before DATA although it is declared second, so the order written is not
    // the order of declaration.
    const Row rows[] = {
        {RvSeriesId(owner.get(), 1), RvSeriesId::constant(70), {"BASE", "DATA"}, {"70.000000D", "1L"}},
        {RvSeriesId(other.get(), 0), RvSeriesId(), {}, {}},
        {RvSeriesId::priceField(RvSeriesId::eClose), RvSeriesId::constant(-2.5), {"BASE"}, {"-2.500000D"}},
        {RvSeriesId(owner.get(), 7), RvSeriesId(), {}, {}},
    };
    for (const Row& row : rows) {
        RvObjectSmartPtr<TestDrawable> d = curve();
        d->setSeries(kData, row.data);
        d->setSeries(kBase, row.base);
        // Bound but undeclared, STRAY must not turn up in any of the expected parameter lists
        // below.
        d->setSeries(RvAtom("STRAY"), RvSeriesId::constant(1));
        wxXmlNode* element = d->toXml(owner.get(), &root);
        ASSERT_EQ(element->GetName(), "TESTCURVE");
        // The Params element is written even when no binding goes into it, and there is no
        // ColorScheme element because this drawable has no scheme yet.
        EXPECT_EQ(qtest::childNames(element), std::vector<wxString>{"Params"});
        const wxXmlNode* params = element->GetChildren();
        EXPECT_EQ(qtest::childNames(params), row.params);
        std::vector<wxString> values;
        for (const wxXmlNode* p = params->GetChildren(); p; p = p->GetNext())
            values.push_back(p->GetAttribute("Value"));
        EXPECT_EQ(values, row.values);
    }
    // The scheme's element comes first.
    RvObjectSmartPtr<TestDrawable> d = curve();
    // Asking with true creates the default scheme, which is what makes its element appear in the
    // output.
    d->getColorScheme(true);
    EXPECT_EQ(qtest::childNames(d->toXml(owner.get(), &root)), (std::vector<wxString>{"ColorScheme", "Params"}));
}

TEST(RvDrawableXmlTest, ReadingBindings)
{
    RvObjectSmartPtr<OutputsIndicator> owner(new OutputsIndicator(2));
    struct Row {
        const char* xml;
        RvSeriesId data;  // nullId() object: unbound
        bool dataInvalid;
        RvSeriesId base;
    };
    // Index 2 is past the owner's two outputs, so DATA becomes an invalid id instead of staying
    // unbound; that row also shows a lower-case params being accepted. When DATA is repeated the
    // last one wins. An unreadable or missing Value leaves BASE unbound, elements outside Params
    // are ignored, and a number without a suffix is read as a constant.
    const Row rows[] = {
        {"<X><Params><DATA Value='1L'/><BASE Value='70.000000D'/></Params></X>", RvSeriesId(owner.get(), 1), false,
         RvSeriesId::constant(70)},
        {"<X><params><DATA Value='2L'/></params></X>", RvSeriesId(), true, RvSeriesId()},
        {"<X><Params><DATA Value='0L'/><DATA Value='1L'/><BASE Value='oops'/><BASE/></Params></X>",
         RvSeriesId(owner.get(), 1), false, RvSeriesId()},
        {"<X><Other><DATA Value='1L'/></Other></X>", RvSeriesId(), false, RvSeriesId()},
        {"<X><Params><DATA Value='3'/></Params></X>", RvSeriesId::constant(3), false, RvSeriesId()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        wxXmlDocument doc;
        RvObjectSmartPtr<TestDrawable> d = curve();
        // Bad values are not reported: every row here returns no error, so a caller learns of a
        // bad binding from the binding itself.
        ASSERT_EQ(d->fromXml(owner.get(), qtest::parseRoot(doc, row.xml)), Rv::eNoError);
        if (row.dataInvalid) {
            EXPECT_FALSE(d->getSeries(kData).isValid());
            // The invalid id must not keep a pointer to the owner either.
            EXPECT_EQ(d->getSeries(kData).indicator, nullptr);
        } else {
            EXPECT_EQ(d->getSeries(kData), row.data);
        }
        EXPECT_EQ(d->getSeries(kBase), row.base);
        // Without a ColorScheme element, reading leaves the drawable without a scheme instead of
        // creating the default one.
        EXPECT_EQ(d->getColorScheme(false), nullptr);
    }
    // Without owner an output index binds nothing usable.
    wxXmlDocument doc;
    RvObjectSmartPtr<TestDrawable> d = curve();
    d->fromXml(nullptr, qtest::parseRoot(doc, "<X><Params><DATA Value='0L'/></Params></X>"));
    EXPECT_FALSE(d->getSeries(kData).isValid());
}

TEST(RvDrawableXmlTest, SchemeReadReplacesOnlyWhenKnown)
{
    RvObjectSmartPtr<TestDrawable> d = curve();
    RvColorScheme* before = d->getColorScheme(true);
    wxXmlDocument unknown;
    // A name missing from the scheme registry leaves the present scheme in place, so the drawable
    // keeps the very same object.
    d->fromXml(nullptr, qtest::parseRoot(unknown, "<X><ColorScheme Name='Plaid'/></X>"));
    EXPECT_EQ(d->getColorScheme(false), before);
    wxXmlDocument known;
    // The element name is matched without regard to case, as it is for Params.
    d->fromXml(nullptr, qtest::parseRoot(known, "<X><colorscheme Name='PriceColorScheme'/></X>"));
    ASSERT_NE(d->getColorScheme(false), before);
    EXPECT_EQ(d->getColorScheme(false)->getName(), RvAtom("PriceColorScheme"));
}

TEST(RvDrawableRegistryTest, PrototypesClonedFromXml)
{
    RvDrawableRegistry* registry = RvDrawableRegistry::instance();
    EXPECT_EQ(registry, RvDrawableRegistry::instance());
    EXPECT_FALSE(registry->registerPrototype(nullptr));
    // The registry hands back this same pointer, so it keeps the object itself and not a copy. It
    // is one instance for the whole process and nothing is removed here, so the names used must
    // not clash with other registered types.
    TestDrawable* prototype = new TestDrawable("H27_TESTLINE", {{kData, "Data", RvSeriesId::eIndicatorOutput}});
    ASSERT_TRUE(registry->registerPrototype(prototype));
    ASSERT_TRUE(registry->registerPrototype(new TestDrawable("H27_OTHER", {})));
    EXPECT_EQ(registry->getPrototype(RvAtom("H27_TESTLINE")), prototype);
    const std::vector<RvAtom> names = registry->getNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), RvAtom("H27_OTHER")), names.end());

    // A stored drawable of a registered type, with its binding and scheme.
    RvObjectSmartPtr<OutputsIndicator> owner(new OutputsIndicator(1));
    // Working on a copy keeps the registered prototype unbound, which the checks at the end rely
    // on.
    RvObjectSmartPtr<TestDrawable> original(new TestDrawable(*prototype));
    original->setSeries(kData, RvSeriesId(owner.get(), 0));
    original->getColorScheme(true)->setColor(RvAtom("COLOR"), wxColour(1, 2, 3));
    wxXmlNode root(wxXML_ELEMENT_NODE, "Drawables");
    // The element's name selects the prototype, which is cloned, and the clone then reads its
    // binding and scheme from the element. The owner passed in turns the stored index 0 back into
    // an output of that indicator.
    RvObjectSmartPtr<RvDrawable> back(RvDrawable::createFromXml(original->toXml(owner.get(), &root), owner.get()));
    ASSERT_TRUE(back);
    EXPECT_NE(back.get(), prototype);
    EXPECT_EQ(back->getName(), RvAtom("H27_TESTLINE"));
    EXPECT_EQ(back->getSeries(kData), RvSeriesId(owner.get(), 0));
    wxColour c;
    ASSERT_NE(back->getColorScheme(false), nullptr);
    back->getColorScheme(false)->getColor(RvAtom("COLOR"), c);
    EXPECT_EQ(c, wxColour(1, 2, 3));
    // The prototype is untouched.
    EXPECT_EQ(&prototype->getSeries(kData), &RvSeriesId::nullId());
    // Reading the stored element gave the new drawable a scheme, and none of that may reach the
    // prototype, or later drawables of the type would start with it.
    EXPECT_EQ(prototype->getColorScheme(false), nullptr);

    // These element names give null instead of an empty drawable, and the last one shows that a
    // Params child makes no difference. Callers must be ready for null.
    for (const char* xml : {"<PRICEOBJ/>", "<PRICE_BAR/>", "<VOLUMEOBJ/>", "<NOSUCHTYPE><Params/></NOSUCHTYPE>"}) {
        wxXmlDocument doc;
        EXPECT_EQ(RvDrawable::createFromXml(qtest::parseRoot(doc, xml), owner.get()), nullptr) << xml;
    }
}

}  // namespace
