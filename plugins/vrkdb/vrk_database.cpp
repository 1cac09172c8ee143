#include "plugins/vrkdb/vrk_database.h"

#include "core/rv_data_change_reactor_mgr.h"
#include "plugins/vrkdb/vrk_category.h"
#include "plugins/vrkdb/vrk_iterators.h"
#include "plugins/vrkdb/vrk_security.h"
#include "plugins/vrkdb/vrk_sqlite_library.h"
#include "plugins/vrkdb/vrk_statement.h"
#include "platform/tolv_alloc/tolv_alloc.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

namespace {

const char* const kCreateCategoryTable =
    "CREATE TABLE IF NOT EXISTS security_category(category_id INTEGER NOT NULL UNIQUE PRIMARY KEY "
    "AUTOINCREMENT,security_type TEXT,country TEXT,exchange TEXT,data_provider TEXT,update_timestamp INTEGER);";
const char* const kCreateClientDataTable =
    "CREATE TABLE IF NOT EXISTS client_data(key  TEXT NOT NULL UNIQUE, data TEXT);";
const char* const kVersionKey = "VERSION";
const char kVersion[] = "3.0";
constexpr int kVersionLength = 3;

// Tokens of all databases of the process come from one sequence.
std::atomic<int> g_transactionCounter{0};

std::atomic<int> g_busyTimeoutMs{VrkDatabase::kDefaultBusyTimeoutMs};

// The open's result for a version read that SQLite refused.
int versionReadFailure(int sqliteCode)
{
    switch (sqliteCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Another connection or process is writing the file: it is in use,
        // not of another format.
        return Rv::eDatabaseAlreadyInUse;
    // Not a file of ours that can be read: damaged, or not ours at all. (A
    // file of ours of another version reads and is refused by its version.)
    case SQLITE_ERROR:    // no client_data table (or column): empty, or another program's file
    case SQLITE_NOTADB:   // not an SQLite file at all
    case SQLITE_CORRUPT:  // nothing of ours can be read from it
        return Rv::eBadFormat;
    default:
        return -sqliteCode;
    }
}

std::string savepointName(int token)
{
    return "vrk_level_" + std::to_string(token);
}

// Names that become file names (the download plug-in's index files are named
// after categories) and parts that must not shift the dots of a category name.
bool usableNamePart(const char* part, bool mayBeEmpty)
{
    if (!part || (!mayBeEmpty && !*part))
        return false;
    for (const char* p = part; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '.')
            return false;
    }
    return true;
}

