#pragma once
// What lower layers need of the running application: its settings store and
// the current database. The application object implements it and registers
// itself while it lives; without one (tools, tests) get() gives null.

#include "core/rv_object.h"

class RvDatabase;
class wxConfigBase;

class RvHost {
public:
    // The running application, or null.
    static RvHost* get();
    // The application's settings store, or the toolkit's global one when no
    // application exists (tools and tests); may be null then.
    static wxConfigBase* settings();
    // The running application's current database; null without an
    // application or while none is open.
    static RvDatabase* database();

    virtual wxConfigBase& getSettingsStore() = 0;
    virtual RvDatabase* currentDatabase() = 0;
    // eInvalidInputObject for null, eDatabaseAlreadyInUse when one is current, else 0.
    virtual int setCurrentDatabase(RvDatabase* database) = 0;
    // Replaces the current database unconditionally (null allowed).
    virtual void changeDatabase(RvObjectSmartPtr<RvDatabase> database) = 0;

protected:
    RvHost();
    virtual ~RvHost();
    RvHost(const RvHost&) = delete;
    RvHost& operator=(const RvHost&) = delete;
};
