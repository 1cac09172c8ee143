#pragma once
// The plug-in's symbol table: folder names and tickers share one counter, so
// ids stay stable for the life of the loaded plug-in. A worker thread may read
// ids while the GUI thread opens another folder, hence the lock.

#include <wx/string.h>

#include <map>
#include <mutex>

class RvVaultSymbolTable {
public:
    // Ids travel in 16 bits inside security ids: no id beyond this is handed out.
    static constexpr unsigned int kMaxId = 0xFFFF;

    explicit RvVaultSymbolTable(unsigned int maxId = kMaxId) : m_maxId(maxId) {}

    // The id of a text, added when absent. 0 for the empty text, and 0 when the
    // table is full (the caller refuses the record or folder then).
    unsigned int internSymbol(const wxString& text);

    // The id of a text without adding it; 0 when absent.
    unsigned int findSymbol(const wxString& text) const;

    std::size_t size() const;

    // The one table of the loaded plug-in.
    static RvVaultSymbolTable& instance();

private:
    const unsigned int m_maxId;
    mutable std::mutex m_lock;
    std::map<wxString, unsigned int> symbolIds;
    unsigned int nextSymbolId = 1;
};
