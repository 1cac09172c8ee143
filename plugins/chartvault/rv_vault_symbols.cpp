#include "plugins/chartvault/rv_vault_symbols.h"

unsigned int RvVaultSymbolTable::internSymbol(const wxString& text)
{
    if (text.empty())
        return 0;
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = symbolIds.find(text);
    if (it != symbolIds.end())
        return it->second;
    if (nextSymbolId > m_maxId)
        return 0;
    symbolIds.emplace(text, nextSymbolId);
    return nextSymbolId++;
}

unsigned int RvVaultSymbolTable::findSymbol(const wxString& text) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto it = symbolIds.find(text);
    return it == symbolIds.end() ? 0 : it->second;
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
