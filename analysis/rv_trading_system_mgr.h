#pragma once
// The store of the user's trading systems: an index file listing every system
// by name and description, and one definition file per system, under
// data/trading_system in the user's data folder. On a first start (no
// readable index) the systems that come with the program are installed from
// data/trading_system beside the program, the definitions before the index,
// under the lock of the index's folder; a file or folder that cannot be
// installed is logged as an error with its reason.
//
// A changed system is written as soon as it is marked changed, and a system
// whose write failed again when the store is destroyed at exit. Copies of the
// program may share a home: each read of the index, add, remove and save runs
// under a lock on the index's folder; a folder that cannot be locked (a
// network file system may refuse) is said once as a warning with the
// system's reason, and the store goes on without the lock. The index is
// written as read from disk then, with the additions,
// removals and descriptions this copy made since its last write applied, so
// that no copy drops what another wrote. A definition another copy wrote after
// this one read or wrote it is kept: this copy's change is not written, the
// user is told, and the system is read again on its next use. A name another
// copy has listed meanwhile cannot be added. Every file is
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
#include "core/rv_file_lock.h"
#include "core/rv_object.h"

#include <cstddef>
#include <map>
#include <optional>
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
    // Whether the system changed since this copy last wrote it.
    bool changed = false;
    // A hash of the definition file as this copy last read or wrote it (none:
    // no file read); another hash on disk means another copy wrote it since.
    std::optional<std::size_t> seenOnDisk;
    // Whether another copy's newer definition is on disk: the system is read
    // again on its next request.
    bool superseded = false;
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

    // How the store locks its folder once open: RvFileLock::lock, waiting,
    // while null. Tests put a lock that fails in its place.
    static void setFolderLock(bool (*lock)(RvFileLock& folder));

    // Whether a name can be a definition file's name: not empty, no path
    // separator, no "..", no control character.
    static bool isValidName(const wxString& name);

    unsigned int getNumSystems() const { return static_cast<unsigned int>(m_names.size()); }
    // The entry at a list position; an empty entry beyond the end.
    const RvTradingSystemInfo& getSystemInfoAt(unsigned int position) const;
    // The system, its definition read on first use; null without entry or
    // when the definition is missing or does not read.
    RvTradingSystem* getSystem(RvAtom name);
    // Whether the name is listed here or in the index on disk (another
    // copy's), read under the folder lock.
    bool isNameTaken(RvAtom name);
    // eInvalidInputObject for null; eInvalidName when unnamed or the name
    // cannot be a file name; eObjectWithSameNameAlreadyExists when listed
    // here or in the index on disk (another copy's); else listed
    // last, written at once, 0 (a failed write is logged and retried at exit).
    int addSystem(RvObjectSmartPtr<RvTradingSystem> system);
    // eInvalidName for the null atom; eObjectNotFound; else unlisted and the
    // index written at once, 0. The definition file stays on disk.
    int removeSystem(RvAtom name);
    // Marks the entry changed and writes the system at once.
    void markChanged(RvAtom name);

    // Writes one changed, loaded system and the index: 0, eObjectNotFound,
    // eFailedToOpenFile when a file could not be written, or eInconsistentData
    // when another copy wrote the definition since this copy read it.
    int saveSystem(RvAtom name);
    // Writes every changed system and the index: 0, eFailedToOpenFile or
    // eInconsistentData as saveSystem.
    int saveAll();

    const wxFileName& indexFile() const { return m_indexFile; }
    const wxFileName& definitionsDir() const { return m_definitionsDir; }
    // The file of the system's definition.
    wxString definitionPath(RvAtom name) const;

private:
    RvTradingSystemMgr();
    ~RvTradingSystemMgr();
    RvTradingSystemMgr(const RvTradingSystemMgr&) = delete;
    RvTradingSystemMgr& operator=(const RvTradingSystemMgr&) = delete;

    // The lock of the index's folder, held while the returned holder lives:
    // copies of the program that share a home take turns at reading and
    // writing the index there. A folder that cannot be locked is said once.
    RvFileLock lockFolder();
    // Whether the name is listed here or in the index on disk; called under the folder lock.
    bool listedHereOrOnDisk(RvAtom name) const;
    void loadIndex();
    // Called under the folder lock when the index does not read.
    void installProgramSystems();
    wxXmlNode* indexRoot();
    // Writes the loaded systems of the names and the index, under the folder
    // lock; the saving operations' result.
    int saveEntries(const std::vector<RvAtom>& names);
    // Updates the entry's index element and writes its definition: 0,
    // eFailedToOpenFile, or eInconsistentData when the file on disk is
    // another copy's newer one (kept, and the entry's system dropped).
    // Called under the folder lock.
    int writeEntry(RvTradingSystemInfo& info);
    // Writes the index on disk with this copy's own changes (the systems
    // named, systems it removed); this copy's index when none reads on disk.
    // Called under the folder lock.
    bool writeIndex(const std::set<RvAtom>& written);
    void applyOwnChanges(wxXmlDocument& index, const std::set<RvAtom>& written) const;

    wxFileName m_indexFile;
    wxFileName m_definitionsDir;
    wxXmlDocument m_index;
    std::map<RvAtom, RvTradingSystemInfo> m_entries;
    std::vector<RvAtom> m_names;
    // Names removed since the index was last written and not added again.
    std::set<RvAtom> m_removedHere;
    // Whether the user was told that the folder cannot be locked.
    bool m_lockFailureTold = false;
};
