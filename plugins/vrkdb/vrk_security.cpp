#include "plugins/vrkdb/vrk_security.h"

#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_data_reader.h"
#include "core/rv_price_history.h"
#include "core/rv_repositories.h"
#include "plugins/vrkdb/vrk_category.h"
#include "plugins/vrkdb/vrk_database.h"
#include "plugins/vrkdb/vrk_statement.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

bool knownType(Rv::RvSecurityType type)
{
    return type >= Rv::eSpot && type <= Rv::eFund;
}

// Placeholders after the timestamp's.
int valueCount(Rv::RvSecurityType type)
{
    return type == Rv::eFund ? 1 : type == Rv::eSpot ? 5 : 6;
}

// "timestamp >= from AND timestamp <= to" for the bounds given; empty for none.
std::string rangeCondition(RvTimestamp from, RvTimestamp to)
{
    std::string where;
    if (from != 0)
        where = "timestamp >= " + std::to_string(from);
    if (to != 0)
        where += (where.empty() ? "" : " AND ") + ("timestamp <= " + std::to_string(to));
    return where.empty() ? where : " WHERE " + where;
}

// The rows of a price table (and condition) into bars, in timestamp order:
// false when SQLite refuses. One pass over the rows in the table's own
// order; the price tables keep their rows in timestamp order, and a table
// that does not is read again, sorted.
bool readBars(sqlite3* db, const std::string& columns, const std::string& tableAndWhere, int valueColumns,
              VrkDatabase::BarColumns& bars)
{
    bars.clear();
    {
        // Columns as long as the rows first: growing them as rows come would
        // copy a long history's columns again and again. Counting reads the
        // timestamps' index only.
        VrkStatement count(db, "SELECT count(*) FROM " + tableAndWhere + ";");
        if (!count.ok() || count.step() != SQLITE_ROW)
            return false;
        bars.reserve(static_cast<size_t>(std::max<int64_t>(count.columnInt64(0), 0)), valueColumns);
    }
    {
        VrkStatement collect(db, std::string("SELECT ") + VrkDatabase::kCollectBars + "(" + columns + ") FROM " +
                                     tableAndWhere + ";");
        if (!collect.ok() || collect.step() != SQLITE_ROW)
            return false;
    }
    if (bars.ascending)
        return true;
    bars.clear();
    VrkStatement select(db, "SELECT " + columns + " FROM " + tableAndWhere + " ORDER BY timestamp ASC;");
    if (!select.ok())
        return false;
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) {
        bars.timestamps.push_back(select.columnInt64(0));
        for (int c = 0; c < valueColumns; ++c)
            bars.values[c].push_back(select.columnDouble(c + 1));
    }
    return rc == SQLITE_DONE;
}

}  // namespace

VrkSecurity* VrkSecurity::load(VrkCategory* category, unsigned int securityId)
{
    RvSecurity* found = category ? category->getSecurity(securityId) : nullptr;
    return static_cast<VrkSecurity*>(found);
}

VrkSecurity::VrkSecurity(VrkCategory* category, unsigned int ownId, const char* ticker, const char* name,
                         int64_t expiryDate, double strikePrice)
{
    init(category, ownId, ticker, name, expiryDate, strikePrice);
}

VrkSecurity::~VrkSecurity() = default;

void VrkSecurity::init(VrkCategory* category, unsigned int ownId, const char* ticker, const char* name,
                       int64_t expiryDate, double strikePrice)
{
    m_category = category;
    m_ownId = ownId;
    m_ticker = ticker ? ticker : "";
    m_name = name ? name : "";
    m_expiryDate = expiryDate;
    m_strikePrice = strikePrice;
    m_priceTable = category ? VrkTableNames::priceTable(category->row(), m_ticker) : std::string();
}

VrkCategory* VrkSecurity::vrkCategory() const
{
    return static_cast<VrkCategory*>(m_category.get());
}

