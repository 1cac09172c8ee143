/*
 * Keeps indicator prototypes in two maps that change together: one from name to a counted
 * reference, one from group to the names in it. Registration fills both, removal takes the name
 * out of both, and the lookups read one or the other. A separate file-level pointer holds the
 * current registry; it has no lock and owns nothing.
 */
#include "analysis/rv_indicator_registry.h"

#include "core/rv_error.h"

#include <algorithm>

namespace {
RvIndicatorRegistry* g_current = nullptr;
}

RvIndicatorRegistry::~RvIndicatorRegistry()
{
    // Another registry may have been made current since, so the pointer is cleared only if it
    // still names this one.
    if (g_current == this)
        g_current = nullptr;
}

RvIndicatorRegistry* RvIndicatorRegistry::current()
{
    return g_current;
}

void RvIndicatorRegistry::setCurrent(RvIndicatorRegistry* registry)
{
    g_current = registry;
}

int RvIndicatorRegistry::addIndicator(RvIndicator* indicator)
{
    if (!indicator)
        return Rv::eInvalidInputObject;
    const RvAtom name = indicator->getName();
    if (name.isNull())
        return Rv::eInvalidIndicatorName;
    if (m_indicators.count(name))
        return Rv::eIndicatorNameAlreadyExists;
    const RvAtom group = indicator->getGroup();
    if (group.isNull())
        return Rv::eInvalidIndicatorGroupName;
    // Each refusal returns before this point, so a refused indicator leaves both maps unchanged
    // and no reference to it is taken.
    m_groups[group].push_back(name);
    m_indicators.emplace(name, RvObjectSmartPtr<RvIndicator>(indicator));
    return Rv::eNoError;
}

RvIndicator* RvIndicatorRegistry::getIndicator(RvAtom name)
{
    const auto found = m_indicators.find(name);
    return found != m_indicators.end() ? found->second.get() : nullptr;
}

const RvIndicator* RvIndicatorRegistry::getIndicator(RvAtom name) const
{
    const auto found = m_indicators.find(name);
    return found != m_indicators.end() ? found->second.get() : nullptr;
}

int RvIndicatorRegistry::removeIndicator(RvAtom name)
{
    const auto found = m_indicators.find(name);
    if (found == m_indicators.end())
        return Rv::eIndicatorNotFound;
    // The prototype is asked for its group before the erase below, which drops the registry's
    // reference and may delete it.
    const auto group = m_groups.find(found->second->getGroup());
    if (group != m_groups.end()) {
        auto& names = group->second;
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
    }
    m_indicators.erase(found);
    return Rv::eNoError;
}

int RvIndicatorRegistry::getIndicatorGroups(std::vector<RvAtom>& groups) const
{
    for (const auto& entry : m_groups)
        groups.push_back(entry.first);
    return Rv::eNoError;
}

int RvIndicatorRegistry::getIndicatorNames(RvAtom group, std::vector<RvAtom>& names) const
{
    const auto found = m_groups.find(group);
    if (found != m_groups.end())
        names = found->second;
    return Rv::eNoError;
}
