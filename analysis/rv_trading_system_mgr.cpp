#include "analysis/rv_trading_system_mgr.h"

#include "core/rv_error.h"
#include "core/rv_file_lock.h"
#include "core/rv_safe_file.h"
#include "core/rv_xml_load.h"
#include "core/wxe_standard_paths.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>

namespace {

RvTradingSystemMgr* g_store = nullptr;
wxString g_programDir;

// Logs the text, then the system's reason on a line of its own.
void logWithReason(wxLogLevel level, wxString text, const wxString& reason)
{
    if (!reason.empty())
        text += "\n" + reason;
    wxLogGeneric(level, "%s", text);
}

void logError(const wxString& text, const wxString& reason)
{
    logWithReason(wxLOG_Error, text, reason);
}

// Writes a document through a temporary file beside the target, creating
// the folder when missing. A document that would not read back (a character
// XML cannot hold) is a failed write: the old file stays. A failure is
// reported with its reason.
bool writeDocument(const wxXmlDocument& doc, const wxString& path)
{
    wxString reason;
    {
        wxLogNull quiet;  // the failure is reported below, once
        const wxFileName target(path);
        if (!target.DirExists())
            wxFileName::Mkdir(target.GetPath(), 0777, wxPATH_MKDIR_FULL);
        if (RvSafeFile::writeXml(doc, path, &reason) == Rv::eNoError)
            return true;
    }
    logError(wxString::Format(wxGetTranslation("The trading system file \"%s\" could not be written."), path), reason);
    return false;
}

// Makes a folder of the store with its parents; a failure is reported with its reason.
bool makeFolder(const wxString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder.fn_str().data(), error);
    if (!error)
        return true;
    logError(wxString::Format(wxGetTranslation("The trading system folder \"%s\" could not be made."), folder),
             wxString(error.message()));
    return false;
}

// Copies a file of the program's trading systems; a failure is reported with its reason.
void installFile(const wxString& from, const wxString& to)
{
    wxString reason;
    if (RvSafeFile::copy(from, to, &reason) != Rv::eNoError)
        logError(wxString::Format(wxGetTranslation("The trading system file \"%s\" could not be installed."), to),
                 reason);
}

bool readDocument(wxXmlDocument& doc, const wxString& path)
{
    return RvXml::loadFile(path, doc) == Rv::eNoError;
}

// A hash of the file's bytes; none when it does not read.
std::optional<std::size_t> contentHash(const wxString& path)
{
    std::string bytes;
    if (RvXml::readFile(path, bytes) != Rv::eNoError)
        return std::nullopt;
    return std::hash<std::string>()(bytes);
}

// The hash of a definition file as it is on disk now: none where no file is
// (removed meanwhile, or a folder in its place: the write then says why);
// false, with the reason, when a file is there and does not read.
bool definitionOnDisk(const wxString& path, std::optional<std::size_t>& hash, wxString& reason)
{
    hash.reset();
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path.fn_str().data()), error))
        return true;
    std::string bytes;
    if (RvXml::readFile(path, bytes, &reason) != Rv::eNoError)
        return false;
    hash = std::hash<std::string>()(bytes);
    return true;
}

// Whether the index file on disk lists the name.
bool listedOnDisk(const wxString& indexPath, const wxString& name)
{
    wxXmlDocument index;
    if (!readDocument(index, indexPath))
        return false;
    for (wxXmlNode* child = index.GetRoot()->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetAttribute("Name", wxEmptyString) == name)
            return true;
    }
    return false;
}

// Takes the lock of an open folder; replaced by tests (setFolderLock).
bool lockOpenFolder(RvFileLock& lock)
{
    return lock.lock(RvFileLock::Wait::Block);
}

bool (*g_lockFolder)(RvFileLock&) = lockOpenFolder;

}  // namespace

RvTradingSystemMgr* RvTradingSystemMgr::instance()
{
    if (!g_store)
        g_store = new RvTradingSystemMgr;
    return g_store;
}

void RvTradingSystemMgr::destroy()
{
    // Out of reach first: nothing may use a store that is going away.
    RvTradingSystemMgr* store = g_store;
    g_store = nullptr;
    delete store;
}

void RvTradingSystemMgr::setProgramDir(const wxString& dir)
{
    g_programDir = dir;
}

void RvTradingSystemMgr::setFolderLock(bool (*lock)(RvFileLock& folder))
{
    g_lockFolder = lock ? lock : lockOpenFolder;
}