Rv::RvSecurityType VrkSecurity::securityType() const
{
    return vrkCategory()->securityType();
}

VrkDatabase* VrkSecurity::database() const
{
    return vrkCategory()->database();
}

const char* VrkSecurity::readColumns() const
{
    switch (securityType()) {
    case Rv::eSpot:
        return "open, high, low, close, volume";
    case Rv::eFund:
        return "nav";
    default:
        return "open, high, low, close, volume,open_interest";
    }
}

void VrkSecurity::notifyAdded()
{
    withSelfReference([this] { RvDataChangeReactorMgr::instance().notifySecurityAdded(this); });
}

int VrkSecurity::createPriceTable(Rv::RvSecurityType securityType, VrkDatabase* database, const std::string& tableName)
{
    if (!knownType(securityType))
        return Rv::eInvalidInput;
    const char* columns = securityType == Rv::eSpot   ? "open FLOAT, high FLOAT, low FLOAT, close FLOAT, volume FLOAT"
                          : securityType == Rv::eFund ? "nav FLOAT"
                                                      : "open FLOAT, high FLOAT, low FLOAT, close FLOAT, volume "
                                                        "FLOAT,open_interest FLOAT";
    return database->executeSql("CREATE TABLE IF NOT EXISTS " + VrkSql::quoteIdentifier(tableName) +
                                "(timestamp INTEGER NOT NULL PRIMARY KEY UNIQUE," + columns + ");");
}

int VrkSecurity::hasPriceTableLayout(Rv::RvSecurityType securityType, VrkDatabase* database,
                                     const std::string& tableName)
{
    if (!knownType(securityType))
        return 0;
    struct Column {
        const char* name;
        const char* type;
    };
    // As createPriceTable writes them: the timestamp is the row key (its
    // UNIQUE adds nothing to that), every value a FLOAT.
    static const Column kSpot[] = {
        {"open", "FLOAT"}, {"high", "FLOAT"}, {"low", "FLOAT"}, {"close", "FLOAT"}, {"volume", "FLOAT"}};
    static const Column kWithOpenInterest[] = {{"open", "FLOAT"},  {"high", "FLOAT"},   {"low", "FLOAT"},
                                               {"close", "FLOAT"}, {"volume", "FLOAT"}, {"open_interest", "FLOAT"}};
    static const Column kFund[] = {{"nav", "FLOAT"}};
    const Column* values = securityType == Rv::eSpot ? kSpot : securityType == Rv::eFund ? kFund : kWithOpenInterest;
    const int valueColumns = valueCount(securityType);

    std::lock_guard<std::recursive_mutex> lock(database->mutex());
    // Exactly this name: SQLite finds tables whatever their case, but a
    // table named for another case of the ticker holds another ticker's bars.
    VrkStatement table(database->connection(),
                       "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE BINARY;");
    if (!table.ok())
        return table.prepareError();
    table.bindText(1, tableName.c_str());
    int rc = table.step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? 0 : -rc;
    table.finalize();

    VrkStatement columns(database->connection(),
                         "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid;");
    if (!columns.ok())
        return columns.prepareError();
    columns.bindText(1, tableName.c_str());
    int count = 0;
    for (; (rc = columns.step()) == SQLITE_ROW; ++count) {
        if (count > valueColumns)
            return 0;
        const bool key = count == 0;
        const Column expected = key ? Column{"timestamp", "INTEGER"} : values[count - 1];
        const int flag = key ? 1 : 0;  // NOT NULL and the key: the timestamp only
        if (!VrkSql::equalsIgnoringCase(columns.columnText(0), expected.name) ||
            !VrkSql::equalsIgnoringCase(columns.columnText(1), expected.type) || columns.columnInt64(2) != flag ||
            columns.columnInt64(3) != flag)
            return 0;
    }
    if (rc != SQLITE_DONE)
        return -rc;
    return count == valueColumns + 1 ? 1 : 0;
}

