#pragma once
// The prototypes of the drawable types that can be stored and picked by the
// user, by type name. Made on first use, never destroyed.

#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <map>
#include <vector>

class RvDrawable;

class RvDrawableRegistry {
public:
    static RvDrawableRegistry* instance();

    // Null when no prototype has the name. Callers clone it and never change it.
    RvDrawable* getPrototype(const RvAtom& name) const;
    // Type names in ascending order of their atom identifiers.
    std::vector<RvAtom> getNames() const;

    // Registers a prototype under its getName, replacing an earlier one of
    // that name; the registry holds it from then on. False for null.
    bool registerPrototype(RvDrawable* prototype);

    // The concrete kinds live in the chart layer, which installs the function
    // that registers them (at load time, before the registry is first made).
    typedef void (*KindsInstaller)(RvDrawableRegistry& registry);
    static void setKindsInstaller(KindsInstaller installer);

private:
    RvDrawableRegistry();

    std::map<RvAtom, RvObjectSmartPtr<RvDrawable>> m_prototypes;
};
