#pragma once
// One opened history-database file: an SQLite file holding the categories
// (security_category), one security list per category, one price table per
// security and a key/value table of client data carrying the format version.

#include "core/rv_database.h"
#include "core/rv_types.h"
#include "plugins/vrkdb/vrk_self_reference.h"
#include "plugins/vrkdb/vrk_statement.h"
#include "plugins/vrkdb/vrk_table_names.h"

#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

constexpr const char* kVrkReaderId = "com.Tollivane.Quarvel.vrkdb";

class VrkDatabase : public VrkSelfReferenced<RvDatabase> {
public:
    VrkDatabase();
    ~VrkDatabase() override;

    // Opens the file, or creates it when it does not exist: 0, 34 (no open
    // succeeded), 49 (another connection or process kept the file locked
    // for longer than the busy time-out), 50 (a history database of another
    // version), 67 (a file that cannot be read as a history database: empty,
    // damaged, or another program's) or a negated SQLite code. Database reactors are told of a
    // successful open before it returns; a failed open tells nobody and
    // leaves no connection.
    int open(const char* path);

    // How long every statement of a connection waits for a file that another
    // connection or process holds locked, before it gives up with
    // SQLITE_BUSY. Applies to connections opened afterwards.
    static constexpr int kDefaultBusyTimeoutMs = 5000;
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();
    // Run on every new connection: histories are read through a memory map
    // of the file and a page cache larger than SQLite's default. The file
    // itself is not changed by them.
    static constexpr const char* kConnectionSettings = "PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -16384;";

    RvAtom getReaderId() const override;
    const char* getLocation() const override;
    int getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char* dataProvider) override;
    RvCategory* getCategory(const char* name, const char* dataProvider) override;
    RvCategory* getCategory(unsigned int categoryId) override;
    RvSecurity* getSecurity(unsigned int securityId) override;
    // True when SQLite could open the file for reading only.
    bool isReadOnly() override;
    RvCategory* addCategory(const char* name, const char* dataProvider) override;
    int setClientData(const char* key, const char* data, unsigned int length) override;
    int reserved(int, int) override { return 0; }
    // The outermost level is an SQLite transaction, inner levels savepoints:
    // an inner rollback undoes the work since its begin and the outer level
    // goes on. The outermost begin takes the file's write lock at once
    // (waiting for another writer as long as the busy time-out allows), so
    // that no write inside it is refused for a lock without having waited;
    // a file opened for reading only begins without it. begin returns a positive token, or a negated SQLite code (with
    // nothing begun) when SQLite refuses; 0 without a connection. A commit or
    // rollback ends the innermost level and must name its token: another
    // token gives eInvalidInput and ends nothing.
    // The thread that begins the outermost level holds the connection until
    // that level ends; another thread's begin (or any other use) waits.
    // When SQLite rolls the whole transaction back by itself (a trigger's
    // RAISE(ROLLBACK), a full disk, an I/O error), the levels still open are
    // lost: inTransaction() turns false, their ends return -SQLITE_ABORT, and
    // writes and begins give -SQLITE_ABORT until the last of them is ended.
    int beginTransaction() override;
    int commitTransaction(int token) override;
    int rollbackTransaction(int token) override;
    bool inTransaction() override;

    // A category of these stored values; null when a value is missing or
    // unusable, when its table names would collide with an existing
    // category's (table names ignore case), or when the insert fails.
    virtual RvCategory* addCategory(const char* country, const char* securityType, const char* exchange,
                                    const char* dataProvider);
    // A copy (from TolvMalloc, with a terminating zero; *length = bytes + 1)
    // of the value under key, or null when there is none or it is empty.
    virtual const char* getClientData(const char* key, int* length);

    // Runs one statement that returns no rows: 0 or a negated SQLite code;
    // rowId (when not null) receives the last inserted row id on success.
    int executeSql(const char* text, int length, int* rowId);
    int executeSql(const std::string& text, int* rowId = nullptr);

    // The first category of these four values, or 0; a null or empty
    // provider finds the categories that have none.
    unsigned int findCategoryId(const char* country, const char* securityType, const char* exchange,
                                const char* dataProvider);
    int deleteCategoryRow(unsigned int categoryId);
    // The category's row; false when there is none.
    bool readCategoryRow(unsigned int categoryId, VrkCategoryRow& row);
    // Every category row in id order (empty when none can be read).
    std::vector<VrkCategoryRow> readCategoryRows(const char* dataProvider = nullptr);
    // Whether a security of another ticker already owns a price table whose
    // name equals tableName when case is ignored.
    bool priceTableTaken(const std::string& tableName);

    sqlite3* connection() const { return m_db; }

    // The rows of one price select, column by column, kept for the next read
    // (a history's columns grown step by step would be allocated, copied and
    // freed again for every security of a search). Used under mutex().
    struct BarColumns {
        std::vector<RvTimestamp> timestamps;
        std::vector<double> values[6];
        // Whether every row's timestamp was later than the one before.
        bool ascending = true;
        void clear();
        // Room for this many rows in the timestamps and the first valueColumns columns.
        void reserve(size_t rows, int valueColumns);
        // Rows past which the columns are not kept between reads.
        static constexpr size_t kKeptRows = 100000;
        void trim();
    };
    // The aggregate function of the connection that appends its arguments'
    // rows to barColumns(), as they come: a timestamp, then up to six
    // values. Reading rows this way spares SQLite handing out each row and
    // each of its values through a call of its own.
    static constexpr const char* kCollectBars = "vrk_collect_bars";
    BarColumns& barColumns() { return m_barColumns; }
    // The connection's kept statements (used under mutex()).
    VrkStatementCache& statements() { return m_statements; }
    // Serialises every use of the connection (the idea finder's worker reads
    // histories while the user works), and is held from the outermost begin
    // to its end. The plug-in's own operations never hold it while reactors
    // or data providers run; inside a caller's transaction, changed bars are
    // told after its end, while additions and "will be deleted" (which must
    // come first) are told at once.
    std::recursive_mutex& mutex() const { return m_mutex; }
    // Runs notify now, or, while the calling thread's transaction holds the
    // database, once its outermost level has ended and the database is free:
    // a reactor may wait for a thread that waits for the database.
    void notifyWhenFree(std::function<void()> notify);

