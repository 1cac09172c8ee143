/*
 * Maps texts to ids and counts the holds on each, under one mutex. The text map, the id-indexed
 * vector of map iterators and the idle list change together: an id is in the list exactly while
 * its holds are zero.
 */
#include "plugins/chartvault/rv_vault_symbols.h"

unsigned int RvVaultSymbolTable::internSymbol(const wxString& text)
{
    if (text.empty())
        return 0;
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = symbolIds.find(text);
    if (it != symbolIds.end()) {
        Entry& entry = it->second;
        if (entry.holds++ == 0)
            m_idle.erase(entry.idle);
        return entry.id;
    }
    unsigned int id;
    // With a maximum of 2, A and B take 1 and 2; once A is released, C gets 1 and A is erased.
    if (nextSymbolId <= m_maxId) {
        id = nextSymbolId++;
        // Placeholder that makes slot id - 1 exist; the emplace below fills it.
        m_byId.push_back(symbolIds.end());
    } else if (!m_idle.empty()) {
        // Nothing that is open carries this id any more.
        id = m_idle.front();
        m_idle.pop_front();
        symbolIds.erase(m_byId[id - 1]);
    } else {
        return 0;
    }
    Entry entry;
    entry.id = id;
    entry.holds = 1;
    m_byId[id - 1] = symbolIds.emplace(text, entry).first;
    return id;
}

void RvVaultSymbolTable::releaseSymbol(unsigned int id)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (id == 0 || id > m_byId.size())
        return;
    Entry& entry = m_byId[id - 1]->second;
    // A surplus release would wrap the unsigned count.
    if (entry.holds == 0)
        return;
    if (--entry.holds == 0)
        entry.idle = m_idle.insert(m_idle.end(), id);
}

unsigned int RvVaultSymbolTable::findSymbol(const wxString& text) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = symbolIds.find(text);
    return it == symbolIds.end() ? 0 : it->second.id;
}

std::size_t RvVaultSymbolTable::size() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return symbolIds.size();
}

RvVaultSymbolTable& RvVaultSymbolTable::instance()
{
    static RvVaultSymbolTable table;
    return table;
}
