/*
 * Checks the tagged number that indicator parameters are stored in: reading it from text, writing
 * it to text, converting between tags and showing it to the user. Most checks are table rows that
 * build a value, convert it and compare both tag and number, since 14 as an integer and 14 as a
 * double are different values here. One test switches the process-wide C locale to a decimal comma
 * and sends values, a series constant and an indicator through text and XML. CommaLocale puts "C"
 * back after each pass, which the exact strings in the other tests depend on.
 */
#include "analysis_fixture.h"
#include "analysis/rv_indicator.h"

#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <clocale>
#include <cmath>
#include <memory>

namespace {

TEST(RvDataValueTest, FromText)
{
    // The suffix picks the tag: L or l gives an integer, D or no suffix a double, and trailing
    // text after the number is ignored. The integer rows match adding 0.5 and cutting toward zero:
    // 13.6 becomes 14.1, then 14; -2.7 becomes -2.2, then -2.
    struct Case {
        const char* text;
        bool ok;
        unsigned int tag;
        double value;
    } cases[] = {
        {"14L", true, RvDataValue::eInt32, 14},
        {"13.6l", true, RvDataValue::eInt32, 14},
        {"-2.7L", true, RvDataValue::eInt32, -2},
        {"2.5D", true, RvDataValue::eDouble, 2.5},
        {"2.5", true, RvDataValue::eDouble, 2.5},
        {"2.5x", true, RvDataValue::eDouble, 2.5},
        {"", false, 0, 0},
        {"abc", false, 0, 0},
        {"L", false, 0, 0},
        // An integer beyond 32 bits is refused rather than wrapped.
        {"3e10L", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts from a value that no row expects, so a refused text that still wrote to its
        // target would show.
        RvDataValue value = RvDataValue::fromInt(777);
        EXPECT_EQ(RvDataValue::fromText(c.text, value), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(value, RvDataValue::fromInt(777)) << c.text;  // unchanged
            continue;
        }
        EXPECT_EQ(value.tag, c.tag) << c.text;
        EXPECT_EQ(value.toDouble(), c.value) << c.text;
    }
}

// A user's locale with a decimal comma, set either through the runtime alone
// (as a toolkit may) or through wxLocale; "C" again when it goes.
class CommaLocale {
public:
    explicit CommaLocale(bool throughWx)
    {
        if (throughWx) {
            m_wx = std::make_unique<wxLocale>();
            switched = m_wx->Init(wxLANGUAGE_GERMAN, wxLOCALE_DONT_LOAD_DEFAULT);
        } else {
            // setlocale returns null when the system lacks the locale, which leaves switched false
            // so that the test can skip.
            switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        }
    }
    ~CommaLocale()
    {
        // wxLocale restores the previous locale when destroyed, so it has to go before the reset
        // to "C". Left to normal member destruction it would run after this body and have the last
        // word.
        m_wx.reset();
        std::setlocale(LC_ALL, "C");
    }
    bool switched = false;

private:
    std::unique_ptr<wxLocale> m_wx;
};

TEST(RvDataValueTest, FilesIgnoreTheUserLocale)
{
    for (const bool throughWx : {false, true}) {
        SCOPED_TRACE(throughWx ? "wxLocale" : "setlocale");
        CommaLocale comma(throughWx);
        if (!comma.switched)
            GTEST_SKIP() << "locale de_DE.UTF-8 not available: run through ctest, which sets LOCPATH to the "
                            "build's compiled locales";
        // Without a real comma in force the checks below would pass and prove nothing.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");

        // Files get a point.
        EXPECT_EQ(RvDataValue::fromInt(14).toText(), "14L");
        EXPECT_EQ(RvDataValue::fromDouble(2).toText(), "2.000000D");
        EXPECT_EQ(RvDataValue::fromFloat(0.5f).toText(), "0.500000D");
        EXPECT_EQ(RvDataValue::fromUInt(0xFFFFFFFFu).toText(), "-1L");  // the low 32 bits as signed
        RvDataValue back;
        ASSERT_TRUE(RvDataValue::fromText(RvDataValue::fromDouble(-1234.5).toText(), back));
        EXPECT_EQ(back, RvDataValue::fromDouble(-1234.5));

        wxXmlNode parent(wxXML_ELEMENT_NODE, "Condition");
        // A series constant is written without the type suffix that a parameter value carries:
        // "2.500000" here, "2.500000D" below.
        const wxXmlNode* constant = RvSeriesId::constant(2.5).toXml(&parent);
        EXPECT_EQ(constant->GetAttribute("Value"), "2.500000");
        EXPECT_FALSE(RvSeriesId::fromXml(constant) != RvSeriesId::constant(2.5));

        RvObjectSmartPtr<RvIndicator> bbands = qtest::makeIndicator("BBANDS");
        bbands->setParam(1, RvDataValue::fromDouble(2.5));
        const wxXmlNode* element = bbands->toXml(&parent, RvIndicator::eCloneParams);
        // With parameters alone requested, the first child holds the parameters; its second entry
        // is the one set at index 1.
        EXPECT_EQ(element->GetChildren()->GetChildren()->GetNext()->GetAttribute("Value"), "2.500000D");
        RvObjectSmartPtr<RvIndicator> read(RvIndicator::createFromXml(element));
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->isEqual(bbands.get(), RvIndicator::eCloneParams));

        // Labels are for the user: they follow the locale.
        EXPECT_EQ(bbands->getLabel(), "BBANDS(20, 2,50, 2,00, 0)");
    }
}

TEST(RvDataValueTest, Conversions)
{
    // Unlike fromText, convertTo cuts toward zero without rounding: 2.7 gives 2 and -2.7 gives -2.
    // Narrowing a 64-bit integer keeps the low 32 bits, so 0x100000005 gives 5. NaN and an unknown
    // target tag both give integer 0.
    struct Case {
        RvDataValue from;
        unsigned int to;
        RvDataValue expected;
    } cases[] = {
        {RvDataValue::fromDouble(2.7), RvDataValue::eInt32, RvDataValue::fromInt(2)},
        {RvDataValue::fromDouble(-2.7), RvDataValue::eInt32, RvDataValue::fromInt(-2)},
        {RvDataValue::fromInt(-1), RvDataValue::eUInt32, RvDataValue::fromUInt(0xFFFFFFFFu)},
        {RvDataValue::fromInt(-1), RvDataValue::eUInt64, RvDataValue::fromUInt(0xFFFFFFFFu)},  // carries tag 1
        {RvDataValue::fromUInt(7), RvDataValue::eInt64, RvDataValue::fromInt64(7)},
        {RvDataValue::fromInt(-3), RvDataValue::eInt64, RvDataValue::fromInt64(-3)},
        {RvDataValue::fromInt64(0x100000005LL), RvDataValue::eInt32, RvDataValue::fromInt(5)},
        {RvDataValue::fromDouble(0.25), RvDataValue::eFloat, RvDataValue::fromFloat(0.25f)},
        {RvDataValue::fromInt(14), RvDataValue::eDouble, RvDataValue::fromDouble(14)},
        {RvDataValue::fromDouble(1e300), RvDataValue::eInt32, RvDataValue::fromInt(2147483647)},  // saturates
        {RvDataValue::fromDouble(2.5), 9, RvDataValue::fromInt(0)},
        {RvDataValue::fromDouble(NAN), RvDataValue::eInt32, RvDataValue::fromInt(0)},
    };
    for (const Case& c : cases) {
        const RvDataValue got = c.from.convertTo(c.to);
        EXPECT_EQ(got.tag, c.expected.tag) << c.from.toText() << " to " << c.to;
        EXPECT_EQ(got, c.expected) << c.from.toText() << " to " << c.to;
    }

    RvDataValue unknown;
    // A value with an unknown tag is unequal even to itself and reads as 0.
    unknown.tag = 9;
    EXPECT_TRUE(unknown != unknown);
    EXPECT_EQ(unknown.toDouble(), 0);
    EXPECT_TRUE(RvDataValue::fromInt(1) != RvDataValue::fromDouble(1));  // tags differ
    // Widening keeps the unsigned meaning: 4294967295, not -1.
    EXPECT_EQ(RvDataValue::fromUInt(0xFFFFFFFFu).toInt64(), 0xFFFFFFFFLL);
    // The fraction is cut first and the sign wraps afterwards: -7.9 becomes -7, then 4294967289.
    EXPECT_EQ(RvDataValue::fromDouble(-7.9).toUInt(), static_cast<unsigned int>(-7));
}

TEST(RvDataValueTest, ParamValueText)
{
    // In the C locale the tests run in; labels follow the user's locale
    // (FilesIgnoreTheUserLocale).
    RvParamInfo param;
    param.value = RvDataValue::fromInt(14);
    EXPECT_EQ(param.getValueText(), "14");
    param.value = RvDataValue::fromDouble(2.5);
    EXPECT_EQ(param.getValueText(), "2.50");
    // Integers and doubles have a display text, a float gives an empty one, although toText does
    // write floats.
    param.value = RvDataValue::fromFloat(2.5f);
    EXPECT_EQ(param.getValueText(), "");
}

}  // namespace
