// Signals and trading systems: rules, places, masks, sharing and XML.
#include "trading_fixture.h"

#include "analysis/rv_signal.h"
#include "analysis/rv_trading_system.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

using namespace qtest;

namespace {

// A condition with a fixed answer that counts how often it was asked.
class FixedCondition : public RvCondition {
public:
    explicit FixedCondition(bool answer) : m_answer(answer) {}
    // Not one of the seven registered names, so a signal holding this condition can't be read back
    // from XML. The XML tests use markedSignal instead.
    RvAtom getName() const override { return RvAtom("Fixed"); }
    wxString getDescription() const override { return "fixed"; }
    // The copy takes over the current value of asked as well as the answer; it does not start
    // again at 0.
    RvCondition* clone() const override { return new FixedCondition(*this); }
    bool isSingleSeries() const override { return true; }
    // Uses neither argument, which lets the tests evaluate signals with a null calculator and an
    // arbitrary bar.
    bool evaluate(RvCalculator*, unsigned int) const override
    {
        ++asked;
        return m_answer;
    }
    // Mutable because evaluate is const and still has to count.
    mutable int asked = 0;

private:
    bool m_answer;
};

// Adds the conditions in the order of the answers, so index i in the signal is answer i. The
// signal comes back with no reference held: the caller must put it in a smart pointer or hand it
// to a system that accepts it.
RvSignal* signalOf(std::initializer_list<bool> answers, Rv::RvSignalEvalRule rule = Rv::eEvalRuleAll)
{
    auto* signal = new RvSignal;
    signal->setSignalEvalRule(rule);
    for (bool answer : answers)
        signal->addCondition(new FixedCondition(answer));
    return signal;
}

// A signal of one registered condition: close above a constant (told apart by the constant).
RvSignal* markedSignal(double mark)
{
    auto* signal = new RvSignal;
    // The signal's reference is the only one on the new condition, which therefore lives as long
    // as the signal. The constant is written to XML with the series, so the mark still identifies
    // the signal after a round trip.
    signal->addCondition(makeCondition("Above", closeSeries(), constantSeries(mark)));
    return signal;
}

// Gives -1 for a null signal and for one without conditions. The marks used here are 0 or more, so
// a missing signal can't pass for a marked one. Only the first condition is looked at.
double markOf(const RvSignal* signal)
{
    return signal && signal->getNumConditions() ? signal->getConditionAt(0)->getSecondSeries().value : -1;
}

// The "Name" attributes of a system element's signals, in document order;
// each signal's attributes must be "EvalRule", then "Name".
std::vector<std::string> signalNames(const wxXmlNode* system)
{
    std::vector<std::string> names;
    // Goes down two levels: the system's first child is "Signals", and its children are the
    // signals. The system must be non-null and have that child, so callers assert the element
    // first.
    for (const wxXmlNode* child = system->GetChildren()->GetChildren(); child; child = child->GetNext()) {
        std::vector<std::string> attributes;
        for (const wxXmlAttribute* a = child->GetAttributes(); a; a = a->GetNext())
            attributes.push_back(a->GetName().ToStdString());
        // The signal writes its rule itself and the system adds the name afterwards, which gives
        // this order. A mismatch is recorded but the loop goes on, so the names are still
        // collected.
        EXPECT_EQ(attributes, (std::vector<std::string>{"EvalRule", "Name"}));
        names.push_back(child->GetAttribute("Name").ToStdString());
    }
    return names;
}

}  // namespace

// ---- signals --------------------------------------------------------------------------

