#include "core/rv_repositories.h"

#include "core/rv_data_reader.h"
#include "core/rv_error.h"
#include "core/rv_object.h"

#include <map>
#include <memory>

namespace {

// The map behind one repository, ordered by atom id.
template <class T>
class Registry {
public:
    int add(const T* obj)
    {
        if (!obj)
            return Rv::eInvalidObject;
        // Assigning releases an object registered earlier under the same id.
        map_[obj->getId()] = RvObjectSmartPtr<T>(const_cast<T*>(obj));
        return 0;
    }

    int del(const T* obj)
    {
        if (!obj)
            return Rv::eInvalidObject;
        map_.erase(obj->getId());
        return 0;
    }

    std::vector<RvAtom> names() const
    {
        std::vector<RvAtom> out;
        out.reserve(map_.size());
        for (const auto& entry : map_)
            out.push_back(entry.first);
        return out;
    }

    const T* get(const RvAtom& id) const
    {
        auto it = map_.find(id);
        return it == map_.end() ? nullptr : it->second.get();
    }

private:
    std::map<RvAtom, RvObjectSmartPtr<T>> map_;  // ordered by atom id
};

std::unique_ptr<Registry<RvDataReader>> g_readers;
std::unique_ptr<Registry<RvDataProvider>> g_providers;
std::unique_ptr<RvDataReaderRepository> g_readerRepo;
std::unique_ptr<RvDataProviderRepository> g_providerRepo;

Registry<RvDataReader>& readers()
{
    if (!g_readers)
        g_readers = std::make_unique<Registry<RvDataReader>>();
    return *g_readers;
}

Registry<RvDataProvider>& providers()
{
    if (!g_providers)
        g_providers = std::make_unique<Registry<RvDataProvider>>();
    return *g_providers;
}

}  // namespace

RvDataReaderRepository& RvDataReaderRepository::instance()
{
    if (!g_readerRepo)
        g_readerRepo = std::make_unique<RvDataReaderRepository>();
    return *g_readerRepo;
}

void RvDataReaderRepository::destroy()
{
    g_readers.reset();
    g_readerRepo.reset();
}

int RvDataReaderRepository::addObj(const RvDataReader* reader) { return readers().add(reader); }
int RvDataReaderRepository::delObj(const RvDataReader* reader) { return readers().del(reader); }
std::vector<RvAtom> RvDataReaderRepository::getObjNames() const { return readers().names(); }
const RvDataReader* RvDataReaderRepository::getObj(const RvAtom& id) const { return readers().get(id); }

RvDataProviderRepository& RvDataProviderRepository::instance()
{
    if (!g_providerRepo)
        g_providerRepo = std::make_unique<RvDataProviderRepository>();
    return *g_providerRepo;
}

void RvDataProviderRepository::destroy()
{
    g_providers.reset();
    g_providerRepo.reset();
}

int RvDataProviderRepository::addObj(const RvDataProvider* provider) { return providers().add(provider); }
int RvDataProviderRepository::delObj(const RvDataProvider* provider) { return providers().del(provider); }
std::vector<RvAtom> RvDataProviderRepository::getObjNames() const { return providers().names(); }
const RvDataProvider* RvDataProviderRepository::getObj(const RvAtom& id) const { return providers().get(id); }
