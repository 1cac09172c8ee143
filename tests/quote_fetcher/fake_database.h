/*
 * Holds a tree of categories and securities in memory behind the RvDatabase interface, so that
 * provider code can run without a stored database. Callers go from the database to a category by
 * name and provider, and from there to a security by ticker; lookups by number return null. Each
 * level owns the next through smart pointers and hands out raw ones, which are good only while the
 * owner keeps the object. Bars saved to a security are merged into its map and logged, then its
 * callback runs. The containers and flags are public, so tests can prepare and inspect them
 * directly.
 */
#pragma once
// A small in-memory database for the provider's tests: categories and
// securities that report additions to the change hub like a real database,
// and securities that keep their bars in a map and record each save.
#include "core/rv_asset_class.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_database.h"
#include "core/rv_price_history.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qtest {

class FakeCategory;

class FakeSecurity : public RvSecurity {
public:
    FakeSecurity(FakeCategory* category, unsigned int id, std::string ticker, std::string name)
        : m_category(category),
          m_id(id),
          m_ticker(std::move(ticker)),
          m_name(std::move(name))
    {
    }

    unsigned int getId() override { return m_id; }
    RvCategory* getCategory() override;
    const char* getTicker() override { return m_ticker.c_str(); }
    const char* getName() override { return m_name.c_str(); }
    // Gives null even when bars exist; through the RvSecurity interface they can be read only with
    // getQuote.
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override { return nullptr; }
    // A timestamp of 0 asks for the newest bar; others must match exactly. With bars of 19 and 22
    // July, 0 gives the 22nd and the 20th gives eInvalidInput, leaving quote as it was.
    int getQuote(const RvTimestamp& timestamp, RvQuote& quote) override
    {
        // Must come first: std::prev on the end of an empty map is undefined.
        if (bars.empty())
            return Rv::eInvalidInput;
        auto it = timestamp == 0 ? std::prev(bars.end()) : bars.find(timestamp);
        if (it == bars.end())
            return Rv::eInvalidInput;
        quote = it->second;
        return 0;
    }
    int savePriceHistory(const RvPriceHistory* history) override
    {
        // Copies the timestamps in the order given, before the map sorts them, so tests can check
        // the order of the save itself.
        savedHistories.emplace_back(history->timestamp(), history->timestamp() + history->numBars());
        for (unsigned int i = 0; i < history->numBars(); ++i) {
            RvQuote quote;
            history->getQuote(i, quote);
            // Replaces a bar of the same timestamp and leaves the others, so a save adds to what
            // is stored.
            bars[quote.timestamp] = quote;
        }
        // Runs last, so the callback sees the new bars and may call back into this security.
        // Calling an empty std::function would throw, hence the test.
        if (onSave)
            onSave();
        return 0;
    }
    int deleteQuotes(const RvTimestamp&, const RvTimestamp&) override { return 0; }
    int remove() override { return 0; }

    // Puts in a bar without logging a save or running onSave, so a test can set a starting state.
    void addBar(RvTimestamp timestamp, double close)
    {
        RvQuote quote;
        quote.type = Rv::eSpot;
        quote.timestamp = timestamp;
        quote.open = quote.high = quote.low = quote.close = close;
        bars[timestamp] = quote;
    }

    // Sorted by timestamp; getQuote relies on this to find the newest bar at the end.
    std::map<RvTimestamp, RvQuote> bars;
    // The timestamps of every saved history, in the order they came.
    std::vector<std::vector<RvTimestamp>> savedHistories;
    std::function<void()> onSave;

private:
    // A plain pointer back to the owner, valid only while the category lives.
    FakeCategory* m_category;
    unsigned int m_id;
    std::string m_ticker;
    std::string m_name;
};

class FakeCategory : public RvCategory {
public:
    FakeCategory(unsigned int id, std::string name, std::string provider)
        : m_id(id),
          m_name(std::move(name)),
          m_provider(std::move(provider))
    {
    }