void collectBars(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* bars = static_cast<VrkDatabase::BarColumns*>(sqlite3_user_data(context));
    if (argc < 1 || argc > 7) {
        sqlite3_result_error(context, "vrk_collect_bars takes a timestamp and up to six values", -1);
        return;
    }
    try {
        const RvTimestamp timestamp = sqlite3_value_int64(argv[0]);
        if (!bars->timestamps.empty() && timestamp <= bars->timestamps.back())
            bars->ascending = false;
        bars->timestamps.push_back(timestamp);
        for (int c = 1; c < argc; ++c)
            bars->values[c - 1].push_back(sqlite3_value_double(argv[c]));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

void collectBarsEnd(sqlite3_context* context)
{
    sqlite3_result_null(context);
}

}  // namespace

void VrkDatabase::BarColumns::clear()
{
    timestamps.clear();
    for (std::vector<double>& column : values)
        column.clear();
    ascending = true;
}

void VrkDatabase::BarColumns::reserve(size_t rows, int valueColumns)
{
    try {
        // A long history's columns are new memory, faulted in as the rows
        // come: large pages take far fewer faults (advice only).
        timestamps.reserve(rows);
        (void)TolvAdviseLargePages(timestamps.data(), timestamps.capacity() * sizeof(RvTimestamp));
        for (int c = 0; c < valueColumns && c < 6; ++c) {
            values[c].reserve(rows);
            (void)TolvAdviseLargePages(values[c].data(), values[c].capacity() * sizeof(double));
        }
    } catch (const std::bad_alloc&) {
        // The columns grow as the rows come; running short there fails the read.
    }
}

void VrkDatabase::BarColumns::trim()
{
    if (timestamps.capacity() <= kKeptRows)
        return;
    timestamps = {};
    for (std::vector<double>& column : values)
        column = {};
}

VrkDatabase::VrkDatabase() = default;

VrkDatabase::~VrkDatabase()
{
    if (m_db) {
        // Reactors may still read categories and securities.
        RvDataChangeReactorMgr::instance().notifyDatabaseWillBeClosed(this);
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        closeConnection();
    }
}

int VrkDatabase::open(const char* path)
{
    const int rc = openConnection(path ? path : "");
    if (rc != 0)
        return rc;
    // Reactors may take and drop references while the caller has none yet.
    withSelfReference([this] { RvDataChangeReactorMgr::instance().notifyDatabaseOpened(this); });
    return 0;
}

int VrkDatabase::openConnection(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_db)
        return Rv::eFailedToOpenDatabase;  // opened once
    m_location = path;
    if (path.empty())
        return Rv::eFailedToOpenDatabase;  // an empty name would open a temporary database

    if (openWith(path, SQLITE_OPEN_READWRITE) == SQLITE_OK) {
        const int rc = accepted(checkVersion());
        // A refused file is closed without telling the database reactors
        // "will be closed": the download plug-in answers that by reading the
        // categories it changed from the database being closed, writing their
        // securities to its index files and storing an update time in that
        // database. For an older file of ours holding such a category it would
        // write into the file it was never given, and fill the index file from
        // it instead of from the database in use.
        if (rc != 0)
            closeConnection();
        return rc;
    }

    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    if (openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) == SQLITE_OK) {
        const int rc = accepted(createTables());
        if (rc != 0) {
            closeConnection();
            if (!existed)
                std::filesystem::remove(path, ec);  // leave no half-made file behind
        }
        return rc;
    }

    if (openWith(path, SQLITE_OPEN_READONLY) == SQLITE_OK) {
        m_readOnly = true;
        const int rc = accepted(checkVersion());
        if (rc != 0)
            closeConnection();
        return rc;
    }
    return Rv::eFailedToOpenDatabase;
}

int VrkDatabase::accepted(int rc)
{
    if (rc != 0)
        return rc;
    // Only on a file of ours: the page cache's setting reads the schema.
    // Both settings answer with a row, which is not wanted here.
    int set = sqlite3_exec(m_db, kConnectionSettings, nullptr, nullptr, nullptr);
    if (set == SQLITE_OK)
        set = sqlite3_create_function_v2(m_db, kCollectBars, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, &m_barColumns,
                                         nullptr, collectBars, collectBarsEnd, nullptr);
    return set == SQLITE_OK ? 0 : -set;
}

void VrkDatabase::setBusyTimeout(int milliseconds)
{
    g_busyTimeoutMs = milliseconds;
}

int VrkDatabase::busyTimeout()
{
    return g_busyTimeoutMs;
}

int VrkDatabase::openWith(const std::string& path, int flags)
{
    sqlite3* db = nullptr;
    // m_mutex serialises every use of the connection, so SQLite's own
    // per-call locking of it would only be paid twice.
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);  // a failed open may still have allocated a handle
        return rc;
    }
    // Another connection or process may be writing the file: wait for it
    // instead of failing at once.
    sqlite3_busy_timeout(db, g_busyTimeoutMs);
    m_db = db;
    m_readOnly = sqlite3_db_readonly(db, "main") == 1;
    VrkSqliteLibrary::connectionOpened();
    return SQLITE_OK;
}

