// The database file as a whole: opening and creating it, the version check,
// client data and nested transactions.
#include "vrkdb_fixture.h"

#include "platform/tolv_alloc/tolv_alloc.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

using namespace vrkfx;

namespace {

// The path does not exist yet: running SQL on it is what makes SQLite create the file.
void makeSqliteFile(const std::string& path, const std::string& sql)
{
    runSql(path, sql);
}

}  // namespace

// Each case writes a file, keeps its bytes, opens it and compares result, events and bytes. Only
// files that open report events, and a refused file must come through byte for byte.
TEST(VrkOpen, FilesOfEveryKind)
{
    // The client_data table alone is enough for the version check: the 3.0.7 case opens with
    // nothing else in the file.
    const std::string layout = "CREATE TABLE client_data(key  TEXT NOT NULL UNIQUE, data TEXT);";
    struct Case {
        const char* label;
        std::function<void(const std::string&)> make;  // writes the file; null leaves it missing
        const char* file;
        int rc;
        std::vector<std::string> events;  // while open and after the last release
    };
    // Files without a readable version give 67, whether they are text, empty, cut short or of a
    // foreign layout, and files whose version does not fit give 50. "3" is refused for want of its
    // second part, while the further part of "3.0.7" does no harm.
    const Case cases[] = {
        {"missing file", nullptr, "new.vrkdb", 0, {"opened", "closing"}},
        {"missing folder", nullptr, "no/such/folder/x.vrkdb", 34, {}},
        {"text file", [](const std::string& p) { writeFile(p, "ticker,close\nIBM,1\n"); }, "a.vrkdb", 67, {}},
        {"empty file", [](const std::string& p) { writeFile(p, ""); }, "a.vrkdb", 67, {}},
        {"cut short",
         [&](const std::string& p) {
             makeSqliteFile(p, layout + "INSERT INTO client_data VALUES('VERSION','3.0');");
             // 700 bytes keep SQLite's 100-byte file header but not a whole page of the default
             // size, so a look at the header alone would take the file for a good one.
             std::filesystem::resize_file(p, 700);
         },
         "a.vrkdb",
         67,
         {}},
        {"foreign SQLite file",
         [](const std::string& p) { makeSqliteFile(p, "CREATE TABLE t(x); INSERT INTO t VALUES(1);"); },
         "a.vrkdb",
         67,
         {}},
        {"version 2.9",
         [&](const std::string& p) { makeSqliteFile(p, layout + "INSERT INTO client_data VALUES('VERSION','2.9');"); },
         "a.vrkdb",
         50,
         {}},
        {"version 3",
         [&](const std::string& p) { makeSqliteFile(p, layout + "INSERT INTO client_data VALUES('VERSION','3');"); },
         "a.vrkdb",
         50,
         {}},
        {"version 3.0.7",
         [&](const std::string& p) {
             makeSqliteFile(p, layout + "INSERT INTO client_data VALUES('VERSION','3.0.7');");
         },
         "a.vrkdb",
         0,
         {"opened", "closing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = qtest::makeTempDir("open") + "/" + c.file;
        if (c.make)
            c.make(file);
        const std::string before = readFile(file);
        Recorder recorder;
        {
            RvObjectSmartPtr<VrkDatabase> db(new VrkDatabase);
            EXPECT_EQ(db->open(file.c_str()), c.rc);
            EXPECT_EQ(db->connection() != nullptr, c.rc == 0);
        }
        // Compared after the block, as "closing" is sent when the database is released; a refused
        // open sends neither event.
        EXPECT_EQ(recorder.events, c.events);
        if (c.rc != 0) {
            EXPECT_EQ(readFile(file), before) << "a refused file is left as it was";
        }
        // The file must exist if the case wrote it or if the open succeeded and created it. In the
        // missing folder case neither holds, so the open may not create anything on the way.
        EXPECT_EQ(std::filesystem::exists(file), c.make || c.rc == 0);
    }
    // The count covers the refused opens too: a connection opened just to look at a file has to be
    // closed again.
    EXPECT_EQ(VrkSqliteLibrary::openConnections(), 0);
}

// An exclusive lock keeps readers out, so the open can only wait or report the file in use. BEGIN
// IMMEDIATE merely reserves the right to write and lets others read, and opening an existing file
// needs no more than that.
TEST(VrkOpen, AFileAnotherConnectionWritesIsWaitedForOrReportedInUse)
{
    struct Case {
        const char* label;
        const char* begin;  // the other connection's lock
        bool releasedInTime;
        int rc;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"exclusive lock released within the time-out", "BEGIN EXCLUSIVE;", true, 0, {"opened", "closing"}},
        {"exclusive lock held beyond it", "BEGIN EXCLUSIVE;", false, Rv::eDatabaseAlreadyInUse, {}},
        {"write lock held beyond it: reading goes on", "BEGIN IMMEDIATE;", false, 0, {"opened", "closing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = qtest::makeTempDir("busy") + "/hist.vrkdb";
        {
            // The file is made and closed within this block, so that the bytes kept for comparison
            // are those of a file nobody has open.
            RvObjectSmartPtr<VrkDatabase> made(new VrkDatabase);
            ASSERT_EQ(made->open(file.c_str()), 0);
            ASSERT_TRUE(RvObjectSmartPtr<RvCategory>(made->addCategory("US.NYSE.STOCK", "p")));
        }
        const std::string before = readFile(file);
        // Set before the open, because a connection takes its time-out when it is opened. The
        // short one keeps the cases that wait in vain from lasting long.
        BusyTimeout timeout(c.releasedInTime ? VrkDatabase::kDefaultBusyTimeoutMs : kShortBusyTimeoutMs);
        Recorder recorder;
        {
            // Declared before the database, so it is destroyed after it: where the lock is not
            // released early, it is held for as long as the database is open.
            FileLock lock(file, c.begin);
            if (c.releasedInTime)
                lock.releaseSoon();
            RvObjectSmartPtr<VrkDatabase> db(new VrkDatabase);
            EXPECT_EQ(db->open(file.c_str()), c.rc);
            EXPECT_EQ(db->connection() != nullptr, c.rc == 0);
            if (c.rc == 0) {
                EXPECT_TRUE(RvObjectSmartPtr<RvCategory>(db->getCategory("US.NYSE.STOCK", "p")));
            }
        }
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_EQ(readFile(file), before) << "the file is left as it was";
    }
    EXPECT_EQ(VrkSqliteLibrary::openConnections(), 0);
}

TEST(VrkOpen, NewFileHasTheLayoutAndVersion)
{
    const std::string file = qtest::makeTempDir("layout") + "/hist.vrkdb";
    {
        RvObjectSmartPtr<VrkDatabase> db(new VrkDatabase);
        ASSERT_EQ(db->open(file.c_str()), 0);
        EXPECT_STREQ(db->getLocation(), file.c_str());
        EXPECT_EQ(db->getReaderId().string(), "com.Tollivane.Quarvel.vrkdb");
        EXPECT_FALSE(db->isReadOnly());
        EXPECT_FALSE(db->inTransaction());
    }
    // The texts are compared to the letter, down to the two spaces after "key". The table
    // sqlite_sequence is made by SQLite itself for the AUTOINCREMENT column.
    EXPECT_EQ(querySql(file, "SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
              (std::vector<std::string>{
                  "client_data|CREATE TABLE client_data(key  TEXT NOT NULL UNIQUE, data TEXT)",
                  "security_category|CREATE TABLE security_category(category_id INTEGER NOT NULL UNIQUE PRIMARY KEY "
                  "AUTOINCREMENT,security_type TEXT,country TEXT,exchange TEXT,data_provider TEXT,update_timestamp "
                  "INTEGER)",
                  "sqlite_sequence|CREATE TABLE sqlite_sequence(name,seq)"}));
    // The typeof column tells text from a blob of the same bytes, which might look alike in the
    // data column.
    EXPECT_EQ(querySql(file, "SELECT key, data, length(data), typeof(data) FROM client_data;"),
              std::vector<std::string>{"VERSION|3.0|3|text"});
    // Opened again, it is accepted as it is.
    RvObjectSmartPtr<VrkDatabase> again(new VrkDatabase);
    EXPECT_EQ(again->open(file.c_str()), 0);
}

// While the open is still running, its caller holds no smart pointer yet. A reactor that takes and
// drops a reference brings the count back to where it was, and that must not delete the database
// or close it early.
TEST(VrkOpen, ReactorTakingAndDroppingAReferenceDuringTheOpen)
{
    const std::string file = qtest::makeTempDir("selfref") + "/hist.vrkdb";
    Recorder recorder;
    recorder.onOpened = [](RvDatabase* db) {
        RvObjectSmartPtr<RvDatabase> held(db);  // taken and dropped inside the open
        RvObjectSmartPtr<RvCategory> c(db->addCategory("US.NYSE.STOCK", "p"));
        EXPECT_TRUE(c);
    };
    VrkDataReader reader;
    // Any value that no success would write will do here; it shows that the error is set on
    // failure only.
    int error = -1;
    RvDatabase* raw = reader.openDatabase(file, nullptr, &error);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(error, -1) << "success leaves the error alone";
    {
        RvObjectSmartPtr<RvDatabase> db(raw);
        std::vector<RvObjectSmartPtr<RvCategory>> categories;
        db->getCategories(categories, nullptr);
        // The category added by the reactor in the middle of the open has to be there afterwards.
        EXPECT_EQ(categories.size(), 1u);
    }
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "category+ US.NYSE.STOCK", "closing"}))
        << "the last holder's release closes the database";
    EXPECT_EQ(VrkSqliteLibrary::openConnections(), 0);
}

// Makes a file unwritable for this process: by its permissions, or, for a
// user whom permissions do not bind, by the file system's immutable flag.
class Unwritable {
public:
    // The append attempt tests whether the permissions have any effect, without changing the
    // file's content. If it fails they are enough; if it succeeds, the user is not bound by them
    // and the immutable flag is tried.
    explicit Unwritable(const std::string& file) : m_file(file)
    {
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        if (!std::ofstream(file, std::ios::app).is_open()) {
            m_ok = true;
            return;
        }
        m_fd = ::open(file.c_str(), O_RDONLY);
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // The flags are read first and written back with one bit added, so the file's other
            // attributes stay as they are. Setting this bit takes a privilege and a file system
            // that supports it, so it may fail and leave ok() false.
            flags |= FS_IMMUTABLE_FL;
            m_ok = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // The immutable flag has to go first, because an immutable file does not let its permissions
    // be changed either.
    ~Unwritable()
    {
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
        std::filesystem::permissions(m_file, std::filesystem::perms::owner_all);
    }
    // If false, the file may still be writable, and a test relying on the opposite has to be
    // skipped.
    bool ok() const { return m_ok; }

private:
    std::string m_file;
    // Opened only when the immutable flag is tried, and kept until the destructor clears the flag
    // through it; -1 means there is no flag to clear.
    int m_fd = -1;
    bool m_ok = false;
};

TEST(VrkOpen, ReadOnlyFileIsReportedReadOnly)
{
    const std::string file = qtest::makeTempDir("ro") + "/hist.vrkdb";
    {
        RvObjectSmartPtr<VrkDatabase> db(new VrkDatabase);
        ASSERT_EQ(db->open(file.c_str()), 0);
        RvObjectSmartPtr<RvCategory> c(db->addCategory("US.NYSE.STOCK", "p"));
    }
    // Made after the file has been created and closed, and before the database below, so the file
    // becomes writable again only once that database is closed.
    Unwritable guard(file);
    if (!guard.ok())
        GTEST_SKIP() << "cannot make a file unwritable here";
    RvObjectSmartPtr<VrkDatabase> db(new VrkDatabase);
    // A file that cannot be written is no error for the open; it only shows in isReadOnly and in
    // refused adds.
    ASSERT_EQ(db->open(file.c_str()), 0);
    EXPECT_TRUE(db->isReadOnly());
    EXPECT_TRUE(RvObjectSmartPtr<RvCategory>(db->getCategory("US.NYSE.STOCK", "p"))) << "reading still works";
    EXPECT_FALSE(RvObjectSmartPtr<RvCategory>(db->addCategory("DE.XETRA.STOCK", "p")));
}

using VrkClientData = DbTest;

// All cases use the same key in turn, so each also overwrites what the one before left: the empty
// value removes the stored "a\0b", and "x" then creates the key again.
TEST_F(VrkClientData, StoresAndReadsBytes)
{
    struct Case {
        std::string stored;  // bytes stored under the key
        bool present;
    };
    // The explicit length of 3 is needed because a string made from the bare literal would end at
    // its zero byte.
    const Case cases[] = {{"abc", true}, {std::string("a\0b", 3), true}, {"", false}, {"x", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(db->setClientData("key", c.stored.data(), static_cast<unsigned int>(c.stored.size())), 0);
        // A value no length can have, which shows whether the call wrote to it at all.
        int length = -7;
        const char* value = db->getClientData("key", &length);
        if (!c.present) {
            EXPECT_EQ(value, nullptr);
            EXPECT_EQ(length, -7) << "an absent value leaves the length alone";
            continue;
        }
        ASSERT_NE(value, nullptr);
        // The reported length includes the zero byte added at the end: 4 for "abc", and 4 for
        // "a\0b", whose inner zero does not cut it short.
        EXPECT_EQ(length, static_cast<int>(c.stored.size()) + 1);
        EXPECT_EQ(std::string(value, c.stored.size()), c.stored);
        EXPECT_EQ(value[c.stored.size()], '\0');
        // The caller owns the returned copy and has to free it with TolvFree; the cast is needed
        // because it is handed out as const.
        TolvFree(const_cast<char*>(value));
    }
    EXPECT_EQ(db->getClientData("no such key", nullptr), nullptr);
    EXPECT_EQ(db->setClientData(nullptr, "x", 1), Rv::eInvalidInput);
}

using VrkTransactions = DbTest;

// Runs a script of b(egin), c(ommit), r(ollback) and stored keys; returns the
// keys present afterwards.
static std::string presentKeys(VrkDatabase* db)
{
    std::string present;
    // Only capital letters are looked for, so a script must use capitals as keys; the small
    // letters b, c and r are its steps.
    for (char key = 'A'; key <= 'Z'; ++key) {
        if (const char* v = db->getClientData(std::string(1, key).c_str(), nullptr)) {
            present += key;
            TolvFree(const_cast<char*>(v));
        }
    }
    return present;
}

// The tokens form a stack, and c and r always end the level begun last. A script may not hold more
// ends than begins, or back() would be called on an empty vector.
static std::string runScript(VrkDatabase* db, const std::string& script)
{
    std::vector<int> tokens;
    for (char step : script) {
        if (step == 'b') {
            tokens.push_back(db->beginTransaction());
            EXPECT_GT(tokens.back(), 0);
        } else if (step == 'c' || step == 'r') {
            EXPECT_EQ(step == 'c' ? db->commitTransaction(tokens.back()) : db->rollbackTransaction(tokens.back()), 0);
            tokens.pop_back();
        } else {
            EXPECT_EQ(db->setClientData(std::string(1, step).c_str(), "1", 1), 0);
        }
    }
    return presentKeys(db);
}

TEST_F(VrkTransactions, InnerLevelsAreSavepoints)
{
    struct Case {
        const char* script;
        const char* kept;
    };
    // In "bAbBbCcrBc" the third level commits C into the second, whose rollback then undoes B and
    // C together; B is stored again in the first level and committed with A, which leaves "AB".
    const Case cases[] = {
        {"bAbBrc", "A"},  // an inner rollback undoes its own work only
        {"bAbBcr", ""},   // the outer rollback undoes everything
        {"bAbBcc", "AB"},     {"bAbBbCrcc", "AB"},
        {"bAbBbCcrBc", "AB"},  // the inner level's commit went with its parent's rollback
        {"AbBr", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string file = qtest::makeTempDir("tx") + "/t.vrkdb";
        RvObjectSmartPtr<VrkDatabase> d = openAt(file);
        EXPECT_EQ(runScript(d.get(), c.script), c.kept);
        EXPECT_FALSE(d->inTransaction());
        // Asked of SQLite itself, since the database's own view of its levels could say closed
        // while the connection still had a transaction.
        EXPECT_TRUE(sqlite3_get_autocommit(d->connection())) << "no SQLite transaction left open";
    }
}

TEST_F(VrkTransactions, EndsWithoutABeginAndTokenSequence)
{
    EXPECT_EQ(db->commitTransaction(1), Rv::eNoActiveTransaction);
    EXPECT_EQ(db->rollbackTransaction(1), Rv::eNoActiveTransaction);
    RvObjectSmartPtr<VrkDatabase> other = openAt(dir + "/other.vrkdb");
    const int t1 = db->beginTransaction();
    // Tokens are numbered across all databases, not per database: the begin on the other file
    // takes the number between the two of this one, so the inner level here has t1 + 2.
    const int t2 = other->beginTransaction();
    const int t3 = db->beginTransaction();
    EXPECT_EQ(t2, t1 + 1);
    EXPECT_EQ(t3, t2 + 1);
    EXPECT_EQ(db->commitTransaction(t3), 0);
    EXPECT_EQ(db->commitTransaction(t1), 0);
    EXPECT_EQ(other->commitTransaction(t2), 0);
    RvObjectSmartPtr<VrkDatabase> closed(new VrkDatabase);
    // A begin without a connection gives 0, and one that SQLite refuses gives a negative code, so
    // only a positive token stands for an open level.
    EXPECT_EQ(closed->beginTransaction(), 0) << "no connection, no transaction";
}

TEST_F(VrkTransactions, EndsMustNameTheInnermostLevel)
{
    // A commit or rollback has to name the innermost level. The outer token is real but not its
    // turn yet, and inner + 1000 was never handed out; both are refused without touching a level,
    // or the commits below would fail and "A" would be lost.
    const int outer = db->beginTransaction();
    const int inner = db->beginTransaction();
    ASSERT_EQ(db->setClientData("A", "1", 1), 0);
    // 0 and negative tokens are what a refused begin hands out.
    for (int wrong : {0, -SQLITE_BUSY, outer, inner + 1000}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(db->commitTransaction(wrong), Rv::eInvalidInput);
        EXPECT_EQ(db->rollbackTransaction(wrong), Rv::eInvalidInput);
    }
    EXPECT_EQ(db->commitTransaction(inner), 0);
    EXPECT_TRUE(db->inTransaction()) << "the outer level is still open";
    EXPECT_EQ(db->commitTransaction(outer), 0);
    EXPECT_EQ(presentKeys(db.get()), "A");
}

// RAISE(ROLLBACK) ends the whole SQLite transaction from within a statement, while the caller
// still holds two tokens. Until both are given back, writes and new begins must be refused: the
// connection is back in autocommit, and a write would be stored for good.
TEST_F(VrkTransactions, SqliteRollingBackEverythingEndsEveryLevel)
{
    runSql(path,
           "CREATE TABLE t(x); CREATE TRIGGER undo BEFORE INSERT ON t BEGIN SELECT RAISE(ROLLBACK, 'undone'); END;");
    const int outer = db->beginTransaction();
    ASSERT_EQ(db->setClientData("A", "1", 1), 0);
    const int inner = db->beginTransaction();
    ASSERT_GT(inner, 0);
    EXPECT_EQ(db->executeSql("INSERT INTO t VALUES(1);"), -SQLITE_CONSTRAINT);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->setClientData("B", "1", 1), -SQLITE_ABORT) << "not stored at once behind the caller's back";
    EXPECT_EQ(db->beginTransaction(), -SQLITE_ABORT);
    // The tokens still have to be ended from the inside out, by commit or rollback alike, and each
    // end reports the abort. With the last one gone, the same call finds no active transaction.
    EXPECT_EQ(db->commitTransaction(outer), Rv::eInvalidInput) << "the inner level ends first";
    EXPECT_EQ(db->commitTransaction(inner), -SQLITE_ABORT);
    EXPECT_EQ(db->rollbackTransaction(outer), -SQLITE_ABORT);
    EXPECT_EQ(db->commitTransaction(outer), Rv::eNoActiveTransaction);
    EXPECT_EQ(presentKeys(db.get()), "");
    EXPECT_EQ(db->setClientData("C", "1", 1), 0) << "writes go on once every level is ended";
    EXPECT_EQ(presentKeys(db.get()), "C");
}

TEST_F(VrkTransactions, FailedBeginAndCommitLeaveNothingOpen)
{
    // A transaction that SQLite has but the token stack does not: BEGIN fails.
    ASSERT_EQ(db->executeSql("BEGIN;"), 0);
    // SQLite does not allow BEGIN within a transaction, so the code comes back negative and no
    // level may be counted for it.
    EXPECT_LT(db->beginTransaction(), 0);
    EXPECT_FALSE(db->inTransaction());
    ASSERT_EQ(db->executeSql("ROLLBACK;"), 0);

    // A reader of another connection keeps COMMIT from writing, beyond the
    // time-out of a connection opened to wait only briefly.
    BusyTimeout timeout(kShortBusyTimeoutMs);
    // Opened again because the connection made by the fixture still has the time-out it was opened
    // with.
    db = openAt(path);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    sqlite3_stmt* pending = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT * FROM client_data;", -1, &pending, nullptr), SQLITE_OK);
    // Stopping on a row without finishing the statement keeps the reader's shared lock, which is
    // what the commit has to run into.
    ASSERT_EQ(sqlite3_step(pending), SQLITE_ROW);
    const int token = db->beginTransaction();
    ASSERT_GT(token, 0);
    ASSERT_EQ(db->setClientData("K", "v", 1), 0);
    // The begin and the write succeed beside the reader, and only COMMIT needs it gone. SQLite
    // leaves the transaction open when a commit is busy, so the database has to roll it back
    // itself, as the checks below confirm.
    EXPECT_EQ(db->commitTransaction(token), -SQLITE_BUSY);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_TRUE(sqlite3_get_autocommit(db->connection()));
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(pending);
    sqlite3_close(reader);
    EXPECT_EQ(db->getClientData("K", nullptr), nullptr) << "what the failed commit held is not stored";
}

TEST_F(VrkTransactions, WritesWaitForAnotherConnectionsWriteLock)
{
    // A save reads (is the security still there?) before it writes: its
    // transaction must hold the write lock from its begin to be able to wait.
    for (const bool releasedInTime : {true, false}) {
        SCOPED_TRACE(releasedInTime ? "released within the time-out" : "held beyond it");
        BusyTimeout timeout(releasedInTime ? VrkDatabase::kDefaultBusyTimeoutMs : kShortBusyTimeoutMs);
        const std::string file = qtest::makeTempDir("wait") + "/hist.vrkdb";
        // Opened under the time-out set above but before the lock is taken, so that only the two
        // writes below have to wait for it.
        RvObjectSmartPtr<VrkDatabase> d = openAt(file);
        RvObjectSmartPtr<RvCategory> cat(d->addCategory("US.NYSE.STOCK", "p"));
        ASSERT_TRUE(cat);
        RvObjectSmartPtr<RvSecurity> s(cat->addSecurity("IBM", "n"));
        ASSERT_TRUE(s);
        {
            FileLock lock(file, "BEGIN IMMEDIATE;");
            if (releasedInTime)
                lock.releaseSoon();
            EXPECT_EQ(s->savePriceHistory(days(2).get()), releasedInTime ? 0 : -SQLITE_BUSY);
            // The two writes report the same obstacle differently: the save passes on the negative
            // SQLite code, while setting client data gives the general error.
            EXPECT_EQ(d->setClientData("K", "v", 1), releasedInTime ? 0 : Rv::eSqliteError);
            EXPECT_FALSE(d->inTransaction());
        }
        // Read once the lock is gone: both days if the save was able to wait, none if it gave up,
        // and no part of them in between.
        RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
        EXPECT_EQ(dayList(h.get()), releasedInTime ? (std::vector<int>{1, 2}) : std::vector<int>{});
    }
}

TEST_F(VrkTransactions, ExecuteSqlReportsCodesAndRowIds)
{
    int rowId = -1;
    EXPECT_EQ(db->executeSql("CREATE TABLE t(x);"), 0);
    // The 23 characters are the statement without its closing semicolon, so the text is taken by
    // its length. The first row of a new table has row id 1.
    EXPECT_EQ(db->executeSql("INSERT INTO t VALUES(5);", 23, &rowId), 0);
    EXPECT_EQ(rowId, 1);
    EXPECT_EQ(db->executeSql("", 0, nullptr), 0);
    // A statement that yields a row is not counted as success: the result is the negated
    // SQLITE_ROW, in the same form as a real error code.
    EXPECT_EQ(db->executeSql("SELECT x FROM t;"), -SQLITE_ROW);
    EXPECT_EQ(db->executeSql("DROP TABLE missing;"), -SQLITE_ERROR);
}
