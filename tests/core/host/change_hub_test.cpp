/*
 * Tests how the change hub passes price history and database notifications on to registered
 * reactors: their order, repeated registrations, changes made in the middle of a round, nested
 * rounds and calls from another thread. The reactors write their names to a log shared within the
 * test, so one vector shows both who was called and in what order. The hub is a singleton, so the
 * fixture destroys it after each test to keep registrations from reaching the next one.
 */
#include <gtest/gtest.h>

#include "empty_database.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_reactors.h"

#include <functional>
#include <thread>

#include <wx/app.h>

#include "core/rv_database.h"
#include "core/rv_object.h"
#include <string>
#include <vector>

namespace {

struct Log {
    std::vector<std::string> calls;
};

class PriceReactor : public RvPriceHistoryChangeReactor {
public:
    // The log is held by reference and must outlive the reactor; the fixture's member does.
    PriceReactor(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void eodPriceHistoryChanged() override
    {
        // The name is logged before the hook runs, so whatever a nested notification logs comes
        // after it.
        log_.calls.push_back(name_);
        if (onEod)
            onEod();
    }
    void intradayPriceHistoryChanged() override { log_.calls.push_back(name_ + ":intraday"); }
    std::function<void()> onEod;

private:
    std::string name_;
    Log& log_;
};

class DbReactor : public RvDatabaseReactor {
public:
    DbReactor(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void databaseOpened(RvDatabase*) override
    {
        log_.calls.push_back(name_);
        if (onOpened)
            onOpened();
    }
    std::function<void()> onOpened;

private:
    std::string name_;
    Log& log_;
};

class ChangeHubTest : public ::testing::Test {
protected:
    // Reactors are locals of the test body and already gone here, often still registered, so
    // destroying the hub must not call them.
    void TearDown() override { RvDataChangeReactorMgr::destroy(); }
    RvDataChangeReactorMgr& hub = RvDataChangeReactorMgr::instance();
    Log log;
};

TEST_F(ChangeHubTest, ReactorsRunInRegistrationOrderOncePerRegistration)
{
    PriceReactor a("a", log), b("b", log);
    ASSERT_TRUE(hub.addPriceHistoryChangeReactor(7, &a));
    ASSERT_TRUE(hub.addPriceHistoryChangeReactor(7, &b));
    ASSERT_TRUE(hub.addPriceHistoryChangeReactor(7, &a));
    hub.notifyEodDataChange(7);
    hub.notifyEodDataChange(8);  // another security: nobody
    hub.notifyIntraDayDataChange(7);
    // The list is a, b, a: a second registration keeps its own place instead of merging with the
    // first.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "b", "a", "a:intraday", "b:intraday", "a:intraday"}));

    // Registered twice: two removals needed.
    log.calls.clear();
    // One removal takes out the earliest registration: a, b, a becomes b, a, hence the log b, a
    // and then b alone.
    EXPECT_TRUE(hub.remPriceHistoryChangeReactor(7, &a));
    hub.notifyEodDataChange(7);
    EXPECT_TRUE(hub.remPriceHistoryChangeReactor(7, &a));
    hub.notifyEodDataChange(7);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b", "a", "b"}));
}

TEST_F(ChangeHubTest, RemovingUnknownReactorsSucceedsAndKeepsOthers)
{
    DbReactor a("a", log), stranger("x", log);
    PriceReactor p("p", log);
    hub.addDatabaseReactor(&a);
    // Removing a reactor that was never registered counts as success, even for a security with no
    // reactors; only adding null is refused.
    EXPECT_TRUE(hub.remDatabaseReactor(&stranger));
    EXPECT_TRUE(hub.remPriceHistoryChangeReactor(99, &p));
    EXPECT_FALSE(hub.addDatabaseReactor(nullptr));
    hub.notifyDatabaseOpened(nullptr);
    EXPECT_EQ(log.calls, std::vector<std::string>{"a"});
}

TEST_F(ChangeHubTest, ReactorRemovedDuringNotificationIsNeverCalledAgain)
{
    PriceReactor a("a", log), b("b", log), c("c", log);
    // a removes b (later in the list) and itself while being notified.
    a.onEod = [&] {
        EXPECT_TRUE(hub.remPriceHistoryChangeReactor(5, &b));
        EXPECT_TRUE(hub.remPriceHistoryChangeReactor(5, &a));
    };
    hub.addPriceHistoryChangeReactor(5, &a);
    hub.addPriceHistoryChangeReactor(5, &b);
    hub.addPriceHistoryChangeReactor(5, &c);
    hub.notifyEodDataChange(5);
    hub.notifyEodDataChange(5);
    // The first round gives a, c because b goes before its turn; the second finds only c.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "c", "c"}));
}

TEST_F(ChangeHubTest, NestedNotificationCallsEveryoneAndAddsWaitForTheNextRound)
{
    PriceReactor a("a", log), b("b", log), late("late", log);
    int depth = 0;
    // a reacts by saving the history again (a nested notification of the same security)
    // and by registering another reactor.
    a.onEod = [&] {
        // Only the outermost call registers and notifies; without the depth check a would recurse
        // without end.
        if (depth++ == 0) {
            hub.addPriceHistoryChangeReactor(3, &late);
            hub.notifyEodDataChange(3);
        }
    };
    hub.addPriceHistoryChangeReactor(3, &a);
    hub.addPriceHistoryChangeReactor(3, &b);
    hub.notifyEodDataChange(3);
    // outer: a, [inner: a, b, late], b  - late joined before the inner round began
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "a", "b", "late", "b"}));

    log.calls.clear();
    // The depth is 2 by now, so a neither nests nor registers late a second time.
    hub.notifyEodDataChange(3);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "b", "late"}));
}

TEST_F(ChangeHubTest, DatabaseReactorRemovingAnotherDuringNotification)
{
    DbReactor a("a", log), b("b", log);
    a.onOpened = [&] { hub.remDatabaseReactor(&b); };
    hub.addDatabaseReactor(&a);
    hub.addDatabaseReactor(&b);
    hub.notifyDatabaseOpened(nullptr);
    hub.notifyDatabaseOpened(nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "a"}));
}

}  // namespace

namespace {

class CountedDatabase : public qtest::EmptyDatabase {
public:
    explicit CountedDatabase(int& deaths) : deaths_(deaths) {}
    ~CountedDatabase() override { ++deaths_; }

private:
    int& deaths_;
};

TEST_F(ChangeHubTest, ReportingANewObjectDoesNotDeleteIt)
{
    DbReactor a("a", log);
    hub.addDatabaseReactor(&a);
    int deaths = 0;
    auto* db = new CountedDatabase(deaths);  // count 0, as a reader hands it out mid-open
    // A temporary reference taken inside the call would move the count from 0 to 1 and back,
    // deleting the object under its caller.
    hub.notifyDatabaseOpened(db);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(log.calls, std::vector<std::string>{"a"});
    RvObjectSmartPtr<RvDatabase> hold(db);
    hold.reset();
    EXPECT_EQ(deaths, 1);
}

TEST_F(ChangeHubTest, WorkerThreadPriceChangesReachReactorsOnTheGuiThread)
{
    PriceReactor a("a", log);
    hub.addPriceHistoryChangeReactor(11, &a);
    std::thread worker([this] { hub.notifyEodDataChange(11); });
    // Joining first makes sure the notification has been made before the log is checked, and that
    // no thread still touches it.
    worker.join();
    EXPECT_TRUE(log.calls.empty());  // not called on the worker
    // The call waits as a pending event until the application object handles it, here on the
    // test's own thread.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(log.calls, std::vector<std::string>{"a"});
}

}  // namespace
