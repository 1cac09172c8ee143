#pragma once
// A prepared SQLite statement that finalises itself, and the text helpers the
// history database builds its statements with.

#include <sqlite3.h>

#include <cstdint>
#include <string>

class VrkStatement {
public:
    // Prepares text; ok() tells whether a statement resulted.
    VrkStatement(sqlite3* db, const std::string& text);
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
    void finalize();

    int64_t columnInt64(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double columnDouble(int column) const { return sqlite3_column_double(m_stmt, column); }
    bool columnIsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    // Never null: NULL reads as empty text.
    const char* columnText(int column) const;
    int columnBytes(int column) const { return sqlite3_column_bytes(m_stmt, column); }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_prepareCode = SQLITE_OK;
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
