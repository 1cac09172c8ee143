// The plug-in as the program sees it: the entry point, the reader in the
// repository, opening through the reader, and the built module itself.
#include "vrkdb_fixture.h"

#include "app/rv_application.h"
#include "scoped_application.h"
#include "core/rv_repositories.h"
#include "core/rv_default_database.h"

#include <cstdlib>

using namespace vrkfx;

namespace {

// Looks the reader up afresh on each call, so a null result is how these tests see that nothing is
// registered. The repository hands back a const pointer, which is why callers cast constness away
// before opening a database or asking for details.
const RvDataReader* registeredReader()
{
    return RvDataReaderRepository::instance().getObj(RvAtom("com.Tollivane.Quarvel.vrkdb"));
}

}  // namespace

TEST(VrkPlugin, EntryRegistersTheReader)
{
    // The repository is shared by the whole process, so this holds only if earlier tests have
    // unregistered the reader. That is why the tests here that call vrkxMain(1) end with
    // vrkxMain(2).
    ASSERT_EQ(registeredReader(), nullptr);
    EXPECT_TRUE(vrkxMain(1));
    const RvDataReader* reader = registeredReader();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getName(), "Quarvel History Database");
    auto* mutableReader = const_cast<RvDataReader*>(reader);
    EXPECT_EQ(mutableReader->getLocationType(), 1);
    EXPECT_FALSE(mutableReader->hasDetails());
    EXPECT_EQ(mutableReader->showDetails(nullptr, nullptr), 0);
    // Codes 0 and 3 succeed but change nothing: the very same reader object must stay registered.
    // Only 1 adds it and 2 removes it.
    for (int other : {0, 3}) {
        EXPECT_TRUE(vrkxMain(other));
        EXPECT_EQ(registeredReader(), reader) << other;
    }
    EXPECT_TRUE(vrkxMain(2));
    EXPECT_EQ(registeredReader(), nullptr);
    EXPECT_TRUE(vrkxMain(2)) << "twice is harmless";
}

TEST(VrkPlugin, ReaderOpensOrReportsWhy)
{
    const std::string dir = qtest::makeTempDir("reader");
    writeFile(dir + "/foreign.vrkdb", "not a database");
    struct Case {
        std::string location;
        bool withError;
        int error;  // stored through the pointer; -1 when left alone
    };
    // The first row names a file that does not exist in a folder that does, so opening must create
    // it. The two "missing" rows differ only in whether an error pointer is passed.
    const Case cases[] = {
        {dir + "/new.vrkdb", true, -1},
        {dir + "/foreign.vrkdb", true, Rv::eBadFormat},
        {dir + "/missing/x.vrkdb", true, Rv::eFailedToOpenDatabase},
        {dir + "/missing/x.vrkdb", false, -1},
        {"", true, Rv::eFailedToOpenDatabase},
    };
    VrkDataReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        int error = -1;
        RvObjectSmartPtr<RvDatabase> db(
            reader.openDatabase(wxString::FromUTF8(c.location), nullptr, c.withError ? &error : nullptr));
        // An untouched error means success only if there was a pointer to write through. Row one
        // has -1 with a pointer, so a database is expected; row four has -1 without one, so null
        // is expected although nothing was reported.
        EXPECT_EQ(static_cast<bool>(db), c.error == -1 && c.withError);
        EXPECT_EQ(error, c.error);
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/new.vrkdb"));
}

TEST(VrkPlugin, SqliteOutlivesTheReaderWhileADatabaseIsOpen)
{
    ASSERT_TRUE(vrkxMain(1));
    RvObjectSmartPtr<RvDatabase> db(const_cast<RvDataReader*>(registeredReader())
                                        ->openDatabase(qtest::makeTempDir("late") + "/h.vrkdb", nullptr, nullptr));
    ASSERT_TRUE(db);
    ASSERT_TRUE(vrkxMain(2));  // the reader goes; the database stays usable
    RvObjectSmartPtr<RvCategory> cat(db->addCategory("US.NYSE.STOCK", "p"));
    ASSERT_TRUE(cat);
    RvObjectSmartPtr<RvSecurity> s(cat->addSecurity("IBM", "n"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->savePriceHistory(days(2).get()), 0);
    // The reader has already been unregistered here, so the one connection counted belongs to the
    // database still held by this test.
    EXPECT_EQ(VrkSqliteLibrary::openConnections(), 1);
    // All three handles go before the count is read, so nothing held by the test can keep the
    // connection open.
    s.reset();
    cat.reset();
    db.reset();
    EXPECT_EQ(VrkSqliteLibrary::openConnections(), 0);
}

TEST(VrkPlugin, StartUpOpensTheDefaultDatabase)
{
    ASSERT_TRUE(vrkxMain(1));
    // Declared outside the block so that the path survives while the first database is released
    // before the second open.
    std::string location;
    {
        RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase();
        ASSERT_TRUE(db) << "created on the first start";
        location = db->getLocation();
    }
    const std::string tail = "/data/hist.vrkdb";
    // Must stop the test on failure: the sizes are unsigned, so the subtraction below would wrap
    // round for a location shorter than the tail.
    ASSERT_GT(location.size(), tail.size());
    EXPECT_EQ(location.substr(location.size() - tail.size()), tail);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the location begins with the temporary home.
    EXPECT_EQ(location.rfind(qtest::temporaryHome(), 0), 0u) << "inside the user's data folder";
    {
        RvObjectSmartPtr<RvDatabase> again = rvOpenDefaultDatabase();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->getLocation(), location) << "the same file on the next start";
    }
    ASSERT_TRUE(vrkxMain(2));
}

