// The price and volume indicators and their graphics: what they hold, how
// they copy, what they store, and the colours their setup applies. The
// chart preferences they copy hold fonts, so this needs the display.
#include "../chart_drawable/drawable_fixture.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_price_indicator.h"
#include "chart/rv_curve.h"

#include <gtest/gtest.h>

namespace {

using qtest::OutputsIndicator;
using qtest::PricedSecurity;

// An indicator that is stored, to sit beside the unstored ones in a list.
class StoredIndicator : public OutputsIndicator {
public:
    // The tests need its place in a list and its XML node, not computed values.
    StoredIndicator() : OutputsIndicator(1) {}
    wxXmlNode* toXml(wxXmlNode* parent, int) const override
    {
        // Returning a node is what makes this indicator count as stored; price and volume return
        // null instead. The constructor links the node under parent, which then owns it.
        return new wxXmlNode(parent, wxXML_ELEMENT_NODE, "OUTPUTS");
    }
};

// Both indicators run through one table of expectations, since they differ only in name, text,
// zone and input types. What is checked is that a fixed graphic survives attempts to replace it
// and that a clone gets a separate one.
TEST(PriceVolumeIndicatorTest, OneFixedGraphicNoParametersNoOutputs)
{
    // These two own the objects; the rows below hold only raw pointers into them, so both must
    // outlive the table.
    RvObjectSmartPtr<RvPrice> price(new RvPrice);
    RvObjectSmartPtr<RvVolume> volume(new RvVolume);
    struct Row {
        RvIndicator* indicator;
        RvDrawable* graphic;
        const char* name;
        const char* text;
        int zone;
        std::vector<unsigned int> inputs;
    };
    // Volume asks for a single input, 0x1000, which is also one of the six that price asks for.
    const Row rows[] = {
        {price.get(),
         price->graphic.get(),
         "PRICE",
         "Price History",
         RvIndicator::ePriceZone,
         {0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}},
        {volume.get(), volume->graphic.get(), "VOLUME", "Price Volume History", RvIndicator::eVolumeZone, {0x1000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RvIndicator& ind = *row.indicator;
        ASSERT_NE(row.graphic, nullptr);
        EXPECT_EQ(ind.getName(), RvAtom(row.name));
        EXPECT_EQ(ind.getGroup(), RvAtom("BASIC"));
        EXPECT_EQ(ind.getDisplayText(), row.text);
        EXPECT_EQ(ind.getDefaultZoneType(), row.zone);
        EXPECT_EQ(ind.getInputTypes(), row.inputs);
        EXPECT_TRUE(ind.getParamInfos().empty());
        // The addresses are compared, not the contents: both calls must hand back the very same
        // list.
        EXPECT_EQ(&ind.getParams(), &ind.getParamInfos());
        EXPECT_TRUE(ind.getOutputNames().empty());
        // Index 0 lies outside the empty parameter list, yet the call reports 0, so a caller may
        // set parameters without asking first whether there are any.
        EXPECT_EQ(ind.setParam(0, RvDataValue()), 0);
        EXPECT_EQ(ind.getLabel(), row.name);

        // The graphic stays, whatever is asked.
        ASSERT_EQ(ind.getDrawables(false).size(), 1u);
        EXPECT_EQ(ind.getDrawables(false)[0].get(), row.graphic);
        // An empty list is accepted with 0 but removes nothing. The next two checks ask with the
        // other flag value and must still find the same object.
        EXPECT_EQ(ind.setDrawables({}), 0);
        ASSERT_EQ(ind.getDrawables(true).size(), 1u);
        EXPECT_EQ(ind.getDrawables(true)[0].get(), row.graphic);

        // A clone has a graphic of its own and equals the original.
        RvObjectSmartPtr<RvIndicator> copy(ind.clone(0));
        ASSERT_EQ(copy->getDrawables(false).size(), 1u);
        RvDrawable* copied = copy->getDrawables(false)[0].get();
        ASSERT_NE(copied, nullptr);
        // Sharing the graphic would let a change to the clone show in the original, so the
        // pointers must differ while the names agree.
        EXPECT_NE(copied, row.graphic);
        EXPECT_EQ(copied->getName(), row.graphic->getName());
        for (int flags : {0, 1, 4, 7})
            EXPECT_TRUE(ind.isEqual(copy.get(), flags)) << flags;
        // This null is what makes the list writer leave the indicator out, as the next test shows.
        EXPECT_EQ(ind.toXml(nullptr, 7), nullptr);
    }
    // The volume graphic's DATA names the volume field, in the clone too.
    RvObjectSmartPtr<RvIndicator> copy(volume->clone(7));
    // The downcast is unchecked; it holds because the copy was cloned from a volume indicator.
    const RvVolumeObj* graphic = static_cast<RvVolume*>(copy.get())->graphic.get();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->getSeries(RvAtom("DATA")), RvSeriesId::priceField(RvSeriesId::eVolume));
}

// Stored and unstored indicators alternate, so a writer that numbered just the nodes it wrote
// would be caught.
TEST(PriceVolumeIndicatorTest, ListXmlSkipsThemAndKeepsPositions)
{
    std::vector<RvObjectSmartPtr<RvIndicator>> list{new StoredIndicator, new RvPrice, new StoredIndicator,
                                                    new RvVolume};
    wxXmlNode root(wxXML_ELEMENT_NODE, "Indicators");
    ASSERT_EQ(RvIndicator::saveListToXml(&root, list), 0);
    std::vector<wxString> indices;
    for (const wxXmlNode* child = root.GetChildren(); child; child = child->GetNext())
        indices.push_back(child->GetAttribute("Index"));
    // The stored ones stand at places 0 and 2 of four. Index is the place in the full list, so the
    // second node says 2 and not 1; a reader can then tell that places were skipped.
    EXPECT_EQ(indices, (std::vector<wxString>{"0", "2"}));
}

// Gives each test a three-bar security, a daily calculator over it and the current preferences.
// Members are destroyed in reverse order, so the guard outlives the calculator and the security
// outlives both.
struct PriceGraphicSetup : ::testing::Test {
    // Bar 0 rises, bar 1 falls, bar 2 rises; high = max + 1, low = min - 1.
    RvObjectSmartPtr<PricedSecurity> security{new PricedSecurity(0x2703, {10, 20, 30}, {11, 19, 35})};
    RvAnalysisGuard guard;
    RvCalculator calc{security.get(), Rv::eDaily};
    // Expected colours are read from here and not written out as constants, so the tests hold
    // whatever colours are configured.
    const RvPriceObjConfiguration& prefs = getCurrentChartAllConfig().priceObjConfig;

    // The scheme writes the colour through its second argument. The result is not checked, so a
    // name the scheme does not fill in leaves an invalid wxColour, which then fails the comparison
    // with a preference.
    static wxColour colour(const RvDrawable* d, const char* name)
    {
        wxColour c;
        d->getColorScheme(false)->getColor(RvAtom(name), c);
        return c;
    }
};

// Walks one object through the kinds 3 candle, 2 bar, 1 line, an unknown 5 and 0 for none. Setting
// priceObjType alone changes nothing visible: updateActiveGraphic must follow to switch the
// graphic, then setup to apply its colours.
TEST_F(PriceGraphicSetup, TypeChoosesGraphicAndItsColours)
{
    RvObjectSmartPtr<RvPriceObj> obj(new RvPriceObj);
    EXPECT_EQ(obj->config, prefs);
    EXPECT_EQ(obj->priceObjType, 3);
    EXPECT_EQ(obj->activeGraphic.get(), obj->candle.get());
    // Bar and candle share one scheme; the line has its own.
    EXPECT_EQ(obj->bar->getColorScheme(false), obj->candle->getColorScheme(false));
    // Because bar and candle share a scheme, setup writes the colours of the active one into it.
    // Each set of colours therefore has to be checked before the next kind is set up.
    ASSERT_EQ(obj->setup(&calc), Rv::eNoError);
    EXPECT_EQ(colour(obj->candle.get(), "ASC_COLOR"), prefs.candleUpColor);
    EXPECT_EQ(colour(obj->candle.get(), "DSC_COLOR"), prefs.candleDownColor);
    // Bar 1 opens at 20 and closes at 19, so it takes the falling colour.
    EXPECT_EQ(obj->candle->getColorScheme(false)->getBarColor(1), prefs.candleDownColor);

    obj->priceObjType = 2;
    obj->updateActiveGraphic();
    EXPECT_EQ(obj->activeGraphic.get(), obj->bar.get());
    ASSERT_EQ(obj->setup(&calc), Rv::eNoError);
    // Same scheme object as the candle's, now expected to hold the bar's colours.
    EXPECT_EQ(colour(obj->bar.get(), "ASC_COLOR"), prefs.barUpColor);
    EXPECT_EQ(colour(obj->bar.get(), "DSC_COLOR"), prefs.barDownColor);

    obj->priceObjType = 1;
    obj->updateActiveGraphic();
    EXPECT_EQ(obj->activeGraphic.get(), obj->line.get());
    ASSERT_EQ(obj->setup(&calc), Rv::eNoError);
    EXPECT_EQ(colour(obj->line.get(), "COLOR"), prefs.lineColor);
    // The line shows the closes, the graphic's range still spans lows and highs.
    RvSeries closes;
    ASSERT_EQ(obj->line->getDataSeries(RvAtom("DATA"), closes), Rv::eNoError);
    // Bar 2 closes at 35; its open is 30 and its high 36, so this value can only be the close.
    EXPECT_EQ(*closes.valueAt(2), 35);
    // The lowest low is 10 - 1 = 9 on bar 0 and the highest high 35 + 1 = 36 on bar 2. A range
    // taken from the line's closes would be 11 to 35.
    EXPECT_EQ(obj->getDataRange(0, 2), RvRange<double>(9, 36));

    // An unknown kind keeps the graphic; none releases it.
    obj->priceObjType = 5;
    obj->updateActiveGraphic();
    EXPECT_EQ(obj->activeGraphic.get(), obj->line.get());
    obj->priceObjType = 0;
    obj->updateActiveGraphic();
    EXPECT_FALSE(obj->activeGraphic);
    // With no active graphic there is nothing to set up, and that counts as success.
    EXPECT_EQ(obj->setup(&calc), Rv::eNoError);

    // A copy keeps kind and preferences with graphics of its own.
    obj->priceObjType = 2;
    obj->updateActiveGraphic();
    RvObjectSmartPtr<RvDrawable> copy(obj->clone());
    auto* twin = dynamic_cast<RvPriceObj*>(copy.get());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->priceObjType, 2);
    EXPECT_NE(twin->bar.get(), obj->bar.get());
    // The copy must point at its own bar; pointing at the original's would tie the two together.
    EXPECT_EQ(twin->activeGraphic.get(), twin->bar.get());
}

// The rebuildScheme flag decides whether setup makes a scheme. It starts true and the first setup
// clears it, so colours have to be assigned before that setup to take effect.
TEST_F(PriceGraphicSetup, VolumeSchemeBuiltOnceFromItsColours)
{
    struct Row {
        wxColour up, down;
        bool uniform;
    };
    const Row rows[] = {
        {wxColour(0, 160, 0), wxColour(160, 0, 0), false},
        {wxColour(9, 9, 9), wxColour(9, 9, 9), true},
    };
    for (const Row& row : rows) {
        RvObjectSmartPtr<RvVolumeObj> obj(new RvVolumeObj);
        obj->priceUpColor = row.up;
        obj->priceDownColor = row.down;
        EXPECT_TRUE(obj->rebuildScheme);
        obj->setColorScheme(new RvUniColorScheme(*wxBLUE));  // replaced by the first setup
        ASSERT_EQ(obj->setup(&calc), Rv::eNoError);
        EXPECT_FALSE(obj->rebuildScheme);
        RvColorScheme* scheme = obj->getColorScheme(false);
        ASSERT_NE(scheme, nullptr);
        // Equal up and down colours must give a uniform scheme, different ones a scheme that tells
        // rising from falling bars.
        EXPECT_EQ(scheme->isUniform(), row.uniform);
        EXPECT_EQ(scheme->getBarColor(0), row.up);    // rising
        EXPECT_EQ(scheme->getBarColor(1), row.down);  // falling
        RvSeries volume;
        ASSERT_EQ(obj->getDataSeries(RvAtom("DATA"), volume), Rv::eNoError);
        EXPECT_EQ(*volume.valueAt(0), 100);
        // Later setups keep whatever scheme it has.
        RvObjectSmartPtr<RvColorScheme> other(new RvUniColorScheme(*wxCYAN));
        obj->setColorScheme(other.get());
        // The flag is now false, so this setup must leave the scheme set by hand in place.
        ASSERT_EQ(obj->setup(&calc), Rv::eNoError);
        EXPECT_EQ(obj->getColorScheme(false), other.get());
    }
    // The loop overwrote both colours, so a new object is needed to see that they start from the
    // preferences.
    RvVolumeObj fresh;
    const RvVolumeObjConfiguration& prefs = getCurrentChartAllConfig().volumeObjConfig;
    EXPECT_EQ(fresh.priceUpColor, prefs.priceUpColor);
    EXPECT_EQ(fresh.priceDownColor, prefs.priceDownColor);
}

}  // namespace