TEST(Signal, RuleAllNeedsEveryConditionAndAnyOne)
{
    // An empty signal is false under both rules. For "all" that has to be a case of its own, since
    // a plain loop looking for a false condition would find none and answer true.
    const auto all = Rv::eEvalRuleAll, any = Rv::eEvalRuleAny;
    const auto other = static_cast<Rv::RvSignalEvalRule>(7);  // read from a file: counts as "any"
    struct {
        Rv::RvSignalEvalRule rule;
        // The arrays behind these lists live as long as rows, because rows is brace-initialized in
        // place. Read the rows by reference: a copied list would still point into the same arrays
        // and would not keep them alive.
        std::initializer_list<bool> answers;
        bool expected;
    } rows[] = {
        {all, {}, false},
        {any, {}, false},
        {all, {true}, true},
        {any, {true}, true},
        {all, {false}, false},
        {any, {false}, false},
        {all, {true, false}, false},
        {all, {true, true}, true},
        {any, {false, true}, true},
        {any, {false, false}, false},
        {other, {false, true}, true},
    };
    for (const auto& row : rows) {
        RvObjectSmartPtr<RvSignal> signal(signalOf(row.answers, row.rule));
        // The null calculator is only passed on to the conditions, which ignore it. A signal that
        // used it itself, or refused null, would break the rows that expect true.
        EXPECT_EQ(signal->evaluate(nullptr, 5), row.expected) << "rule " << row.rule << ", " << row.answers.size();
    }

    // Decided at the first false (all) or true (any) condition.
    RvObjectSmartPtr<RvSignal> signal(signalOf({false, true}));
    // The first answer is false, which settles "all", so the second condition must not be reached.
    signal->evaluate(nullptr, 1);
    // The cast holds because signalOf adds nothing but FixedCondition objects.
    EXPECT_EQ(static_cast<FixedCondition*>(signal->getConditionAt(1))->asked, 0);
}

TEST(Signal, ConditionListOperations)
{
    RvObjectSmartPtr<RvSignal> signal(new RvSignal);
    // The default of a new signal differs from what reading XML without a rule gives, which is
    // "any".
    EXPECT_EQ(signal->getSignalEvalRule(), Rv::eEvalRuleAll);
    EXPECT_EQ(signal->addCondition(nullptr), Rv::eInvalidInputObject);
    // The list is still empty, so even index 0 is out of range.
    EXPECT_EQ(signal->removeConditionAt(0), Rv::eInvalidIndex);
    RvObjectSmartPtr<RvCondition> a(new FixedCondition(true)), b(new FixedCondition(false));
    ASSERT_EQ(signal->addCondition(a.get()), Rv::eNoError);
    ASSERT_EQ(signal->addCondition(b.get()), Rv::eNoError);
    // One reference is held by the local pointer and one by the signal.
    EXPECT_EQ(a->numRefs(), 2);
    EXPECT_EQ(signal->getConditionAt(2), nullptr);

    // A plain local object with no references counted on it. It must not be put in a smart
    // pointer, which would try to manage an object the stack already destroys.
    RvSignal copy(*signal);
    EXPECT_EQ(copy.getConditionAt(1), b.get());  // copies share the conditions
    // Makes the copy differ from a default signal, so the check on assigned shows that the rule
    // was really carried over.
    copy.setSignalEvalRule(Rv::eEvalRuleAny);
    RvSignal assigned;
    assigned = copy;  // rule and list, never the count
    EXPECT_EQ(assigned.getSignalEvalRule(), Rv::eEvalRuleAny);
    EXPECT_EQ(assigned.getConditionAt(1), b.get());
    // The local pointer, signal, copy and assigned each hold one reference to b, which makes 4.
    EXPECT_EQ(b->numRefs(), 4);
    // The count belongs to the object and not to its value: copying it would leave assigned with
    // references that nobody holds.
    EXPECT_EQ(assigned.numRefs(), 0);

    EXPECT_EQ(signal->removeConditionAt(2), Rv::eInvalidIndex);
    // Removing the first condition moves the later ones down, so b goes from index 1 to index 0.
    // Code that removes while looping forward has to allow for that.
    ASSERT_EQ(signal->removeConditionAt(0), Rv::eNoError);
    EXPECT_EQ(signal->getNumConditions(), 1u);
    EXPECT_EQ(signal->getConditionAt(0), b.get());
}