private:
    int openConnection(const std::string& path);
    int openWith(const std::string& path, int flags);
    // rc, or when 0 the connection settings applied (0 or a negated SQLite
    // code): for a file that was taken.
    int accepted(int rc);
    int checkVersion();
    int createTables();
    void closeConnection();
    // Moves the open levels to the lost ones when SQLite has left the
    // transaction; true when any level is lost.
    bool transactionLost();
    int endLevel(int token, bool commit, std::vector<std::function<void()>>& due);
    // endLevel, then the notifications it made due, outside the lock.
    int finishLevel(int token, bool commit);
    void releaseHold(std::vector<std::function<void()>>& due);

    std::string m_location;
    sqlite3* m_db = nullptr;
    std::vector<int> m_tokens;                      // innermost last
    std::vector<int> m_lostTokens;                  // levels SQLite rolled back, still to be ended
    bool m_held = false;                            // m_mutex is held for the open transaction
    std::vector<std::function<void()>> m_deferred;  // notifications due after it
    bool m_readOnly = false;
    BarColumns m_barColumns;
    VrkStatementCache m_statements;
    mutable std::recursive_mutex m_mutex;
};

// A transaction level of one operation: begun on construction (a savepoint
// when the caller has one open), ended by end() with a commit when the
// operation succeeded and a rollback otherwise; rolled back when left unended.
class VrkTransactionScope {
public:
    explicit VrkTransactionScope(VrkDatabase* database);
    ~VrkTransactionScope();
    VrkTransactionScope(const VrkTransactionScope&) = delete;
    VrkTransactionScope& operator=(const VrkTransactionScope&) = delete;

    // 0, or the negated SQLite code when the level could not be begun.
    int beginResult() const { return m_token < 0 ? m_token : 0; }
    // Ends the level: result when it is not 0, else the commit's result.
    int end(int result);

private:
    VrkDatabase* m_database;
    int m_token;
    bool m_ended = false;
};
