#pragma once
// Process-wide registries through which the program finds the plug-ins' data
// readers and data providers. Written on the GUI thread only, at start-up and exit.
#include "core/rv_atom.h"

#include <vector>

class RvDataProvider;
class RvDataReader;

// The registry of one kind of plug-in object, keyed by the object's id. The
// handle carries no data: copies are harmless.
template <class T>
class RvRepository {
public:
    static RvRepository& instance();
    // Releases every registered object and deletes the registry.
    static void destroy();

    // Replaces (and releases) an object registered earlier under the same id.
    int addObj(const T* obj);
    int delObj(const T* obj);
    std::vector<RvAtom> getObjNames() const;
    const T* getObj(const RvAtom& id) const;
};

extern template class RvRepository<RvDataReader>;
extern template class RvRepository<RvDataProvider>;
using RvDataReaderRepository = RvRepository<RvDataReader>;
using RvDataProviderRepository = RvRepository<RvDataProvider>;
