/*
 * Keeps one prototype per pattern name for cloning. Makers may be announced before or after the
 * registry exists: its constructor runs those already listed, and later ones are run on arrival.
 */
#include "chart/rv_pattern_registry.h"

#include "chart/rv_zigzag.h"

#include <vector>

namespace {

// Both live until exit: patterns may be read while other statics go away.
std::vector<std::function<RvPattern*()>>& makers()
{
    static auto* list = new std::vector<std::function<RvPattern*()>>;
    return *list;
}

// Set only once the constructor has returned, so a maker must not call instance(): it would start
// building a second registry.
RvPatternRegistry* g_registry = nullptr;

}  // namespace

RvPatternRegistry::RvPatternRegistry()
{
    add(new RvZigZagPattern(RvZigZagPatternConfig()));
    for (const auto& maker : makers())
        add(maker());
}

RvPatternRegistry& RvPatternRegistry::instance()
{
    if (!g_registry)
        g_registry = new RvPatternRegistry;
    return *g_registry;
}

RvPattern* RvPatternRegistry::lookup(const RvAtom& name) const
{
    auto found = m_prototypes.find(name.getId());
    return found == m_prototypes.end() ? nullptr : found->second.get();
}

void RvPatternRegistry::add(RvPattern* prototype)
{
    if (!prototype)
        return;
    // Held before the name is checked, so a nameless prototype nobody else holds is released.
    RvObjectSmartPtr<RvPattern> held(prototype);
    const RvAtom name = prototype->getName();
    if (name.isNull())
        return;
    // A later prototype of the same name replaces the earlier one, including the built-in zigzag.
    m_prototypes[name.getId()] = held;
}

void RvPatternRegistry::addPrototypeMaker(std::function<RvPattern*()> maker)
{
    if (!maker)
        return;
    makers().push_back(maker);
    if (g_registry)
        g_registry->add(maker());
}
