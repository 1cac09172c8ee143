// The drawables an indicator owns: the catalogue adapter's defaults, cloning
// with the drawables, the stored element and the release of an indicator
// that only its own drawables still hold.
#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_talib_indicator.h"
#include "analysis_fixture.h"
#include "analysis/rv_color_scheme.h"
#include "analysis/rv_drawable.h"
#include "analysis/rv_drawable_registry.h"
#include "core/rv_error.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <string>
#include <vector>

namespace {

using qtest::makeIndicator;

// The parameter under which a drawable keeps the series it shows.
const RvAtom kData("DATA");

// The cast is unchecked, so pass only indicators whose class really is TaLibIndicator or derives
// from it.
TaLibIndicator* talib(const RvObjectSmartPtr<RvIndicator>& indicator)
{
    return static_cast<TaLibIndicator*>(indicator.get());
}

// Returns a default-constructed colour when the drawable has no scheme.
wxColour uniColour(const RvDrawable& drawable)
{
    wxColour c;
    const RvColorScheme* scheme = drawable.getColorScheme(false);
    if (scheme)
        scheme->getColor(RvAtom("COLOR"), c);
    return c;
}

// Walks the adapter's plan and the drawables made from it side by side. The index into the
// drawables advances only for kinds that the registry knows, so a skipped plan step doesn't shift
// the later comparisons.
TEST(IndicatorDrawablesTest, DefaultsFollowThePlanAndBindTheIndicator)
{
    for (const char* name : {"MACD", "STOCH", "RSI", "BBANDS", "SAR", "CCI"}) {
        SCOPED_TRACE(name);
        RvObjectSmartPtr<RvIndicator> indicator = makeIndicator(name);
        const auto plan = talib(indicator)->defaultDrawables();
        RvDrawableList& drawables = indicator->getDrawables(true);
        // A second request returns the same list rather than building a new one; the reference
        // taken above stays good.
        EXPECT_EQ(&indicator->getDrawables(true), &drawables);
        size_t next = 0;
        for (const auto& step : plan) {
            if (!RvDrawableRegistry::instance()->getPrototype(RvAtom(step.kind)))
                continue;  // a kind not in this build
            ASSERT_LT(next, drawables.size());
            const RvDrawable& d = *drawables[next++];
            EXPECT_EQ(d.getName(), RvAtom(step.kind));
            for (const auto& binding : step.bindings) {
                const RvSeriesId& bound = d.getSeries(RvAtom(binding.parameter));
                // A non-negative output number binds the parameter to that output of this same
                // indicator; a negative one means a fixed number, such as a level line.
                if (binding.output >= 0) {
                    EXPECT_EQ(bound.indicator.get(), indicator.get());
                    EXPECT_EQ(bound.outputIndex, binding.output);
                } else {
                    EXPECT_EQ(bound.type, RvSeriesId::eConstant);
                    EXPECT_EQ(bound.value, binding.constant);
                }
            }
            ASSERT_NE(d.getColorScheme(false), nullptr);
            // The SAR scheme takes its colour from a series, output 0 of the indicator, so there
            // is no single colour to compare.
            if (step.sarScheme) {
                EXPECT_EQ(d.getColorScheme(false)->getName(), RvAtom("SarColorScheme"));
                EXPECT_TRUE(d.getColorScheme(false)->getSeries(RvAtom("SAR")) == RvSeriesId(indicator.get(), 0));
            } else {
                EXPECT_EQ(uniColour(d), step.colour);
            }
        }
        // Finds surplus drawables that no plan step accounts for. The next check fails if every
        // step was skipped, which would otherwise pass unnoticed.
        EXPECT_EQ(next, drawables.size());
        EXPECT_GT(next, 0u);
    }
    // MACD as a chart shows it.
    RvObjectSmartPtr<RvIndicator> macd = makeIndicator("MACD");
    // Literal kinds and colours, because a comparison with the plan alone would also accept a plan
    // that is wrong.
    const RvDrawableList& d = macd->getDrawables(true);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]->getName(), RvAtom("SOLIDLINE"));
    EXPECT_EQ(uniColour(*d[0]), wxColour(7, 7, 7));
    EXPECT_EQ(d[1]->getName(), RvAtom("LONGDASHLINE"));
    EXPECT_EQ(uniColour(*d[1]), wxColour(255, 0, 0));
    EXPECT_EQ(d[2]->getName(), RvAtom("HISTOGRAM"));
    EXPECT_EQ(uniColour(*d[2]), wxColour(88, 168, 208));
}

