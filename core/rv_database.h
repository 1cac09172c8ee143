#pragma once
// The price-history database as the program and the database plug-ins see it:
// a tree of categories and securities. Implemented by the plug-ins.
#include "core/rv_atom.h"
#include "core/rv_error.h"
#include "core/rv_object.h"
#include "core/rv_types.h"

#include <string>
#include <vector>

struct RvAssetClass;
class RvCategory;
class RvPriceHistory;
class RvQuote;
class RvSecurity;

class RvDatabase : public RvObject {
public:
    virtual RvAtom getReaderId() const = 0;
    virtual const char* getLocation() const = 0;
    // Appends the categories of one data provider, or all of them when dataProvider is null.
    virtual int getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char* dataProvider) = 0;
    virtual RvCategory* getCategory(const char* name, const char* dataProvider) = 0;
    virtual RvCategory* getCategory(unsigned int categoryId) = 0;
    virtual RvSecurity* getSecurity(unsigned int securityId) = 0;
    // Governs the user interface only: a read-only database still answers every call.
    virtual bool isReadOnly() { return true; }
    virtual RvCategory* addCategory(const char* /*name*/, const char* /*dataProvider*/) { return nullptr; }
    virtual int setClientData(const char* /*key*/, const char* /*data*/, unsigned int /*length*/) { return 0; }
    // Keeps its place among the virtual operations; nothing calls it.
    virtual int reserved(int /*a*/, int /*b*/) { return 0; }
    virtual int beginTransaction() { return 0; }
    virtual int commitTransaction(int /*token*/) { return 0; }
    virtual int rollbackTransaction(int /*token*/) { return 0; }
    virtual bool inTransaction() { return false; }
};

class RvCategory : public RvObject {
public:
    virtual unsigned int getId() = 0;
    virtual const char* getName() = 0;
    virtual const RvAssetClass& getAssetClass() = 0;
    // Id text of the data provider that fills the category; empty or null when none.
    virtual const char* getDataProvider() = 0;
    virtual int getSecurities(std::vector<RvObjectSmartPtr<RvSecurity>>& out) = 0;
    virtual RvSecurity* getSecurity(const char* ticker) = 0;
    virtual RvSecurity* getSecurity(unsigned int securityId) = 0;
    virtual RvSecurity* addSecurity(const char* /*ticker*/, const char* /*name*/) { return nullptr; }
    virtual int setUpdateTimestamp(RvTimestamp /*timestamp*/) { return 0; }
    // By default a category never needs an update.
    virtual RvTimestamp getUpdateTimestamp() { return RvTimestamp(0x7FFFFFFFFFFFFFFFLL); }
    virtual int remove() { return Rv::eNotImplemented; }
};

class RvSecurity : public RvObject {
public:
    virtual unsigned int getId() = 0;
    virtual RvCategory* getCategory() = 0;
    virtual const char* getTicker() = 0;
    virtual const char* getName() = 0;
    // A new history (count 0) or null; from and to both 0 ask for the whole history.
    virtual RvPriceHistory* getPriceHistory(Rv::RvPeriod period, const RvTimestamp& from, const RvTimestamp& to) = 0;
    // The bar at timestamp, or the latest bar when timestamp is 0.
    virtual int getQuote(const RvTimestamp& timestamp, RvQuote& quote) = 0;
    virtual int savePriceHistory(const RvPriceHistory* history) = 0;
    // Deletes the bars with from <= timestamp <= to; a 0 bound leaves that side open.
    virtual int deleteQuotes(const RvTimestamp& from, const RvTimestamp& to) = 0;
    virtual int remove() = 0;
};

namespace RvUtils {
// A security's id holds its category's id in the upper 16 bits.
inline unsigned int categoryIdOf(unsigned int securityId)
{
    return securityId >> 16;
}
inline unsigned int makeSecurityId(unsigned int categoryId, unsigned int number)
{
    return (categoryId << 16) | (number & 0xFFFFu);
}
}  // namespace RvUtils

// A security that keeps its category, its number within the category, its
// ticker and its name itself; its id is (category id << 16) | number.
class RvRecordSecurity : public RvSecurity {
public:
    unsigned int getId() override { return RvUtils::makeSecurityId(m_category->getId(), m_ownId); }
    RvCategory* getCategory() override { return m_category.get(); }
    const char* getTicker() override { return m_ticker.c_str(); }
    const char* getName() override { return m_name.c_str(); }

protected:
    RvObjectSmartPtr<RvCategory> m_category;
    unsigned int m_ownId = 0;
    std::string m_ticker;
    std::string m_name;
};
