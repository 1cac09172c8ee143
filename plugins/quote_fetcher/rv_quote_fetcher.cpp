/*
 * Keeps a folder of index files and the database's categories of one provider in step, and
 * downloads a security's missing daily bars. The constructor fills the cache folder from the
 * installed one, and opening a writable database loads the files into it. From then on an added
 * security is appended to its file at once, while a deletion merely marks the category, whose file
 * is rewritten from the database at close. updateSecurity works apart from the files: it marks the
 * security busy, asks for the days after its latest bar and saves the parsed reply. vrkxMain owns
 * the one instance and connects it to the database notifications.
 */
#include "plugins/quote_fetcher/rv_quote_fetcher.h"

#include "core/rv_host.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_database.h"
#include "core/rv_price_history.h"
#include "core/rv_repositories.h"
#include "core/rv_utils.h"
#include "core/wxe_standard_paths.h"
#include "platform/curl/wxcurl_http.h"
#include "plugins/quote_fetcher/rv_index_file.h"
#include "plugins/quote_fetcher/rv_quote_request.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/thread.h>

#include <algorithm>
#include <cstring>
#include <vector>

const char* const RvQuoteFetcher::baseAddressKey = "/quote_fetcher/base_address";

namespace {

const char* const providerId = "Yahoo!";

// The application's settings store, or the toolkit's global one when there is
// no application object (tools and tests).
wxConfigBase* quoteSettings()
{
    if (RvHost* host = RvHost::get())
        return &host->getSettingsStore();
    return wxConfigBase::Get();
}

RvTimestamp nowTimestamp()
{
    return RvUtils::toTimestamp(wxDateTime::Now());
}

// Index files in a folder, in name order.
std::vector<wxString> indexFilesIn(const wxString& folder)
{
    wxArrayString found;
    // A missing folder gives an empty list. Without wxDIR_DIRS in the flags the search stays out
    // of subfolders.
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &found, indexFilePattern, wxDIR_FILES);
    std::vector<wxString> files(found.begin(), found.end());
    // The file system returns names in no fixed order; sorting makes each run handle them alike.
    std::sort(files.begin(), files.end());
    return files;
}

// "quote_fetch/cache/yahoo_index" under the user's data folder.
wxString standardCacheFolder()
{
    wxeStandardPaths paths;
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
    wxFileName folder = wxFileName::DirName(paths.GetUserDataDir());
    folder.AppendDir("quote_fetch");
    folder.AppendDir("cache");
    folder.AppendDir("yahoo_index");
    return folder.GetPath();
}

// "data/quote_fetcher" beside the program.
wxString installedIndexFolder()
{
    wxeStandardPaths paths;
    // Built from the program's full path, so the object also holds the program's file name;
    // GetPath leaves that out and returns the folders alone.
    wxFileName folder(paths.GetExecutablePath());
    folder.AppendDir("data");
    folder.AppendDir("quote_fetcher");
    return folder.GetPath();
}

std::string utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Removes the key from the set when the update ends, however it ends.
class BusyMark {
public:
    // insert reports false in second when the key is already there, so of two marks for one key
    // just the first is acquired. The mutex is held for the insert alone, not for the whole
    // update.
    BusyMark(std::mutex& mutex, std::set<std::string>& busy, std::string key)
        : m_mutex(mutex),
          m_busy(busy),
          m_key(std::move(key))
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_acquired = m_busy.insert(m_key).second;
    }
    ~BusyMark()
    {
        // A refused mark must leave the set as it is: erasing here would free the key of the
        // update still running.
        if (!m_acquired)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_busy.erase(m_key);
    }
    // A copy would erase the key at its own end, while the first mark still counts on it.
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;
    bool acquired() const { return m_acquired; }

private:
    // Held by reference: the mutex and the set must outlive the mark.
    std::mutex& m_mutex;
    std::set<std::string>& m_busy;
    std::string m_key;
    bool m_acquired = false;
};

}  // namespace

RvQuoteFetcher::RvQuoteFetcher() : RvQuoteFetcher(standardCacheFolder(), installedIndexFolder())
{
}

