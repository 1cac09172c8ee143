/*
 * Holds one map per object kind in variable templates, made on first use, and lends objects out as
 * raw pointers while the map keeps a smart pointer to each. A repository object has no state: its
 * methods reach the map through registry(), so a copy works on the same objects. After destroy()
 * the next call starts with an empty map.
 */
#include "core/rv_repositories.h"

#include "core/rv_data_reader.h"
#include "core/rv_error.h"
#include "core/rv_object.h"

#include <map>
#include <memory>

namespace {

// The map behind one repository, ordered by atom id.
template <class T>
using Registry = std::map<RvAtom, RvObjectSmartPtr<T>>;

template <class T>
std::unique_ptr<Registry<T>> g_registry;
template <class T>
std::unique_ptr<RvRepository<T>> g_repository;

template <class T>
Registry<T>& registry()
{
    if (!g_registry<T>)
        g_registry<T> = std::make_unique<Registry<T>>();
    return *g_registry<T>;
}

}  // namespace

template <class T>
RvRepository<T>& RvRepository<T>::instance()
{
    if (!g_repository<T>)
        g_repository<T> = std::make_unique<RvRepository<T>>();
    return *g_repository<T>;
}

template <class T>
void RvRepository<T>::destroy()
{
    g_registry<T>.reset();
    g_repository<T>.reset();
}

template <class T>
int RvRepository<T>::addObj(const T* obj)
{
    if (!obj)
        return Rv::eInvalidObject;
    // Assigning releases an object registered earlier under the same id.
    registry<T>()[obj->getId()] = RvObjectSmartPtr<T>(const_cast<T*>(obj));
    return 0;
}

template <class T>
int RvRepository<T>::delObj(const T* obj)
{
    if (!obj)
        return Rv::eInvalidObject;
    // Goes by id alone: whatever is registered under it leaves the map, and an unknown id still
    // gives 0.
    registry<T>().erase(obj->getId());
    return 0;
}

template <class T>
std::vector<RvAtom> RvRepository<T>::getObjNames() const
{
    const Registry<T>& map = registry<T>();
    std::vector<RvAtom> out;
    out.reserve(map.size());
    for (const auto& entry : map)
        out.push_back(entry.first);
    return out;
}

template <class T>
const T* RvRepository<T>::getObj(const RvAtom& id) const
{
    const Registry<T>& map = registry<T>();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

// The member definitions live in this source file, so a further object kind needs a line here and
// in the header.
template class RvRepository<RvDataReader>;
template class RvRepository<RvDataProvider>;
