// Stored colour schemes. Colour names need the toolkit's colour database,
// which only a GUI program has.
#include "../chart_drawable/drawable_fixture.h"
#include "analysis/rv_color_scheme.h"

#include <gtest/gtest.h>

namespace {

using qtest::OutputsIndicator;

// Hands out a copy, so setting colours or series in a test leaves the registry's prototype as it
// was. An unknown name gives a null pointer.
RvObjectSmartPtr<RvColorScheme> cloneOf(const char* name)
{
    RvColorScheme* prototype = RvColorSchemeRegistry::instance()->getPrototype(RvAtom(name));
    return prototype ? RvObjectSmartPtr<RvColorScheme>(prototype->clone()) : nullptr;
}

// Checks the element names, their order and the attributes that toXml() writes for three kinds of
// scheme: one without series, one with fixed price fields and one whose series can be bound to an
// indicator output.
TEST(RvColorSchemeXmlTest, WrittenElements)
{
    RvObjectSmartPtr<OutputsIndicator> owner(new OutputsIndicator(1));
    wxXmlNode root(wxXML_ELEMENT_NODE, "Root");

    wxXmlNode* uni = cloneOf("UniColorScheme")->toXml(owner.get(), &root);
    EXPECT_EQ(uni->GetName(), "ColorScheme");
    EXPECT_EQ(uni->GetAttribute("Name"), "UniColorScheme");
    EXPECT_EQ(qtest::findChild(uni, "DataParams"), nullptr);
    const wxXmlNode* colors = qtest::findChild(uni, "Colors");
    ASSERT_NE(colors, nullptr);
    ASSERT_NE(colors->GetChildren(), nullptr);
    EXPECT_EQ(colors->GetChildren()->GetName(), "COLOR");
    // Lower-cased first, so the check does not depend on the letter case in which the colour name
    // is written.
    EXPECT_EQ(colors->GetChildren()->GetAttribute("Color").Lower(), "black");
    EXPECT_EQ(colors->GetChildren()->GetNext(), nullptr);

    // Fixed price fields are unbound: an empty "DataParams".
    wxXmlNode* price = cloneOf("PriceColorScheme")->toXml(owner.get(), &root);
    const wxXmlNode* params = qtest::findChild(price, "DataParams");
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetChildren(), nullptr);
    // The order counts here as well: the falling colour is written before the rising one.
    EXPECT_EQ(qtest::childNames(qtest::findChild(price, "Colors")), (std::vector<wxString>{"DSC_COLOR", "ASC_COLOR"}));

    // SAR bound to the owner's output, written as its index.
    RvObjectSmartPtr<RvColorScheme> sar = cloneOf("SarColorScheme");
    // A series is stored relative to the owner passed to toXml(): output 0 of that owner becomes
    // "0L", a number that means something only together with the same indicator.
    sar->setSeries(RvAtom("SAR"), RvSeriesId(owner.get(), 0));
    wxXmlNode* sarNode = sar->toXml(owner.get(), &root);
    const wxXmlNode* sarParam = qtest::findChild(sarNode, "DataParams")->GetChildren();
    ASSERT_NE(sarParam, nullptr);
    EXPECT_EQ(sarParam->GetName(), "SAR");
    EXPECT_EQ(sarParam->GetAttribute("Value"), "0L");
    // Another indicator's output is named without a value.
    RvObjectSmartPtr<OutputsIndicator> other(new OutputsIndicator(1));
    // The scheme is still bound to the first owner. Written for a different one, the SAR element
    // stays but has no Value, since an index would point at the wrong indicator's output.
    sarNode = sar->toXml(other.get(), &root);
    sarParam = qtest::findChild(sarNode, "DataParams")->GetChildren();
    ASSERT_NE(sarParam, nullptr);
    EXPECT_FALSE(sarParam->HasAttribute("Value"));
}