int VrkDatabase::checkVersion()
{
    // Read here rather than through getClientData, which tells no failure
    // from an absent value: a file locked too long is not of another format.
    VrkStatement select(m_db, "SELECT data FROM client_data WHERE key = ?;");
    if (!select.ok())
        return versionReadFailure(select.prepareCode() != SQLITE_OK ? select.prepareCode() : SQLITE_ERROR);
    select.bindText(1, kVersionKey);
    const int rc = select.step();
    if (rc == SQLITE_DONE)
        return Rv::eDbIncompatible;  // no VERSION record
    if (rc != SQLITE_ROW)
        return versionReadFailure(rc);
    // A longer value beginning with the version is accepted.
    const char* version = select.columnText(0);
    const bool ok = select.columnBytes(0) >= kVersionLength && std::memcmp(version, kVersion, kVersionLength) == 0;
    return ok ? 0 : Rv::eDbIncompatible;
}

int VrkDatabase::createTables()
{
    int rc = VrkSql::execute(m_db, "BEGIN;");
    if (rc != 0)
        return rc;
    rc = VrkSql::execute(m_db, kCreateCategoryTable);
    if (rc == 0) {
        const int written = setClientData(kVersionKey, kVersion, kVersionLength);
        rc = written == Rv::eSqliteError ? -SQLITE_ERROR : written;
    }
    if (rc == 0)
        rc = VrkSql::execute(m_db, "COMMIT;");
    if (rc != 0 && !sqlite3_get_autocommit(m_db))
        VrkSql::execute(m_db, "ROLLBACK;");
    return rc;
}

void VrkDatabase::closeConnection()
{
    if (!m_db)
        return;
    m_statements.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_tokens.clear();
    m_lostTokens.clear();
    std::vector<std::function<void()>> dropped;  // nothing is left to tell them about
    releaseHold(dropped);
    VrkSqliteLibrary::connectionClosed();
}

RvAtom VrkDatabase::getReaderId() const
{
    return RvAtom(kVrkReaderId);
}

const char* VrkDatabase::getLocation() const
{
    return m_location.c_str();
}

bool VrkDatabase::isReadOnly()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_readOnly;
}

// ---- client data ----------------------------------------------------------------

int VrkDatabase::setClientData(const char* key, const char* data, unsigned int length)
{
    if (!key || (!data && length > 0))
        return Rv::eInvalidInput;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (transactionLost())
        return -SQLITE_ABORT;
    const int rc = VrkSql::execute(m_db, kCreateClientDataTable);
    if (rc != 0)
        return rc;
    VrkStatement insert(m_db, "INSERT OR REPLACE INTO client_data VALUES(?, ?);");
    if (!insert.ok())
        return insert.prepareError();
    insert.bindText(1, key);
    insert.bindText(2, data ? data : "", static_cast<int>(length));
    return insert.step() == SQLITE_DONE ? 0 : Rv::eSqliteError;
}

const char* VrkDatabase::getClientData(const char* key, int* length)
{
    if (!key)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    VrkStatement select(m_db, "SELECT data FROM client_data WHERE key = ?;");
    if (!select.ok())
        return nullptr;
    select.bindText(1, key);
    if (select.step() != SQLITE_ROW)
        return nullptr;
    const char* text = select.columnText(0);
    const int bytes = select.columnBytes(0);
    if (bytes <= 0)
        return nullptr;
    char* copy = static_cast<char*>(TolvMalloc(static_cast<std::size_t>(bytes) + 1));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, static_cast<std::size_t>(bytes));
    copy[bytes] = '\0';
    if (length)
        *length = bytes + 1;
    return copy;
}

// ---- transactions ---------------------------------------------------------------

int VrkDatabase::beginTransaction()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_db)
        return 0;
    if (transactionLost())
        return -SQLITE_ABORT;  // the caller's transaction is gone
    const int token = ++g_transactionCounter;
    const bool outermost = m_tokens.empty();
    // The write lock is taken at the outermost begin, where SQLite can still
    // wait for it: a transaction that has read already gets a busy write
    // refused at once.
    const char* begin = m_readOnly ? "BEGIN;" : "BEGIN IMMEDIATE;";
    const int rc = VrkSql::execute(m_db, outermost ? std::string(begin) : "SAVEPOINT " + savepointName(token) + ";");
    if (rc != 0) {
        transactionLost();
        return rc;
    }
    m_tokens.push_back(token);
    if (outermost) {
        // Kept until the outermost level ends: no other thread's statement
        // may run inside this transaction.
        m_mutex.lock();
        m_held = true;
    }
    return token;
}

