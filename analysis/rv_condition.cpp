/*
 * Decides whether a condition on one or two series holds at a bar. evaluate copies the values at
 * the bar and the one before it under the analysis lock and hands them to holds() with the test
 * the subclass names. resolve instead fetches the series once and returns them with the range of
 * bars that can be tested; it takes no lock itself, so the caller must hold it. Loading clones a
 * condition by name from a registry that has its own mutex.
 */
#include "analysis/rv_condition.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "core/rv_xml_utils.h"
#include "core/rv_error.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <mutex>

namespace {

// The series of an identifier, when it can be read. Under the analysis lock.
bool lookUp(RvCalculator* calculator, const RvSeriesId& id, RvSeries& series)
{
    return calculator->getDataSeries(id, series) == Rv::eNoError && series.data;
}

// The values of a series at bars i-1 and i, when i lies after its first
// valid bar and not after its last. Under the analysis lock.
bool readPair(RvCalculator* calculator, const RvSeriesId& id, unsigned int bar, double& prev, double& cur)
{
    RvSeries series;
    if (!lookUp(calculator, id, series))
        return false;
    const long long i = bar;
    // The bar before has to be valid too, whatever the test. For a series valid from 14 to 99, bar
    // 14 is refused because 13 has no value, while 15 to 99 are read. The comparison is in long
    // long so that a large unsigned bar does not turn negative.
    if (!(series.begin < i && i <= series.end))
        return false;
    prev = *series.valueAt(static_cast<int>(i - 1));
    cur = *series.valueAt(static_cast<int>(i));
    return true;
}

}  // namespace

// ---- RvCondition -----------------------------------------------------------------

RvCondition::RvCondition() = default;

RvCondition& RvCondition::operator=(const RvCondition& other)
{
    return rvAssignUnderLock(*this, other, &RvCondition::m_firstSeries, &RvCondition::m_secondSeries);
}

RvCondition::~RvCondition() = default;

int RvCondition::setFirstSeries(const RvSeriesId& series)
{
    return setSeries(m_firstSeries, series);
}

int RvCondition::setSecondSeries(const RvSeriesId& series)
{
    return setSeries(m_secondSeries, series);
}

int RvCondition::setSeries(RvSeriesId& slot, const RvSeriesId& series)
{
    // A refused identifier leaves the slot as it was. Only the assignment needs the lock, since
    // readValues reads the slot under the same one.
    if (!series.isValid())
        return Rv::eInvalidSeriesId;
    RvAnalysisGuard guard;
    slot = series;
    return Rv::eNoError;
}

bool RvCondition::readValues(RvCalculator* calculator, unsigned int bar, Values& values) const
{
    if (!calculator)
        return false;
    // Series views stay valid only while the section lasts; the worker
    // evaluates while the GUI thread may discard caches or edit this condition.
    RvAnalysisGuard guard;
    if (!readPair(calculator, m_firstSeries, bar, values.firstPrev, values.first))
        return false;
    if (isSingleSeries())
        return true;
    // A constant has the same value at both bars, so a crossing test compares the first series
    // with a fixed level: for 50 and a first series going from 48 to 53, the pairs are 48, 53 and
    // 50, 50.
    if (m_secondSeries.type == RvSeriesId::eConstant) {
        values.secondPrev = values.second = m_secondSeries.value;
        return true;
    }
    return readPair(calculator, m_secondSeries, bar, values.secondPrev, values.second);
}

bool RvCondition::evaluate(RvCalculator* calculator, unsigned int bar) const
{
    Values values;
    // holds() runs only when readValues has filled in what the condition needs. The lock is
    // released by then, but values holds copied numbers, not views of the series.
    return readValues(calculator, bar, values) && holds(test(), values);
}

