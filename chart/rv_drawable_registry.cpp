/*
 * Keeps one prototype object for each drawable kind under its type name and looks it up on
 * request. The constructor fills the table when instance is first called. Callers of getPrototype
 * get a pointer to the stored object itself, which the table goes on holding.
 */
#include "chart/rv_drawable_registry.h"

#include "chart/rv_curve.h"
#include "chart/rv_drawable.h"
#include "chart/rv_histogram.h"
#include "chart/rv_hline.h"
#include "chart/rv_marks.h"
#include "chart/rv_mountain.h"

RvDrawableRegistry* RvDrawableRegistry::instance()
{
    // Allocated once and never deleted, so the prototypes outlive static destruction.
    static RvDrawableRegistry* registry = new RvDrawableRegistry;
    return registry;
}

RvDrawableRegistry::RvDrawableRegistry()
{
    // The order fixes the type names' atoms and so the order of getNames.
    registerPrototype(new RvSolidCurve);
    registerPrototype(new RvDottedCurve);
    registerPrototype(new RvLongDashCurve);
    registerPrototype(new RvShortDashCurve);
    registerPrototype(new RvDashDotCurve);
    registerPrototype(new RvHistogram);
    registerPrototype(new RvHorzLine(101));
    registerPrototype(new RvInvertedMountain);
    registerPrototype(new RvMarks);
    registerPrototype(new RvMountain);
    registerPrototype(new RvMountainBand);
}

bool RvDrawableRegistry::registerPrototype(RvDrawable* prototype)
{
    if (!prototype)
        return false;
    // Held before its name is read; a second prototype of the same name replaces the first.
    RvObjectSmartPtr<RvDrawable> held(prototype);
    m_prototypes[prototype->getName()] = held;
    return true;
}

RvDrawable* RvDrawableRegistry::getPrototype(const RvAtom& name) const
{
    const auto it = m_prototypes.find(name);
    // An unknown name gives null, which callers must check.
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
