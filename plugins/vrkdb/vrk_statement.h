#pragma once
// A prepared SQLite statement that finalises itself, and the text helpers the
// history database builds its statements with.

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>

class VrkStatementCache;

class VrkStatement {
public:
    // Prepares text; ok() tells whether a statement resulted.
    VrkStatement(sqlite3* db, const std::string& text);
    // The statement of text that the cache keeps for the connection,
    // prepared on its first use; handed back reset, with its bindings
    // cleared, when this ends. A statement of the cache still in use (a
    // nested use of the same text) gives a statement of this object's own.
    VrkStatement(sqlite3* db, const std::string& text, VrkStatementCache& cache);
    ~VrkStatement();
    VrkStatement(const VrkStatement&) = delete;
    VrkStatement& operator=(const VrkStatement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    // SQLite's code of the prepare (0 when it reported success).
    int prepareCode() const { return m_prepareCode; }
    // The plug-in's result for a statement that did not prepare: the negated
    // prepare code, or -SQLITE_ERROR when SQLite gave no statement and no error.
    int prepareError() const { return m_prepareCode != SQLITE_OK ? -m_prepareCode : -SQLITE_ERROR; }

    // Text is bound without copying: the buffer must outlive the next step.
    void bindText(int index, const char* text, int length = -1);
    void bindInt64(int index, int64_t value);
    void bindDouble(int index, double value);

    int step();
    void reset();
    // Ends the statement (hands a kept one back to its cache).
    void finalize();

    int64_t columnInt64(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double columnDouble(int column) const { return sqlite3_column_double(m_stmt, column); }
    bool columnIsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    // Never null: NULL reads as empty text.
    const char* columnText(int column) const;
    int columnBytes(int column) const { return sqlite3_column_bytes(m_stmt, column); }

private:
    void prepare(sqlite3* db, const std::string& text);

    sqlite3_stmt* m_stmt = nullptr;
    int m_prepareCode = SQLITE_OK;
    VrkStatementCache* m_cache = nullptr;  // set while a kept statement is held
};

// Prepared statements of one connection kept for use again: the lookups that
// run for every security of a search would otherwise be parsed each time.
// Used under the connection's lock; cleared before the connection closes.
class VrkStatementCache {
public:
    VrkStatementCache() = default;
    ~VrkStatementCache() { clear(); }
    VrkStatementCache(const VrkStatementCache&) = delete;
    VrkStatementCache& operator=(const VrkStatementCache&) = delete;

    // Finalises every kept statement.
    void clear();

    // Statements kept at most: past them the cache starts anew.
    static constexpr size_t kMostKept = 32;

private:
    friend class VrkStatement;
    struct Kept {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };
    // The kept statement of text, marked in use; null with the prepare's code
    // when it did not prepare, or without a code when it is in use already.
    sqlite3_stmt* take(sqlite3* db, const std::string& text, int& code);
    void giveBack(sqlite3_stmt* stmt);

    std::map<std::string, Kept> m_kept;
};

namespace VrkSql {

// The name as a quoted identifier: between double quotes, inner ones doubled.
std::string quoteIdentifier(const std::string& name);

// SQLite matches identifiers without regard to ASCII case; so do these.
std::string asciiLower(const std::string& text);
bool equalsIgnoringCase(const std::string& a, const std::string& b);

// Runs one statement that returns no rows: 0, or a negated SQLite code.
int execute(sqlite3* db, const std::string& text);

}  // namespace VrkSql