bool VrkDatabase::transactionLost()
{
    if (!m_tokens.empty() && m_db && sqlite3_get_autocommit(m_db)) {
        m_lostTokens.insert(m_lostTokens.end(), m_tokens.begin(), m_tokens.end());
        m_tokens.clear();
    }
    return !m_lostTokens.empty();
}

void VrkDatabase::releaseHold(std::vector<std::function<void()>>& due)
{
    if (m_held && m_tokens.empty() && m_lostTokens.empty()) {
        m_held = false;
        due.swap(m_deferred);
        m_mutex.unlock();
    }
}

void VrkDatabase::notifyWhenFree(std::function<void()> notify)
{
    // try_lock succeeds with the hold taken only on the holding thread.
    if (m_mutex.try_lock()) {
        const bool defer = m_held;
        if (defer)
            m_deferred.push_back(std::move(notify));
        m_mutex.unlock();
        if (defer)
            return;
    }
    notify();
}

int VrkDatabase::commitTransaction(int token)
{
    return finishLevel(token, true);
}

int VrkDatabase::rollbackTransaction(int token)
{
    return finishLevel(token, false);
}

int VrkDatabase::finishLevel(int token, bool commit)
{
    std::vector<std::function<void()>> due;
    const int rc = endLevel(token, commit, due);
    for (const auto& notify : due)
        notify();
    return rc;
}

int VrkDatabase::endLevel(int token, bool commit, std::vector<std::function<void()>>& due)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_tokens.empty() && m_lostTokens.empty())
        return Rv::eNoActiveTransaction;
    if (transactionLost()) {
        // Only the ends of the lost levels, innermost first, are accepted.
        if (token <= 0 || token != m_lostTokens.back())
            return Rv::eInvalidInput;
        m_lostTokens.pop_back();
        releaseHold(due);
        return -SQLITE_ABORT;
    }
    // An end that names another level (or a failed begin's code) must not
    // end the enclosing caller's level.
    if (token <= 0 || token != m_tokens.back())
        return Rv::eInvalidInput;
    m_tokens.pop_back();
    int rc = 0;
    if (!m_tokens.empty()) {
        const std::string name = savepointName(token);
        if (!commit)
            rc = VrkSql::execute(m_db, "ROLLBACK TO SAVEPOINT " + name + ";");
        const int released = VrkSql::execute(m_db, "RELEASE SAVEPOINT " + name + ";");
        if (rc == 0)
            rc = released;
        if (transactionLost() && rc == 0)
            rc = -SQLITE_ABORT;
        return rc;
    }
    rc = VrkSql::execute(m_db, commit ? "COMMIT;" : "ROLLBACK;");
    // A commit that failed must not leave a transaction that nothing will end.
    if (rc != 0 && !sqlite3_get_autocommit(m_db))
        VrkSql::execute(m_db, "ROLLBACK;");
    releaseHold(due);
    return rc;
}

bool VrkDatabase::inTransaction()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    transactionLost();
    return !m_tokens.empty();
}

VrkTransactionScope::VrkTransactionScope(VrkDatabase* database)
    : m_database(database),
      m_token(database->beginTransaction())
{
    if (m_token == 0)
        m_token = -SQLITE_MISUSE;  // no connection
}

VrkTransactionScope::~VrkTransactionScope()
{
    if (!m_ended)
        end(-SQLITE_ABORT);
}

int VrkTransactionScope::end(int result)
{
    if (m_ended || m_token < 0)
        return result;
    m_ended = true;
    if (result != 0) {
        m_database->rollbackTransaction(m_token);
        return result;
    }
    return m_database->commitTransaction(m_token);
}

