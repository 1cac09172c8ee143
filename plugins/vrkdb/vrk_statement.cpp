/*
 * Wraps SQLite statements that either belong to the wrapper or are borrowed from a cache keyed by
 * the exact SQL text. A borrowed one stays marked in use until finalize() hands it back, so a
 * nested use of the same text gets a private statement instead. Borrowers must end before the
 * cache is cleared, because clearing finalises the statements they still point to.
 */
#include "plugins/vrkdb/vrk_statement.h"

#include <algorithm>

VrkStatement::VrkStatement(sqlite3* db, const std::string& text)
{
    prepare(db, text);
}

void VrkStatement::prepare(sqlite3* db, const std::string& text)
{
    if (!db) {
        m_prepareCode = SQLITE_MISUSE;
        return;
    }
    // Only the first statement in text is compiled, as the tail is not asked for. Blank or
    // comment-only text gives SQLITE_OK with a null statement, so ok() is false without an error
    // code.
    m_prepareCode = sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &m_stmt, nullptr);
    if (m_prepareCode != SQLITE_OK)
        finalize();
}

VrkStatement::VrkStatement(sqlite3* db, const std::string& text, VrkStatementCache& cache)
{
    if (!db) {
        m_prepareCode = SQLITE_MISUSE;
        return;
    }
    m_stmt = cache.take(db, text, m_prepareCode);
    // Null with SQLITE_OK covers a busy kept statement and a full cache that cannot be emptied;
    // both fall back to a private statement.
    if (m_stmt)
        m_cache = &cache;
    else if (m_prepareCode == SQLITE_OK)
        prepare(db, text);
}

VrkStatement::~VrkStatement()
{
    finalize();
}

void VrkStatement::bindText(int index, const char* text, int length)
{
    sqlite3_bind_text(m_stmt, index, text, length, SQLITE_STATIC);
}

void VrkStatement::bindInt64(int index, int64_t value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void VrkStatement::bindDouble(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
}

int VrkStatement::step()
{
    return m_stmt ? sqlite3_step(m_stmt) : SQLITE_MISUSE;
}

void VrkStatement::reset()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

void VrkStatement::finalize()
{
    if (!m_stmt)
        return;
    if (m_cache)
        m_cache->giveBack(m_stmt);
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_cache = nullptr;
}

void VrkStatementCache::clear()
{
    for (auto& [text, kept] : m_kept)
        sqlite3_finalize(kept.stmt);
    m_kept.clear();
}

sqlite3_stmt* VrkStatementCache::take(sqlite3* db, const std::string& text, int& code)
{
    code = SQLITE_OK;
    auto found = m_kept.find(text);
    if (found == m_kept.end()) {
        // Only a new text gets here. With 32 kept, all are dropped together, but not while one is
        // in use, since its holder would be left with a finalised pointer.
        if (m_kept.size() >= kMostKept) {
            for (auto& [keptText, kept] : m_kept) {
                if (kept.inUse)
                    return nullptr;  // not now: one of them is in use
            }
            clear();
        }
        sqlite3_stmt* stmt = nullptr;
        code = sqlite3_prepare_v3(db, text.data(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                  nullptr);
        if (code != SQLITE_OK || !stmt) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        found = m_kept.emplace(text, Kept{stmt, false}).first;
    }
    if (found->second.inUse)
        return nullptr;
    found->second.inUse = true;
    return found->second.stmt;
}

void VrkStatementCache::giveBack(sqlite3_stmt* stmt)
{
    // The reset ends the run, so an idle statement holds no read lock. It leaves bindings alone,
    // so they are cleared separately, which drops pointers to the caller's uncopied text.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (auto& [text, kept] : m_kept) {
        if (kept.stmt == stmt)
            kept.inUse = false;
    }
}

const char* VrkStatement::columnText(int column) const
{
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

namespace VrkSql {

std::string quoteIdentifier(const std::string& name)
{
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    for (char c : name) {
        // A name a"b becomes "a""b", so a quote inside it does not end the identifier early.
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string asciiLower(const std::string& text)
{
    std::string out(text);
    // Only A to Z change; the bytes of non-ASCII UTF-8 characters pass through, whatever the
    // locale.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && asciiLower(a) == asciiLower(b);
}

int execute(sqlite3* db, const std::string& text)
{
    VrkStatement statement(db, text);
    if (!statement.ok())
        return -statement.prepareCode();  // 0 for a text that holds no statement
    const int rc = statement.step();
    // A returned row counts as a failure: SQLITE_ROW is 100, so the result is -100.
    return rc == SQLITE_OK || rc == SQLITE_DONE ? 0 : -rc;
}

}  // namespace VrkSql
