/*
 * Keeps the indicator prototypes in two maps that belong together: one holds each prototype by
 * name, the other lists the names of each group. Adding an indicator writes both maps and removing
 * one clears it from both, while the getters only read them. The constructor publishes the
 * instance through a file-level pointer, which getApp returns until the destructor withdraws it.
 * Global settings are read from and written to the one store held as a member.
 */
#include "core/rv_application.h"

#include "core/rv_error.h"
#include "core/rv_global_vars.h"

#include <wx/intl.h>

#include <algorithm>

wxConfigEx::wxConfigEx()
    // A registry-style store saves nothing on this platform: use a local file.
    : wxFileConfig("Quarvel Pro 2012", "Tollivane", wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE)
{
}

wxConfigEx::~wxConfigEx() = default;

namespace {
RvApplication* g_app = nullptr;
}

RvApplication::RvApplication()
{
    g_app = this;
}

RvApplication::~RvApplication()
{
    // Runs before the members are destroyed, so the registry and the store still exist during this
    // call.
    RvGlobalVars::setDefaultTemplate(nullptr);
    // Another instance may have taken the pointer since; only the published one withdraws it.
    if (g_app == this)
        g_app = nullptr;
}

RvApplication* RvApplication::getApp()
{
    return g_app;
}

wxString RvApplication::getErrorDesc(int code) const
{
    if (code == Rv::eNoError)
        return wxGetTranslation("No Error");
    if (const char* name = Rv::errorCodeName(code))
        return wxGetTranslation(name);
    return wxGetTranslation("UNKNOWN ERROR");
}

int RvApplication::addIndicator(RvIndicator* indicator)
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
    // Every check is done by now, so a refused indicator has touched neither map and no smart
    // pointer was made for it.
    m_indicatorGroups[group].push_back(name);
    m_indicators.emplace(name, RvObjectSmartPtr<RvIndicator>(indicator));
    return Rv::eNoError;
}

RvIndicator* RvApplication::getIndicator(RvAtom name)
{
    const auto found = m_indicators.find(name);
    return found != m_indicators.end() ? found->second.get() : nullptr;
}

const RvIndicator* RvApplication::getIndicator(RvAtom name) const
{
    const auto found = m_indicators.find(name);
    return found != m_indicators.end() ? found->second.get() : nullptr;
}

int RvApplication::removeIndicator(RvAtom name)
{
    const auto found = m_indicators.find(name);
    if (found == m_indicators.end())
        return Rv::eIndicatorNotFound;
    // The group is asked of the prototype again, so it must still be the one it was added under,
    // or the name stays listed there.
    const auto group = m_indicatorGroups.find(found->second->getGroup());
    if (group != m_indicatorGroups.end()) {
        auto& names = group->second;
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
    }
    // Erased last, because the group lookup above still reads the prototype through this iterator.
    m_indicators.erase(found);
    return Rv::eNoError;
}

int RvApplication::getIndicatorGroups(std::vector<RvAtom>& groups) const
{
    // The map sorts atoms by id, so groups come in the order their names were first interned, not
    // alphabetically.
    for (const auto& entry : m_indicatorGroups)
        groups.push_back(entry.first);
    return Rv::eNoError;
}

int RvApplication::getIndicatorNames(RvAtom group, std::vector<RvAtom>& names) const
{
    const auto found = m_indicatorGroups.find(group);
    if (found != m_indicatorGroups.end())
        names = found->second;
    return Rv::eNoError;
}

void RvApplication::readGlobalVars()
{
    RvGlobalVars::read(m_config);
}

void RvApplication::writeGlobalVars()
{
    RvGlobalVars::write(m_config);
}
