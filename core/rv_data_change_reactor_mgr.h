#pragma once
// The change hub: database plug-ins report openings, closings, additions,
// deletions and changed bars; registered reactors receive them in registration order.
//
// Notifications may nest (a reactor reloads a history, which downloads and saves,
// which notifies again). Each list therefore counts how deeply it is being
// notified: a reactor removed meanwhile is blanked and never called again, and the
// list is compacted only when its outermost notification ends; a reactor added
// meanwhile is first called by the next notification.
#include <atomic>
#include <map>
#include <vector>

class RvCategory;
class RvDatabase;
class RvDatabaseChangeReactor;
class RvDatabaseReactor;
class RvPriceHistoryChangeReactor;
class RvSecurity;

class RvDataChangeReactorMgr {
public:
    static RvDataChangeReactorMgr& instance();
    static void destroy();

    bool addDatabaseReactor(RvDatabaseReactor* reactor);
    bool remDatabaseReactor(RvDatabaseReactor* reactor);
    bool addDatabaseChangeReactor(RvDatabaseChangeReactor* reactor);
    bool remDatabaseChangeReactor(RvDatabaseChangeReactor* reactor);
    bool addPriceHistoryChangeReactor(unsigned int securityId, RvPriceHistoryChangeReactor* reactor);
    bool remPriceHistoryChangeReactor(unsigned int securityId, RvPriceHistoryChangeReactor* reactor);

    // Price-history changes and additions raised off the GUI thread reach the
    // reactors later on the GUI thread (they touch windows); openings, closings
    // and deletions are told at once.
    void notifyDatabaseOpened(RvDatabase* database);
    void notifyDatabaseWillBeClosed(RvDatabase* database);
    void notifyCategoryAdded(RvCategory* category);
    void notifyCategoryWillBeDeleted(RvCategory* category);
    void notifySecurityAdded(RvSecurity* security);
    void notifySecurityWillBeDeleted(RvSecurity* security);
    void notifyEodDataChange(unsigned int securityId);
    void notifyIntraDayDataChange(unsigned int securityId);

    template <class R>
    struct ReactorList {
        std::vector<R*> items;  // null marks a reactor removed during a notification
        int depth = 0;
        bool hasGaps = false;
    };

    // Drops cached series of a security whose bars changed (eod: daily and
    // longer periods, else intraday). The analysis layer installs it; it runs
    // on the reporting thread before any reactor hears of the change.
    typedef void (*CacheDiscarder)(unsigned int securityId, bool eod);
    static void setCacheDiscarder(CacheDiscarder discarder);

private:
    static std::atomic<CacheDiscarder> s_cacheDiscarder;
    RvDataChangeReactorMgr() = default;

    void notifyPriceHistory(unsigned int securityId, bool eod);
    void callPriceReactors(unsigned int securityId, bool eod);

    ReactorList<RvDatabaseReactor> databaseReactors_;
    ReactorList<RvDatabaseChangeReactor> changeReactors_;
    std::map<unsigned int, ReactorList<RvPriceHistoryChangeReactor>> priceReactors_;
};
