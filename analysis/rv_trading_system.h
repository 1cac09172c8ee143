#pragma once
// A trading system: a named set of four signals - entering and leaving a long
// position, entering and leaving a short one. One signal object may serve two
// places: the short entry may be the long exit object and the short exit the
// long entry object (the editors' "same as" choice).
//
// Threads: evaluation holds the analysis lock; every change takes it too, so
// a system evaluated on the idea finder's worker never sees an edit half-way.

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_signal.h"
#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <array>
#include <vector>
#include <wx/string.h>

class wxXmlNode;

namespace Rv {

// Bit 1: the long signals are used; bit 2: the short ones.
enum RvTradingSystemType : unsigned int {
    eLongOnly = 1,
    eShortOnly = 2,
    eLongAndShort = 3,
};

// The bits of RvTradingSystem::evaluate, its mask, the signal markers and the
// idea finder.
enum RvSignalBit : unsigned int {
    eLongEntry = 1,
    eLongExit = 2,
    eShortEntry = 4,
    eShortExit = 8,
    eAllSignals = 15,
};

}  // namespace Rv

class RvTradingSystem : public RvObject {
public:
    // Unnamed, empty description, type 3, no signals, notification on.
    RvTradingSystem();
    // Unnamed; description and type; every set signal copied into a new
    // signal sharing the conditions (a shared signal becomes two copies).
    RvTradingSystem(const RvTradingSystem& other);
    // Everything, the signals shared, the name included.
    RvTradingSystem& operator=(const RvTradingSystem& other);
    ~RvTradingSystem() override;

    RvTradingSystem* clone() const { return new RvTradingSystem(*this); }

    RvAtom getName() const { return m_name; }
    // eInvalidOperation when already named, eInvalidName for the null atom; 0.
    int setName(RvAtom name);
    wxString getDescription() const { return m_description; }
    // eInvalidInput for an empty text (the old one stays); 0.
    int setDescription(const wxString& text);
    Rv::RvTradingSystemType getType() const { return m_type; }
    // Drops the signals of a side the new type lacks. Not reported to the store.
    void setType(Rv::RvTradingSystemType type);

    const RvSignal* getLongEntrySignal() const { return m_signals[0].get(); }
    const RvSignal* getLongExitSignal() const { return m_signals[1].get(); }
    const RvSignal* getShortEntrySignal() const { return m_signals[2].get(); }
    const RvSignal* getShortExitSignal() const { return m_signals[3].get(); }
    // eInvalidSignal when the type lacks the side; else held (null clears), 0.
    int setLongEntrySignal(RvSignal* signal) { return setSignal(0, signal); }
    int setLongExitSignal(RvSignal* signal) { return setSignal(1, signal); }
    int setShortEntrySignal(RvSignal* signal) { return setSignal(2, signal); }
    int setShortExitSignal(RvSignal* signal) { return setSignal(3, signal); }

    // The signal bits (within the mask) whose signals are set and hold at the
    // bar. A walk over many bars uses RvResolvedSystem instead.
    unsigned int evaluate(unsigned int mask, const RvObjectSmartPtr<RvCalculator>& calculator, unsigned int bar) const;

    // The element "TradingSystem"; null, writing nothing, when a side of the
    // type lacks a signal. A shared signal is written once, under its long name.
    wxXmlNode* toXML(wxXmlNode* parent) const;
    // Reads name (when unnamed), type, description and signals; eBadFormat
    // when the first child element is not "Signals". No store notification.
    int fromXML(const wxXmlNode* node);
    // A new system read from the element, or null (count 0).
    static RvTradingSystem* createFromXML(const wxXmlNode* node);

private:
    friend class RvResolvedSystem;
    friend class RvTradingSystemMgr;  // reads definitions under the entry's name, quietly

    int setSignal(unsigned int place, RvSignal* signal);
    void setNotifyOnChange(bool notify) { m_notifyOnChange = notify; }
    // Marks the store's entry of this name as changed (when named and notifying).
    void notifyMgr() const;

    RvAtom m_name;
    wxString m_description;
    Rv::RvTradingSystemType m_type = Rv::eLongAndShort;
    // Long entry, long exit, short entry, short exit: the order of the signal bits.
    std::array<RvObjectSmartPtr<RvSignal>, 4> m_signals;
    bool m_notifyOnChange = true;
};

// A trading system's signals with every condition's series looked up once,
// for a walk over the bars of one calculator (a back test, one security of
// the idea finder): each bar reads plain arrays. Holds the analysis lock
// while it lives, so the arrays stay valid and the system cannot change.
class RvResolvedSystem {
public:
    // The signals of the places in the mask.
    RvResolvedSystem(const RvTradingSystem& system, const RvObjectSmartPtr<RvCalculator>& calculator,
                     unsigned int mask);
    RvResolvedSystem(const RvResolvedSystem&) = delete;
    RvResolvedSystem& operator=(const RvResolvedSystem&) = delete;

    // As RvTradingSystem::evaluate, for a mask within the one resolved.
    unsigned int evaluate(unsigned int mask, unsigned int bar) const
    {
        unsigned int result = 0;
        for (unsigned int place = 0; place < 4; ++place) {
            const unsigned int bit = 1u << place;
            if ((mask & bit) && m_places[place].holds(m_calculator, bar))
                result |= bit;
        }
        return result;
    }

private:
    struct Place {
        bool all = true;
        std::vector<RvCondition::Resolved> conditions;  // none: never holds

        // As RvSignal::evaluate.
        bool holds(RvCalculator* calculator, unsigned int bar) const
        {
            if (conditions.empty())
                return false;
            for (const RvCondition::Resolved& condition : conditions) {
                if (condition.evaluate(calculator, bar) != all)
                    return !all;
            }
            return all;
        }
    };

    RvAnalysisGuard m_guard;
    RvCalculator* m_calculator;
    std::array<Place, 4> m_places;
};
