#pragma once
// A security of a history database: one row of its category's security list
// and the price table of its daily bars.

#include "core/rv_database.h"
#include "plugins/vrkdb/vrk_self_reference.h"

#include <cstdint>
#include <string>

class VrkCategory;
class VrkDatabase;

class VrkSecurity : public VrkSelfReferenced<RvRecordSecurity> {
public:
    // The security of the list-table row whose id is the low 16 bits of
    // securityId, or null when there is none.
    static VrkSecurity* load(VrkCategory* category, unsigned int securityId);
    VrkSecurity(VrkCategory* category, unsigned int ownId, const char* ticker, const char* name, int64_t expiryDate,
                double strikePrice);
    ~VrkSecurity() override;

    void init(VrkCategory* category, unsigned int ownId, const char* ticker, const char* name, int64_t expiryDate,
              double strikePrice);

    // Lets the category's data provider bring the bars up to date, then reads
    // them: from <= timestamp <= to when from < to, else every bar. Periods
    // above a day are built from the daily bars. Null when nothing can be read.
    RvPriceHistory* getPriceHistory(Rv::RvPeriod period, const RvTimestamp& from, const RvTimestamp& to) override;
    // The bar at timestamp, or the latest when it is 0: 0, 68 when there is
    // no such bar, or a negated SQLite code (no price table yet).
    int getQuote(const RvTimestamp& timestamp, RvQuote& quote) override;
    // Stores (inserts or replaces) every bar in one transaction level: 0, or
    // 59 (no bars), 58 (another security type) or a negated SQLite code with
    // nothing stored; 62 (eObjectNotFound) once the security was removed
    // (through this or another object of it).
    int savePriceHistory(const RvPriceHistory* history) override;
    // Deletes the bars with from <= timestamp <= to; a 0 bound leaves that
    // side open, so (0, 0) deletes every bar.
    int deleteQuotes(const RvTimestamp& from, const RvTimestamp& to) override;
    // Deletes the list-table row and drops the price table.
    int remove() override;
    // remove() without its notification, in one transaction level.
    int removeRows();

    static int createPriceTable(Rv::RvSecurityType securityType, VrkDatabase* database, const std::string& tableName);
    // 1 when a table of exactly this name exists with the columns that
    // createPriceTable gives the type, 0 when there is none or it has other
    // columns, or a negated SQLite code.
    static int hasPriceTableLayout(Rv::RvSecurityType securityType, VrkDatabase* database,
                                   const std::string& tableName);

    // Tells the change reactors that the security was added.
    void notifyAdded();

    unsigned int ownId() const { return m_ownId; }
    const std::string& priceTableName() const { return m_priceTable; }
    int64_t expiryDate() const { return m_expiryDate; }
    double strikePrice() const { return m_strikePrice; }

private:
    VrkCategory* vrkCategory() const;
    Rv::RvSecurityType securityType() const;
    VrkDatabase* database() const;
    // The columns after timestamp, as read back.
    const char* readColumns() const;
    // Tells the price reactors, after the caller's transaction when one is open.
    void notifyBarsChanged();

    int64_t m_expiryDate = 0;
    double m_strikePrice = 0;
    std::string m_priceTable;
};