RvCondition::Resolved RvCondition::resolve(RvCalculator* calculator) const
{
    Resolved resolved;
    resolved.test = test();
    resolved.condition = this;
    if (resolved.test == RvConditionTest::eOther || !calculator)
        return resolved;  // no bar evaluable without a calculator
    RvSeries first, second;
    if (!lookUp(calculator, m_firstSeries, first))
        return resolved;
    const bool secondIsSeries = !isSingleSeries() && m_secondSeries.type != RvSeriesId::eConstant;
    if (secondIsSeries && !lookUp(calculator, m_secondSeries, second))
        return resolved;
    // A series is read at bars i-1 and i: after its first valid bar, up to its last.
    resolved.first = first.origin();
    resolved.from = first.begin + 1LL;
    resolved.till = first.end;
    if (secondIsSeries) {
        resolved.second = second.origin();
        // Both series need a value at the bar and at the one before it, so the ranges are
        // intersected. With 14 to 99 and 20 to 90, from is the larger of 15 and 21 and till is 90.
        // Ranges that do not meet leave no bar: 0 to 10 with 20 to 90 gives from 21 and till 10.
        resolved.from = std::max<long long>(resolved.from, second.begin + 1LL);
        resolved.till = std::min<long long>(resolved.till, second.end);
    } else if (!isSingleSeries()) {
        resolved.constant = m_secondSeries.value;
    }
    return resolved;
}

wxString RvCondition::describe(const wxString& helpText, const char* joint, const char* tail) const
{
    wxString first, second;
    if (!m_firstSeries.isValid() || !m_firstSeries.getDisplayText(first))
        return helpText;
    // The joint of these conditions already ends the sentence, so tail is not added. With two
    // series whose texts are A and B, RvAbove gives "A is Above B."
    if (isSingleSeries())
        return first + joint;
    if (!m_secondSeries.isValid() || !m_secondSeries.getDisplayText(second))
        return helpText;
    return first + joint + second + tail;
}

wxXmlNode* RvCondition::toXml(wxXmlNode* parent) const
{
    if (!m_firstSeries.isValid())
        return nullptr;
    auto* element = new wxXmlNode(parent, wxXML_ELEMENT_NODE, "Condition");
    element->AddAttribute("Name", getName().string());
    // Both identifiers are written by the same call, so their elements are renamed to let fromXml
    // find each one.
    m_firstSeries.toXml(element)->SetName("FirstSeries");
    if (!isSingleSeries())
        m_secondSeries.toXml(element)->SetName("SecondSeries");
    return element;
}

RvCondition* RvCondition::fromXml(const wxXmlNode* node)
{
    if (!node)
        return nullptr;
    RvCondition* condition = cloneRegistered(*RvConditionRegistry::instance(),
                                             node->GetAttribute("Name", wxEmptyString));
    if (!condition)
        return nullptr;
    // An unreadable series is refused by the setter: the condition keeps a
    // null series and evaluates to false.
    condition->setFirstSeries(RvSeriesId::fromXml(findChildNoCase(node, "FirstSeries")));
    if (!condition->isSingleSeries())
        condition->setSecondSeries(RvSeriesId::fromXml(findChildNoCase(node, "SecondSeries")));
    return condition;
}

// ---- the seven conditions -------------------------------------------------------------
// Names and help texts are translated once, at their first use (thread-safe
// statics: the worker may be first).

#define RV_CONDITION_TEXTS(ClassName, nameText, helpText, joint, tail, single) \
    RvAtom ClassName::getName() const                                          \
    {                                                                          \
        static const RvAtom name(wxGetTranslation(nameText));                  \
        return name;                                                           \
    }                                                                          \
    wxString ClassName::getDescription() const                                 \
    {                                                                          \
        static const wxString help = wxGetTranslation(helpText);               \
        return describe(help, joint, tail);                                    \
    }                                                                          \
    bool ClassName::isSingleSeries() const                                     \
    {                                                                          \
        return single;                                                         \
    }

