// What all indicators share: label, equality, input binding and the XML of
// one indicator and of an ordered list.
#include "analysis_fixture.h"
#include "core/rv_error.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>

namespace {

using qtest::makeIndicator;

// The element names of a node's children, in document order.
std::vector<wxString> childNames(const wxXmlNode* node)
{
    std::vector<wxString> out;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        out.push_back(c->GetName());
    return out;
}

// The returned document owns its nodes, so a root taken from it is valid only as long as the
// document lives. Where it is passed on directly, the temporary lasts until the end of that
// statement.
std::unique_ptr<wxXmlDocument> parse(const char* text)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(wxString::FromUTF8(text));
    EXPECT_TRUE(doc->Load(in));
    return doc;
}

TEST(RvIndicatorTest, LabelAndOutputText)
{
    RvObjectSmartPtr<RvIndicator> bop = makeIndicator("AVGPRICE");  // no parameters
    EXPECT_EQ(bop->getLabel(), "AVGPRICE");
    RvObjectSmartPtr<RvIndicator> bbands = makeIndicator("BBANDS");
    bbands->setParam(0, RvDataValue::fromInt(14));
    bbands->setParam(1, RvDataValue::fromDouble(2.5));
    // Parameters appear in their own order, integers plain and doubles with two decimals.
    EXPECT_EQ(bbands->getLabel(), "BBANDS(14, 2.50, 2.00, 0)");

    wxString text;
    EXPECT_TRUE(bbands->getOutputText(1, text));
    EXPECT_EQ(text, "BBANDS(14, 2.50, 2.00, 0).MiddleBand");
    // Index 3 lies past the three bands: the call still succeeds but gives the label without an
    // output name.
    EXPECT_TRUE(bbands->getOutputText(3, text));
    EXPECT_EQ(text, "BBANDS(14, 2.50, 2.00, 0)");
    RvObjectSmartPtr<RvIndicator> rsi = makeIndicator("RSI");
    EXPECT_TRUE(rsi->getOutputText(0, text));
    // An indicator with a single output gets no output name either.
    EXPECT_EQ(text, "RSI(14)");

    ASSERT_EQ(bbands->setInput(0, RvSeriesId(rsi.get(), 0)), Rv::eNoError);
    // A bound input is appended in square brackets with its own output text.
    EXPECT_EQ(bbands->getLabel(), "BBANDS(14, 2.50, 2.00, 0)[RSI(14)]");
}

// The flags choose what is compared: 1 the parameters, 4 the inputs, 5 both. The kind counts even
// with 0, so an RSI and a CMO differ.
TEST(RvIndicatorTest, EqualityAndBinding)
{
    RvObjectSmartPtr<RvIndicator> a = makeIndicator("RSI"), b = makeIndicator("RSI");
    EXPECT_TRUE(a->isEqual(b.get(), 5));
    EXPECT_TRUE(a->isEqual(b.get(), 4));
    EXPECT_FALSE(a->isEqual(nullptr, 5));
    EXPECT_FALSE(a->isEqual(makeIndicator("CMO").get(), 0));
    b->setParam(0, RvDataValue::fromInt(9));
    EXPECT_FALSE(a->isEqual(b.get(), 5));
    // Same pair, but the changed period is ignored when inputs alone are compared.
    EXPECT_TRUE(a->isEqual(b.get(), 4));

    // An input takes the output of another indicator; a price field, a constant and the
    // indicator's own output are refused. The accepted row has to come last, since the checks
    // after the loop need sma to read a.
    RvObjectSmartPtr<RvIndicator> sma = makeIndicator("SMA");
    struct Case {
        const char* what;
        unsigned int index;
        RvSeriesId series;
        int result;
    } cases[] = {
        {"close price", 0, RvSeriesId::priceField(RvSeriesId::eClose), Rv::eInvalidInput},
        {"constant", 0, RvSeriesId::constant(5), Rv::eInvalidInput},
        {"own output", 0, RvSeriesId(sma.get(), 0), Rv::eInvalidInput},
        {"index beyond the inputs", 1, RvSeriesId(a.get(), 0), Rv::eInvalidIndex},
        {"another indicator", 0, RvSeriesId(a.get(), 0), Rv::eNoError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sma->setInput(c.index, c.series), c.result) << c.what;
    // a feeds sma: binding a to sma would close a loop.
    EXPECT_EQ(a->setInput(0, RvSeriesId(sma.get(), 0)), Rv::eInvalidInput);
    // The refused binding left the input unset.
    EXPECT_FALSE(a->getInput(0).isValid());

    RvObjectSmartPtr<RvIndicator> other = makeIndicator("SMA");
    // A bound input against an unbound one: unequal.
    EXPECT_FALSE(sma->isEqual(other.get(), 4));
    other->setInput(0, RvSeriesId(b.get(), 0));
    EXPECT_FALSE(sma->isEqual(other.get(), 4));  // b has another period
    // The input is held by reference, so changing b shows through other at once. Inputs are
    // compared along with their parameters even when flag 4 alone is given: 9 against 14 failed
    // above, 14 against 14 passes.
    b->setParam(0, RvDataValue::fromInt(14));
    EXPECT_TRUE(sma->isEqual(other.get(), 5));
}

TEST(RvIndicatorTest, ElementWritesParametersInOrder)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "Root");
    RvObjectSmartPtr<RvIndicator> bbands = makeIndicator("BBANDS");
    wxXmlNode* element = bbands->toXml(&root, 3);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetName(), "BBANDS");
    EXPECT_EQ(childNames(element), (std::vector<wxString>{"Drawables", "OptionalParameters"}));
    // Steps over the Drawables element, which is written before the parameters.
    const wxXmlNode* first = element->GetChildren()->GetNext()->GetChildren();
    EXPECT_EQ(first->GetAttribute("Name"), "Time Period");
    EXPECT_EQ(first->GetAttribute("Value"), "20L");
    EXPECT_EQ(first->GetNext()->GetAttribute("Name"), "Deviations up");
    EXPECT_EQ(first->GetNext()->GetAttribute("Value"), "2.000000D");
}

