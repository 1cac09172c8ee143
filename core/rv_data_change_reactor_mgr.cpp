#include "core/rv_data_change_reactor_mgr.h"

#include "core/rv_database.h"
#include "core/rv_object.h"
#include "core/rv_reactors.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<RvDataChangeReactorMgr> g_hub;

template <class R>
using List = RvDataChangeReactorMgr::ReactorList<R>;

template <class R>
bool addTo(List<R>& list, R* reactor)
{
    if (!reactor)
        return false;
    list.items.push_back(reactor);
    return true;
}

template <class R>
void compact(List<R>& list)
{
    if (list.depth == 0 && list.hasGaps) {
        list.items.erase(std::remove(list.items.begin(), list.items.end(), nullptr), list.items.end());
        list.hasGaps = false;
    }
}

template <class R>
bool removeFrom(List<R>& list, R* reactor)
{
    if (!reactor)
        return false;
    auto it = std::find(list.items.begin(), list.items.end(), reactor);
    if (it == list.items.end())
        return true;
    if (list.depth > 0) {
        *it = nullptr;
        list.hasGaps = true;
    } else {
        list.items.erase(it);
    }
    return true;
}

// Calls every reactor present when the notification starts, skipping those
// removed meanwhile. Indexes, not iterators: the vector may grow during a call.
template <class R, class Call>
void notifyAll(List<R>& list, Call call)
{
    struct DepthGuard {
        List<R>& l;
        explicit DepthGuard(List<R>& list) : l(list) { ++l.depth; }
        ~DepthGuard()
        {
            --l.depth;
            compact(l);
        }
    } guard(list);
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (R* reactor = list.items[i])
            call(reactor);
    }
}

// Worker-thread notifications are handed to the GUI thread.
bool deferToGuiThread(std::function<void()> fn)
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (wxThread::IsMain() || !app)
        return false;
    app->CallAfter(std::move(fn));
    return true;
}

}  // namespace

RvDataChangeReactorMgr& RvDataChangeReactorMgr::instance()
{
    if (!g_hub)
        g_hub.reset(new RvDataChangeReactorMgr);
    return *g_hub;
}

void RvDataChangeReactorMgr::destroy()
{
    g_hub.reset();
}

bool RvDataChangeReactorMgr::addDatabaseReactor(RvDatabaseReactor* r)
{
    return addTo(databaseReactors_, r);
}
bool RvDataChangeReactorMgr::remDatabaseReactor(RvDatabaseReactor* r)
{
    return removeFrom(databaseReactors_, r);
}
bool RvDataChangeReactorMgr::addDatabaseChangeReactor(RvDatabaseChangeReactor* r)
{
    return addTo(changeReactors_, r);
}
bool RvDataChangeReactorMgr::remDatabaseChangeReactor(RvDatabaseChangeReactor* r)
{
    return removeFrom(changeReactors_, r);
}

bool RvDataChangeReactorMgr::addPriceHistoryChangeReactor(unsigned int securityId, RvPriceHistoryChangeReactor* r)
{
    return addTo(priceReactors_[securityId], r);
}

bool RvDataChangeReactorMgr::remPriceHistoryChangeReactor(unsigned int securityId, RvPriceHistoryChangeReactor* r)
{
    auto it = priceReactors_.find(securityId);
    if (it == priceReactors_.end())
        return r != nullptr;
    const bool ok = removeFrom(it->second, r);
    if (it->second.depth == 0 && it->second.items.empty())
        priceReactors_.erase(it);
    return ok;
}

// Openings, closings and deletions are told at once, on whichever thread they
// happen: the caller relies on the order (a database is filled before its opener
// gets it; a category is still there while "will be deleted" runs). No reference
// is taken: a new object with count 0 must not be deleted by being reported.
#define RV_NOTIFY_NOW(method, Type, list, call)                        \
    void RvDataChangeReactorMgr::method(Type* obj)                     \
    {                                                                  \
        notifyAll(list, [obj](auto* reactor) { reactor->call(obj); }); \
    }

// Additions on the worker thread reach the GUI thread later; a held object is
// kept alive until then.
#define RV_NOTIFY_ADDED(method, Type, list, call)                                                    \
    void RvDataChangeReactorMgr::method(Type* obj)                                                   \
    {                                                                                                \
        if (obj && obj->numRefs() > 0) {                                                             \
            RvObjectSmartPtr<Type> keep(obj);                                                        \
            if (deferToGuiThread([keep] { RvDataChangeReactorMgr::instance().method(keep.get()); })) \
                return;                                                                              \
        }                                                                                            \
        notifyAll(list, [obj](auto* reactor) { reactor->call(obj); });                               \
    }

RV_NOTIFY_NOW(notifyDatabaseOpened, RvDatabase, databaseReactors_, databaseOpened)
RV_NOTIFY_NOW(notifyDatabaseWillBeClosed, RvDatabase, databaseReactors_, databaseWillBeClosed)
RV_NOTIFY_ADDED(notifyCategoryAdded, RvCategory, changeReactors_, categoryAdded)
RV_NOTIFY_NOW(notifyCategoryWillBeDeleted, RvCategory, changeReactors_, categoryWillBeDeleted)
RV_NOTIFY_ADDED(notifySecurityAdded, RvSecurity, changeReactors_, securityAdded)
RV_NOTIFY_NOW(notifySecurityWillBeDeleted, RvSecurity, changeReactors_, securityWillBeDeleted)
#undef RV_NOTIFY_NOW
#undef RV_NOTIFY_ADDED

void RvDataChangeReactorMgr::notifyEodDataChange(unsigned int securityId)
{
    notifyPriceHistory(securityId, true);
}

void RvDataChangeReactorMgr::notifyIntraDayDataChange(unsigned int securityId)
{
    notifyPriceHistory(securityId, false);
}

std::atomic<RvDataChangeReactorMgr::CacheDiscarder> RvDataChangeReactorMgr::s_cacheDiscarder{nullptr};

void RvDataChangeReactorMgr::setCacheDiscarder(CacheDiscarder discarder)
{
    s_cacheDiscarder.store(discarder);
}

void RvDataChangeReactorMgr::notifyPriceHistory(unsigned int securityId, bool eod)
{
    // The calculator's cached series of the security go first, on whichever
    // thread the change is reported (under the analysis lock, never freeing
    // views a reader is still using).
    if (CacheDiscarder discard = s_cacheDiscarder.load())
        discard(securityId, eod);
    if (deferToGuiThread([securityId, eod] { RvDataChangeReactorMgr::instance().callPriceReactors(securityId, eod); }))
        return;
    callPriceReactors(securityId, eod);
}

void RvDataChangeReactorMgr::callPriceReactors(unsigned int securityId, bool eod)
{
    auto it = priceReactors_.find(securityId);
    if (it == priceReactors_.end())
        return;
    notifyAll(it->second, [eod](RvPriceHistoryChangeReactor* reactor) {
        if (eod)
            reactor->eodPriceHistoryChanged();
        else
            reactor->intradayPriceHistoryChanged();
    });
    // std::map nodes stay put while other securities' lists change, so `it` is still valid.
    if (it->second.depth == 0 && it->second.items.empty())
        priceReactors_.erase(it);
}
