#pragma once
// Walks over category ids of a database and over the rows of a category's
// security list.

#include "core/rv_object.h"
#include "plugins/vrkdb/vrk_statement.h"

#include <memory>
#include <vector>

class RvSecurity;
class VrkCategory;
class VrkDatabase;

class VrkTableIterator : public RvObject {
public:
    virtual unsigned int getCount() = 0;
    virtual int getCurrentId() = 0;
    virtual void next() = 0;
    virtual bool isAtEnd() = 0;

protected:
    unsigned int m_index = 0;
    std::vector<int> m_ids;
};

// Reads every matching category id at construction.
class VrkCategoryIterator : public VrkTableIterator {
public:
    // All categories, or those of one data provider when it is not null.
    VrkCategoryIterator(VrkDatabase* database, const char* dataProvider);

    unsigned int getCount() override;
    int getCurrentId() override;
    void next() override;
    bool isAtEnd() override;

private:
    RvObjectSmartPtr<VrkDatabase> m_database;
};

struct VrkSecurityIteratorData {
    std::unique_ptr<VrkStatement> statement;
    int prepareCode = 0;
    bool atEnd = true;
};

// Steps through the list table with an open statement, ordered by ticker.
// Finalise it (destroy it) before the table is changed or dropped.
class VrkSecurityIterator : public VrkTableIterator, private VrkSecurityIteratorData {
public:
    // Patterns are GLOB patterns of ticker and name; null selects every row.
    VrkSecurityIterator(VrkCategory* category, const char* tickerPattern, const char* namePattern);
    ~VrkSecurityIterator() override;

    unsigned int getCount() override { return 0; }
    int getCurrentId() override;
    void next() override;
    bool isAtEnd() override { return atEnd; }
    // A new security of the current row; null at the end.
    RvSecurity* currentSecurity();

private:
    RvObjectSmartPtr<VrkCategory> m_category;
    std::string m_tickerPattern;
    std::string m_namePattern;
};
