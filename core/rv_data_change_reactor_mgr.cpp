#include "core/rv_data_change_reactor_mgr.h"

#include "analysis/rv_calculator.h"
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
    if (wxThread::IsMain() || !wxTheApp)
        return false;
    wxTheApp->CallAfter(std::move(fn));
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

bool RvDataChangeReactorMgr::addDatabaseReactor(RvDatabaseReactor* r) { return addTo(databaseReactors_, r); }
bool RvDataChangeReactorMgr::remDatabaseReactor(RvDatabaseReactor* r) { return removeFrom(databaseReactors_, r); }
bool RvDataChangeReactorMgr::addDatabaseChangeReactor(RvDatabaseChangeReactor* r) { return addTo(changeReactors_, r); }
bool RvDataChangeReactorMgr::remDatabaseChangeReactor(RvDatabaseChangeReactor* r) { return removeFrom(changeReactors_, r); }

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

#define RV_NOTIFY_OBJECT(method, Type, list, call)                                          \
    void RvDataChangeReactorMgr::method(Type* obj)                                          \
    {                                                                                       \
        RvObjectSmartPtr<Type> keep(obj);                                                   \
        if (deferToGuiThread([keep] { RvDataChangeReactorMgr::instance().method(keep.get()); })) \
            return;                                                                         \
        notifyAll(list, [obj](auto* reactor) { reactor->call(obj); });                     \
    }

RV_NOTIFY_OBJECT(notifyDatabaseOpened, RvDatabase, databaseReactors_, databaseOpened)
RV_NOTIFY_OBJECT(notifyDatabaseWillBeClosed, RvDatabase, databaseReactors_, databaseWillBeClosed)
RV_NOTIFY_OBJECT(notifyCategoryAdded, RvCategory, changeReactors_, categoryAdded)
RV_NOTIFY_OBJECT(notifyCategoryWillBeDeleted, RvCategory, changeReactors_, categoryWillBeDeleted)
RV_NOTIFY_OBJECT(notifySecurityAdded, RvSecurity, changeReactors_, securityAdded)
RV_NOTIFY_OBJECT(notifySecurityWillBeDeleted, RvSecurity, changeReactors_, securityWillBeDeleted)
#undef RV_NOTIFY_OBJECT

void RvDataChangeReactorMgr::notifyEodDataChange(unsigned int securityId)
{
    notifyPriceHistory(securityId, true);
}

void RvDataChangeReactorMgr::notifyIntraDayDataChange(unsigned int securityId)
{
    notifyPriceHistory(securityId, false);
}

void RvDataChangeReactorMgr::notifyPriceHistory(unsigned int securityId, bool eod)
{
    // The calculator's cached series of the security go first, on whichever
    // thread the change is reported (under the analysis lock, never freeing
    // views a reader is still using).
    if (eod)
        RvCalculator::discardEodCache(securityId);
    else
        RvCalculator::discardIntradayCache(securityId);
    if (deferToGuiThread([securityId, eod] { RvDataChangeReactorMgr::instance().notifyPriceHistory(securityId, eod); }))
        return;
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
