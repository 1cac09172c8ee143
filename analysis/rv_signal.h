#pragma once
// A signal: a list of conditions that must all hold, or of which one must
// hold, at a bar. Signals are the four places of a trading system.
//
// Threads: evaluation holds the analysis lock for the whole list, and every
// change of the list or the rule takes it too (see analysis/rv_condition.h).

#include "analysis/rv_condition.h"
#include "core/rv_object.h"

#include <vector>

class RvCalculator;
class wxXmlNode;

namespace Rv {

enum RvSignalEvalRule : unsigned int {
    eEvalRuleAny = 0,  // any of the conditions holds
    eEvalRuleAll = 1,  // all of them hold
};

}  // namespace Rv

class RvSignal : public RvObject {
public:
    RvSignal();
    // The copy refers to the same condition objects.
    RvSignal(const RvSignal& other) = default;
    RvSignal& operator=(const RvSignal& other);
    ~RvSignal() override;

    void setSignalEvalRule(Rv::RvSignalEvalRule rule);
    Rv::RvSignalEvalRule getSignalEvalRule() const { return m_evalRule; }

    unsigned int getNumConditions() const { return static_cast<unsigned int>(m_conditions.size()); }
    // Null beyond the end.
    RvCondition* getConditionAt(unsigned int index) const;
    // eInvalidInputObject for null; else appended (one reference taken), 0.
    int addCondition(RvCondition* condition);
    // eInvalidIndex beyond the end; else removed, 0.
    int removeConditionAt(unsigned int index);

    // Without conditions never true; rule 1 needs every condition, any other
    // rule one of them (evaluated in list order, stopping when decided).
    bool evaluate(RvCalculator* calculator, unsigned int bar) const;

    // The element "Signal" with "EvalRule" and its "Conditions"; each
    // condition goes before the earlier ones, so the file lists them last first.
    wxXmlNode* toXML(wxXmlNode* parent) const;
    // Replaces rule and conditions from the element; conditions that do not
    // read are left out. 0.
    int fromXML(const wxXmlNode* node);
    // A new signal read from the element, or null (count 0).
    static RvSignal* createFromXML(const wxXmlNode* node);

private:
    Rv::RvSignalEvalRule m_evalRule = Rv::eEvalRuleAll;
    std::vector<RvObjectSmartPtr<RvCondition>> m_conditions;
};
