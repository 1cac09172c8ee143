#pragma once
// Receivers of change notifications; a class implements them beside its own
// bases and registers with RvDataChangeReactorMgr. It must unregister before it dies.

class RvCategory;
class RvDatabase;
class RvSecurity;

class RvDatabaseReactor {
public:
    virtual void databaseOpened(RvDatabase* /*database*/) {}
    virtual void databaseWillBeClosed(RvDatabase* /*database*/) {}

protected:
    ~RvDatabaseReactor() = default;
};

class RvDatabaseChangeReactor {
public:
    virtual void categoryAdded(RvCategory* /*category*/) {}
    virtual void categoryWillBeDeleted(RvCategory* /*category*/) {}
    virtual void securityAdded(RvSecurity* /*security*/) {}
    virtual void securityWillBeDeleted(RvSecurity* /*security*/) {}

protected:
    ~RvDatabaseChangeReactor() = default;
};

class RvPriceHistoryChangeReactor {
public:
    virtual void eodPriceHistoryChanged() = 0;
    virtual void intradayPriceHistoryChanged() = 0;

protected:
    ~RvPriceHistoryChangeReactor() = default;
};
