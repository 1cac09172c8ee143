// Conditions: evaluation over small series, descriptions, the registry and XML.
#include "trading_fixture.h"

#include "analysis/rv_analysis_lock.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <limits>

using namespace qtest;

namespace {

// Each ordered comparison with a quiet NaN is false. The two NaN rows of the table rest on that.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// How a row names a series.
struct Series {
    // None stands for the series a row leaves out. The other kinds each name a series that
    // seriesOf can build.
    enum Kind { Close, Open, Constant, Sma3, None } kind;
    // Read for Constant alone. The aggregate initializers of the other kinds leave it at 0.
    double value = 0;
};
const Series kClose{Series::Close};
const Series kOpen{Series::Open};
const Series kSma3{Series::Sma3};
const Series kNone{Series::None};
Series constant(double value)
{
    return Series{Series::Constant, value};
}

// Builds the id only when its row runs, so the table can stay plain data without any indicator
// objects in it.
RvSeriesId seriesOf(const Series& s)
{
    switch (s.kind) {
    case Series::Close:
        return closeSeries();
    case Series::Open:
        return openSeries();
    case Series::Constant:
        return constantSeries(s.value);
    case Series::Sma3:
        return indicatorSeries("SMA", {3});
    case Series::None:
        // Leaves the switch for the default-constructed id below, which is the null series. With
        // no default label, a compiler can warn when a new kind has no case here.
        break;
    }
    return RvSeriesId();
}

struct Row {
    const char* what;
    const char* condition;
    Series first;
    Series second;
    std::vector<double> closes;
    // Left empty by rows that don't read the open. The rows that do give one open for each close.
    std::vector<double> opens;
    // Zero-based index into closes. It may lie past the end: 2 is the first bar beyond two closes.
    unsigned int bar;
    bool expected;
};

}  // namespace

