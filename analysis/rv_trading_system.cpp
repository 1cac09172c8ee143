/*
 * Holds a trading system's four signals in an array indexed by place, where place n matches bit 1
 * << n of the signal masks. Setters change the system and then tell the store through notifyMgr,
 * which leads to a write to disk when the store lists the name. Evaluation asks each wanted signal
 * about one bar, or goes through RvResolvedSystem, which looks the conditions up once for many
 * bars. The XML pair writes a shared signal once and restores the sharing on reading.
 */
#include "analysis/rv_trading_system.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_trading_system_mgr.h"
#include "core/rv_error.h"
#include "core/rv_xml_utils.h"

#include <wx/xml/xml.h>

namespace {

// Element names of the four places, in the order of the signal bits.
const char* const placeNames[4] = {"LongEntry", "LongExit", "ShortEntry", "ShortExit"};

// Places 0 and 1 need bit 1 of the type, places 2 and 3 need bit 2: type 2 with place 1 gives 2 &
// 1 = 0, so it is refused.
bool placeAllowed(unsigned int type, unsigned int place)
{
    return (type & (place < 2 ? Rv::eLongOnly : Rv::eShortOnly)) != 0;
}

// Notification off for a scope, back on however the scope ends.
class QuietScope {
public:
    explicit QuietScope(bool& flag) : m_flag(flag) { m_flag = false; }
    // Sets true rather than the earlier value, so a system the store made quiet before fromXML
    // notifies from then on.
    ~QuietScope() { m_flag = true; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

RvTradingSystem::RvTradingSystem() = default;

// The name stays null in the copy, so setName still works on it and its changes reach no store
// entry until then.
RvTradingSystem::RvTradingSystem(const RvTradingSystem& other)
    : RvObject(other),
      m_description(other.m_description),
      m_type(other.m_type)
{
    for (unsigned int place = 0; place < 4; ++place) {
        if (other.m_signals[place])
            m_signals[place] = new RvSignal(*other.m_signals[place]);
    }
}

RvTradingSystem& RvTradingSystem::operator=(const RvTradingSystem& other)
{
    return rvAssignUnderLock(*this, other, &RvTradingSystem::m_name, &RvTradingSystem::m_description,
                             &RvTradingSystem::m_type, &RvTradingSystem::m_signals, &RvTradingSystem::m_notifyOnChange);
}

RvTradingSystem::~RvTradingSystem() = default;

int RvTradingSystem::setName(RvAtom name)
{
    if (!m_name.isNull())
        return Rv::eInvalidOperation;
    if (name.isNull())
        return Rv::eInvalidName;
    // Set before notifying, because notifyMgr does nothing while the name is null.
    m_name = name;
    notifyMgr();
    return Rv::eNoError;
}

int RvTradingSystem::setDescription(const wxString& text)
{
    if (text.empty())
        return Rv::eInvalidInput;
    m_description = text;
    notifyMgr();
    return Rv::eNoError;
}

void RvTradingSystem::setType(Rv::RvTradingSystemType type)
{
    if (type == m_type)
        return;
    RvAnalysisGuard guard;
    // Going from type 3 to 1 drops places 2 and 3. Going back leaves them empty, and toXML returns
    // null until both are set.
    for (unsigned int place = 0; place < 4; ++place) {
        if (!placeAllowed(type, place))
            m_signals[place].reset();
    }
    m_type = type;
}

int RvTradingSystem::setSignal(unsigned int place, RvSignal* signal)
{
    if (!placeAllowed(m_type, place))
        return Rv::eInvalidSignal;
    {
        // The inner scope ends this guard before notifyMgr, which may write files.
        RvAnalysisGuard guard;
        m_signals[place] = signal;
    }
    notifyMgr();
    return Rv::eNoError;
}

void RvTradingSystem::notifyMgr() const
{
    if (m_name.isNull() || !m_notifyOnChange)
        return;
    RvTradingSystemMgr::instance()->markChanged(m_name);
}

unsigned int RvTradingSystem::evaluate(unsigned int mask, const RvObjectSmartPtr<RvCalculator>& calculator,
                                       unsigned int bar) const
{
    RvAnalysisGuard guard;
    unsigned int result = 0;
    for (unsigned int place = 0; place < 4; ++place) {
        const unsigned int bit = 1u << place;
        if ((mask & bit) && m_signals[place] && m_signals[place]->evaluate(calculator.get(), bar))
            result |= bit;
    }
    return result;
}

// The guard is the first member, so the lock is held before any signal is read here. The
// calculator is kept as a plain pointer and must outlive this object. Places skipped below keep no
// conditions and so never hold.
RvResolvedSystem::RvResolvedSystem(const RvTradingSystem& system, const RvObjectSmartPtr<RvCalculator>& calculator,
                                   unsigned int mask)
    : m_calculator(calculator.get())
{
    for (unsigned int place = 0; place < 4; ++place) {
        const RvSignal* signal = system.m_signals[place].get();
        if (!(mask & (1u << place)) || !signal)
            continue;
        Place& resolved = m_places[place];
        resolved.all = signal->getSignalEvalRule() == Rv::eEvalRuleAll;
        for (unsigned int i = 0; i < signal->getNumConditions(); ++i)
            resolved.conditions.push_back(signal->getConditionAt(i)->resolve(m_calculator));
    }
}

wxXmlNode* RvTradingSystem::toXML(wxXmlNode* parent) const
{
    // Checked before any node is made, so a refusal leaves the parent untouched.
    for (unsigned int place = 0; place < 4; ++place) {
        if (placeAllowed(m_type, place) && !m_signals[place])
            return nullptr;
    }
    auto* element = new wxXmlNode(parent, wxXML_ELEMENT_NODE, "TradingSystem");
    element->AddAttribute("Name", m_name.string());
    element->AddAttribute("Type", wxString::Format("%u", static_cast<unsigned int>(m_type)));
    element->AddAttribute("Desc", m_description);
    auto* signals = new wxXmlNode(element, wxXML_ELEMENT_NODE, "Signals");
    for (unsigned int place = 0; place < 4; ++place) {
        if (!placeAllowed(m_type, place))
            continue;
        // A short place that shares the opposite long signal is read back from it.
        if ((place == 2 && m_signals[2] == m_signals[1]) || (place == 3 && m_signals[3] == m_signals[0]))
            continue;
        // Set for certain, since the first loop returned otherwise. With type 2 the long places
        // are null and match no short signal, so both short ones are written.
        m_signals[place]->toXML(signals)->AddAttribute("Name", placeNames[place]);
    }
    return element;
}

int RvTradingSystem::fromXML(const wxXmlNode* node)
{
    if (!node)
        return Rv::eInvalidInputObject;
    // Without this, setName and setDescription could each save the system half read.
    QuietScope quiet(m_notifyOnChange);
    const auto type = static_cast<Rv::RvTradingSystemType>(integerValue(node->GetAttribute("Type", "0")));
    const wxString name = node->GetAttribute("Name", wxEmptyString);
    if (m_name.isNull() && !name.empty())
        setName(RvAtom(name));
    // Must precede the signals, as setSignal accepts or refuses by the current type.
    setType(type);
    setDescription(node->GetAttribute("Desc", wxEmptyString));

    // Text and comments between elements are not children that count.
    const wxXmlNode* signals = node->GetChildren();
    while (signals && signals->GetType() != wxXML_ELEMENT_NODE)
        signals = signals->GetNext();
    // Name, type and description are already applied when this fails; the store discards such a
    // system.
    if (!signals || signals->GetName() != "Signals")
        return Rv::eBadFormat;

    bool present[4] = {false, false, false, false};
    for (const wxXmlNode* child = signals->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString placeName = child->GetAttribute("Name", wxEmptyString);
        for (unsigned int place = 0; place < 4; ++place) {
            if (placeName != placeNames[place])
                continue;
            // Marks that the element exists, even if no signal comes of it, so the long signal
            // does not silently stand in for it.
            present[place] = true;
            // Owns the new signal across the call, so one that setSignal refuses is released.
            RvObjectSmartPtr<RvSignal> signal(RvSignal::createFromXML(child));
            setSignal(place, signal.get());  // a side the type lacks is refused
        }
    }
    // Done after the loop because the elements may come in any order. A file with only LongEntry
    // and LongExit ends with place 2 sharing place 1 and place 3 sharing place 0.
    if (m_type == Rv::eLongAndShort) {
        RvAnalysisGuard guard;
        if (!present[2])
            m_signals[2] = m_signals[1];
        if (!present[3])
            m_signals[3] = m_signals[0];
    }
    return Rv::eNoError;
}

RvTradingSystem* RvTradingSystem::createFromXML(const wxXmlNode* node)
{
    return newFromXml<RvTradingSystem>(node);
}