TEST(Signal, XmlListsConditionsLastFirstAndSkipsUnknownOnes)
{
    RvObjectSmartPtr<RvSignal> signal(new RvSignal);
    signal->setSignalEvalRule(Rv::eEvalRuleAny);
    for (double mark : {1.0, 2.0, 3.0})
        signal->addCondition(makeCondition("Above", closeSeries(), constantSeries(mark)));
    // With a null first series the condition writes no element, so four conditions in the signal
    // become three in the XML.
    signal->addCondition(makeCondition("Below", RvSeriesId(), constantSeries(9)));  // not written

    wxXmlNode parent(wxXML_ELEMENT_NODE, "Signals");
    wxXmlNode* element = signal->toXML(&parent);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetAttribute("EvalRule"), "0");
    wxXmlNode* conditions = element->GetChildren();
    ASSERT_NE(conditions, nullptr);
    EXPECT_EQ(conditions->GetName(), "Conditions");

    // An unregistered condition in the file is passed over.
    auto* unknown = new wxXmlNode(conditions, wxXML_ELEMENT_NODE, "Condition");
    unknown->AddAttribute("Name", "Sideways");

    RvObjectSmartPtr<RvSignal> read(RvSignal::createFromXML(element));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getSignalEvalRule(), Rv::eEvalRuleAny);
    // Four conditions were added and three come back: the one without a first series was never
    // written, and the unknown one was skipped.
    ASSERT_EQ(read->getNumConditions(), 3u);
    // The XML lists the conditions last first and the reader keeps document order, so the list
    // comes back as 3, 2, 1. Each round trip reverses it. The results of "all" and "any" don't
    // depend on the order, but which condition is asked first does.
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(read->getConditionAt(i)->getSecondSeries().value, 3.0 - i);

    // Without "Conditions" (matched ignoring case) the signal is empty; without a rule, rule 0.
    wxXmlNode bare(wxXML_ELEMENT_NODE, "Signal");
    read = RvSignal::createFromXML(&bare);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getNumConditions(), 0u);
    EXPECT_EQ(read->getSignalEvalRule(), Rv::eEvalRuleAny);
    // Matched despite its lower case, and without children it is a valid empty list and no error.
    // The node belongs to bare, which deletes it.
    new wxXmlNode(&bare, wxXML_ELEMENT_NODE, "conditions");
    EXPECT_EQ(read->fromXML(&bare), Rv::eNoError);
}

// ---- trading systems --------------------------------------------------------------------