TEST(VrkPlugin, StartUpWaitsForAFileBeingWrittenAndNeverReplacesIt)
{
    ASSERT_TRUE(vrkxMain(1));
    std::string location;
    {
        // Creates the file first, then lets go of it at the end of the block, so that the lock
        // below is taken on an existing database that this test no longer holds open.
        RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase();
        ASSERT_TRUE(db);
        location = db->getLocation();
    }
    // Swaps the last ten characters, so a path ending in /data/hist.vrkdb becomes one ending in
    // /data/hist1.vrkdb, the name a replacement file would be expected to take.
    const std::string next = location.substr(0, location.size() - std::string("hist.vrkdb").size()) + "hist1.vrkdb";
    struct Case {
        const char* label;
        bool releasedInTime;
    };
    for (const Case& c : {Case{"released within the time-out", true}, Case{"held beyond it", false}}) {
        SCOPED_TRACE(c.label);
        // Must be set before the open below, because it applies to connections opened while it
        // lives. In the second case 100 ms run out against a lock that is kept until the end of
        // the pass; in the first the lock goes after about 50 ms.
        BusyTimeout timeout(c.releasedInTime ? VrkDatabase::kDefaultBusyTimeoutMs : kShortBusyTimeoutMs);
        // As when another Quarvel Pro is writing the file.
        FileLock lock(location, "BEGIN EXCLUSIVE;");
        if (c.releasedInTime)
            lock.releaseSoon();
        int error = -1;
        RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase(&error);
        if (c.releasedInTime) {
            ASSERT_TRUE(db);
            EXPECT_EQ(db->getLocation(), location);
            EXPECT_EQ(error, -1) << "left alone on success";
        } else {
            EXPECT_FALSE(db);
            EXPECT_EQ(error, Rv::eDatabaseAlreadyInUse);
        }
        EXPECT_FALSE(std::filesystem::exists(next)) << "no new empty file in its place";
    }
    ASSERT_TRUE(vrkxMain(2));
}

using qtest::ScopedApplication;

TEST(VrkPlugin, HostLoadsTheBuiltModule)
{
    const char* binDir = std::getenv("QUARVEL_BIN_DIR");
    if (!binDir)
        GTEST_SKIP() << "QUARVEL_BIN_DIR is set by ctest";
    ASSERT_EQ(VrkSqliteLibrary::openConnections(), 0) << "the module's SQLite shutdown must find none of ours";
    const std::string file = qtest::makeTempDir("module") + "/hist.vrkdb";
    // Declared before the application so that it outlives it and still hears the closing event
    // during shutdown.
    Recorder recorder;
    {
        ScopedApplication app;
        ASSERT_EQ(app->loadPlugin(wxString::FromUTF8(std::string(binDir) + "/plugins/vrkdb.vrkx")), 0);
        const RvDataReader* reader = registeredReader();
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->getName(), "Quarvel History Database");
        RvObjectSmartPtr<RvDatabase> db(const_cast<RvDataReader*>(reader)->openDatabase(file, nullptr, nullptr));
        ASSERT_TRUE(db);
        {
            // The inner block drops the category, security and history before the database is
            // handed to the host.
            RvObjectSmartPtr<RvCategory> cat(db->addCategory("US.NYSE.STOCK", "p"));
            ASSERT_TRUE(cat);
            RvObjectSmartPtr<RvSecurity> s(cat->addSecurity("IBM", "International"));
            ASSERT_TRUE(s);
            EXPECT_EQ(s->savePriceHistory(days(3).get()), 0);
            RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
            EXPECT_EQ(dayList(h.get()), (std::vector<int>{1, 2, 3}));
        }
        app->changeDatabase(db);
        // Gives up the test's own reference, so that it cannot delay the close when the host shuts
        // down.
        db.reset();
        // Shut down explicitly inside the block, so the repository can be checked after the
        // unload.
        app.destroy();
        EXPECT_EQ(registeredReader(), nullptr) << "unregistered when the host unloads it";
    }
    // The whole list is compared, so an extra or reordered event fails too. Saving the bars adds
    // no line because watch() was never called for the security.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"opened", "category+ US.NYSE.STOCK", "security+ IBM", "closing"}))
        << "the host's current database closes while its plug-in is loaded";
    // The file the module wrote is one of ours.
    RvObjectSmartPtr<VrkDatabase> again(new VrkDatabase);
    ASSERT_EQ(again->open(file.c_str()), 0);
    RvObjectSmartPtr<RvCategory> cat(again->getCategory("US.NYSE.STOCK", "p"));
    ASSERT_TRUE(cat);
    EXPECT_TRUE(RvObjectSmartPtr<RvSecurity>(cat->getSecurity("IBM")));
}