// The name is also the registry key. Because it keeps its first translation, a later change of
// language cannot make getName differ from the key. Conditions on one series put the full stop in
// the joint, as describe drops their tail.
RV_CONDITION_TEXTS(RvAbove, "Above", "Tests if first series is above second one.", " is Above ", ".", false)
RV_CONDITION_TEXTS(RvBelow, "Below", "Tests if first series is Below second one.", " is Below ", ".", false)
RV_CONDITION_TEXTS(RvCrossOverUp, "CrossOverUp", "Tests if first series CrossOverUp second series from below",
                   " CrossOverUp ", " from below.", false)
RV_CONDITION_TEXTS(RvCrossOverDown, "CrossOverDown", "Tests if first series CrossOverDown second series from above",
                   " CrossOverDown ", " from above.", false)
RV_CONDITION_TEXTS(RvEqual, "Equal", "Tests if first series is equal to second one.", " is Equal to ", ".", false)
RV_CONDITION_TEXTS(RvMovesUp, "MovesUp", "Tests if first series MovesUp.", " MovesUp.", "", true)
RV_CONDITION_TEXTS(RvMovesDown, "MovesDown", "Tests if first series MovesDown.", " MovesDown.", "", true)

#undef RV_CONDITION_TEXTS

RvConditionTest RvAbove::test() const
{
    return RvConditionTest::eAbove;
}
RvConditionTest RvBelow::test() const
{
    return RvConditionTest::eBelow;
}
RvConditionTest RvCrossOverUp::test() const
{
    return RvConditionTest::eCrossOverUp;
}
RvConditionTest RvCrossOverDown::test() const
{
    return RvConditionTest::eCrossOverDown;
}
RvConditionTest RvEqual::test() const
{
    return RvConditionTest::eEqual;
}
RvConditionTest RvMovesUp::test() const
{
    return RvConditionTest::eMovesUp;
}
RvConditionTest RvMovesDown::test() const
{
    return RvConditionTest::eMovesDown;
}

// ---- RvConditionRegistry -------------------------------------------------------------

namespace {

std::mutex g_registryMutex;
RvConditionRegistry* g_registry = nullptr;

}  // namespace

RvConditionRegistry::RvConditionRegistry()
{
    // The constructor runs inside instance() with g_registryMutex held, so nothing called from
    // here may call instance() again: the mutex is not recursive.
    add(new RvCrossOverDown);
    add(new RvCrossOverUp);
    add(new RvAbove);
    add(new RvBelow);
    add(new RvEqual);
    add(new RvMovesUp);
    add(new RvMovesDown);
}

void RvConditionRegistry::add(RvCondition* prototype)
{
    m_prototypes.emplace(prototype->getName(), RvObjectSmartPtr<RvCondition>(prototype));
}

RvConditionRegistry* RvConditionRegistry::instance()
{
    std::lock_guard<std::mutex> guard(g_registryMutex);
    if (!g_registry)
        g_registry = new RvConditionRegistry;
    // The pointer is used after the lock ends, so destroy must not run while another thread still
    // works with the registry.
    return g_registry;
}

void RvConditionRegistry::destroy()
{
    RvConditionRegistry* registry = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_registryMutex);
        registry = g_registry;
        // Detaching under the lock and deleting after it keeps the prototypes' destructors from
        // running with the mutex held. A second call deletes null, which does nothing, and
        // instance() after destroy makes a new registry.
        g_registry = nullptr;
    }
    delete registry;
}

std::vector<RvAtom> RvConditionRegistry::getNames() const
{
    std::vector<RvAtom> names;
    for (const auto& entry : m_prototypes)
        names.push_back(entry.first);
    return names;
}

RvCondition* RvConditionRegistry::getPrototype(RvAtom name) const
{
    // The map keeps the reference, so a caller that needs the condition beyond destroy has to
    // clone or hold it first.
    const auto found = m_prototypes.find(name);
    return found != m_prototypes.end() ? found->second.get() : nullptr;
}
