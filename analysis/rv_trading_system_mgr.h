#pragma once
// The store of the user's trading systems: an index file listing every system
// by name and description, and one definition file per system, under
// data/trading_system in the user's data folder. On a first start (no
// readable index) the systems that come with the program are installed from
// data/trading_system beside the program.
//
// A changed system is written as soon as it is marked changed, and all
// changed systems again when the store is destroyed at exit. Copies of the
// program may share a home: the index is written under a lock on its folder
// as read from disk then, with this copy's own additions, removals and
// descriptions applied, so that no copy drops what another wrote. Every file is
// written as UTF-8 XML 1.0 to a temporary file, read back, and renamed over
// the old one (keeping its mode; a new file gets 0666 less the umask). Failed
// writes, a file that would not read back among them, leave the old file in
// place, are logged as errors and returned by the saving operations. An index
// that cannot be read is set aside as index.xml.unreadable (or .unreadable.N,
// the first free N) before the program's systems are installed.
//
// Used on the GUI thread only.

#include "analysis/rv_trading_system.h"
#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <map>
#include <set>
#include <vector>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

struct RvTradingSystemInfo {
    RvAtom name;
    // As read from the index or taken when added; the index gets the
    // system's current description when the system is written.
    wxString description;
    // Null until the definition has been read.
    RvObjectSmartPtr<RvTradingSystem> system;
    // Whether the system must be written at exit; never cleared.
    bool changed = false;
    // The system's element in the index document; null until first written.
    wxXmlNode* element = nullptr;
};

class RvTradingSystemMgr {
public:
    // The store, built on first use.
    static RvTradingSystemMgr* instance();
    // Deletes the store (which saves), when there is one.
    static void destroy();

    // The folder whose data/trading_system holds the program's systems; the
    // executable's folder while empty (tests set their own).
    static void setProgramDir(const wxString& dir);

    // Whether a name can be a definition file's name: not empty, no path
    // separator, no "..", no control character.
    static bool isValidName(const wxString& name);

    unsigned int getNumSystems() const { return static_cast<unsigned int>(m_names.size()); }
    // The entry at a list position; an empty entry beyond the end.
    const RvTradingSystemInfo& getSystemInfoAt(unsigned int position) const;
    // The system, its definition read on first use; null without entry or
    // when the definition is missing or does not read.
    RvTradingSystem* getSystem(RvAtom name);
    // eInvalidInputObject for null; eInvalidName when unnamed or the name
    // cannot be a file name; eObjectWithSameNameAlreadyExists; else listed
    // last, written at once, 0 (a failed write is logged and retried at exit).
    int addSystem(RvObjectSmartPtr<RvTradingSystem> system);
    // eInvalidName for the null atom; eObjectNotFound; else unlisted and the
    // index written at once, 0. The definition file stays on disk.
    int removeSystem(RvAtom name);
    // Marks the entry changed and writes the system at once.
    void markChanged(RvAtom name);

    // Writes one changed, loaded system and the index: 0, eObjectNotFound,
    // or eFailedToOpenFile when a file could not be written.
    int saveSystem(RvAtom name);
    // Writes every changed system and the index: 0 or eFailedToOpenFile.
    int saveAll();

    const wxFileName& indexFile() const { return m_indexFile; }
    const wxFileName& definitionsDir() const { return m_definitionsDir; }

private:
    RvTradingSystemMgr();
    ~RvTradingSystemMgr();
    RvTradingSystemMgr(const RvTradingSystemMgr&) = delete;
    RvTradingSystemMgr& operator=(const RvTradingSystemMgr&) = delete;

    void loadIndex();
    void installProgramSystems();
    wxString definitionPath(RvAtom name) const;
    wxXmlNode* indexRoot();
    // Updates the entry's index element and writes its definition; false on a failed write.
    bool writeEntry(RvTradingSystemInfo& info);
    // Writes the index on disk with this copy's own changes (systems it
    // wrote, systems it removed); this copy's index when none reads on disk.
    bool writeIndex();
    void applyOwnChanges(wxXmlDocument& index) const;

    wxFileName m_indexFile;
    wxFileName m_definitionsDir;
    wxXmlDocument m_index;
    std::map<RvAtom, RvTradingSystemInfo> m_entries;
    std::vector<RvAtom> m_names;
    // Names removed in this run and not added again.
    std::set<RvAtom> m_removedHere;
};