    unsigned int getId() override { return m_id; }
    const char* getName() override { return m_name.c_str(); }
    const RvAssetClass& getAssetClass() override { return RvAssetClassTable().getAssestClassFromCode("STOCK"); }
    const char* getDataProvider() override { return m_provider.c_str(); }
    // Appends in ticker order and doesn't clear out first.
    int getSecurities(std::vector<RvObjectSmartPtr<RvSecurity>>& out) override
    {
        for (auto& entry : securities)
            out.emplace_back(entry.second.get());
        return 0;
    }
    RvSecurity* getSecurity(const char* ticker) override
    {
        auto it = securities.find(ticker);
        return it == securities.end() ? nullptr : it->second.get();
    }
    RvSecurity* getSecurity(unsigned int) override { return nullptr; }
    RvSecurity* addSecurity(const char* ticker, const char* name) override
    {
        if (securities.count(ticker))
            return nullptr;
        // Numbers run from 1 by the size of the map, so they stay unique only while no entry is
        // erased.
        auto* security = new FakeSecurity(this, RvUtils::makeSecurityId(m_id, securities.size() + 1), ticker, name);
        // Stored before the notification, so a listener that looks the ticker up already finds it.
        securities[ticker] = security;
        RvDataChangeReactorMgr::instance().notifySecurityAdded(security);
        return security;
    }
    int setUpdateTimestamp(RvTimestamp timestamp) override
    {
        updateTimestamp = timestamp;
        return 0;
    }
    RvTimestamp getUpdateTimestamp() override { return updateTimestamp; }

    FakeSecurity* security(const std::string& ticker)
    {
        auto it = securities.find(ticker);
        return it == securities.end() ? nullptr : it->second.get();
    }

    std::map<std::string, RvObjectSmartPtr<FakeSecurity>> securities;
    RvTimestamp updateTimestamp = 0;

private:
    unsigned int m_id;
    std::string m_name;
    std::string m_provider;
};

// Defined down here because turning a FakeCategory* into an RvCategory* needs the complete class.
inline RvCategory* FakeSecurity::getCategory()
{
    return m_category;
}

class FakeDatabase : public RvDatabase {
public:
    RvAtom getReaderId() const override { return RvAtom("fake"); }
    const char* getLocation() const override { return ""; }
    int getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char* provider) override
    {
        for (auto& category : categories) {
            // A null provider selects all categories. The std::string makes this a comparison of
            // text, not of pointers.
            if (!provider || provider == std::string(category->getDataProvider()))
                out.emplace_back(category.get());
        }
        return 0;
    }
    // Both arguments become std::string, so neither may be null, unlike the provider in
    // getCategories.
    RvCategory* getCategory(const char* name, const char* provider) override { return category(name, provider); }
    RvCategory* getCategory(unsigned int) override { return nullptr; }
    RvSecurity* getSecurity(unsigned int) override { return nullptr; }
    bool isReadOnly() override { return readOnly; }
    // Like the real database: a name must split into country, exchange and asset.
    RvCategory* addCategory(const char* name, const char* provider) override
    {
        // "US.NASDAQ.STOCK" has two dots and passes; "US.STOCK" has one and gives null. A name may
        // occur again under another provider, but the same pair twice gives null.
        if (std::count(name, name + std::char_traits<char>::length(name), '.') < 2 || category(name, provider))
            return nullptr;
        categories.emplace_back(new FakeCategory(categories.size() + 1, name, provider));
        return categories.back().get();
    }
    // The token is the new depth: a first begin gives 1 and one nested in it 2. Committing the
    // inner, then the outer, leaves committed as {2, 1} and openTransactions at 0. Tokens are used
    // again once the depth falls.
    int beginTransaction() override { return ++openTransactions; }
    int commitTransaction(int token) override
    {
        committed.push_back(token);
        --openTransactions;
        return 0;
    }

    FakeCategory* category(const std::string& name, const std::string& provider)
    {
        for (auto& category : categories) {
            if (name == category->getName() && provider == category->getDataProvider())
                return category.get();
        }
        return nullptr;
    }

    // Growth of the vector moves the smart pointers, not the categories, so raw pointers handed
    // out earlier stay valid.
    std::vector<RvObjectSmartPtr<FakeCategory>> categories;
    // Only reported through isReadOnly; additions and saves here still work while it is set.
    bool readOnly = false;
    int openTransactions = 0;
    std::vector<int> committed;
};

}  // namespace qtest
