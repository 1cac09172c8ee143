/*
 * Stores a category's securities as rows of a SQLite list table of its own, beside the category's
 * row in security_category. Queries on the list table lock the database's recursive mutex and turn
 * rows into VrkSecurity objects, with securityColumns and securityFromRow agreeing on the column
 * positions. Adding and removing also run in a VrkTransactionScope, so list rows, price tables and
 * the category row change together or not at all. Reactors are told outside that scope: after the
 * commit for an added security, before the transaction for a removal.
 */
#include "plugins/vrkdb/vrk_category.h"

#include "core/rv_data_change_reactor_mgr.h"
#include "plugins/vrkdb/vrk_database.h"
#include "plugins/vrkdb/vrk_iterators.h"
#include "plugins/vrkdb/vrk_security.h"
#include "plugins/vrkdb/vrk_statement.h"

#include <mutex>

// "US.NYSE.STOCK" gives US, NYSE and STOCK; "US.FUND" gives US with FUND as both exchange and
// code. "US" and "US..STOCK" are refused. The outputs are filled on the way, so after false they
// may hold parts of the name and must not be used.
bool splitCategoryName(const char* name, std::string& country, std::string& exchange, std::string& code)
{
    if (!name)
        return false;
    const std::string text(name);
    const std::size_t dot1 = text.find('.');
    country = text.substr(0, dot1);
    if (country.empty() || dot1 == std::string::npos)
        return false;
    const std::size_t dot2 = text.find('.', dot1 + 1);
    exchange = text.substr(dot1 + 1, dot2 == std::string::npos ? std::string::npos : dot2 - dot1 - 1);
    if (exchange.empty())
        return false;
    // A closing dot counts as no third part: "US.FUND." reads like "US.FUND".
    if (dot2 == std::string::npos || dot2 + 1 == text.size()) {
        code = exchange;  // country.code: funds have no exchange of their own
    } else {
        // Text after a third dot is dropped: "US.NYSE.STOCK.X" still has the code STOCK.
        const std::size_t dot3 = text.find('.', dot2 + 1);
        code = text.substr(dot2 + 1, dot3 == std::string::npos ? std::string::npos : dot3 - dot2 - 1);
    }
    return !code.empty();
}

// Returns null when there is no such row; otherwise a new object with count 0, which the caller
// takes over.
VrkCategory* VrkCategory::load(VrkDatabase* database, unsigned int categoryId)
{
    VrkCategoryRow row;
    if (!database || !database->readCategoryRow(categoryId, row))
        return nullptr;
    return new VrkCategory(database, row);
}

VrkCategory::VrkCategory(VrkDatabase* database, const VrkCategoryRow& row)
    : m_id(row.id),
      m_database(database),
      m_listTable(VrkTableNames::listTable(row)),
      m_assetClass(RvAssetClassTable().getAssestClassFromCode(wxString::FromUTF8(row.securityType))),
      m_row(row)
{
    m_name = row.country;
    // A fund's name has two parts, country and code, the short form that splitCategoryName
    // accepts; other types have all three.
    if (m_assetClass.securityType != Rv::eFund)
        m_name += "." + row.exchange;
    m_name += std::string(".") + m_assetClass.code;
}

VrkCategory::~VrkCategory() = default;

unsigned int VrkCategory::getId()
{
    return m_id;
}

const char* VrkCategory::getName()
{
    // The text belongs to the category and is valid as long as the category lives.
    return m_name.c_str();
}

const RvAssetClass& VrkCategory::getAssetClass()
{
    return m_assetClass;
}

const char* VrkCategory::getDataProvider()
{
    return m_row.dataProvider.c_str();
}

void VrkCategory::notifyAdded()
{
    // A new category may still have count 0, and a reactor that took and dropped a reference would
    // delete it in mid-call; the self reference prevents that.
    withSelfReference([this] { RvDataChangeReactorMgr::instance().notifyCategoryAdded(this); });
}

std::string VrkCategory::securityColumns() const
{
    // The order is fixed: 0 id, 1 ticker, 2 name, 3 expiry, 4 strike. The last two are named for
    // just those types whose table createSecurityListTable gives them, as SQLite refuses a SELECT
    // that names an unknown column.
    std::string columns = "security_id, ticker, security_name";
    if (securityType() == Rv::eFuture || securityType() == Rv::eOption)
        columns += ", expiry_date";
    if (securityType() == Rv::eOption)
        columns += ", strike_price";
    return columns;
}

VrkSecurity* VrkCategory::securityFromRow(const VrkStatement& row)
{
    const bool hasExpiry = securityType() == Rv::eFuture || securityType() == Rv::eOption;
    const int64_t expiry = hasExpiry ? row.columnInt64(3) : 0;
    // Position 4 holds because an option also has the expiry at 3. A change to securityColumns has
    // to be made here too.
    const double strike = securityType() == Rv::eOption ? row.columnDouble(4) : 0.0;
    return new VrkSecurity(this, static_cast<unsigned int>(row.columnInt64(0)), row.columnText(1), row.columnText(2),
                           expiry, strike);
}

