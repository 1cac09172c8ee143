/*
 * Maps type names to counted drawable prototypes; the first instance() call builds the map through
 * whatever installer is set by then, and a later installer is not run.
 */
#include "analysis/rv_drawable_registry.h"

#include "analysis/rv_drawable.h"

namespace {
// Initialised with a constant, so it is null before any load-time code runs and a later
// initialiser cannot wipe an installer already set.
RvDrawableRegistry::KindsInstaller g_kindsInstaller = nullptr;
}

void RvDrawableRegistry::setKindsInstaller(KindsInstaller installer)
{
    g_kindsInstaller = installer;
}

RvDrawableRegistry* RvDrawableRegistry::instance()
{
    // Held by pointer so that no destructor runs at exit.
    static RvDrawableRegistry* registry = new RvDrawableRegistry;
    return registry;
}

RvDrawableRegistry::RvDrawableRegistry()
{
    if (g_kindsInstaller)
        g_kindsInstaller(*this);
}

bool RvDrawableRegistry::registerPrototype(RvDrawable* prototype)
{
    if (!prototype)
        return false;
    // Gives the prototype an owner before the map is touched.
    RvObjectSmartPtr<RvDrawable> held(prototype);
    m_prototypes[prototype->getName()] = held;
    return true;
}

RvDrawable* RvDrawableRegistry::getPrototype(const RvAtom& name) const
{
    const auto it = m_prototypes.find(name);
    return it != m_prototypes.end() ? it->second.get() : nullptr;
}

std::vector<RvAtom> RvDrawableRegistry::getNames() const
{
    std::vector<RvAtom> names;
    names.reserve(m_prototypes.size());
    for (const auto& entry : m_prototypes)
        names.push_back(entry.first);
    return names;
}