RvPriceHistory* VrkSecurity::getPriceHistory(Rv::RvPeriod period, const RvTimestamp& from, const RvTimestamp& to)
{
    // The provider brings the bars up to date first; it may save through this
    // very object, and its notification may read histories again. No lock is
    // held meanwhile (it downloads).
    const char* providerName = m_category->getDataProvider();
    if (providerName && *providerName) {
        const RvDataProvider* provider = RvDataProviderRepository::instance().getObj(RvAtom(providerName));
        if (provider)
            withSelfReference([this, provider] { const_cast<RvDataProvider*>(provider)->updateSecurity(this); });
    }

    const Rv::RvSecurityType type = securityType();
    const std::string where = from < to ? rangeCondition(from, to) : std::string();
    // Handed out with count 0: held by no smart pointer here.
    RvPriceHistory* daily = nullptr;
    {
        VrkDatabase* db = database();
        std::lock_guard<std::recursive_mutex> lock(db->mutex());
        const std::string table = VrkSql::quoteIdentifier(m_priceTable);
        const int valueColumns = type == Rv::eFund ? 1 : type != Rv::eSpot ? 6 : 5;
        VrkDatabase::BarColumns& bars = db->barColumns();
        if (!readBars(db->connection(), std::string("timestamp, ") + readColumns(), table + where, valueColumns,
                      bars)) {
            bars.trim();
            return nullptr;  // also when nothing was ever saved: no table
        }
        daily = new RvPriceHistory(type, Rv::eDaily);
        const unsigned int n = static_cast<unsigned int>(bars.timestamps.size());
        // Columns longer than the connection keeps are handed over as read;
        // shorter ones are copied, and their buffers serve the next read.
        const bool taken = n > VrkDatabase::BarColumns::kKeptRows &&
                           daily->takeColumns(bars.timestamps, bars.values, static_cast<unsigned int>(valueColumns)) ==
                               Rv::eNoError;
        if (!taken && n > 0) {
            daily->resize(n);
            std::copy(bars.timestamps.begin(), bars.timestamps.end(), daily->timestamp());
            double* const fund[] = {daily->nav()};
            double* const prices[] = {daily->open(),  daily->high(),   daily->low(),
                                      daily->close(), daily->volume(), daily->openInterest()};
            double* const* columns = type == Rv::eFund ? fund : prices;
            for (int c = 0; c < valueColumns; ++c)
                std::copy(bars.values[c].begin(), bars.values[c].end(), columns[c]);
        }
        // Columns of an unusually long history are not kept.
        bars.trim();
    }

    if (period <= Rv::eDaily)
        return daily;
    RvPriceHistory* longer = daily->transform(period);
    if (longer != daily)
        daily->release();  // count 0: deleted
    return longer;
}

int VrkSecurity::getQuote(const RvTimestamp& timestamp, RvQuote& quote)
{
    const Rv::RvSecurityType type = securityType();
    VrkDatabase* db = database();
    std::lock_guard<std::recursive_mutex> lock(db->mutex());
    VrkStatement select(db->connection(),
                        std::string("SELECT timestamp, ") + readColumns() + " FROM " +
                            VrkSql::quoteIdentifier(m_priceTable) +
                            (timestamp != 0 ? " WHERE timestamp = ?;" : " ORDER BY timestamp DESC LIMIT 1;"));
    if (!select.ok())
        return select.prepareError();
    if (timestamp != 0)
        select.bindInt64(1, timestamp);
    const int rc = select.step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? Rv::eUnknownError : -rc;
    quote.timestamp = select.columnInt64(0);
    if (type == Rv::eFund) {
        quote.nav = select.columnDouble(1);
    } else {
        quote.open = select.columnDouble(1);
        quote.high = select.columnDouble(2);
        quote.low = select.columnDouble(3);
        quote.close = select.columnDouble(4);
        quote.volume = select.columnDouble(5);
        if (type != Rv::eSpot)
            quote.openInterest = select.columnDouble(6);
    }
    quote.type = type;
    return 0;
}