TEST(RvIndicatorTest, ReadingParameters)
{
    // The element name is matched without regard to case and may come before Drawables. 2.7
    // without a suffix reads as a double and is then cut to 2. Entries that can't be used are
    // passed over one by one, so Deviations down keeps its default of 2.00.
    auto doc = parse(
        "<BBANDS><optionalparameters>"
        "<OptParam Name='Time Period' Value='2.7'/>"  // real for an integer: converted
        "<OptParam Name='Deviations up' Value='1.5D'/>"
        "<OptParam Name='No such' Value='9L'/>"         // unknown name
        "<OptParam Name='Deviations down' Value='x'/>"  // no number
        "<OptParam Value='3L'/>"                        // no name
        "</optionalparameters><Drawables/></BBANDS>");
    RvObjectSmartPtr<RvIndicator> read(RvIndicator::createFromXml(doc->GetRoot()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getLabel(), "BBANDS(2, 1.50, 2.00, 0)");
    EXPECT_TRUE(read->getDrawables(false).empty());

    // A root name that is not registered gives null, not an error to catch.
    EXPECT_EQ(RvIndicator::createFromXml(parse("<NOT_REGISTERED/>")->GetRoot()), nullptr);
}

TEST(RvIndicatorTest, ListRoundTripAndDuplicateIndex)
{
    // Two SMAs with different periods, so that swapping them on reading would be noticed.
    std::vector<RvObjectSmartPtr<RvIndicator>> list{makeIndicator("SMA"), makeIndicator("MACD"), makeIndicator("SMA")};
    list[2]->setParam(0, RvDataValue::fromInt(50));
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Indicators");
    EXPECT_EQ(RvIndicator::saveListToXml(&parent, list), Rv::eNoError);
    EXPECT_EQ(childNames(&parent), (std::vector<wxString>{"SMA", "MACD", "SMA"}));

    // Read in "Index" order, whatever the document order.
    wxXmlNode* first = parent.GetChildren();
    // RemoveChild detaches the node without deleting it, and AddChild puts it back at the end. The
    // document order is now MACD, SMA, SMA while the Index values still give the saved order.
    parent.RemoveChild(first);
    parent.AddChild(first);
    // Starts with one entry to show that loading appends. The saved indicators therefore begin at
    // position 1.
    std::vector<RvObjectSmartPtr<RvIndicator>> back{makeIndicator("RSI")};
    EXPECT_EQ(RvIndicator::loadListFromXml(&parent, back), Rv::eNoError);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0]->getName(), RvAtom("RSI"));  // what the list held stays first
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(back[i + 1]->isEqual(list[i].get(), 5)) << i;

    // A repeated Index fails the whole load and adds nothing. An unknown kind or a missing Index
    // skips just that element, and gaps don't matter: 1 and 3 give RSI, then SMA. '02b' reads as
    // 2, so it sorts after the 'x' that counts as 0.
    struct Case {
        const char* xml;
        int result;
        std::vector<wxString> names;
    } cases[] = {
        {"<I><SMA Index='1'/><RSI Index='1'/></I>", Rv::eInconsistentData, {}},
        {"<I><SMA Index='3'/><UNKNOWN Index='0'/><RSI Index='1'/><CMO/></I>", Rv::eNoError, {"RSI", "SMA"}},
        {"<I><SMA Index='x'/><RSI Index='02b'/></I>", Rv::eNoError, {"SMA", "RSI"}},  // no digits read as 0
    };
    for (const Case& c : cases) {
        std::vector<RvObjectSmartPtr<RvIndicator>> out;
        EXPECT_EQ(RvIndicator::loadListFromXml(parse(c.xml)->GetRoot(), out), c.result) << c.xml;
        std::vector<wxString> got;
        for (auto& ind : out)
            got.push_back(ind->getName().string());
        EXPECT_EQ(got, c.names) << c.xml;
    }
}

}  // namespace

// The dialogs sit above the model: configure goes through the handler that
// the user interface installs, and answers as a cancelled dialog without one.
TEST(RvIndicatorTest, ConfigureGoesThroughTheInstalledHandler)
{
    RvObjectSmartPtr<RvIndicator> rsi = makeIndicator("RSI");
    // The handler belongs to the class, not to one indicator, so this also catches one left
    // installed by an earlier test.
    ASSERT_EQ(RvIndicator::configureHandler(), nullptr);
    EXPECT_FALSE(rsi->configure(RvIndicator::ePagesParameters | RvIndicator::ePagesGraphics));
    EXPECT_EQ(rsi->getLabel(), "RSI(14)");

    // Static, so that the lambda can write to them without capturing anything.
    static RvIndicator* seen = nullptr;
    static int seenPages = 0;
    RvIndicator::setConfigureHandler([](RvIndicator& indicator, int pages) {
        seen = &indicator;
        seenPages = pages;
        return true;
    });
    EXPECT_TRUE(rsi->configure(RvIndicator::ePagesGraphics));
    // Removed before the checks, so that a handler bound to this test's variables doesn't stay
    // behind for other tests.
    RvIndicator::setConfigureHandler(nullptr);
    EXPECT_EQ(seen, rsi.get());
    // The page flags reach the handler unchanged; the graphics page is 2.
    EXPECT_EQ(seenPages, 2);
    // With the handler gone, configure answers false again, as at the start.
    EXPECT_FALSE(rsi->configure(RvIndicator::ePagesParameters));
}