int VrkCategory::getSecurities(std::vector<RvObjectSmartPtr<RvSecurity>>& out)
{
    return findSecurities(nullptr, nullptr, out);
}

int VrkCategory::findSecurities(const char* tickerPattern, const char* namePattern,
                                std::vector<RvObjectSmartPtr<RvSecurity>>& out)
{
    std::lock_guard<std::recursive_mutex> lock(m_database->mutex());
    RvObjectSmartPtr<VrkSecurityIterator> it(new VrkSecurityIterator(this, tickerPattern, namePattern));
    // Securities are appended to out without clearing it first, so a caller that reuses a vector
    // must empty it, as removeWithSecurities does.
    for (; !it->isAtEnd(); it->next())
        out.emplace_back(it->currentSecurity());
    return 0;
}

// where is a fixed condition with one placeholder, written by the two callers below. The value is
// bound, not joined into the SQL, so a quote in a ticker is plain data; a null text selects the
// number instead.
RvSecurity* VrkCategory::findOne(const char* where, const char* text, int64_t number)
{
    std::lock_guard<std::recursive_mutex> lock(m_database->mutex());
    VrkStatement select(m_database->connection(),
                        "SELECT " + securityColumns() + " FROM " + VrkSql::quoteIdentifier(m_listTable) + " WHERE " +
                            where + ";",
                        m_database->statements());
    if (!select.ok())
        return nullptr;  // no list table yet
    if (text)
        select.bindText(1, text);
    else
        select.bindInt64(1, number);
    return select.step() == SQLITE_ROW ? securityFromRow(select) : nullptr;
}

RvSecurity* VrkCategory::getSecurity(const char* ticker)
{
    return ticker ? findOne("ticker = ?", ticker, 0) : nullptr;
}

RvSecurity* VrkCategory::getSecurity(unsigned int securityId)
{
    // The low 16 bits of an id are the row number in the list table and the bits above belong to
    // the category: 0x00030005 looks for row 5.
    return findOne("security_id = ?", nullptr, securityId & 0xFFFFu);
}

int VrkCategory::createSecurityListTable(Rv::RvSecurityType securityType, VrkDatabase* database,
                                         const std::string& tableName)
{
    // AUTOINCREMENT keeps SQLite from giving a deleted row's number to a new security, so an old
    // id cannot come to mean another one. IF NOT EXISTS lets addSecurity call this every time.
    std::string text = "CREATE TABLE IF NOT EXISTS " + VrkSql::quoteIdentifier(tableName) +
                       "(security_id INTEGER NOT NULL UNIQUE PRIMARY KEY AUTOINCREMENT,category_id INTEGER NOT "
                       "NULL,ticker TEXT UNIQUE,security_name TEXT,";
    if (securityType == Rv::eFuture || securityType == Rv::eOption)
        text += "expiry_date INTEGER,";
    if (securityType == Rv::eOption)
        text += "strike_price FLOAT,";
    text += "last_update_time_stamp INTEGER);";
    return database->executeSql(text);
}

RvSecurity* VrkCategory::addSecurity(const char* ticker, const char* name)
{
    if (!ticker || !*ticker)
        return nullptr;
    // Declared outside the block so that it can be announced once the transaction has ended and
    // the mutex is free.
    VrkSecurity* security = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_database->mutex());
        VrkTransactionScope scope(m_database.get());
        if (scope.beginResult() != 0)
            return nullptr;
        // Created within this level, so that a rollback cannot leave a list
        // table believed to exist.
        if (createSecurityListTable(securityType(), m_database.get(), m_listTable) != 0)
            return nullptr;
        // Table names ignore case: a ticker whose price table another security
        // (of this or any category) would share is refused.
        const std::string priceTable = VrkTableNames::priceTable(m_row, ticker);
        if (m_database->priceTableTaken(priceTable))
            return nullptr;
        // A price table of that name that no security owns was left behind by
        // an earlier version, which kept it when its security was removed.
        // One of this very name and of the type's layout holds the ticker's
        // bars and is taken over; any other (table names ignore case) is
        // dropped, and the security starts empty.
        const int fits = VrkSecurity::hasPriceTableLayout(securityType(), m_database.get(), priceTable);
        // The answer has three cases: below 0 the check failed, 0 means the table does not fit and
        // is dropped, above 0 it stays in place with its bars.
        if (fits < 0)
            return nullptr;
        if (fits == 0 &&
            m_database->executeSql("DROP TABLE IF EXISTS " + VrkSql::quoteIdentifier(priceTable) + ";") != 0)
            return nullptr;
        VrkStatement insert(m_database->connection(), "INSERT INTO " + VrkSql::quoteIdentifier(m_listTable) +
                                                          "(category_id, ticker, security_name) VALUES(?, ?, ?);");
        if (!insert.ok())
            return nullptr;
        insert.bindInt64(1, m_id);
        insert.bindText(2, ticker);
        // A parameter left unbound is stored as NULL, so a null name becomes NULL and not an empty
        // text.
        if (name)
            insert.bindText(3, name);
        // The UNIQUE ticker column makes this step fail for a ticker the table already holds.
        if (insert.step() != SQLITE_DONE)
            return nullptr;
        // SQLite keeps this value per connection, so the mutex must stay held from the insert to
        // here, or another thread's insert could supply the number.
        const int64_t rowId = sqlite3_last_insert_rowid(m_database->connection());
        insert.finalize();
        // Numbers above 16 bits would run into the category's part of the id.
        if (rowId <= 0 || rowId > 0xFFFF)
            return nullptr;
        security = VrkSecurity::load(this, static_cast<unsigned int>(rowId));
        if (!security)
            return nullptr;
        // The object exists before the commit, so a failed commit has to free it: its row is not
        // in the database.
        if (scope.end(0) != 0) {
            security->release();  // count 0: deleted
            return nullptr;
        }
    }
    security->notifyAdded();
    return security;
}

