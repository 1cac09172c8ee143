#pragma once
// A category of a history database: one security_category row and the
// security-list table of its securities.

#include "core/rv_asset_class.h"
#include "core/rv_database.h"
#include "plugins/vrkdb/vrk_self_reference.h"
#include "plugins/vrkdb/vrk_table_names.h"

#include <string>
#include <vector>

class VrkDatabase;
class VrkSecurity;
class VrkStatement;

// Splits country.exchange.code (country.code for two parts, where the code is
// also the exchange); text after a third dot is ignored. False when the
// country, the exchange or the code is empty.
bool splitCategoryName(const char* name, std::string& country, std::string& exchange, std::string& code);

class VrkCategory : public VrkSelfReferenced<RvCategory> {
public:
    // The category of that row, or null when there is none.
    static VrkCategory* load(VrkDatabase* database, unsigned int categoryId);
    VrkCategory(VrkDatabase* database, const VrkCategoryRow& row);
    ~VrkCategory() override;

    unsigned int getId() override;
    // country ["." exchange, unless a fund] "." asset-class code
    const char* getName() override;
    const RvAssetClass& getAssetClass() override;
    const char* getDataProvider() override;
    int getSecurities(std::vector<RvObjectSmartPtr<RvSecurity>>& out) override;
    RvSecurity* getSecurity(const char* ticker) override;
    RvSecurity* getSecurity(unsigned int securityId) override;
    // Null for a missing or empty ticker, a ticker already in the category
    // (also when it differs only in case), a ticker whose price table would
    // share its name with another security's, or a full category. A price
    // table that no security owns is taken over, bars and all, when it has
    // the ticker's table name and the type's layout, and replaced otherwise.
    RvSecurity* addSecurity(const char* ticker, const char* name) override;
    int setUpdateTimestamp(RvTimestamp timestamp) override;
    RvTimestamp getUpdateTimestamp() override;
    // Removes every security (with its price table), the row and the list table.
    int remove() override;

    // Appends the securities ordered by ticker; a pattern given is a GLOB
    // pattern (case-sensitive) that the ticker or the name must match.
    virtual int findSecurities(const char* tickerPattern, const char* namePattern,
                               std::vector<RvObjectSmartPtr<RvSecurity>>& out);

    int deleteSecurityRow(unsigned int securityId);
    // 0 when the list table holds the security's row, eObjectNotFound when
    // it does not, or a negated SQLite code.
    int hasSecurityRow(unsigned int securityId);
    static int createSecurityListTable(Rv::RvSecurityType securityType, VrkDatabase* database,
                                       const std::string& tableName);

    VrkDatabase* database() const { return m_database.get(); }
    const VrkCategoryRow& row() const { return m_row; }
    const std::string& listTableName() const { return m_listTable; }
    Rv::RvSecurityType securityType() const { return m_assetClass.securityType; }
    // The columns a security row is read with: security_id, ticker,
    // security_name, then expiry_date and strike_price as the type has them.
    std::string securityColumns() const;
    // A new security from a row read with securityColumns().
    VrkSecurity* securityFromRow(const VrkStatement& statement);
    // Tells the change reactors that the category was added.
    void notifyAdded();

private:
    int removeWithSecurities();
    RvSecurity* findOne(const char* where, const char* text, int64_t number);

    unsigned int m_id;
    RvObjectSmartPtr<VrkDatabase> m_database;
    std::string m_listTable;
    RvAssetClass m_assetClass;
    std::string m_name;
    VrkCategoryRow m_row;
};
