#pragma once
// Prototypes of the stored patterns by name, through which chart files and
// templates recreate them.

#include "chart/rv_pattern.h"
#include "core/rv_atom.h"

#include <functional>
#include <map>

class RvPatternRegistry {
public:
    // Created on first use with the zigzag and every prototype announced
    // through addPrototypeMaker; never destroyed.
    static RvPatternRegistry& instance();

    // The prototype of a name, or null.
    RvPattern* lookup(const RvAtom& name) const;
    // Registers (or replaces) a prototype under its own name.
    void add(RvPattern* prototype);

    // Pattern families outside this file announce their prototypes here
    // (typically from a static object); a registry that already exists gets
    // the prototype at once.
    static void addPrototypeMaker(std::function<RvPattern*()> maker);

    const std::map<unsigned int, RvObjectSmartPtr<RvPattern>>& prototypes() const { return m_prototypes; }

private:
    RvPatternRegistry();
    RvPatternRegistry(const RvPatternRegistry&) = delete;
    RvPatternRegistry& operator=(const RvPatternRegistry&) = delete;

    // Ordered by atom id.
    std::map<unsigned int, RvObjectSmartPtr<RvPattern>> m_prototypes;
};
