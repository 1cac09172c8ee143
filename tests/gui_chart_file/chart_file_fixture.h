#pragma once
// Shared pieces of the chart-file and chart-dialog tests: the application
// with its indicators, an in-memory database with one category and a few
// securities of known daily bars, and drawing a chartist into a bitmap.

#include "core/rv_asset_class.h"
#include "core/rv_database.h"
#include "read_only_security.h"
#include "core/rv_price_history.h"
#include "indicator_fixture.h"

#include <wx/bitmap.h>

#include <map>
#include <string>

class RvChartist;
class RvIndicator;

namespace qtest {

class FileCategory;

// Daily bars from 2020-01-01, alternately rising and falling; no history at
// all with no bars.
class FileSecurity : public ReadOnlySecurity {
public:
    FileSecurity(FileCategory* category, unsigned int id, std::string ticker, unsigned int bars)
        : ReadOnlySecurity(id, ticker, ticker),
          m_category(category),
          m_bars(bars)
    {
    }
    RvCategory* getCategory() override;
    RvPriceHistory* getPriceHistory(Rv::RvPeriod period, const RvTimestamp&, const RvTimestamp&) override;

private:
    FileCategory* m_category;
    unsigned int m_bars;
};

class FileCategory : public RvCategory {
public:
    FileCategory(std::string name, std::string provider) : m_name(std::move(name)), m_provider(std::move(provider)) {}
    unsigned int getId() override { return 7; }
    const char* getName() override { return m_name.c_str(); }
    const RvAssetClass& getAssetClass() override { return RvAssetClassTable().getAssestClassFromCode("STOCK"); }
    const char* getDataProvider() override { return m_provider.c_str(); }
    int getSecurities(std::vector<RvObjectSmartPtr<RvSecurity>>& out) override;
    RvSecurity* getSecurity(const char* ticker) override;
    RvSecurity* getSecurity(unsigned int) override { return nullptr; }
    FileSecurity* add(const std::string& ticker, unsigned int bars);

private:
    std::string m_name;
    std::string m_provider;
    std::map<std::string, RvObjectSmartPtr<FileSecurity>> m_securities;
};

class FileDatabase : public RvDatabase {
public:
    RvAtom getReaderId() const override { return RvAtom("test"); }
    const char* getLocation() const override { return "memory"; }
    int getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char*) override;
    // By name and provider, both exactly.
    RvCategory* getCategory(const char* name, const char* dataProvider) override;
    RvCategory* getCategory(unsigned int) override { return nullptr; }
    RvSecurity* getSecurity(unsigned int) override { return nullptr; }
    FileCategory* add(const std::string& name, const std::string& provider);
    // Names and providers asked for, in order.
    std::vector<std::pair<std::string, std::string>> asked;

private:
    std::vector<RvObjectSmartPtr<FileCategory>> m_categories;
};

// The database of the running test application (installed at start).
FileDatabase& database();
// "Stocks" of provider "EOD" with "STEP" (400 bars) and "EMPTY" (none).
FileSecurity* stepSecurity();

// The chartist laid out at `width` and drawn into a bitmap of its height.
wxBitmap drawChartist(RvChartist& chartist, int width);

// Pixels that differ between two bitmaps of one size; -1 when sizes differ.
int differingPixels(const wxBitmap& a, const wxBitmap& b);

}  // namespace qtest
