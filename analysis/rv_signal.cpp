/*
 * Decides whether a list of conditions holds at a bar, by all of them or by any one, and stores
 * rule and list as XML. Conditions are reference counted and may be shared with other signals, so
 * removing one drops just this signal's reference. Evaluation and the changes to rule and list
 * take the same lock, which keeps a bar from being judged by a half-changed signal.
 */
#include "analysis/rv_signal.h"

#include "analysis/rv_analysis_lock.h"
#include "core/rv_xml_utils.h"
#include "core/rv_error.h"

#include <wx/xml/xml.h>

RvSignal::RvSignal() = default;

RvSignal& RvSignal::operator=(const RvSignal& other)
{
    // A new member has to be named here too, since the assignment is told member by member what to
    // copy.
    return rvAssignUnderLock(*this, other, &RvSignal::m_evalRule, &RvSignal::m_conditions);
}

RvSignal::~RvSignal() = default;

void RvSignal::setSignalEvalRule(Rv::RvSignalEvalRule rule)
{
    RvAnalysisGuard guard;
    m_evalRule = rule;
}

RvCondition* RvSignal::getConditionAt(unsigned int index) const
{
    return index < m_conditions.size() ? m_conditions[index].get() : nullptr;
}

int RvSignal::addCondition(RvCondition* condition)
{
    if (!condition)
        return Rv::eInvalidInputObject;
    RvAnalysisGuard guard;
    m_conditions.emplace_back(condition);
    return Rv::eNoError;
}

int RvSignal::removeConditionAt(unsigned int index)
{
    if (index >= m_conditions.size())
        return Rv::eInvalidIndex;
    RvAnalysisGuard guard;
    m_conditions.erase(m_conditions.begin() + index);
    return Rv::eNoError;
}

bool RvSignal::evaluate(RvCalculator* calculator, unsigned int bar) const
{
    RvAnalysisGuard guard;
    // Checked before the rule, because the loop for "all" would pass an empty list and return
    // true.
    if (m_conditions.empty())
        return false;
    if (m_evalRule == Rv::eEvalRuleAll) {
        for (const auto& condition : m_conditions) {
            if (!condition->evaluate(calculator, bar))
                return false;
        }
        return true;
    }
    for (const auto& condition : m_conditions) {
        if (condition->evaluate(calculator, bar))
            return true;
    }
    return false;
}

wxXmlNode* RvSignal::toXML(wxXmlNode* parent) const
{
    auto* element = new wxXmlNode(parent, wxXML_ELEMENT_NODE, "Signal");
    element->AddAttribute("EvalRule", wxString::Format("%u", static_cast<unsigned int>(m_evalRule)));
    auto* conditions = new wxXmlNode(element, wxXML_ELEMENT_NODE, "Conditions");
    for (const auto& condition : m_conditions)
        condition->toXml(conditions);
    return element;
}

int RvSignal::fromXML(const wxXmlNode* node)
{
    const auto rule = static_cast<Rv::RvSignalEvalRule>(integerValue(node ? node->GetAttribute("EvalRule", "0") : "0"));
    std::vector<RvObjectSmartPtr<RvCondition>> read;
    if (const wxXmlNode* conditions = findChildNoCase(node, "Conditions")) {
        for (const wxXmlNode* child = conditions->GetChildren(); child; child = child->GetNext()) {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (RvCondition* condition = RvCondition::fromXml(child))
                read.emplace_back(condition);
        }
    }
    RvAnalysisGuard guard;
    m_evalRule = rule;
    // Parsing is done by now, so the lock covers just the exchange. The old conditions move into
    // `read`, which was declared before the guard and is therefore destroyed after the lock has
    // been released.
    m_conditions.swap(read);
    return Rv::eNoError;
}

RvSignal* RvSignal::createFromXML(const wxXmlNode* node)
{
    return newFromXml<RvSignal>(node);
}