RvQuoteFetcher::RvQuoteFetcher(const wxString& cacheFolder, const wxString& installedFolder)
    : m_connectTimeout(wxCurlHTTP::DefaultConnectTimeout),
      m_timeout(wxCurlHTTP::DefaultTimeout)
{
    m_cacheFolder.AssignDir(cacheFolder);
    {
        wxLogNull quiet;
        // wxPATH_MKDIR_FULL creates missing parent folders too and accepts a folder that exists.
        // This has to come before seedCache, which writes into the folder.
        m_cacheFolder.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    seedCache(installedFolder);
    // Called for its side effect: built on the main thread, the object has an address stored
    // before another thread asks for one.
    currentBaseAddress();
}

RvQuoteFetcher::~RvQuoteFetcher() = default;

void RvQuoteFetcher::seedCache(const wxString& installedFolder)
{
    wxLogNull quiet;  // nothing here is reported
    // The installed folder is only read, never created: the program's folder may be read-only.
    for (const wxString& installed : indexFilesIn(installedFolder)) {
        const wxFileName source(installed);
        const wxString cached = cachedIndexPath(source.GetName());
        if (cached.empty())
            continue;
        // A file not yet cached is copied whole. One whose installed version is newer is merged,
        // which rewrites the cached file and so gives it a fresh modification time; the next start
        // then leaves it alone until another version is installed.
        if (!wxFileName::FileExists(cached)) {
            copyIndexFile(installed, cached);
        } else if (source.GetModificationTime().IsLaterThan(wxFileName(cached).GetModificationTime())) {
            mergeIndexFiles(cached, installed);
        }
    }
}

RvAtom RvQuoteFetcher::getId() const
{
    static const RvAtom id(providerId);
    return id;
}

wxString RvQuoteFetcher::cachedIndexPath(const wxString& category) const
{
    if (!isValidCategoryName(category))
        return wxString();
    wxFileName file(m_cacheFolder);
    // The name is set whole and not parsed, so "US.NYSE.STOCK" keeps its dots and becomes
    // "US.NYSE.STOCK.txt".
    file.SetName(category);
    file.SetExt("txt");
    return file.GetFullPath();
}

bool RvQuoteFetcher::ownsCategory(RvCategory* category) const
{
    const char* provider = category ? category->getDataProvider() : nullptr;
    return provider && std::strcmp(provider, providerId) == 0;
}

void RvQuoteFetcher::updateCategories(RvDatabase* database)
{
    if (!database)
        return;
    const std::vector<wxString> files = indexFilesIn(m_cacheFolder.GetPath());
    if (files.empty())
        return;
    m_filling = true;
    // One transaction spans all the files; VrkCategory::addSecurity opens a level of its own
    // inside it for each security.
    const int token = database->beginTransaction();
    for (const wxString& path : files) {
        const wxFileName file(path);
        // GetName cuts at the last dot, so "US.NYSE.STOCK.txt" gives back the category name
        // "US.NYSE.STOCK".
        const wxString name = file.GetName();
        if (!isValidCategoryName(name))
            continue;
        RvObjectSmartPtr<RvCategory> category(database->getCategory(utf8(name).c_str(), providerId));
        if (category) {
            // A category brought up to date after the file last changed has its securities.
            if (category->getUpdateTimestamp() > RvUtils::toTimestamp(file.GetModificationTime()))
                continue;
        } else {
            category = database->addCategory(utf8(name).c_str(), providerId);
            if (!category)
                continue;
        }
        RvIndexEntries entries;
        readIndexFile(entries, path);
        // The smart pointer is there to release the returned object. VrkCategory::addSecurity
        // returns null for a ticker the category already has, so reading a file again adds the new
        // tickers and leaves the names of the old ones.
        for (const auto& entry : entries)
            RvObjectSmartPtr<RvSecurity> added(category->addSecurity(entry.first.c_str(), entry.second.c_str()));
        // Stamped after the additions, so the next opening skips this file unless it has changed
        // since, for example by an append in securityAdded.
        category->setUpdateTimestamp(nowTimestamp());
    }
    if (token > 0)  // a refused begin opened no level to end
        database->commitTransaction(token);
    m_filling = false;
}

void RvQuoteFetcher::databaseOpened(RvDatabase* database)
{
    // Filling writes to the database, so one opened read-only is left as it is.
    if (database && !database->isReadOnly())
        updateCategories(database);
}

void RvQuoteFetcher::databaseWillBeClosed(RvDatabase* database)
{
    if (!database)
        return;
    // Names are collected first because erasing from the set inside the loop over it would
    // invalidate the loop's iterator.
    std::vector<std::string> written;
    for (const std::string& name : m_dirtyCategories) {
        RvObjectSmartPtr<RvCategory> category(database->getCategory(name.c_str(), providerId));
        const wxString path = cachedIndexPath(wxString::FromUTF8(name.c_str()));
        if (!category || path.empty())
            continue;
        std::vector<RvObjectSmartPtr<RvSecurity>> securities;
        category->getSecurities(securities);
        // The file is rebuilt from the securities still in the database, which is how deleted ones
        // leave it.
        RvIndexEntries entries;
        for (const auto& security : securities) {
            const char* ticker = security->getTicker();
            const char* securityName = security->getName();
            // A std::string must not be made from a null pointer: a null ticker is skipped and a
            // null name becomes empty.
            if (ticker)
                entries[ticker] = securityName ? securityName : "";
        }
        if (!writeIndexFile(path, entries))
            continue;
        // Stamped after the write, so the category counts as later than its file and the next
        // opening need not read back what was just written from it.
        category->setUpdateTimestamp(nowTimestamp());
        written.push_back(name);
    }
    // A file that could not be written stays due for the next close.
    for (const std::string& name : written)
        m_dirtyCategories.erase(name);
}

void RvQuoteFetcher::categoryWillBeDeleted(RvCategory* category)
{
    // Another provider's category may share the name: its deletion leaves our file alone.
    if (!ownsCategory(category) || !category->getName())
        return;
    const wxString name = wxString::FromUTF8(category->getName());
    // VrkCategory announces each security's deletion before the category's own, so the name has
    // usually just been marked; the mark is taken back, as there is no file left to rewrite.
    m_dirtyCategories.erase(utf8(name));
    const wxString path = cachedIndexPath(name);
    wxLogNull quiet;
    // A file left here would bring the category back at the next updateCategories.
    if (!path.empty() && wxFileName::FileExists(path))
        wxRemoveFile(path);
}

void RvQuoteFetcher::securityAdded(RvSecurity* security)
{
    if (m_filling || !security)
        return;
    RvObjectSmartPtr<RvCategory> category(security->getCategory());
    if (!ownsCategory(category.get()) || !category->getName() || !security->getTicker())
        return;
    const wxString path = cachedIndexPath(wxString::FromUTF8(category->getName()));
    // Written at once, not at close, so the file carries the addition even if no close follows.
    if (!path.empty())
        appendIndexLine(path, security->getTicker(), security->getName() ? security->getName() : "");
}

void RvQuoteFetcher::securityWillBeDeleted(RvSecurity* security)
{
    if (!security)
        return;
    RvObjectSmartPtr<RvCategory> category(security->getCategory());
    // The security is still in the database at this moment, and a rewrite now would list it again;
    // hence the mark. Names that cannot become files stay out of the set, since no write would
    // ever clear them.
    if (ownsCategory(category.get()) && category->getName() &&
        isValidCategoryName(wxString::FromUTF8(category->getName())))
        m_dirtyCategories.insert(category->getName());
}

wxString RvQuoteFetcher::currentBaseAddress() const
{
    std::lock_guard<std::mutex> lock(m_addressMutex);
    if (wxThread::IsMain()) {
        wxString address;
        if (wxConfigBase* settings = quoteSettings())
            settings->Read(baseAddressKey, &address);
        // On the main thread the stored address is replaced on every call, so a key that was
        // removed, or holds nothing but blanks, clears the earlier one.
        m_baseAddress = utf8(address.Strip(wxString::both));
    }
    return wxString::FromUTF8(m_baseAddress.c_str());
}

wxString RvQuoteFetcher::buildDownloadUrl(const std::string& ticker, const int64_t& lastTimestamp) const
{
    const wxString base = currentBaseAddress();
    if (base.empty())
        return wxString();
    // The leading :: selects the free function; without it the name would mean this member. A
    // latest bar of 8 March 2024 gives a start of 9 March, sent as a=2, b=9, c=2024 because months
    // count from 0.
    return ::buildDownloadUrl(base, ticker, lastTimestamp, wxDateTime::Now());
}

bool RvQuoteFetcher::setRequestTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds whole)
{
    if (connect.count() <= 0 || whole.count() <= 0)
        return false;
    m_connectTimeout = connect;
    m_timeout = whole;
    return true;
}