TEST(IndicatorDrawablesTest, SetupResolvesEveryDrawable)
{
    RvObjectSmartPtr<qtest::FakeSecurity> security(new qtest::FakeSecurity(0x20001, 120));
    RvObjectSmartPtr<RvIndicator> macd = makeIndicator("MACD");
    // A refused setup must not leave default drawables behind, which the empty list on the next
    // line confirms.
    EXPECT_EQ(macd->setup(nullptr), Rv::eInvalidInputObject);
    EXPECT_TRUE(macd->getDrawables(false).empty());
    // Declared before the calculator, so it is still held while setup runs, while the series are
    // read and when the calculator is released.
    RvAnalysisGuard section;
    RvObjectSmartPtr<RvCalculator> calculator(new RvCalculator(security.get(), Rv::eDaily));
    ASSERT_EQ(macd->setup(calculator.get()), Rv::eNoError);
    for (const auto& d : macd->getDrawables(false)) {
        RvSeries s;
        EXPECT_EQ(d->getDataSeries(kData, s), Rv::eNoError);
        // Positions 0 to 119 match the 120 that the security was built with.
        EXPECT_FALSE(d->getDataRange(0, 119).isEmpty());
    }
}

// Builds an EMA that reads an SMA and has a drawable for each of them, then clones it. The clone's
// drawables must point at the cloned indicators, and the originals must keep their own bindings.
TEST(IndicatorDrawablesTest, CloneWithDrawablesRebindsToTheClones)
{
    RvObjectSmartPtr<RvIndicator> feed = makeIndicator("SMA");
    RvObjectSmartPtr<RvIndicator> fed(makeIndicator("EMA"));
    // EMA over the SMA; its drawables show EMA and also the SMA it reads.
    ASSERT_EQ(fed->setInput(0, RvSeriesId(feed.get(), 0)), Rv::eNoError);
    // A copy of the list, but its entries are shared with the indicator. Adding to it changes
    // nothing there until setDrawables hands it back.
    RvDrawableList list = fed->getDrawables(true);
    // Cloned before its series is changed: setting the series on list[0] itself would also
    // redirect the indicator's own drawable.
    RvObjectSmartPtr<RvDrawable> extra(list[0]->clone());
    extra->setSeries(kData, RvSeriesId(feed.get(), 0));
    list.push_back(extra);
    fed->setDrawables(list);

    // The flags add up: 1 parameters, 2 drawables, 4 inputs. So 2 copies the drawables without the
    // input, and 7 copies everything.
    for (int flags : {2, 7}) {
        SCOPED_TRACE(flags);
        RvObjectSmartPtr<RvIndicator> copy(fed->clone(flags));
        const RvDrawableList& mine = fed->getDrawables(false);
        const RvDrawableList& theirs = copy->getDrawables(false);
        ASSERT_EQ(theirs.size(), mine.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_NE(theirs[i].get(), mine[i].get());
            EXPECT_EQ(theirs[i]->getName(), mine[i]->getName());
            EXPECT_NE(theirs[i]->getColorScheme(false), mine[i]->getColorScheme(false));
            EXPECT_EQ(uniColour(*theirs[i]), uniColour(*mine[i]));
        }
        // The first drawable showed the EMA itself, so in the clone it must show the clone. A
        // binding left on the original would keep that alive and draw the wrong data.
        EXPECT_EQ(theirs[0]->getSeries(kData).indicator.get(), copy.get());
        // Held here and by its one self-bound drawable: teardown frees it on release.
        EXPECT_EQ(copy->numRefs(), 2);
        EXPECT_EQ(mine[0]->getSeries(kData).indicator.get(), fed.get());
        // The other indicator is cloned once, shared by the input and the drawable.
        const RvIndicator* feedClone = theirs[1]->getSeries(kData).indicator.get();
        EXPECT_NE(feedClone, feed.get());
        EXPECT_EQ(feedClone->getName(), RvAtom("SMA"));
        // With inputs cloned, the input and the second drawable must share one SMA clone; two
        // separate ones would be calculated apart and could drift. Without flag 4 the input stays
        // unset, though the drawable still has its SMA.
        if (flags & 4)
            EXPECT_EQ(copy->getInput(0).indicator.get(), feedClone);
        else
            EXPECT_FALSE(copy->getInput(0).isValid());
    }
    // Flag 1 alone: no drawables until the first request.
    RvObjectSmartPtr<RvIndicator> bare(fed->clone(1));
    EXPECT_TRUE(bare->getDrawables(false).empty());
}

