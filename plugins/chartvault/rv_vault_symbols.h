#pragma once
// The plug-in's symbol table: folder names and tickers share one counter, so
// opening a folder again, or another folder with the same tickers, gives the
// same ids. A worker thread may read ids while the GUI thread opens another
// folder, hence the lock.
//
// Ids travel in 16 bits, so the counter runs out in a long session. A folder
// holds the ids of its name and tickers until the last of its objects is gone;
// a name nothing holds keeps its id until the counter is spent and a new name
// needs one, and then the name unused longest gives its id up.

#include <wx/string.h>

#include <list>
#include <map>
#include <mutex>
#include <vector>

class RvVaultSymbolTable {
public:
    // Ids travel in 16 bits inside security ids: no id beyond this is handed out.
    static constexpr unsigned int kMaxId = 0xFFFF;

    explicit RvVaultSymbolTable(unsigned int maxId = kMaxId) : m_maxId(maxId) {}

    // The id of a text, added when absent, with one more hold on it that the
    // caller gives back with releaseSymbol. 0 for the empty text, and 0 when
    // every id is held (the caller refuses the record or folder then).
    unsigned int internSymbol(const wxString& text);

    // Gives back one hold taken by internSymbol.
    void releaseSymbol(unsigned int id);

    // The id of a text without adding it or holding it; 0 when absent.
    unsigned int findSymbol(const wxString& text) const;

    // Names that have an id, held or not.
    std::size_t size() const;

    // The one table of the loaded plug-in.
    static RvVaultSymbolTable& instance();

private:
    struct Entry {
        unsigned int id = 0;
        unsigned int holds = 0;
        std::list<unsigned int>::iterator idle;  // valid while holds is 0
    };
    using Map = std::map<wxString, Entry>;

    const unsigned int m_maxId;
    mutable std::mutex m_lock;
    Map symbolIds;
    std::vector<Map::iterator> m_byId;  // index: id - 1
    std::list<unsigned int> m_idle;     // ids of names no one holds, longest unused first
    unsigned int nextSymbolId = 1;
};
