#pragma once
// The indicator prototypes by name and group. The application object owns one
// and makes it current while it lives; model code reaches it through current()
// and never sees the application (null without one: tools and tests).

#include "analysis/rv_indicator.h"
#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <map>
#include <vector>

class RvIndicatorRegistry {
public:
    RvIndicatorRegistry() = default;
    ~RvIndicatorRegistry();
    RvIndicatorRegistry(const RvIndicatorRegistry&) = delete;
    RvIndicatorRegistry& operator=(const RvIndicatorRegistry&) = delete;

    // The registry of the running application, or null.
    static RvIndicatorRegistry* current();
    // Makes a registry current (null allowed); its owner clears it before it goes.
    static void setCurrent(RvIndicatorRegistry* registry);

    // Registers a prototype (one reference): eInvalidIndicatorName,
    // eIndicatorNameAlreadyExists or eInvalidIndicatorGroupName, storing
    // nothing, else 0. Callers clone prototypes; they never use them.
    int addIndicator(RvIndicator* indicator);
    RvIndicator* getIndicator(RvAtom name);
    const RvIndicator* getIndicator(RvAtom name) const;
    // eIndicatorNotFound, else 0; the group stays listed even when empty.
    int removeIndicator(RvAtom name);
    // Appends every group name in registry order; 0.
    int getIndicatorGroups(std::vector<RvAtom>& groups) const;
    // Replaces names by the group's names in registration order; an unknown
    // group leaves names as they are; 0.
    int getIndicatorNames(RvAtom group, std::vector<RvAtom>& names) const;

private:
    std::map<RvAtom, std::vector<RvAtom>> m_groups;
    std::map<RvAtom, RvObjectSmartPtr<RvIndicator>> m_indicators;
};