RvFileLock RvTradingSystemMgr::lockFolder()
{
    const wxString folder = m_indexFile.GetPath();
    RvFileLock lock(AT_FDCWD, folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without the lock the store reads and writes as it would with it; the
    // user is told once.
    if (!g_lockFolder(lock) && !m_lockFailureTold) {
        m_lockFailureTold = true;
        const std::error_code reason(errno, std::generic_category());
        logWithReason(wxLOG_Warning,
                      wxString::Format(wxGetTranslation("The trading system folder \"%s\" could not be locked: copies "
                                                        "of the program running at the same time cannot take turns "
                                                        "at it, and one may overwrite what another saved."),
                                       folder),
                      wxString(reason.message()));
    }
    return lock;
}

bool RvTradingSystemMgr::isValidName(const wxString& name)
{
    if (name.empty() || name.Contains(".."))
        return false;
    for (wxUniChar c : name) {
        const wxUint32 code = c.GetValue();
        if (c == '/' || c == '\\' || code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
            return false;
    }
    return true;
}

RvTradingSystemMgr::RvTradingSystemMgr()
{
    wxeStandardPaths paths;
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
    m_indexFile = wxFileName::DirName(paths.GetUserDataDir());
    m_indexFile.AppendDir("data");
    m_indexFile.AppendDir("trading_system");
    m_indexFile.SetName("index");
    m_indexFile.SetExt("xml");
    m_definitionsDir = wxFileName::DirName(m_indexFile.GetPath());
    m_definitionsDir.AppendDir("definitions");
    loadIndex();
}

RvTradingSystemMgr::~RvTradingSystemMgr()
{
    saveAll();
}

void RvTradingSystemMgr::loadIndex()
{
    // Read under the folder's lock: another copy starting at the same time
    // may be installing the program's systems.
    if (makeFolder(m_indexFile.GetPath())) {
        const RvFileLock lock = lockFolder();
        if (!readDocument(m_index, m_indexFile.GetFullPath()))
            installProgramSystems();
    }
    indexRoot();

    m_entries.clear();
    m_names.clear();
    wxXmlNode* root = m_index.GetRoot();
    for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString text = child->GetAttribute("Name", wxEmptyString);
        if (text.empty())
            continue;
        if (!isValidName(text)) {
            // Its definition would lie outside the definitions folder.
            wxLogWarning(wxGetTranslation("The trading system \"%s\" is skipped: its name cannot be a file name."),
                         text);
            continue;
        }
        const RvAtom name(text);
        RvTradingSystemInfo& info = m_entries[name];
        if (info.element) {
            // A repeated name: the later element wins, and the earlier one
            // leaves the index, or a removed system would come back.
            root->RemoveChild(info.element);
            delete info.element;
        } else {
            m_names.push_back(name);
        }
        info.name = name;
        info.description = child->GetAttribute("Desc", wxEmptyString);
        info.element = child;
    }
}

void RvTradingSystemMgr::installProgramSystems()
{
    const wxString indexPath = m_indexFile.GetFullPath();
    bool indexFree = true;
    if (wxFileExists(indexPath)) {
        // An index that does not read is kept aside rather than replaced.
        // Earlier copies stay too: the first free name of .unreadable, .unreadable.1, ...
        wxString aside = indexPath + ".unreadable";
        for (unsigned int n = 1; wxFileExists(aside) || wxDirExists(aside); ++n)
            aside = wxString::Format("%s.unreadable.%u", indexPath, n);
        std::error_code error;
        std::filesystem::rename(indexPath.fn_str().data(), aside.fn_str().data(), error);
        if (error) {
            indexFree = false;
            logError(wxString::Format(wxGetTranslation("The trading system index \"%s\" could not be read, nor "
                                                       "kept as \"%s\"; the program's systems are not listed."),
                                      indexPath, aside),
                     wxString(error.message()));
        } else {
            wxLogWarning(wxGetTranslation("The trading system index could not be read; it was kept as \"%s\"."), aside);
        }
    }

    wxFileName programDir;
    if (!g_programDir.empty()) {
        programDir = wxFileName::DirName(g_programDir);
    } else {
        wxeStandardPaths paths;
        programDir = wxFileName::DirName(wxFileName(paths.GetExecutablePath()).GetPath());
    }
    programDir.AppendDir("data");
    programDir.AppendDir("trading_system");
    const wxFileName programIndex(programDir.GetPath(), "index.xml");
    // The definitions first, the index last: an index, once there, finds the
    // files of the systems it lists, even after an install cut short.
    wxFileName programDefinitions(programDir);
    programDefinitions.AppendDir("definitions");
    if (programDefinitions.DirExists() && makeFolder(m_definitionsDir.GetPath())) {
        wxArrayString files;
        {
            wxLogNull quiet;
            wxDir::GetAllFiles(programDefinitions.GetPath(), &files, "*.xml", wxDIR_FILES);
        }
        for (const wxString& file : files) {
            const wxFileName target(m_definitionsDir.GetPath(), wxFileName(file).GetFullName());
            // The user's own definition of that name stays.
            if (!target.FileExists())
                installFile(file, target.GetFullPath());
        }
    }
    if (indexFree && programIndex.FileExists())
        installFile(programIndex.GetFullPath(), indexPath);
    readDocument(m_index, indexPath);
}

wxXmlNode* RvTradingSystemMgr::indexRoot()
{
    if (!m_index.GetRoot())
        m_index.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Systems"));
    return m_index.GetRoot();
}

wxString RvTradingSystemMgr::definitionPath(RvAtom name) const
{
    return wxFileName(m_definitionsDir.GetPath(), name.string() + ".xml").GetFullPath();
}

const RvTradingSystemInfo& RvTradingSystemMgr::getSystemInfoAt(unsigned int position) const
{
    static const RvTradingSystemInfo empty;
    if (position >= m_names.size())
        return empty;
    return m_entries.at(m_names[position]);
}

RvTradingSystem* RvTradingSystemMgr::getSystem(RvAtom name)
{
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        return nullptr;
    RvTradingSystemInfo& info = found->second;
    if (info.system && !info.superseded)
        return info.system.get();

    std::string bytes;
    wxXmlDocument doc;
    if (RvXml::readFile(definitionPath(name), bytes) != Rv::eNoError ||
        RvXml::loadBuffer(bytes.data(), bytes.size(), doc) != Rv::eNoError)
        return nullptr;
    // The system takes its entry's name, whatever name the file holds, so
    // that its changes mark and write this entry and this file.
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    system->setNotifyOnChange(false);
    system->m_name = name;
    if (system->fromXML(doc.GetRoot()) != Rv::eNoError)
        return nullptr;  // read again on the next request
    info.system = system;
    info.changed = false;
    info.superseded = false;
    info.seenOnDisk = std::hash<std::string>()(bytes);
    return info.system.get();
}

bool RvTradingSystemMgr::listedHereOrOnDisk(RvAtom name) const
{
    return m_entries.count(name) || listedOnDisk(m_indexFile.GetFullPath(), name.string());
}

bool RvTradingSystemMgr::isNameTaken(RvAtom name)
{
    const RvFileLock lock = lockFolder();
    return listedHereOrOnDisk(name);
}

int RvTradingSystemMgr::addSystem(RvObjectSmartPtr<RvTradingSystem> system)
{
    if (!system)
        return Rv::eInvalidInputObject;
    const RvAtom name = system->getName();
    if (name.isNull() || !isValidName(name.string()))
        return Rv::eInvalidName;
    // Another copy may have added the name since this one read the index.
    const RvFileLock lock = lockFolder();
    if (listedHereOrOnDisk(name))
        return Rv::eObjectWithSameNameAlreadyExists;
    RvTradingSystemInfo info;
    info.name = name;
    info.description = system->getDescription();
    info.system = system;
    info.changed = true;
    // An unlisted definition of that name (a removed system's) is replaced.
    info.seenOnDisk = contentHash(definitionPath(name));
    m_entries.emplace(name, info);
    m_names.push_back(name);
    m_removedHere.erase(name);
    saveEntries({name});
    return Rv::eNoError;
}

int RvTradingSystemMgr::removeSystem(RvAtom name)
{
    if (name.isNull())
        return Rv::eInvalidName;
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        return Rv::eObjectNotFound;
    if (wxXmlNode* element = found->second.element) {
        if (wxXmlNode* parent = element->GetParent())
            parent->RemoveChild(element);
        delete element;
    }
    m_entries.erase(found);
    m_names.erase(std::remove(m_names.begin(), m_names.end(), name), m_names.end());
    m_removedHere.insert(name);
    const RvFileLock lock = lockFolder();
    writeIndex({});
    return Rv::eNoError;
}

void RvTradingSystemMgr::markChanged(RvAtom name)
{
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        return;
    found->second.changed = true;
    saveSystem(name);
}

int RvTradingSystemMgr::writeEntry(RvTradingSystemInfo& info)
{
    const wxString path = definitionPath(info.name);
    std::optional<std::size_t> onDisk;
    wxString reason;
    if (!definitionOnDisk(path, onDisk, reason)) {
        logError(wxString::Format(wxGetTranslation("The trading system \"%s\" was not saved: its file \"%s\" could "
                                                   "not be read to see whether another copy of the program saved it."),
                                  info.name.string(), path),
                 reason);
        return Rv::eFailedToOpenFile;
    }
    // A definition gone from disk (removed by hand, or by the other copy)
    // is written again: this copy changed the system later.
    if (onDisk && onDisk != info.seenOnDisk) {
        info.changed = false;
        info.superseded = true;
        wxLogError(wxGetTranslation("The trading system \"%s\" was saved by another copy of the program after this "
                                    "copy read it. That newer definition is kept; the change made here is not saved."),
                   info.name.string());
        return Rv::eInconsistentData;
    }
    wxXmlNode* root = indexRoot();
    if (info.element) {
        info.element->DeleteAttribute("Desc");
    } else {
        info.element = new wxXmlNode(root, wxXML_ELEMENT_NODE, "TradingSystem");
        info.element->AddAttribute("Name", info.name.string());
    }
    info.element->AddAttribute("Desc", info.system->getDescription());

    wxXmlNode* element = info.system->toXML(nullptr);
    if (!element)
        return Rv::eNoError;  // a side of its type lacks a signal: the old definition stays
    wxXmlDocument doc;
    doc.SetRoot(element);
    // Under the folder lock no other copy writes: whatever the file holds
    // now, this copy's bytes or the old ones after a failed save (a save may
    // fail after its rename), is what this copy last saw of it.
    const bool written = writeDocument(doc, path);
    info.seenOnDisk = contentHash(path);
    return written ? Rv::eNoError : Rv::eFailedToOpenFile;
}

void RvTradingSystemMgr::applyOwnChanges(wxXmlDocument& index, const std::set<RvAtom>& written) const
{
    wxXmlNode* root = index.GetRoot();
    std::map<RvAtom, std::vector<wxXmlNode*>> elements;
    for (wxXmlNode* child = root->GetChildren(); child;) {
        wxXmlNode* next = child->GetNext();
        const wxString name = child->GetType() == wxXML_ELEMENT_NODE ? child->GetAttribute("Name", wxEmptyString)
                                                                     : wxString();
        if (!name.empty() && m_removedHere.count(RvAtom(name))) {
            root->RemoveChild(child);
            delete child;
        } else if (!name.empty()) {
            elements[RvAtom(name)].push_back(child);
        }
        child = next;
    }
    // The systems this copy wrote, with the descriptions it gave them; one
    // the other copy removed meanwhile comes back, as this copy changed it later.
    for (RvAtom name : written) {
        const RvTradingSystemInfo& info = m_entries.at(name);
        if (!info.element)
            continue;
        const wxString description = info.element->GetAttribute("Desc", wxEmptyString);
        std::vector<wxXmlNode*>& found = elements[name];
        if (found.empty()) {
            auto* element = new wxXmlNode(root, wxXML_ELEMENT_NODE, "TradingSystem");
            element->AddAttribute("Name", name.string());
            found.push_back(element);
        }
        for (wxXmlNode* element : found) {
            element->DeleteAttribute("Desc");
            element->AddAttribute("Desc", description);
        }
    }
}

bool RvTradingSystemMgr::writeIndex(const std::set<RvAtom>& written)
{
    indexRoot();
    const wxString path = m_indexFile.GetFullPath();
    // Another copy of the program on the same home may have written the
    // index since this one read it: what is on disk takes this copy's own
    // changes only. Without a readable index on disk, this copy's is written.
    wxXmlDocument onDisk;
    const bool merge = readDocument(onDisk, path) && onDisk.GetRoot();
    if (merge)
        applyOwnChanges(onDisk, written);
    wxXmlDocument& index = merge ? onDisk : m_index;
    // Written as UTF-8 XML 1.0 whatever the file read declared: a declared
    // encoding that cannot hold a description would spoil the index.
    index.SetVersion("1.0");
    index.SetFileEncoding("UTF-8");
    if (!writeDocument(index, path))
        return false;
    m_removedHere.clear();
    return true;
}

int RvTradingSystemMgr::saveSystem(RvAtom name)
{
    if (!m_entries.count(name))
        return Rv::eObjectNotFound;
    const RvFileLock lock = lockFolder();
    return saveEntries({name});
}

int RvTradingSystemMgr::saveAll()
{
    std::vector<RvAtom> names;
    for (const auto& entry : m_entries) {
        // An entry marked without its system ever being read has nothing new to write.
        if (entry.second.changed && entry.second.system)
            names.push_back(entry.first);
    }
    const RvFileLock lock = lockFolder();
    return saveEntries(names);
}

int RvTradingSystemMgr::saveEntries(const std::vector<RvAtom>& names)
{
    int result = Rv::eNoError;
    // The entries that go into the index: those written, and those whose
    // write failed (listed, and retried at exit); not those another copy wrote.
    std::set<RvAtom> indexed;
    std::vector<RvAtom> saved;
    for (RvAtom name : names) {
        RvTradingSystemInfo& info = m_entries.at(name);
        if (!info.system)
            continue;
        const int rc = writeEntry(info);
        if (rc != Rv::eInconsistentData)
            indexed.insert(name);
        if (rc == Rv::eNoError)
            saved.push_back(name);
        else if (result == Rv::eNoError)
            result = rc;
    }
    if (!writeIndex(indexed))
        return Rv::eFailedToOpenFile;
    for (RvAtom name : saved)
        m_entries.at(name).changed = false;
    return result;
}