int VrkSecurity::savePriceHistory(const RvPriceHistory* history)
{
    if (!history || history->numBars() == 0)
        return Rv::eInvalidInputObject;
    const Rv::RvSecurityType type = securityType();
    if (history->getSecurityType() != type || !knownType(type))
        return Rv::eInvalidObject;
    {
        VrkDatabase* db = database();
        std::lock_guard<std::recursive_mutex> lock(db->mutex());
        // One level of its own: a failure undoes this save only, also inside a
        // caller's transaction.
        VrkTransactionScope scope(db);
        if (scope.beginResult() != 0)
            return scope.beginResult();
        // Another object of this security may have removed it: its price
        // table must not come back for a ticker added again.
        int rc = vrkCategory()->hasSecurityRow(m_ownId);
        if (rc == 0)
            rc = createPriceTable(type, db, m_priceTable);
        if (rc != 0)
            return scope.end(rc);

        const int values = valueCount(type);
        std::string text = "INSERT OR REPLACE INTO " + VrkSql::quoteIdentifier(m_priceTable) + " VALUES(?";
        for (int v = 0; v < values; ++v)
            text += ",?";
        text += ");";
        VrkStatement insert(db->connection(), text);
        if (!insert.ok())
            return scope.end(insert.prepareError());

        const unsigned int bars = history->numBars();
        const RvTimestamp* timestamps = history->timestamp();
        const double* columns[6] = {};
        if (type == Rv::eFund) {
            columns[0] = history->nav();
        } else {
            columns[0] = history->open();
            columns[1] = history->high();
            columns[2] = history->low();
            columns[3] = history->close();
            columns[4] = history->volume();
            columns[5] = history->openInterest();
        }
        for (int v = 0; v < values; ++v) {
            if (!columns[v])
                return scope.end(Rv::eInvalidObject);  // a column the type needs is missing
        }
        for (unsigned int i = 0; i < bars; ++i) {
            insert.bindInt64(1, timestamps[i]);
            for (int v = 0; v < values; ++v)
                insert.bindDouble(v + 2, columns[v][i]);
            const int step = insert.step();
            insert.reset();
            if (step != SQLITE_DONE)
                return scope.end(-step);
        }
        insert.finalize();
        rc = scope.end(0);
        if (rc != 0)
            return rc;
    }
    notifyBarsChanged();
    return 0;
}

int VrkSecurity::deleteQuotes(const RvTimestamp& from, const RvTimestamp& to)
{
    const int rc = database()->executeSql("DELETE FROM " + VrkSql::quoteIdentifier(m_priceTable) +
                                          rangeCondition(from, to) + ";");
    notifyBarsChanged();
    return rc;
}

void VrkSecurity::notifyBarsChanged()
{
    const unsigned int id = getId();
    database()->notifyWhenFree([id] { RvDataChangeReactorMgr::instance().notifyEodDataChange(id); });
}

int VrkSecurity::remove()
{
    // The hub holds the security while it notifies; one with no holder yet
    // must survive that.
    int rc = 0;
    withSelfReference([this, &rc] {
        RvDataChangeReactorMgr::instance().notifySecurityWillBeDeleted(this);
        rc = removeRows();
    });
    return rc;
}

int VrkSecurity::removeRows()
{
    VrkDatabase* db = database();
    std::lock_guard<std::recursive_mutex> lock(db->mutex());
    VrkTransactionScope scope(db);
    int rc = scope.beginResult();
    if (rc != 0)
        return rc;
    rc = vrkCategory()->deleteSecurityRow(m_ownId);
    // The price table goes too, so a ticker added again starts empty.
    if (rc == 0)
        rc = db->executeSql("DROP TABLE IF EXISTS " + VrkSql::quoteIdentifier(m_priceTable) + ";");
    return scope.end(rc);
}