// Each row gives a piece of XML with the binding and the two colours expected from it. In Value, a
// number ending in L is an output index and one ending in D is a constant. Section names are
// accepted in other letter cases, as the dataparams and COLORS rows show.
TEST(RvColorSchemeXmlTest, ReadingBindingsAndColours)
{
    // With a single output, index 0 is the only valid one, so "5L" gives an output binding that is
    // not valid.
    RvObjectSmartPtr<OutputsIndicator> owner(new OutputsIndicator(1));
    struct Row {
        const char* xml;
        const char* sarType;  // expected: "out0", "const", "invalid", "unbound"
        wxColour asc;
        wxColour dsc;
    };
    // These are the scheme's own default colours, expected wherever a row does not set a readable
    // colour.
    const wxColour asc(0, 160, 0);
    const wxColour dsc(160, 0, 0);
    const Row rows[] = {
        {"<ColorScheme Name='SarColorScheme'><DataParams><SAR Value='0L'/></DataParams></ColorScheme>", "out0", asc,
         dsc},
        {"<ColorScheme Name='SarColorScheme'><dataparams><SAR Value='5L'/></dataparams></ColorScheme>", "invalid", asc,
         dsc},
        {"<ColorScheme Name='SarColorScheme'><DataParams><SAR Value='2.5D'/></DataParams></ColorScheme>", "const", asc,
         dsc},
        {"<ColorScheme Name='SarColorScheme'><DataParams><SAR Value='x'/><SAR/></DataParams></ColorScheme>", "unbound",
         asc, dsc},
        // A colour without "Color" is black; an unreadable one is kept;
        // unknown names are ignored.
        {"<ColorScheme Name='SarColorScheme'><COLORS><ASC_COLOR/><DSC_COLOR Color='no colour'/>"
         "<COLOR Color='red'/></COLORS></ColorScheme>",
         "unbound", wxColour(0, 0, 0), dsc},
        {"<ColorScheme Name='SarColorScheme'><Colors><DSC_COLOR Color='rgb(1, 2, 3)'/><ASC_COLOR Color='red'/>"
         "</Colors></ColorScheme>",
         "unbound", wxColour(255, 0, 0), wxColour(1, 2, 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        // The document owns the parsed tree, so it must live as long as node is in use.
        wxXmlDocument doc;
        const wxXmlNode* node = qtest::parseRoot(doc, row.xml);
        ASSERT_NE(node, nullptr);
        RvObjectSmartPtr<RvColorScheme> scheme(RvColorScheme::createFromXml(node, owner.get()));
        ASSERT_TRUE(scheme);
        EXPECT_EQ(scheme->getName(), RvAtom("SarColorScheme"));
        // Kept as a reference on purpose: the unbound case compares addresses with the shared
        // nullId(), and a copy would never match.
        const RvSeriesId& id = scheme->getSeries(RvAtom("SAR"));
        const std::string kind = row.sarType;
        if (kind == "out0")
            EXPECT_EQ(id, RvSeriesId(owner.get(), 0));
        else if (kind == "const")
            EXPECT_EQ(id, RvSeriesId::constant(2.5));
        else if (kind == "invalid")
            EXPECT_TRUE(id.type == RvSeriesId::eIndicatorOutput && !id.isValid());
        else
            EXPECT_EQ(&id, &RvSeriesId::nullId());
        // One variable takes both colours in turn; each is checked before the next call overwrites
        // it.
        wxColour c;
        scheme->getColor(RvAtom("ASC_COLOR"), c);
        EXPECT_EQ(c, row.asc);
        scheme->getColor(RvAtom("DSC_COLOR"), c);
        EXPECT_EQ(c, row.dsc);
    }
}

TEST(RvColorSchemeXmlTest, UnknownOrMissingNameGivesNothingAndRoundTripKeepsAll)
{
    // An unknown, an absent and an empty name must each give a null pointer instead of some
    // default scheme.
    for (const char* xml : {"<ColorScheme Name='Plaid'/>", "<ColorScheme/>", "<ColorScheme Name=''/>"}) {
        wxXmlDocument doc;
        EXPECT_EQ(RvColorScheme::createFromXml(qtest::parseRoot(doc, xml), nullptr), nullptr) << xml;
    }
    // Two outputs, with the second one bound: a reader that fell back to index 0 would fail the
    // comparison below.
    RvObjectSmartPtr<OutputsIndicator> owner(new OutputsIndicator(2));
    RvObjectSmartPtr<RvColorScheme> sar = cloneOf("SarColorScheme");
    sar->setSeries(RvAtom("SAR"), RvSeriesId(owner.get(), 1));
    sar->setColor(RvAtom("ASC_COLOR"), wxColour(12, 34, 56));
    wxXmlNode root(wxXML_ELEMENT_NODE, "Root");
    // The same owner is used for writing and reading, because the XML holds only the output's
    // index and not the indicator itself.
    RvObjectSmartPtr<RvColorScheme> back(RvColorScheme::createFromXml(sar->toXml(owner.get(), &root), owner.get()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getSeries(RvAtom("SAR")), RvSeriesId(owner.get(), 1));
    wxColour c;
    back->getColor(RvAtom("ASC_COLOR"), c);
    EXPECT_EQ(c, wxColour(12, 34, 56));
}

// Every colour written reads back as the same colour: each of the toolkit's
// named colours (some names mean another colour to GTK's CSS reader, as
// "green" does) and each default colour of the schemes.
TEST(RvColorSchemeXmlTest, EveryColourReadsBackEqual)
{
    // Fixed list of 70 names to look up; the colour values themselves come from the toolkit's
    // database at run time.
    static const char* const toolkitNames[] = {
        "AQUAMARINE",
        "BLACK",
        "BLUE",
        "BLUE VIOLET",
        "BROWN",
        "CADET BLUE",
        "CORAL",
        "CORNFLOWER BLUE",
        "CYAN",
        "DARK GREY",
        "DARK GREEN",
        "DARK OLIVE GREEN",
        "DARK ORCHID",
        "DARK SLATE BLUE",
        "DARK SLATE GREY",
        "DARK TURQUOISE",
        "DIM GREY",
        "FIREBRICK",
        "FOREST GREEN",
        "GOLD",
        "GOLDENROD",
        "GREY",
        "GREEN",
        "GREEN YELLOW",
        "INDIAN RED",
        "KHAKI",
        "LIGHT BLUE",
        "LIGHT GREY",
        "LIGHT STEEL BLUE",
        "LIME GREEN",
        "LIGHT MAGENTA",
        "MAGENTA",
        "MAROON",
        "MEDIUM AQUAMARINE",
        "MEDIUM GREY",
        "MEDIUM BLUE",
        "MEDIUM FOREST GREEN",
        "MEDIUM GOLDENROD",
        "MEDIUM ORCHID",
        "MEDIUM SEA GREEN",
        "MEDIUM SLATE BLUE",
        "MEDIUM SPRING GREEN",
        "MEDIUM TURQUOISE",
        "MEDIUM VIOLET RED",
        "MIDNIGHT BLUE",
        "NAVY",
        "ORANGE",
        "ORANGE RED",
        "ORCHID",
        "PALE GREEN",
        "PINK",
        "PLUM",
        "PURPLE",
        "RED",
        "SALMON",
        "SEA GREEN",
        "SIENNA",
        "SKY BLUE",
        "SLATE BLUE",
        "SPRING GREEN",
        "STEEL BLUE",
        "TAN",
        "THISTLE",
        "TURQUOISE",
        "VIOLET",
        "VIOLET RED",
        "WHEAT",
        "WHITE",
        "YELLOW",
        "YELLOW GREEN",
    };
    std::vector<std::pair<wxString, wxColour>> cases;
    for (const char* name : toolkitNames) {
        // Find() returns an invalid colour for a name it does not know. Such names are skipped,
        // and the count below allows at most ten of the 70 to be missing.
        const wxColour c = wxTheColourDatabase->Find(name);
        if (c.IsOk())
            cases.push_back({name, c});
    }
    EXPECT_GE(cases.size(), 60u) << "the toolkit's colour database";
    // The default colours are read from the prototypes without changing them, and each is labelled
    // with scheme and colour name so that a failure says which one it was.
    for (const RvAtom& name : RvColorSchemeRegistry::instance()->getNames())
        for (const RvColorInfo& info : RvColorSchemeRegistry::instance()->getPrototype(name)->getColorInfos())
            cases.push_back({name.string() + " " + info.name.string(), info.color});
    // Half-transparent, so the alpha value has to survive the trip as well as red, green and blue.
    cases.push_back({"transparent red", wxColour(255, 0, 0, 128)});

    wxXmlNode root(wxXML_ELEMENT_NODE, "Root");
    for (const auto& [what, colour] : cases) {
        // UniColorScheme serves as the carrier for each case: it has a single colour and no
        // series, so null can be passed as the owner both ways.
        RvObjectSmartPtr<RvColorScheme> scheme = cloneOf("UniColorScheme");
        scheme->setColor(RvAtom("COLOR"), colour);
        const wxXmlNode* node = scheme->toXml(nullptr, &root);
        RvObjectSmartPtr<RvColorScheme> back(RvColorScheme::createFromXml(node, nullptr));
        ASSERT_TRUE(back);
        // Starts out invalid, so it cannot equal a valid colour unless getColor() fills it in.
        wxColour read;
        back->getColor(RvAtom("COLOR"), read);
        // On failure the message adds the text that was written, which shows whether the writer or
        // the reader changed the colour.
        EXPECT_EQ(read, colour) << what << " written as "
                                << qtest::findChild(node, "Colors")->GetChildren()->GetAttribute("Color");
    }
}

}  // namespace