TEST(TradingSystem, EvaluateReportsTheMaskedSignalsThatHold)
{
    struct {
        const char* what;
        Rv::RvTradingSystemType type;
        bool shared;  // short entry is the long exit, short exit the long entry
    } rows[] = {{"own signals", Rv::eLongAndShort, false}, {"shared signals", Rv::eLongAndShort, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
        system->setType(row.type);
        // Local pointers are kept because the shared row puts each of these signals in two places.
        RvObjectSmartPtr<RvSignal> longEntry(signalOf({true})), longExit(signalOf({true}));
        system->setLongEntrySignal(longEntry.get());
        system->setLongExitSignal(longExit.get());
        // When not shared, the new signal is held by the system alone. Both rows must give the
        // same results, so a signal in two places has to be able to set either bit, whichever the
        // mask asks for.
        system->setShortEntrySignal(row.shared ? longExit.get() : signalOf({true}));
        system->setShortExitSignal(row.shared ? longEntry.get() : signalOf({true}));
        // The four signals use the four lowest bits, so 0 to 15 covers each combination. Since all
        // the signals hold, the result must equal the mask: 5 asks for two signals and gets
        // exactly those two bits.
        for (unsigned int mask = 0; mask < 16; ++mask)
            EXPECT_EQ(system->evaluate(mask, nullptr, 3), mask) << mask;
        // None of the four signal bits is in this mask, so nothing is reported although every
        // signal would hold.
        EXPECT_EQ(system->evaluate(0xF0, nullptr, 3), 0u);
    }

    // Only signals that hold set their bit; a side without signals never fires.
    RvObjectSmartPtr<RvTradingSystem> mixed(new RvTradingSystem);
    // The short entry is left unset on purpose: an empty place counts as a signal that doesn't
    // hold.
    mixed->setLongEntrySignal(signalOf({true}));
    mixed->setLongExitSignal(signalOf({false}));
    mixed->setShortExitSignal(signalOf({true, true}));
    EXPECT_EQ(mixed->evaluate(Rv::eAllSignals, nullptr, 3), Rv::eLongEntry | Rv::eShortExit);
    // Asks only for the signal that is false and the place that is empty, so no bit remains.
    EXPECT_EQ(mixed->evaluate(Rv::eLongExit | Rv::eShortEntry, nullptr, 3), 0u);

    for (auto type : {Rv::eLongOnly, Rv::eShortOnly}) {
        RvObjectSmartPtr<RvTradingSystem> oneSided(new RvTradingSystem);
        oneSided->setType(type);
        RvObjectSmartPtr<RvSignal> signal(signalOf({true}));
        // The same signal is offered to all four places, but the type refuses it for two of them.
        // The return codes are ignored here because the result of evaluate shows which side was
        // filled.
        oneSided->setLongEntrySignal(signal.get());
        oneSided->setLongExitSignal(signal.get());
        oneSided->setShortEntrySignal(signal.get());
        oneSided->setShortExitSignal(signal.get());
        EXPECT_EQ(oneSided->evaluate(Rv::eAllSignals, nullptr, 3),
                  type == Rv::eLongOnly ? Rv::eLongEntry | Rv::eLongExit : Rv::eShortEntry | Rv::eShortExit);
    }
}

TEST(TradingSystem, TypeDecidesWhichSidesHoldSignals)
{
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    EXPECT_EQ(system->getType(), Rv::eLongAndShort);
    // Fills all four places while the type allows both sides, so the change of type below has
    // something to drop.
    for (int place = 0; place < 4; ++place) {
        RvObjectSmartPtr<RvSignal> signal(signalOf({true}));
        const int rc = place == 0   ? system->setLongEntrySignal(signal.get())
                       : place == 1 ? system->setLongExitSignal(signal.get())
                       : place == 2 ? system->setShortEntrySignal(signal.get())
                                    : system->setShortExitSignal(signal.get());
        EXPECT_EQ(rc, Rv::eNoError);
    }
    // Narrowing the type releases the signals of the side it excludes and keeps the others.
    system->setType(Rv::eLongOnly);
    EXPECT_EQ(system->getShortEntrySignal(), nullptr);
    EXPECT_EQ(system->getShortExitSignal(), nullptr);
    EXPECT_NE(system->getLongEntrySignal(), nullptr);

    RvObjectSmartPtr<RvSignal> refused(signalOf({true}));
    EXPECT_EQ(system->setShortEntrySignal(refused.get()), Rv::eInvalidSignal);
    EXPECT_EQ(system->setShortExitSignal(refused.get()), Rv::eInvalidSignal);
    EXPECT_EQ(system->getShortEntrySignal(), nullptr);
    // Only the local pointer holds the signal, so a refusing setter must not have kept a reference
    // to it.
    EXPECT_EQ(refused->numRefs(), 1);

    // Widening the type again opens the short side but does not bring back the signals dropped
    // before. Callers that switch types back and forth have to set them again.
    system->setType(Rv::eLongAndShort);
    EXPECT_EQ(system->getShortEntrySignal(), nullptr);
    system->setType(Rv::eShortOnly);
    EXPECT_EQ(system->getLongEntrySignal(), nullptr);
    EXPECT_EQ(system->setLongExitSignal(refused.get()), Rv::eInvalidSignal);
    // Null is accepted for a side the type allows and leaves that place empty. The other refusals
    // above come from the type and not from the signal.
    EXPECT_EQ(system->setShortEntrySignal(nullptr), Rv::eNoError);
}

TEST(TradingSystem, NameDescriptionAndCopies)
{
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    EXPECT_EQ(system->setName(RvAtom()), Rv::eInvalidName);
    ASSERT_EQ(system->setName(RvAtom("Copy test")), Rv::eNoError);
    // The name can be set once. A second attempt fails and keeps the first, so a system can't be
    // renamed in place.
    EXPECT_EQ(system->setName(RvAtom("Other")), Rv::eInvalidOperation);
    EXPECT_EQ(system->getName(), RvAtom("Copy test"));
    ASSERT_EQ(system->setDescription("first"), Rv::eNoError);
    // An empty description is refused and the former text stays, so this setter can't clear it.
    EXPECT_EQ(system->setDescription(""), Rv::eInvalidInput);
    EXPECT_EQ(system->getDescription(), "first");

    RvObjectSmartPtr<RvSignal> longEntry(markedSignal(1)), longExit(markedSignal(2));
    system->setLongEntrySignal(longEntry.get());
    system->setLongExitSignal(longExit.get());
    // Crosswise sharing: the long exit is also the short entry, and the long entry is also the
    // short exit. The clone below must separate these pairs while an assignment keeps them.
    system->setShortEntrySignal(longExit.get());
    system->setShortExitSignal(longEntry.get());

    RvObjectSmartPtr<RvTradingSystem> copy(system->clone());
    // The clone starts without a name. As a name can be set only once, this is what allows the
    // copy to be given its own two lines further on.
    EXPECT_TRUE(copy->getName().isNull());
    EXPECT_EQ(copy->getDescription(), "first");
    EXPECT_EQ(copy->getType(), Rv::eLongAndShort);
    EXPECT_EQ(copy->setName(RvAtom("Copy test 2")), Rv::eNoError);
    // Four separate signals that share the condition objects.
    EXPECT_NE(copy->getLongEntrySignal(), longEntry.get());
    EXPECT_NE(copy->getShortExitSignal(), copy->getLongEntrySignal());
    EXPECT_NE(copy->getShortEntrySignal(), copy->getLongExitSignal());
    // The separation stops at the signals: the condition objects are common to both systems, so
    // changing one would affect the original and the clone.
    EXPECT_EQ(copy->getShortExitSignal()->getConditionAt(0), longEntry->getConditionAt(0));

    RvTradingSystem assigned;
    // Assignment differs from clone in two ways: it takes the name, and it takes the same signal
    // objects, so sharing between places survives.
    assigned = *system;
    EXPECT_EQ(assigned.getName(), system->getName());
    EXPECT_EQ(assigned.getShortEntrySignal(), longExit.get());
}

TEST(TradingSystem, XmlKeepsSharedSignalsShared)
{
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    system->setName(RvAtom("Shared XML"));
    system->setDescription("Crossing systems");
    RvObjectSmartPtr<RvSignal> longEntry(markedSignal(1)), longExit(markedSignal(2));
    system->setLongEntrySignal(longEntry.get());
    system->setLongExitSignal(longExit.get());
    system->setShortEntrySignal(longExit.get());
    system->setShortExitSignal(longEntry.get());

    // Without a parent the returned element belongs to the caller, so it goes into a unique_ptr.
    std::unique_ptr<wxXmlNode> element(system->toXML(nullptr));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetAttribute("Name"), "Shared XML");
    EXPECT_EQ(element->GetAttribute("Type"), "3");
    EXPECT_EQ(element->GetAttribute("Desc"), "Crossing systems");
    // The two short places are not written, as they hold the long signals. The long ones appear
    // with the exit first, the reverse of the order of the places.
    EXPECT_EQ(signalNames(element.get()), (std::vector<std::string>{"LongExit", "LongEntry"}));

    RvObjectSmartPtr<RvTradingSystem> read(RvTradingSystem::createFromXML(element.get()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getName(), RvAtom("Shared XML"));
    EXPECT_EQ(read->getDescription(), "Crossing systems");
    EXPECT_EQ(markOf(read->getLongEntrySignal()), 1);
    EXPECT_EQ(markOf(read->getLongExitSignal()), 2);
    // With no "ShortEntry" in the XML, the reader puts the long exit in that place as the same
    // object, and likewise the long entry for the short exit.
    EXPECT_EQ(read->getShortEntrySignal(), read->getLongExitSignal());
    EXPECT_EQ(read->getShortExitSignal(), read->getLongEntrySignal());

    // The copy has four signals of its own and writes all four.
    RvObjectSmartPtr<RvTradingSystem> copy(read->clone());
    // The clone's short signals have the same content as the long ones but are other objects. All
    // four are written, so the writer must decide on sharing by address and not by comparing
    // conditions.
    std::unique_ptr<wxXmlNode> copied(copy->toXML(nullptr));
    ASSERT_TRUE(copied);
    EXPECT_EQ(signalNames(copied.get()),
              (std::vector<std::string>{"ShortExit", "ShortEntry", "LongExit", "LongEntry"}));
    RvObjectSmartPtr<RvTradingSystem> reread(RvTradingSystem::createFromXML(copied.get()));
    EXPECT_NE(reread->getShortEntrySignal(), reread->getLongExitSignal());
    // The marks stay crossed, as the clone's short entry came from the long exit with mark 2 and
    // its short exit from the long entry with mark 1.
    EXPECT_EQ(markOf(reread->getShortEntrySignal()), 2);
    EXPECT_EQ(markOf(reread->getShortExitSignal()), 1);
}

TEST(TradingSystem, XmlWritesAShortPlaceSharedAloneOnce)
{
    struct {
        const char* what;
        bool entryShared;  // short entry is the long exit
        // Expected names in document order: only the short place that isn't shared is written,
        // ahead of the two long ones.
        std::vector<std::string> written;
    } rows[] = {{"short entry shared", true, {"ShortExit", "LongExit", "LongEntry"}},
                {"short exit shared", false, {"ShortEntry", "LongExit", "LongEntry"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
        system->setDescription("half shared");
        // The mark 4 belongs to neither long signal, so a short place that got the wrong signal
        // shows at once.
        RvObjectSmartPtr<RvSignal> longEntry(markedSignal(1)), longExit(markedSignal(2)), own(markedSignal(4));
        system->setLongEntrySignal(longEntry.get());
        system->setLongExitSignal(longExit.get());
        system->setShortEntrySignal(row.entryShared ? longExit.get() : own.get());
        system->setShortExitSignal(row.entryShared ? own.get() : longEntry.get());

        std::unique_ptr<wxXmlNode> element(system->toXML(nullptr));
        ASSERT_TRUE(element);
        EXPECT_EQ(signalNames(element.get()), row.written);
        RvObjectSmartPtr<RvTradingSystem> read(RvTradingSystem::createFromXML(element.get()));
        ASSERT_TRUE(read);
        // Picks the place that was missing from the XML, and the next line the one that was
        // written. The missing one must be the long signal itself, while the written one must stay
        // apart from both long signals. Each short place is thus resolved by itself.
        const RvSignal* shared = row.entryShared ? read->getShortEntrySignal() : read->getShortExitSignal();
        const RvSignal* ownRead = row.entryShared ? read->getShortExitSignal() : read->getShortEntrySignal();
        EXPECT_EQ(shared, row.entryShared ? read->getLongExitSignal() : read->getLongEntrySignal());
        EXPECT_EQ(markOf(ownRead), 4);
        EXPECT_NE(ownRead, read->getLongEntrySignal());
        EXPECT_NE(ownRead, read->getLongExitSignal());
    }
}

TEST(TradingSystem, XmlOfOneSidedSystems)
{
    for (auto type : {Rv::eLongOnly, Rv::eShortOnly}) {
        RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
        system->setType(type);
        system->setDescription("one side");
        const bool isLong = type == Rv::eLongOnly;
        // Only the chosen branch runs, so only one signal is created, and the system takes the
        // only reference to it.
        EXPECT_EQ(isLong ? system->setLongEntrySignal(markedSignal(1)) : system->setShortEntrySignal(markedSignal(1)),
                  Rv::eNoError);
        // The type requires both an entry and an exit on its side. A system with one missing gives
        // null and no partial element, so callers have to check the result before using it.
        EXPECT_EQ(system->toXML(nullptr), nullptr) << "an exit is missing";
        EXPECT_EQ(isLong ? system->setLongExitSignal(markedSignal(2)) : system->setShortExitSignal(markedSignal(2)),
                  Rv::eNoError);
        std::unique_ptr<wxXmlNode> element(system->toXML(nullptr));
        ASSERT_TRUE(element);
        RvObjectSmartPtr<RvTradingSystem> read(RvTradingSystem::createFromXML(element.get()));
        ASSERT_TRUE(read);
        // The system was never named. Writing and reading still succeed, and the name stays null.
        EXPECT_TRUE(read->getName().isNull());
        EXPECT_EQ(read->getType(), type);
        EXPECT_EQ(markOf(isLong ? read->getLongExitSignal() : read->getShortExitSignal()), 2);
        EXPECT_EQ(isLong ? read->getShortEntrySignal() : read->getLongEntrySignal(), nullptr);

        // A file that also holds the other side's signals: the type drops them.
        RvObjectSmartPtr<RvSignal> other(markedSignal(0));
        for (const char* name : isLong ? std::vector<const char*>{"ShortEntry", "ShortExit"}
                                       : std::vector<const char*>{"LongEntry", "LongExit"})
            other->toXML(element->GetChildren())->AddAttribute("Name", name);
        // Reading must succeed in spite of the surplus signals. They are dropped as the setters
        // would refuse them, and the side the type allows is unaffected.
        read = RvTradingSystem::createFromXML(element.get());
        ASSERT_TRUE(read);
        EXPECT_EQ(isLong ? read->getShortEntrySignal() : read->getLongEntrySignal(), nullptr);
        EXPECT_EQ(isLong ? read->getShortExitSignal() : read->getLongExitSignal(), nullptr);
        // Every condition holds at bar 1 (close 5 above 0, 1 and 2): only the type's own bits come.
        RvObjectSmartPtr<RvCalculator> calculator = makeCalculator(makeHistory({5, 5}));
        // Bar 1 is the earliest usable bar, since the first valid bar of a series is never tested.
        // That is why the history has two closes.
        EXPECT_EQ(read->evaluate(Rv::eAllSignals, calculator, 1),
                  isLong ? Rv::eLongEntry | Rv::eLongExit : Rv::eShortEntry | Rv::eShortExit);
    }
}

TEST(TradingSystem, XmlNeedsSignalsAsFirstChild)
{
    // Here the name is matched exactly, so "signals" in lower case is refused although
    // "conditions" inside a signal is accepted.
    for (const char* first : {"signals", "Signal", "Description"}) {
        wxXmlNode element(wxXML_ELEMENT_NODE, "TradingSystem");
        element.AddAttribute("Name", "Bad format");
        element.AddAttribute("Type", "1");
        element.AddAttribute("Desc", "kept");
        new wxXmlNode(&element, wxXML_ELEMENT_NODE, "Signals");
        // A correct "Signals" does exist, but this node is inserted before it. The reader looks at
        // the first child element only and doesn't search the later ones.
        new wxXmlNode(&element, wxXML_ELEMENT_NODE, first);  // goes first
        RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
        EXPECT_EQ(system->fromXML(&element), Rv::eBadFormat) << first;
        // What was read before the signals stays.
        EXPECT_EQ(system->getName(), RvAtom("Bad format"));
        EXPECT_EQ(system->getType(), Rv::eLongOnly);
        EXPECT_EQ(system->getDescription(), "kept");
        EXPECT_EQ(RvTradingSystem::createFromXML(&element), nullptr);
    }
    // A comment before "Signals" is no child element.
    wxXmlNode element(wxXML_ELEMENT_NODE, "TradingSystem");
    new wxXmlNode(&element, wxXML_ELEMENT_NODE, "Signals");
    // Also inserted in front of "Signals", yet it must be passed over because of its node type.
    new wxXmlNode(&element, wxXML_COMMENT_NODE, "comment", " by hand ");
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    EXPECT_EQ(system->fromXML(&element), Rv::eNoError);
    // The missing attribute replaces the default type of a new system, long and short, with 0.
    // Reading into an existing system therefore does not keep its former type.
    EXPECT_EQ(system->getType(), 0u);  // no "Type": 0, and no side
}
