#pragma once
// The quote provider "Yahoo!": keeps one index file per category in a cache
// under the user's data folder (seeded from the files installed beside the
// program), fills opened databases with those categories and securities,
// keeps the files in step with the database's changes, and downloads the
// missing daily bars of a security before its history is read.
#include "core/rv_data_reader.h"
#include "core/rv_reactors.h"
#include "core/rv_types.h"

#include <wx/filename.h>
#include <wx/string.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>

class RvCategory;

class RvQuoteFetcher : public RvDataProvider, public RvDatabaseChangeReactor, public RvDatabaseReactor {
public:
    // Settings key of the quote service's address (its daily-history
    // resource, for example "http://quotes.example/table.csv"). Nothing is
    // requested while it is empty.
    static const char* const baseAddressKey;

    // The cache under the user's data folder, seeded from "data/quote_fetcher"
    // beside the program.
    RvQuoteFetcher();
    // The same with the two folders given (tests).
    RvQuoteFetcher(const wxString& cacheFolder, const wxString& installedFolder);
    ~RvQuoteFetcher() override;

    RvAtom getId() const override;
    // Adds the categories and securities of the cached index files that are
    // newer than the database's categories.
    void updateCategories(RvDatabase* database) override;
    // Downloads and stores the bars after the security's latest one. Silent;
    // a security already being updated (by this or another thread) is left alone.
    void updateSecurity(RvSecurity* security) override;

    void categoryWillBeDeleted(RvCategory* category) override;
    void securityAdded(RvSecurity* security) override;
    void securityWillBeDeleted(RvSecurity* security) override;

    void databaseOpened(RvDatabase* database) override;
    void databaseWillBeClosed(RvDatabase* database) override;

    // The request for the bars after lastTimestamp, up to today; empty when
    // no service address is set. The ticker's bytes are sent as stored.
    wxString buildDownloadUrl(const std::string& ticker, const int64_t& lastTimestamp) const;

    const wxFileName& cacheFolder() const { return m_cacheFolder; }
    // The cached index file of a category; empty for a name that may not
    // become a file name.
    wxString cachedIndexPath(const wxString& category) const;

    // Limits of each download (the HTTP layer's defaults unless set). Values
    // of 0 or less are refused, keeping both limits: no download may wait
    // without end.
    bool setRequestTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds whole);
    std::chrono::milliseconds connectTimeout() const { return m_connectTimeout; }
    std::chrono::milliseconds requestTimeout() const { return m_timeout; }

private:
    void seedCache(const wxString& installedFolder);
    // This provider's categories only.
    bool ownsCategory(RvCategory* category) const;
    wxString currentBaseAddress() const;

    wxFileName m_cacheFolder;
    // Categories whose index files are rewritten when the database closes.
    std::set<std::string> m_dirtyCategories;
    // Set while updateCategories fills a database, so that its own additions
    // are not appended to the files it reads.
    bool m_filling = false;

    // Securities being updated ("category\tticker"): a save notification that
    // reads the history again must not download again.
    std::mutex m_busyMutex;
    std::set<std::string> m_busySecurities;

    std::chrono::milliseconds m_connectTimeout;
    std::chrono::milliseconds m_timeout;
    // The service address as last read on the GUI thread; the settings store
    // is not read from other threads.
    mutable std::mutex m_addressMutex;
    mutable std::string m_baseAddress;
};

// 1 registers the provider and its reactors, 2 unregisters and destroys it;
// always true.
extern "C" __attribute__((visibility("default"))) bool vrkxMain(int type);