// ---- statements ------------------------------------------------------------------

int VrkDatabase::executeSql(const char* text, int length, int* rowId)
{
    if (!text)
        return 0;
    return executeSql(length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length)), rowId);
}

int VrkDatabase::executeSql(const std::string& text, int* rowId)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (transactionLost())
        return -SQLITE_ABORT;
    const int rc = VrkSql::execute(m_db, text);
    if (rc == 0 && rowId && m_db)
        *rowId = static_cast<int>(sqlite3_last_insert_rowid(m_db));
    return rc;
}

// ---- categories ------------------------------------------------------------------

namespace {

VrkCategoryRow rowFrom(const VrkStatement& select)
{
    VrkCategoryRow row;
    row.id = static_cast<unsigned int>(select.columnInt64(0));
    row.securityType = select.columnText(1);
    row.exchange = select.columnText(2);
    row.country = select.columnText(3);
    row.dataProvider = select.columnText(4);
    return row;
}

const char* const kCategoryColumns =
    "SELECT category_id, security_type, exchange, country, data_provider "
    "FROM security_category";
// A category added without a provider stores NULL and reports "": both
// mean no provider, and either finds it.
const char* const kProviderMatches = " WHERE IFNULL(data_provider, '') = ?";

}  // namespace

bool VrkDatabase::readCategoryRow(unsigned int categoryId, VrkCategoryRow& row)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    VrkStatement select(m_db, std::string(kCategoryColumns) + " WHERE category_id = ?;", m_statements);
    if (!select.ok())
        return false;
    select.bindInt64(1, categoryId);
    if (select.step() != SQLITE_ROW)
        return false;
    row = rowFrom(select);
    return true;
}

std::vector<VrkCategoryRow> VrkDatabase::readCategoryRows(const char* dataProvider)
{
    std::vector<VrkCategoryRow> rows;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    VrkStatement select(m_db, std::string(kCategoryColumns) + (dataProvider ? kProviderMatches : "") +
                                  " ORDER BY category_id;");
    if (!select.ok())
        return rows;
    if (dataProvider)
        select.bindText(1, dataProvider);
    while (select.step() == SQLITE_ROW)
        rows.push_back(rowFrom(select));
    return rows;
}

int VrkDatabase::getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char* dataProvider)
{
    for (const VrkCategoryRow& row : readCategoryRows(dataProvider))
        out.emplace_back(new VrkCategory(this, row));
    return 0;
}

RvCategory* VrkDatabase::getCategory(const char* name, const char* dataProvider)
{
    std::string country, exchange, code;
    if (!splitCategoryName(name, country, exchange, code))
        return nullptr;
    const unsigned int id = findCategoryId(country.c_str(), code.c_str(), exchange.c_str(), dataProvider);
    return id == 0 ? nullptr : VrkCategory::load(this, id);
}

RvCategory* VrkDatabase::getCategory(unsigned int categoryId)
{
    return VrkCategory::load(this, categoryId);
}

RvSecurity* VrkDatabase::getSecurity(unsigned int securityId)
{
    RvObjectSmartPtr<RvCategory> category(getCategory(RvUtils::categoryIdOf(securityId)));
    if (!category)
        return nullptr;
    // The security holds its own reference to the category.
    return category->getSecurity(securityId);
}

unsigned int VrkDatabase::findCategoryId(const char* country, const char* securityType, const char* exchange,
                                         const char* dataProvider)
{
    if (!country || !securityType || !exchange)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // No provider (null) and the provider "" are one: see kProviderMatches.
    VrkStatement select(m_db,
                        "SELECT category_id FROM security_category WHERE country = ? AND security_type = ? "
                        "AND exchange = ? AND IFNULL(data_provider, '') = ? ORDER BY category_id;");
    if (!select.ok())
        return 0;
    select.bindText(1, country);
    select.bindText(2, securityType);
    select.bindText(3, exchange);
    select.bindText(4, dataProvider ? dataProvider : "");
    return select.step() == SQLITE_ROW ? static_cast<unsigned int>(select.columnInt64(0)) : 0;
}