// Looks at direct children only and returns the first match, or null.
wxXmlNode* childNamed(wxXmlNode* parent, const wxString& name)
{
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

TEST(IndicatorDrawablesTest, DrawablesStoredInOrderAndReadBack)
{
    RvObjectSmartPtr<RvIndicator> macd = makeIndicator("MACD");
    RvDrawableList list = macd->getDrawables(true);
    // The list is a copy that shares its drawables with the indicator, so this colour ends up in
    // the XML written below.
    list[2]->getColorScheme(false)->setColor(RvAtom("COLOR"), wxColour(1, 2, 3));
    wxXmlNode root(wxXML_ELEMENT_NODE, "Root");
    wxXmlNode* element = macd->toXml(&root, 3);
    wxXmlNode* drawables = childNamed(element, "Drawables");
    ASSERT_NE(drawables, nullptr);
    std::vector<wxString> seen;
    for (wxXmlNode* child = drawables->GetChildren(); child; child = child->GetNext())
        seen.push_back(child->GetName() + "#" + child->GetAttribute("Index"));
    EXPECT_EQ(seen, (std::vector<wxString>{"SOLIDLINE#0", "LONGDASHLINE#1", "HISTOGRAM#2"}));

    RvObjectSmartPtr<RvIndicator> back(RvIndicator::createFromXml(element));
    ASSERT_TRUE(back);
    const RvDrawableList& read = back->getDrawables(false);
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i]->getName(), list[i]->getName());
        EXPECT_EQ(read[i]->getSeries(kData).indicator.get(), back.get());
        EXPECT_EQ(read[i]->getSeries(kData).outputIndex, static_cast<int>(i));
        EXPECT_EQ(uniColour(*read[i]), uniColour(*list[i]));
    }
}