int VrkCategory::setUpdateTimestamp(RvTimestamp timestamp)
{
    // Both joined values are numbers, so nothing needs quoting. SQLite does not count an UPDATE
    // that matches no row as an error.
    return m_database->executeSql("UPDATE security_category SET update_timestamp = " + std::to_string(timestamp) +
                                  " WHERE category_id = " + std::to_string(m_id) + ";");
}

RvTimestamp VrkCategory::getUpdateTimestamp()
{
    std::lock_guard<std::recursive_mutex> lock(m_database->mutex());
    VrkStatement select(m_database->connection(),
                        "SELECT update_timestamp FROM security_category WHERE category_id = " + std::to_string(m_id) +
                            ";");
    // A missing row also gives 0, which RvQuoteFetcher::updateCategories takes as older than the
    // index file, so the file is read.
    if (!select.ok() || select.step() != SQLITE_ROW)
        return 0;
    return select.columnInt64(0);  // NULL reads as 0
}

int VrkCategory::deleteSecurityRow(unsigned int securityId)
{
    return m_database->executeSql("DELETE FROM " + VrkSql::quoteIdentifier(m_listTable) +
                                  " WHERE security_id = " + std::to_string(securityId & 0xFFFFu) + ";");
}

int VrkCategory::hasSecurityRow(unsigned int securityId)
{
    std::lock_guard<std::recursive_mutex> lock(m_database->mutex());
    VrkStatement select(m_database->connection(),
                        "SELECT 1 FROM " + VrkSql::quoteIdentifier(m_listTable) + " WHERE security_id = ?;");
    // prepareError holds the negated SQLite code. The general SQLITE_ERROR, which a missing table
    // gives, is turned into "not found"; other failures are passed on.
    if (!select.ok())
        return select.prepareError() == -SQLITE_ERROR ? Rv::eObjectNotFound : select.prepareError();  // no list table
    select.bindInt64(1, securityId & 0xFFFFu);
    const int rc = select.step();
    // "Not found" is kept apart from "could not look": SQLITE_BUSY, which is 5, comes back as -5.
    return rc == SQLITE_ROW ? 0 : rc == SQLITE_DONE ? Rv::eObjectNotFound : -rc;
}

int VrkCategory::remove()
{
    // The securities made below hold the category; it must outlive their release.
    int rc = 0;
    withSelfReference([this, &rc] { rc = removeWithSecurities(); });
    return rc;
}

int VrkCategory::removeWithSecurities()
{
    // A plain pointer is enough, since the category holds the database and remove keeps the
    // category alive throughout.
    VrkDatabase* database = m_database.get();
    // Told before the database is held: a reactor may wait for a thread that
    // needs it. (A caller with a transaction open holds it all along.)
    std::vector<RvObjectSmartPtr<RvSecurity>> securities;
    findSecurities(nullptr, nullptr, securities);
    // Securities are announced before their category. RvQuoteFetcher relies on this: each security
    // marks the category's file for rewriting, and the category's own notice then clears the mark.
    for (const auto& security : securities)
        RvDataChangeReactorMgr::instance().notifySecurityWillBeDeleted(security.get());
    RvDataChangeReactorMgr::instance().notifyCategoryWillBeDeleted(this);

    // findSecurities locks the same mutex again below, which works because it is recursive.
    std::lock_guard<std::recursive_mutex> lock(database->mutex());
    VrkTransactionScope scope(database);
    if (scope.beginResult() != 0)
        return scope.beginResult();
    // Read again inside the transaction (collected first: the list's
    // statement is finalised before its rows go and its table is dropped).
    securities.clear();
    // The first list may be out of date by now: the mutex was free while the reactors ran, and
    // securities may have come or gone.
    findSecurities(nullptr, nullptr, securities);
    for (const auto& security : securities) {
        const int rc = static_cast<VrkSecurity*>(security.get())->removeRows();
        // One failure ends the whole removal with its code; later securities and the category row
        // are not touched.
        if (rc != 0)
            return scope.end(rc);
    }
    securities.clear();
    int rc = database->deleteCategoryRow(m_id);
    // The list table is dropped after the category row has gone without error; otherwise rc
    // carries the failure on to scope.end.
    if (rc == 0)
        rc = database->executeSql("DROP TABLE IF EXISTS " + VrkSql::quoteIdentifier(m_listTable) + ";");
    return scope.end(rc);
}
