#pragma once
// A chart-data folder opened read-only: one database holding one category
// (named after the folder) whose securities are the records of the folder's
// master index files. Bars are read from the bar file on every request.

#include "core/rv_asset_class.h"
#include "core/rv_database.h"
#include "core/rv_object.h"
#include "plugins/chartvault/rv_vault_format.h"

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

class RvVaultSymbolTable;

struct RvVaultDatabaseData {
    wxString location;  // set only when the open succeeded
    std::map<unsigned short, RvObjectSmartPtr<RvCategory>> categories;
};

class RvVaultDatabase : public RvDatabase, public RvVaultDatabaseData {
public:
    explicit RvVaultDatabase(RvVaultSymbolTable& symbols);
    ~RvVaultDatabase() override;

    // Loads the folder into a new category: 0, kVaultRequiredFilesNotFound
    // (no index file) or kVaultUnknownError (no security).
    int open(const char* folder);

    RvAtom getReaderId() const override;
    const char* getLocation() const override;
    int getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char* dataProvider) override;
    RvCategory* getCategory(const char* name, const char* dataProvider) override;
    RvCategory* getCategory(unsigned int categoryId) override;
    RvSecurity* getSecurity(unsigned int securityId) override;

private:
    RvVaultSymbolTable& m_symbols;
    std::string m_locationText;  // narrow form of location, for getLocation
};

struct RvVaultCategoryData {
    std::string folderPath;  // set when loading succeeded
    std::string folderName;  // UTF-8
    int id = 0;
    RvAssetClass assetClass{"STOCK", wxString(), Rv::eSpot};
    std::map<unsigned short, RvObjectSmartPtr<RvSecurity>> securities;
};

class RvVaultCategory : public RvCategory, public RvVaultCategoryData {
public:
    explicit RvVaultCategory(RvVaultSymbolTable& symbols);
    // Gives back the ids of the folder name and the tickers: no object of
    // the folder carries them any more.
    ~RvVaultCategory() override;

    int loadFolder(const char* folder);
    // The three index files; each adds its records as securities.
    // kVaultUnknownError when the file cannot be opened or its header is
    // short, else 0.
    int readMasterFile(const std::string& path);
    int readEMasterFile(const std::string& path);
    int readXMasterFile(const std::string& path);

    // Breaks the category <-> security reference cycle.
    void dropSecurities();

    unsigned int getId() override;
    const char* getName() override;
    const RvAssetClass& getAssetClass() override;
    const char* getDataProvider() override;
    int getSecurities(std::vector<RvObjectSmartPtr<RvSecurity>>& out) override;
    RvSecurity* getSecurity(const char* ticker) override;
    RvSecurity* getSecurity(unsigned int securityId) override;

private:
    int readIndexFile(RvVaultIndexKind kind, const std::string& path);
    unsigned int holdSymbol(const std::string& text);
    void releaseSymbols();

    RvVaultSymbolTable& m_symbols;
    std::vector<unsigned int> m_heldIds;  // one entry per hold taken on the table
    bool m_symbolsExhausted = false;      // a ticker found no id: the folder is refused
};

struct RvVaultSecurityData {
    int fileNumber = 0;
    int period = 0;  // native bar period in seconds
};

// Ticker and name in UTF-8.
class RvVaultSecurity : public RvRecordSecurity, public RvVaultSecurityData {
public:
    // tickerId: the ticker's interned id (the security's number), taken once
    // so that getId never writes to the shared symbol table.
    RvVaultSecurity(const std::string& ticker, const std::string& name, int fileNumber, char periodLetter,
                    RvVaultCategory* category, unsigned int tickerId);

    RvPriceHistory* getPriceHistory(Rv::RvPeriod period, const RvTimestamp& from, const RvTimestamp& to) override;
    int getQuote(const RvTimestamp& timestamp, RvQuote& quote) override;
    int savePriceHistory(const RvPriceHistory* history) override;
    int deleteQuotes(const RvTimestamp& from, const RvTimestamp& to) override;
    int remove() override;
};
