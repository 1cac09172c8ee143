#include "chart/rv_drawable_registry.h"

#include "chart/rv_drawable.h"

RvDrawableRegistry* RvDrawableRegistry::instance()
{
    static RvDrawableRegistry* registry = new RvDrawableRegistry;
    return registry;
}

RvDrawableRegistry::RvDrawableRegistry()
{
    // The built-in types register here as their classes join the chart:
    // solid, dotted, long-dash, short-dash and dash-dot curves, histogram,
    // horizontal line, inverted mountain, marks, mountain, mountain band.
}

bool RvDrawableRegistry::registerPrototype(RvDrawable* prototype)
{
    if (!prototype)
        return false;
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