RvCategory* VrkDatabase::addCategory(const char* name, const char* dataProvider)
{
    std::string country, exchange, code;
    if (!splitCategoryName(name, country, exchange, code))
        return nullptr;
    return addCategory(country.c_str(), code.c_str(), exchange.c_str(), dataProvider);
}

RvCategory* VrkDatabase::addCategory(const char* country, const char* securityType, const char* exchange,
                                     const char* dataProvider)
{
    if (!usableNamePart(country, false) || !usableNamePart(securityType, false) || !usableNamePart(exchange, true))
        return nullptr;
    VrkCategoryRow wanted;
    wanted.securityType = securityType;
    wanted.exchange = exchange;
    wanted.country = country;
    wanted.dataProvider = dataProvider ? dataProvider : "";

    VrkCategory* category = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // Table names ignore case: a category whose list table, or whose price
        // tables, would be another category's is refused.
        const std::string listTable = VrkTableNames::listTable(wanted);
        const std::string pricePrefix = VrkTableNames::pricePrefix(wanted);
        const std::string priceSuffix = VrkTableNames::priceSuffix(wanted);
        for (const VrkCategoryRow& row : readCategoryRows()) {
            if (VrkSql::equalsIgnoringCase(VrkTableNames::listTable(row), listTable) ||
                (VrkSql::equalsIgnoringCase(VrkTableNames::pricePrefix(row), pricePrefix) &&
                 VrkSql::equalsIgnoringCase(VrkTableNames::priceSuffix(row), priceSuffix)))
                return nullptr;
        }

        VrkTransactionScope scope(this);
        if (scope.beginResult() != 0)
            return nullptr;
        VrkStatement insert(m_db,
                            "INSERT INTO security_category(security_type, country, exchange, data_provider) "
                            "VALUES(?, ?, ?, ?);");
        if (!insert.ok())
            return nullptr;
        insert.bindText(1, securityType);
        insert.bindText(2, country);
        insert.bindText(3, exchange);
        if (dataProvider)
            insert.bindText(4, dataProvider);
        if (insert.step() != SQLITE_DONE)
            return nullptr;
        wanted.id = static_cast<unsigned int>(sqlite3_last_insert_rowid(m_db));
        insert.finalize();
        // Ids share a security id with 16-bit security numbers.
        if (wanted.id == 0 || wanted.id > 0xFFFF || scope.end(0) != 0)
            return nullptr;
        category = new VrkCategory(this, wanted);
    }
    category->notifyAdded();
    return category;  // count 0: the caller takes the first reference
}

int VrkDatabase::deleteCategoryRow(unsigned int categoryId)
{
    return executeSql("DELETE FROM security_category WHERE category_id = " + std::to_string(categoryId) + ";");
}

bool VrkDatabase::priceTableTaken(const std::string& tableName)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const std::string wanted = VrkSql::asciiLower(tableName);
    for (const VrkCategoryRow& row : readCategoryRows()) {
        const std::string prefix = VrkSql::asciiLower(VrkTableNames::pricePrefix(row));
        const std::string suffix = VrkSql::asciiLower(VrkTableNames::priceSuffix(row));
        if (wanted.size() < prefix.size() + suffix.size() || wanted.compare(0, prefix.size(), prefix) != 0 ||
            wanted.compare(wanted.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // The ticker this category would need for the same name.
        const std::string ticker = tableName.substr(prefix.size(), tableName.size() - prefix.size() - suffix.size());
        VrkStatement select(m_db, "SELECT 1 FROM " + VrkSql::quoteIdentifier(VrkTableNames::listTable(row)) +
                                      " WHERE ticker = ? COLLATE NOCASE LIMIT 1;");
        if (!select.ok())
            continue;  // no list table: no securities
        select.bindText(1, ticker.c_str());
        if (select.step() == SQLITE_ROW)
            return true;
    }
    return false;
}