TEST(Condition, EvaluatesAtABarAsItsTableSays)
{
    // The three-bar average of this series is 2 at bar 2 and 3 at bar 3, while the closes there
    // are 3 and 4. The close is above the average at both bars, so the false expected at bar 2
    // comes from the first-valid-bar rule and not from the numbers.
    const std::vector<double> rising{1, 2, 3, 4, 5, 6};
    // A bar is tested only after the first valid bar of both series: bar 1 for closes and
    // constants, bar 3 for a three-bar average. A cross compares two bars. With closes 5, 4, 3, 9
    // the average goes from 4 to 5.33 while the close goes from 3 to 9, so it crosses up at bar 3.
    // The row with NaN before the bar expects true, so the earlier-bar check must reject only a
    // value above the second series; a check asking for "below or equal" would fail on NaN.
    const Row rows[] = {
        {"the first valid bar is never tested", "Below", kClose, constant(50), {49, 49}, {}, 0, false},
        {"below", "Below", kClose, constant(50), {49, 49}, {}, 1, true},
        {"above needs strictly more", "Above", kClose, constant(50), {49, 50}, {}, 1, false},
        {"above", "Above", kClose, constant(50), {49, 51}, {}, 1, true},
        {"equal is exact", "Equal", kClose, constant(50), {49, 50}, {}, 1, true},
        {"equal, not quite", "Equal", kClose, constant(50), {49, 50.0000001}, {}, 1, false},
        {"crosses up from below", "CrossOverUp", kClose, constant(50), {49, 51}, {}, 1, true},
        {"crosses up from equal", "CrossOverUp", kClose, constant(50), {50, 51}, {}, 1, true},
        {"already above: no cross up", "CrossOverUp", kClose, constant(50), {51, 52}, {}, 1, false},
        {"crosses down from above", "CrossOverDown", kClose, constant(50), {51, 49}, {}, 1, true},
        {"crosses down from equal", "CrossOverDown", kClose, constant(50), {50, 49}, {}, 1, true},
        {"already below: no cross down", "CrossOverDown", kClose, constant(50), {49, 48}, {}, 1, false},
        {"moves up", "MovesUp", kClose, kNone, {1, 2}, {}, 1, true},
        {"equal values do not move up", "MovesUp", kClose, kNone, {2, 2}, {}, 1, false},
        {"moves down", "MovesDown", kClose, kNone, {2, 1}, {}, 1, true},
        {"equal values do not move down", "MovesDown", kClose, kNone, {2, 2}, {}, 1, false},
        {"two price series", "Above", kClose, kOpen, {1, 5}, {1, 4}, 1, true},
        {"two price series cross down", "CrossOverDown", kClose, kOpen, {5, 3}, {4, 4}, 1, true},
        {"NaN at the bar is false", "Below", kClose, constant(50), {49, NaN}, {}, 1, false},
        {"NaN before the bar passes the cross's first part",
         "CrossOverUp",
         kClose,
         constant(50),
         {NaN, 51},
         {},
         1,
         true},
        {"beyond the last bar", "Above", kClose, constant(0), {1, 2}, {}, 2, false},
        {"moving average: its first valid bar is not tested", "Above", kClose, kSma3, rising, {}, 2, false},
        {"moving average: the next bar is", "Above", kClose, kSma3, rising, {}, 3, true},
        {"crosses up at the average's first evaluable bar", "CrossOverUp", kClose, kSma3, {5, 4, 3, 9}, {}, 3, true},
        {"crosses down at the average's first evaluable bar",
         "CrossOverDown",
         kClose,
         kSma3,
         {1, 2, 3, 0},
         {},
         3,
         true},
        {"second series read with the same bar rule", "Below", kClose, kSma3, {9, 8, 7, 6}, {}, 2, false},
        {"second series: the next bar is tested", "Below", kClose, kSma3, {9, 8, 7, 6}, {}, 3, true},
        {"a constant is no first series", "Below", constant(1), kClose, {5, 5}, {}, 1, false},
        {"a null first series", "MovesUp", kNone, kNone, {1, 2}, {}, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new object starts with no references. This pointer takes the first one and keeps the
        // condition alive for the row.
        RvObjectSmartPtr<RvCondition> condition(
            makeCondition(row.condition, seriesOf(row.first), seriesOf(row.second)));
        // The next lines dereference the condition, so a null must stop here. ASSERT leaves the
        // whole test, and later rows then don't run.
        ASSERT_TRUE(condition);
        // Each row gets its own history and calculator, so no series computed for one row can
        // answer for another.
        RvObjectSmartPtr<RvCalculator> calculator = makeCalculator(makeHistory(row.closes, row.opens));
        EXPECT_EQ(condition->evaluate(calculator.get(), row.bar), row.expected);
    }
}

TEST(Condition, WithoutCalculatorOrHistoryIsFalse)
{
    RvObjectSmartPtr<RvCondition> condition(makeCondition("Above", closeSeries(), constantSeries(0)));
    EXPECT_FALSE(condition->evaluate(nullptr, 1));
    // The second way to have no data: the calculator exists but was given no security, so the
    // condition has to check further than the pointer it receives.
    RvObjectSmartPtr<RvCalculator> noSecurity(new RvCalculator(nullptr, Rv::eDaily));
    EXPECT_FALSE(condition->evaluate(noSecurity.get(), 1));
}

TEST(Condition, RegistryHoldsTheSevenInRegistrationOrder)
{
    const std::vector<RvAtom> names = RvConditionRegistry::instance()->getNames();
    std::vector<std::string> texts;
    for (const RvAtom& name : names)
        texts.push_back(name.string().ToStdString());
    // The comparison covers order as well as content. The names are not sorted, so adding a
    // condition or registering one in another place changes this list.
    EXPECT_EQ(texts, (std::vector<std::string>{"CrossOverDown", "CrossOverUp", "Above", "Below", "Equal", "MovesUp",
                                               "MovesDown"}));
    for (const RvAtom& name : names) {
        const RvCondition* prototype = RvConditionRegistry::instance()->getPrototype(name);
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->getName(), name);
        // Comparing the two booleans checks both directions: the two "Moves" conditions must be
        // single-series and the other five must not be.
        EXPECT_EQ(prototype->isSingleSeries(), name == RvAtom("MovesUp") || name == RvAtom("MovesDown"));
    }
    EXPECT_EQ(RvConditionRegistry::instance()->getPrototype(RvAtom("Sideways")), nullptr);
}

TEST(Condition, SettersRefuseInvalidSeriesAndCopiesShareThem)
{
    RvObjectSmartPtr<RvCondition> condition(makeCondition("Above", closeSeries(), constantSeries(50)));
    // A price id must name exactly one field. Joining two field bits makes an id that is not null
    // and yet is invalid, a different case from the null id tried next.
    RvSeriesId twoBits = RvSeriesId::priceField(RvSeriesId::eClose | RvSeriesId::eOpen);
    EXPECT_EQ(condition->setFirstSeries(twoBits), Rv::eInvalidSeriesId);
    EXPECT_EQ(condition->setSecondSeries(RvSeriesId()), Rv::eInvalidSeriesId);
    // A refused setter leaves the former series in place, so the condition stays usable after the
    // error.
    EXPECT_EQ(condition->getFirstSeries(), closeSeries());
    EXPECT_EQ(condition->getSecondSeries(), constantSeries(50));

    ASSERT_EQ(condition->setFirstSeries(indicatorSeries("SMA", {10})), Rv::eNoError);
    RvObjectSmartPtr<RvCondition> copy(condition->clone());
    EXPECT_EQ(copy->getName(), condition->getName());
    // Compares addresses, not contents: the clone points at the same indicator object. Changing
    // that object through one condition would therefore show in the other.
    EXPECT_EQ(copy->getFirstSeries().indicator.get(), condition->getFirstSeries().indicator.get());
    EXPECT_EQ(copy->getSecondSeries(), constantSeries(50));
}

