/*
 * Walks a database's categories and a category's securities in two different ways. The category
 * walk copies its ids at construction, so later row changes do not show in it. The security walk
 * keeps a statement open and takes the current id and security from the row it stands on, using it
 * under the database's mutex.
 */
#include "plugins/vrkdb/vrk_iterators.h"

#include "plugins/vrkdb/vrk_category.h"
#include "plugins/vrkdb/vrk_database.h"
#include "plugins/vrkdb/vrk_security.h"

VrkCategoryIterator::VrkCategoryIterator(VrkDatabase* database, const char* dataProvider) : m_database(database)
{
    for (const VrkCategoryRow& row : database->readCategoryRows(dataProvider))
        m_ids.push_back(static_cast<int>(row.id));
}

unsigned int VrkCategoryIterator::getCount()
{
    return static_cast<unsigned int>(m_ids.size());
}

int VrkCategoryIterator::getCurrentId()
{
    return isAtEnd() ? 0 : m_ids[m_index];
}

void VrkCategoryIterator::next()
{
    if (!isAtEnd())
        ++m_index;
}

bool VrkCategoryIterator::isAtEnd()
{
    return m_index >= m_ids.size();
}

VrkSecurityIterator::VrkSecurityIterator(VrkCategory* category, const char* tickerPattern, const char* namePattern)
    : m_category(category),
      m_tickerPattern(tickerPattern ? tickerPattern : ""),
      m_namePattern(namePattern ? namePattern : "")
{
    std::string text = "SELECT " + category->securityColumns() + " FROM " +
                       VrkSql::quoteIdentifier(category->listTableName());
    if (tickerPattern)
        text += " WHERE ticker GLOB ?1";
    // The number is fixed, so the name binds to 2 even without a ticker pattern: " WHERE
    // security_name GLOB ?2".
    if (namePattern)
        text += std::string(tickerPattern ? " AND" : " WHERE") + " security_name GLOB ?2";
    text += " ORDER BY ticker;";
    std::lock_guard<std::recursive_mutex> lock(category->database()->mutex());
    statement = std::make_unique<VrkStatement>(category->database()->connection(), text);
    prepareCode = statement->prepareCode();
    if (!statement->ok())
        return;  // no list table: nothing to walk
    if (tickerPattern)
        statement->bindText(1, m_tickerPattern.c_str());
    if (namePattern)
        statement->bindText(2, m_namePattern.c_str());
    // Stands on the first row from the start; an error ends the walk just as an empty result does.
    atEnd = statement->step() != SQLITE_ROW;
}

VrkSecurityIterator::~VrkSecurityIterator()
{
    std::lock_guard<std::recursive_mutex> lock(m_category->database()->mutex());
    // The statement lives in a base class, which outlasts m_category, so it is finalised here
    // while the lock and the category are still held.
    statement.reset();
}

int VrkSecurityIterator::getCurrentId()
{
    std::lock_guard<std::recursive_mutex> lock(m_category->database()->mutex());
    return atEnd ? 0 : static_cast<int>(statement->columnInt64(0));
}

void VrkSecurityIterator::next()
{
    // SQLite can run a finished statement again from its first row when stepped once more.
    if (atEnd)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_category->database()->mutex());
    atEnd = statement->step() != SQLITE_ROW;
}

RvSecurity* VrkSecurityIterator::currentSecurity()
{
    std::lock_guard<std::recursive_mutex> lock(m_category->database()->mutex());
    return atEnd ? nullptr : m_category->securityFromRow(*statement);
}
