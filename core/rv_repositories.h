#pragma once
// Process-wide registries through which the program finds the plug-ins' data
// readers and data providers. Written on the GUI thread only, at start-up and exit.
#include "core/rv_atom.h"

#include <vector>

class RvDataProvider;
class RvDataReader;

class RvDataReaderRepository {
public:
    static RvDataReaderRepository& instance();
    // Releases every registered reader and deletes the registry.
    static void destroy();

    // Replaces (and releases) a reader registered earlier under the same id.
    int addObj(const RvDataReader* reader);
    int delObj(const RvDataReader* reader);
    std::vector<RvAtom> getObjNames() const;
    const RvDataReader* getObj(const RvAtom& id) const;

    // The handle carries no data: copies are harmless.
    RvDataReaderRepository() = default;
};

class RvDataProviderRepository {
public:
    static RvDataProviderRepository& instance();
    static void destroy();

    int addObj(const RvDataProvider* provider);
    int delObj(const RvDataProvider* provider);
    std::vector<RvAtom> getObjNames() const;
    const RvDataProvider* getObj(const RvAtom& id) const;

    RvDataProviderRepository() = default;
};