TEST(Condition, DescriptionIsTheHelpTextUntilTheSeriesAreSet)
{
    // A two-series condition needs both ids before it describes itself; with the first alone, as
    // in the second row, it still gives the help text. MovesUp needs just the first. Constants
    // print without trailing zeros, as 50 and 2.5 show.
    struct {
        const char* condition;
        RvSeriesId first;
        RvSeriesId second;
        const char* expected;
    } rows[] = {
        {"Above", RvSeriesId(), RvSeriesId(), "Tests if first series is above second one."},
        {"Above", closeSeries(), RvSeriesId(), "Tests if first series is above second one."},
        {"Above", closeSeries(), constantSeries(50), "Close is Above 50."},
        {"Below", openSeries(), closeSeries(), "Open is Below Close."},
        {"CrossOverUp", closeSeries(), constantSeries(50), "Close CrossOverUp 50 from below."},
        {"CrossOverDown", RvSeriesId(), RvSeriesId(), "Tests if first series CrossOverDown second series from above"},
        {"Equal", closeSeries(), constantSeries(2.5), "Close is Equal to 2.5."},
        {"MovesUp", closeSeries(), RvSeriesId(), "Close MovesUp."},
        {"MovesDown", RvSeriesId(), RvSeriesId(), "Tests if first series MovesDown."},
    };
    for (const auto& row : rows) {
        RvObjectSmartPtr<RvCondition> condition(makeCondition(row.condition, row.first, row.second));
        EXPECT_EQ(condition->getDescription(), row.expected);
    }
}

TEST(Condition, XmlRoundTripWritesTheSecondSeriesFirst)
{
    RvObjectSmartPtr<RvCondition> condition(
        makeCondition("CrossOverUp", indicatorSeries("SMA", {20}), constantSeries(50.5)));
    // The parent owns the nodes created under it and deletes them when it goes out of scope, so
    // element must be neither deleted nor used after that.
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Conditions");
    wxXmlNode* element = condition->toXml(&parent);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetName(), "Condition");
    EXPECT_EQ(element->GetAttribute("Name"), "CrossOverUp");
    ASSERT_NE(element->GetChildren(), nullptr);
    // A node built with a parent goes in front of the existing children, so the series written
    // last comes first. Reading must find the two by name and not by position.
    EXPECT_EQ(element->GetChildren()->GetName(), "SecondSeries");
    ASSERT_NE(element->GetChildren()->GetNext(), nullptr);
    EXPECT_EQ(element->GetChildren()->GetNext()->GetName(), "FirstSeries");

    RvObjectSmartPtr<RvCondition> read(RvCondition::fromXml(element));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getName(), RvAtom("CrossOverUp"));
    EXPECT_EQ(read->getFirstSeries(), condition->getFirstSeries());
    EXPECT_EQ(read->getSecondSeries(), constantSeries(50.5));
}

TEST(Condition, XmlReadingAndWritingEdges)
{
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Conditions");
    RvObjectSmartPtr<RvCondition> empty(makeCondition("Above", RvSeriesId()));
    EXPECT_EQ(empty->toXml(&parent), nullptr);
    // A condition without a first series must leave the parent untouched, with no half-written
    // element behind.
    EXPECT_EQ(parent.GetChildren(), nullptr);

    // A single-series condition writes no second series and ignores one it finds.
    RvObjectSmartPtr<RvCondition> moves(makeCondition("MovesUp", closeSeries(), constantSeries(3)));
    wxXmlNode* element = moves->toXml(&parent);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetChildren()->GetNext(), nullptr);
    // Adds by hand the second series that the writer left out, in lower case. Since names are
    // matched ignoring case, the reader does recognise it, and only the single-series rule can
    // keep it out.
    constantSeries(3).toXml(element)->SetName("secondseries");
    RvObjectSmartPtr<RvCondition> read(RvCondition::fromXml(element));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getSecondSeries(), RvSeriesId());

    // Element names are matched ignoring case; an unreadable series stays null.
    wxXmlNode below(wxXML_ELEMENT_NODE, "Condition");
    below.AddAttribute("Name", "Below");
    // Allocated with new because below deletes its children. A child on the stack would be
    // destroyed twice.
    auto* first = new wxXmlNode(&below, wxXML_ELEMENT_NODE, "FIRSTSERIES");
    first->AddAttribute("Type", "2048");
    auto* second = new wxXmlNode(&below, wxXML_ELEMENT_NODE, "SecondSeries");
    // One series that can't be read does not fail the whole condition: it loads with its first
    // series and a null second one.
    second->AddAttribute("Type", "3");
    read = RvCondition::fromXml(&below);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getFirstSeries(), closeSeries());
    EXPECT_EQ(read->getSecondSeries(), RvSeriesId());

    // Unlike element names, the condition's name is matched exactly, so "above" is as unknown as
    // "Sideways".
    for (const char* name : {"", "Sideways", "above"}) {
        wxXmlNode unknown(wxXML_ELEMENT_NODE, "Condition");
        // An empty name adds no attribute, so a missing "Name" is tried too.
        if (*name)
            unknown.AddAttribute("Name", name);
        EXPECT_EQ(RvCondition::fromXml(&unknown), nullptr) << name;
    }
}
