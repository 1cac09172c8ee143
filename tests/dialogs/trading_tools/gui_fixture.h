#pragma once
// Shared pieces of the trading tools' window tests: a host with a real
// history database of a few securities, the main window's stand-in, the
// trading-system store on the program's shipped systems, and helpers.

#include "analysis/rv_condition.h"
#include "analysis/rv_trading_system.h"
#include "core/rv_database.h"
#include "core/rv_host.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include <wx/fileconf.h>

namespace guifx {

class TestHost : public RvHost {
public:
    TestHost();
    ~TestHost() override;
    wxConfigBase& getSettingsStore() override { return *m_config; }
    RvDatabase* currentDatabase() override { return m_database.get(); }
    int setCurrentDatabase(RvDatabase* database) override;
    void changeDatabase(RvObjectSmartPtr<RvDatabase> database) override { m_database = database; }

private:
    RvObjectSmartPtr<RvDatabase> m_database;
    wxFileConfig* m_config;
};

// A database that passes everything on to another, except that a security
// asked for beyond a number of requests waits until the gate opens: a search
// held at a known place, for as long as a test needs.
class GateDatabase : public RvDatabase {
public:
    GateDatabase(RvDatabase* inner, unsigned int passing);
    RvAtom getReaderId() const override { return m_inner->getReaderId(); }
    const char* getLocation() const override { return m_inner->getLocation(); }
    int getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char* provider) override
    {
        return m_inner->getCategories(out, provider);
    }
    RvCategory* getCategory(const char* name, const char* provider) override
    {
        return m_inner->getCategory(name, provider);
    }
    RvCategory* getCategory(unsigned int id) override { return m_inner->getCategory(id); }
    RvSecurity* getSecurity(unsigned int id) override;
    void open();
    // Whether a request waits (or waited) at the gate.
    bool holding();

private:
    RvObjectSmartPtr<RvDatabase> m_inner;
    unsigned int m_passing;
    unsigned int m_requests = 0;
    bool m_open = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

// The test's host (made once).
TestHost& host();
// Ids of the fixture securities, in ticker order; tickers "S000".., 80 bars each.
const std::vector<unsigned int>& securityIds();
// The closes of a fixture security.
std::vector<double> closesOf(unsigned int index);
// The first day of the fixture histories (2021-03-01) plus a number of days.
wxDateTime fixtureDay(int offset);

// A new condition of a registered name (count 0).
RvCondition* condition(const char* name, const RvSeriesId& first, const RvSeriesId& second = RvSeriesId());
// An unnamed system: long entry close crosses above the mark, long exit below.
RvTradingSystem* crossSystem(double mark, Rv::RvTradingSystemType type = Rv::eLongAndShort);

// Runs the toolkit's events until the test holds or the deadline passes.
bool pumpUntil(const std::function<bool()>& done, int seconds = 60);

// Restarts the trading-system store (destroyed, which saves, and built again).
void restartStore();

}  // namespace guifx