void RvQuoteFetcher::updateSecurity(RvSecurity* security)
{
    // Without a service address nothing is asked, not even the database.
    if (!security || !security->getTicker() || currentBaseAddress().empty())
        return;
    RvObjectSmartPtr<RvCategory> category(security->getCategory());
    const std::string categoryName = category && category->getName() ? category->getName() : "";
    // The category is part of the key, so the same ticker in two categories can be updated at the
    // same time.
    BusyMark busy(m_busyMutex, m_busySecurities, categoryName + "\t" + security->getTicker());
    if (!busy.acquired())
        return;

    RvQuote latest;
    // No stored bar, a failed read or a timestamp of 0 or less all give 0, which requests the
    // history from the epoch on.
    const RvTimestamp last = security->getQuote(0, latest) == 0 && latest.timestamp > 0 ? latest.timestamp : 0;
    const RvTimestamp today = localDateTimestamp(wxDateTime::Now());
    // today is the local date at 00:00:00, so a bar dated today ends the update whatever its time
    // of day, while one from yesterday lets it go on.
    if (last >= today)
        return;
    const wxString url = buildDownloadUrl(security->getTicker(), last);
    if (url.empty())
        return;

    wxCurlHTTP http(url, wxEmptyString, wxEmptyString, nullptr, -1, 0);
    http.SetConnectTimeout(m_connectTimeout);
    http.SetTimeout(m_timeout);
    wxMemoryOutputStream body;
    // A failed transfer returns before anything is parsed, so a reply cut short stores no bars.
    if (!http.Get(body, wxEmptyString))
        return;
    const wxStreamBuffer* buffer = body.GetOutputStreamBuffer();
    // The bytes belong to body and have no closing zero, hence the explicit length. The history
    // arrives with count 0 and the smart pointer takes its first reference.
    RvObjectSmartPtr<RvPriceHistory> history(readQuoteReply(static_cast<const char*>(buffer->GetBufferStart()),
                                                            static_cast<std::size_t>(body.GetLength()), today));
    if (history->numBars() > 0)
        security->savePriceHistory(history.get());
}

bool vrkxMain(int type)
{
    static RvQuoteFetcher* fetcher = nullptr;
    // Created on the first call of whatever type, and again if a call follows type 2.
    if (!fetcher)
        fetcher = new RvQuoteFetcher;
    RvDataChangeReactorMgr& hub = RvDataChangeReactorMgr::instance();
    if (type == 1) {
        RvDataProviderRepository::instance().addObj(fetcher);
        hub.addDatabaseChangeReactor(fetcher);
        hub.addDatabaseReactor(fetcher);
    } else if (type == 2) {
        // The reactors are removed while the instance is certain to exist; it is destroyed when
        // last goes out of scope at the end of this block.
        hub.remDatabaseChangeReactor(fetcher);
        hub.remDatabaseReactor(fetcher);
        // Held here too, so the instance goes even when it was never registered.
        RvObjectSmartPtr<RvQuoteFetcher> last(fetcher);
        RvDataProviderRepository::instance().delObj(fetcher);
        fetcher = nullptr;
    }
    return true;
}
