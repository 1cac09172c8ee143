/*
 * Checks the ids that name a series, which may be a price field, a constant or one output of an
 * indicator, and the view that maps bar numbers onto a buffer of values. The id's type decides
 * which of its other members count, and the tests follow that through validity, comparison,
 * display text and XML. Ids of indicator outputs also lead on to whatever the indicator's own
 * inputs are bound to. The indicators are made by catalogue name through the shared fixture and
 * held by smart pointers while the ids refer to them.
 */
#include "analysis_fixture.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

namespace {

using qtest::makeIndicator;

TEST(RvSeriesIdTest, ValidityAndDifference)
{
    RvObjectSmartPtr<RvIndicator> bbands = makeIndicator("BBANDS");
    RvObjectSmartPtr<RvIndicator> twin = makeIndicator("BBANDS");
    // 0x300 has two bits set, 0x200 and 0x100, so it names no single price field.
    RvSeriesId oddBits = RvSeriesId::priceField(0x300);

    EXPECT_FALSE(RvSeriesId::nullId().isValid());
    EXPECT_FALSE(RvSeriesId().isValid());
    EXPECT_FALSE(oddBits.isValid());
    EXPECT_TRUE(RvSeriesId::priceField(0x40).isValid());  // any single bit below 0x4000
    EXPECT_TRUE(RvSeriesId::constant(1).isValid());
    EXPECT_TRUE(RvSeriesId(bbands.get(), 2).isValid());

    // closeB keeps the type of closeA but carries a value and an output index, which mean nothing
    // for a price field and must not make the two differ.
    RvSeriesId closeA = RvSeriesId::priceField(RvSeriesId::eClose), closeB = closeA;
    closeB.value = 9;
    closeB.outputIndex = 3;
    // BBANDS has outputs 0 to 2, so index 3 compares equal to the null id. Indicators are compared
    // by content: bbands and twin are separate objects, yet equal. A NaN constant differs even
    // from itself, as in any floating-point comparison.
    struct Case {
        const char* what;
        RvSeriesId a, b;
        bool differ;
    } cases[] = {
        {"no indicator", RvSeriesId(nullptr, 0), RvSeriesId::nullId(), false},
        {"index beyond outputs", RvSeriesId(bbands.get(), 3), RvSeriesId::nullId(), false},
        {"same field, other leftovers", closeA, closeB, false},
        {"equal constants", RvSeriesId::constant(0.5), RvSeriesId::constant(0.5), false},
        {"NaN constant", RvSeriesId::constant(NAN), RvSeriesId::constant(NAN), true},
        {"constant and close", RvSeriesId::constant(1), closeA, true},
        {"equal indicators", RvSeriesId(bbands.get(), 0), RvSeriesId(twin.get(), 0), false},
        {"other output", RvSeriesId(bbands.get(), 0), RvSeriesId(bbands.get(), 1), true},
        {"one without indicator", RvSeriesId(bbands.get(), 0), RvSeriesId::nullId(), true},
        {"unknown type", oddBits, oddBits, false},  // below 0x4000 counts as a price field
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a != c.b, c.differ) << c.what;
    // The same pair was equal in the table above; a changed parameter on one side must now tell
    // them apart.
    twin->setParam(0, RvDataValue::fromInt(5));
    EXPECT_TRUE(RvSeriesId(bbands.get(), 0) != RvSeriesId(twin.get(), 0));
}

TEST(RvSeriesIdTest, DependsOnFollowsBoundInputs)
{
    // Builds a chain in which ema reads sma and sma reads rsi. An id depends on its own indicator
    // and on those further up the chain, here rsi two steps away, but not the other way round.
    RvObjectSmartPtr<RvIndicator> rsi = makeIndicator("RSI"), sma = makeIndicator("SMA"), ema = makeIndicator("EMA");
    ASSERT_EQ(sma->setInput(0, RvSeriesId(rsi.get(), 0)), 0);
    ASSERT_EQ(ema->setInput(0, RvSeriesId(sma.get(), 0)), 0);
    const RvSeriesId ofEma(ema.get(), 0);
    EXPECT_TRUE(ofEma.dependsOn(ema.get()));
    EXPECT_TRUE(ofEma.dependsOn(rsi.get()));
    EXPECT_FALSE(RvSeriesId(rsi.get(), 0).dependsOn(ema.get()));
    EXPECT_FALSE(ofEma.dependsOn(nullptr));
    EXPECT_FALSE(RvSeriesId::priceField(RvSeriesId::eClose).dependsOn(rsi.get()));
}

TEST(RvSeriesIdTest, DisplayTexts)
{
    RvObjectSmartPtr<RvIndicator> macd = makeIndicator("MACD");
    struct Case {
        RvSeriesId id;
        bool ok;
        wxString text;
    } cases[] = {
        {RvSeriesId::priceField(RvSeriesId::eOpenInterest), true, "Open Interest"},
        {RvSeriesId::priceField(RvSeriesId::eVolume), true, "Volume"},
        {RvSeriesId::constant(30), true, wxString::FromDouble(30)},
        {RvSeriesId(macd.get(), 1), true, "MACD(12, 26, 9).MACDSignal"},
        {RvSeriesId::nullId(), false, "unchanged"},
        {RvSeriesId::priceField(0x40), false, "unchanged"},
    };
    // The text starts as "unchanged" in each pass, so a failing call must return false and also
    // leave the caller's string alone. The bit 0x40 is valid as an id but has no name to show, so
    // it fails here.
    for (const Case& c : cases) {
        wxString text = "unchanged";
        EXPECT_EQ(c.id.getDisplayText(text), c.ok) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(RvSeriesIdTest, XmlRoundTrip)
{
    // The nodes made by toXml become children of this parent, which deletes them when it goes out
    // of scope; the test must not delete them itself.
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Condition");
    wxXmlNode* constant = RvSeriesId::constant(30).toXml(&parent);
    EXPECT_EQ(constant->GetName(), "SeriesId");
    // The type is stored as a decimal number, 32768 being 0x8000 for a constant and 16384 below
    // being 0x4000 for an indicator output. Renumbering the types would change the meaning of XML
    // already written.
    EXPECT_EQ(constant->GetAttribute("Type"), "32768");
    EXPECT_EQ(constant->GetAttribute("Value"), "30.000000");
    EXPECT_FALSE(RvSeriesId::fromXml(constant) != RvSeriesId::constant(30));

    RvObjectSmartPtr<RvIndicator> rsi = makeIndicator("RSI"), sma = makeIndicator("SMA");
    sma->setParam(0, RvDataValue::fromInt(12));
    sma->setInput(0, RvSeriesId(rsi.get(), 0));
    wxXmlNode* output = RvSeriesId(sma.get(), 0).toXml(&parent);
    EXPECT_EQ(parent.GetChildren(), output);  // made before the existing children
    EXPECT_EQ(output->GetAttribute("Type"), "16384");
    EXPECT_EQ(output->GetAttribute("OutputIndex"), "0");
    ASSERT_NE(output->GetChildren(), nullptr);
    EXPECT_EQ(output->GetChildren()->GetName(), "SMA");
    const RvSeriesId back = RvSeriesId::fromXml(output);
    ASSERT_TRUE(back.isValid());
    EXPECT_EQ(back.indicator->getLabel(), "SMA(12)");  // parameters, but no input binding
    EXPECT_FALSE(back.indicator->getInput(0).isValid());

    wxXmlNode* close = RvSeriesId::priceField(RvSeriesId::eClose).toXml(&parent);
    EXPECT_EQ(RvSeriesId::fromXml(close).type, RvSeriesId::eClose);

    // An index that cannot be read, or does not fit, names no output (never output 0).
    struct IndexCase {
        // SMA has one output, so "1" is already out of range. 4294967296 is 2 to the 32nd: cut
        // down to 32 bits it would become 0 and wrongly name a real output. " 0x" still reads as
        // 0, since the leading blank and the trailing x are passed over.
        const char* text;
        int outputIndex;
    } indexCases[] = {
        {"0", 0}, {" 0x", 0}, {"1", -1}, {"-1", -1}, {"x", -1}, {"", -1}, {"99999999999", -1}, {"4294967296", -1},
    };
    for (const IndexCase& c : indexCases) {
        // AddAttribute appends without replacing, so the old index has to go first or it would
        // still be the one found.
        output->DeleteAttribute("OutputIndex");
        output->AddAttribute("OutputIndex", c.text);
        const RvSeriesId read = RvSeriesId::fromXml(output);
        EXPECT_EQ(read.outputIndex, c.outputIndex) << c.text;
        EXPECT_EQ(read.indicator.get() != nullptr, c.outputIndex >= 0) << c.text;
    }

    output->GetChildren()->SetName("NOT_REGISTERED");
    EXPECT_FALSE(RvSeriesId::fromXml(output).isValid());
    EXPECT_FALSE(RvSeriesId::fromXml(nullptr).isValid());
    // Without a Type attribute the node reads as the null id.
    wxXmlNode noType(wxXML_ELEMENT_NODE, "SeriesId");
    EXPECT_FALSE(RvSeriesId::fromXml(&noType) != RvSeriesId::nullId());
}

TEST(RvSeriesTest, Views)
{
    double values[3] = {1, 2, 3};
    RvSeries s;
    EXPECT_FALSE(s.isValid());
    EXPECT_EQ(s.origin(), nullptr);
    // The view only points at the array. offset is the bar number of the first value and end is
    // inclusive, so bars 10 to 12 cover three values and bar 11 is values[1], which is 2.
    s.data = values;
    s.begin = s.offset = 10;
    s.end = 12;
    EXPECT_TRUE(s.isValid());
    EXPECT_EQ(*s.valueAt(11), 2);
    // origin() is the data pointer moved back by offset, so it can be indexed by bar number
    // directly: 12 - 10 gives values + 2.
    EXPECT_EQ(s.origin() + 12, values + 2);
    // An end before begin makes the view invalid even though its data pointer is still set.
    s.end = 9;
    EXPECT_FALSE(s.isValid());
}

}  // namespace