TEST(IndicatorDrawablesTest, ReadingOrdersByIndexAndSkipsWhatItCannotRead)
{
    struct Row {
        std::string drawables;
        std::vector<const char*> kinds;  // empty: the defaults stay
    };
    auto solidLines = [](unsigned int count) {
        std::string text;
        for (unsigned int i = 0; i < count; ++i)
            text += "<SOLIDLINE Index='" + std::to_string(i) + "'/>";
        return text;
    };
    // Drawables are sorted by Index and gaps close up, so a lone Index 7 ends up first. '1x' reads
    // as 1, which puts MARKS between 0 and 2. An unknown kind or a missing Index drops that
    // element alone. A repeated Index replaces the earlier drawable, whereas loadListFromXml
    // refuses a whole list of indicators for it.
    const Row rows[] = {
        {solidLines(RvIndicator::kMaxDrawables), std::vector<const char*>(RvIndicator::kMaxDrawables, "SOLIDLINE")},
        {solidLines(RvIndicator::kMaxDrawables + 1), {}},  // more than an indicator holds: none
        {"<HISTOGRAM Index='2'/><SOLIDLINE Index='0'/><MARKS Index='1x'/>", {"SOLIDLINE", "MARKS", "HISTOGRAM"}},
        {"<SOLIDLINE Index='0'/><MARKS Index='0'/>", {"MARKS"}},  // the later wins
        {"<NOSUCHKIND Index='0'/><MARKS/><HISTOGRAM Index='7'/>", {"HISTOGRAM"}},
        {"<NOSUCHKIND Index='0'/>", {}},
        {"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.drawables);
        wxStringInputStream in("<MACD><Drawables>" + row.drawables + "</Drawables></MACD>");
        wxXmlDocument doc(in);
        ASSERT_TRUE(doc.IsOk());
        RvObjectSmartPtr<RvIndicator> read(RvIndicator::createFromXml(doc.GetRoot()));
        ASSERT_TRUE(read);
        std::vector<wxString> kinds;
        // Asks with false, because true would fill an empty list with the defaults and hide that
        // nothing was read.
        for (const auto& d : read->getDrawables(false))
            kinds.push_back(d->getName().string());
        EXPECT_EQ(kinds, std::vector<wxString>(row.kinds.begin(), row.kinds.end()));
    }
}

// An indicator that reports its destruction.
class Counted : public TaLibIndicator {
public:
    // Copies a prototype into a type whose end can be counted. The counter is held by reference
    // and must outlive the indicator.
    Counted(const TaLibIndicator& other, int& deaths) : TaLibIndicator(other), m_deaths(deaths) {}
    ~Counted() override { ++m_deaths; }

private:
    int& m_deaths;
};

// An indicator holds its drawables and they hold it back through their series, a cycle that plain
// reference counting would never free. It must die once nobody else holds it, and stay alive while
// a list or a series id still does.
TEST(IndicatorDrawablesTest, AnIndicatorHeldOnlyByItsDrawablesDies)
{
    const auto* prototype = static_cast<const TaLibIndicator*>(qtest::prototype("BBANDS"));
    enum Holder { eNone, eList, eSeriesId, eTwice };
    for (Holder holder : {eNone, eList, eSeriesId, eTwice}) {
        SCOPED_TRACE(holder);
        int deaths = 0;
        RvObjectSmartPtr<RvIndicator> indicator(new Counted(*prototype, deaths));
        RvDrawableList drawables = indicator->getDrawables(true);
        ASSERT_FALSE(drawables.empty());
        if (holder == eTwice) {
            // This drawable holds the same references however often it is listed. Counting them
            // per entry would give a wrong number of self-references.
            drawables.push_back(drawables.front());  // one drawable twice counts once
            indicator->setDrawables(drawables);
        }
        // The local copy must go first: its drawables refer to the indicator, and the test needs
        // them held by the indicator's own list alone.
        drawables.clear();
        std::vector<RvObjectSmartPtr<RvIndicator>> zone;
        RvSeriesId condition;
        if (holder == eList)
            zone.push_back(indicator);
        if (holder == eSeriesId)
            condition = RvSeriesId(indicator.get(), 1);
        // Drops the test's own reference. With no other holder, this is the moment the destructor
        // has to run.
        indicator = nullptr;
        if (holder == eNone || holder == eTwice) {
            EXPECT_EQ(deaths, 1);
            continue;
        }
        EXPECT_EQ(deaths, 0);
        // At most one of these two holds the indicator in a pass, so letting go of both covers
        // either case. The release has to work from a list as well as from a series id.
        zone.clear();
        condition = RvSeriesId();
        EXPECT_EQ(deaths, 1);
    }
}

}  // namespace
