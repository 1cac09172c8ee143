// The provider with a real history file: opening fills it from the index
// files, and reading a security's history downloads and stores the missing bars.
#ifdef VRKDB_MODULE

#include "plugins/quote_fetcher/rv_quote_fetcher.h"

#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_database.h"
#include "core/rv_price_history.h"
#include "core/rv_repositories.h"
#include "file_helpers.h"
#include "local_http_server.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dynlib.h>
#include <wx/thread.h>

#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Column line put at the top of the CSV replies. The close is the fifth field of a row, so
// "2013-07-19,10,11,9,10.5,1000,10.5" must come back from read() as 10.5.
const std::string header = "Date,Open,High,Low,Close,Volume,Adj Close\n";

// Gives each test its own server, folders, provider and database file, while the database module
// is loaded once for the whole suite. The order in SetUp matters: address, provider,
// registrations, then the database.
class HistoryFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A proxy named in the environment could divert the requests meant for the local server,
        // so the variables go before anything is downloaded.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            unsetenv(name);
        // Must come before SetUp writes the base address, because wxConfigBase::Get() otherwise
        // creates a default settings object on demand.
        qtest::useOwnSettingsFile();
        module = new wxDynamicLibrary(VRKDB_MODULE);
        ASSERT_TRUE(module->IsLoaded());
        auto entry = reinterpret_cast<bool (*)(int)>(module->GetSymbol("vrkxMain"));
        ASSERT_NE(entry, nullptr);
        entry(1);
    }
    static void TearDownTestSuite()
    {
        if (auto entry = reinterpret_cast<bool (*)(int)>(module->GetSymbol("vrkxMain")))
            entry(2);
        // The module stays loaded: the toolkit may still hold its strings.
    }

    void SetUp() override
    {
        const std::string cache = qtest::makeTempDir("cache");
        qtest::writeFile(cache + "/US.NASDAQ.STOCK.txt", "AAPL\tApple Inc.\nMSFT\tMicrosoft Corporation\n");
        qtest::setModified(cache + "/US.NASDAQ.STOCK.txt", -3600);
        // Set before the provider starts: a worker thread uses the address last read on the GUI thread.
        wxConfigBase::Get()->Write(RvQuoteFetcher::baseAddressKey, wxString(server.url("/table.csv")));
        // The installed folder is empty, so the category and its two securities can only come from
        // the cache file written above.
        fetcher = new RvQuoteFetcher(cache, qtest::makeTempDir("installed"));
        // Limits how long a request that gets no proper answer can hold up a test.
        fetcher->setRequestTimeouts(1500ms, 1500ms);
        RvDataProviderRepository::instance().addObj(fetcher.get());
        // Both registrations precede openDatabase: the category looked up below exists in the new
        // file only if the provider hears of the opening.
        hub().addDatabaseChangeReactor(fetcher.get());
        hub().addDatabaseReactor(fetcher.get());

        auto* reader = const_cast<RvDataReader*>(
            RvDataReaderRepository::instance().getObj(RvAtom("com.Tollivane.Quarvel.vrkdb")));
        ASSERT_NE(reader, nullptr);
        int error = 0;
        database = reader->openDatabase(qtest::makeTempDir("db") + "/hist.vrkdb", nullptr, &error);
        ASSERT_TRUE(database) << error;
        // The category has the name of the index file without ".txt", under the provider's id.
        category = database->getCategory("US.NASDAQ.STOCK", "Yahoo!");
        ASSERT_TRUE(category) << "the opened file was not filled from the index file";
        aapl = category->getSecurity("AAPL");
        ASSERT_TRUE(aapl);
    }

    // Runs even when an ASSERT in SetUp has failed. The security, category and database are let go
    // while the provider is still registered, so that it can still be told of whatever happens as
    // they go.
    void TearDown() override
    {
        aapl.reset();
        category.reset();
        database.reset();
        hub().remDatabaseChangeReactor(fetcher.get());
        hub().remDatabaseReactor(fetcher.get());
        RvDataProviderRepository::instance().delObj(fetcher.get());
        // The settings object is shared by the whole process, so the address of a server that ends
        // with this fixture is not left in it.
        wxConfigBase::Get()->Write(RvQuoteFetcher::baseAddressKey, wxString());
    }

    static RvDataChangeReactorMgr& hub() { return RvDataChangeReactorMgr::instance(); }

    // Puts bars into the database as if downloaded earlier. The ASSERT ends only this helper, not
    // the calling test, though the test is still marked as failed.
    void store(const std::vector<std::pair<RvTimestamp, double>>& bars)
    {
        RvObjectSmartPtr<RvPriceHistory> history(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
        for (const auto& bar : bars) {
            RvQuote quote;
            quote.type = Rv::eSpot;
            quote.timestamp = bar.first;
            // One price serves for all four fields, as read() returns only the close.
            quote.open = quote.high = quote.low = quote.close = bar.second;
            history->insertOrReplaceQuote(quote);
        }
        ASSERT_EQ(aapl->savePriceHistory(history.get()), 0);
    }

    // The whole daily history as date and close; reading it downloads first.
    std::vector<std::pair<RvTimestamp, double>> read()
    {
        std::vector<std::pair<RvTimestamp, double>> bars;
        RvObjectSmartPtr<RvPriceHistory> history(aapl->getPriceHistory(Rv::eDaily, 0, 0));
        // A null history ends the loop at once and gives an empty list, which the caller's
        // comparison then reports.
        for (unsigned int i = 0; history && i < history->numBars(); ++i)
            bars.emplace_back(history->timestamp()[i], history->close()[i]);
        return bars;
    }

    static wxDynamicLibrary* module;
    // Declared before the provider and the database objects, so it is destroyed after them.
    qtest::LocalHttpServer server;
    RvObjectSmartPtr<RvQuoteFetcher> fetcher;
    RvObjectSmartPtr<RvDatabase> database;
    RvObjectSmartPtr<RvCategory> category;
    RvObjectSmartPtr<RvSecurity> aapl;
};

wxDynamicLibrary* HistoryFile::module = nullptr;

TEST_F(HistoryFile, OpeningFillsAndReadingDownloadsTheMissingBars)
{
    std::vector<RvObjectSmartPtr<RvSecurity>> securities;
    category->getSecurities(securities);
    ASSERT_EQ(securities.size(), 2u);
    EXPECT_STREQ(securities[1]->getName(), "Microsoft Corporation");

    server.setDefaultReply(
        qtest::httpReply(200, header + "2013-07-19,10,11,9,10.5,1000,10.5\n2013-07-22,10.5,12,10,11,1200,11\n"));
    // A timestamp is the date as eight digits followed by nine digits for the time of day, all
    // zero for daily bars: 20130719000000000 is 19 July 2013.
    EXPECT_EQ(read(),
              (std::vector<std::pair<RvTimestamp, double>>{{20130719000000000, 10.5}, {20130722000000000, 11}}));
    ASSERT_EQ(server.requests().size(), 1u);
    // rfind with position 0 tests for a prefix. Months count from zero, so a=0 asks from January
    // when no bar is stored yet.
    EXPECT_EQ(server.requests()[0].rfind("GET /table.csv?s=AAPL&a=0&b=", 0), 0u) << server.requests()[0];
}

TEST_F(HistoryFile, ReplyReplacesStoredBarsAndAFailedOneKeepsThem)
{
    store({{20130719000000000, 5}, {20130722000000000, 6}});
    // Newest first, and overlapping the last stored bar.
    server.setDefaultReply(
        qtest::httpReply(200, header + "2013-07-23,11,13,11,12.5,900,12.5\n2013-07-22,10.5,12,10,11,1200,11\n"));
    // The 19th is not in the reply and keeps 5, the 22nd goes from 6 to 11, and the 23rd is new.
    // The result runs oldest first although the reply did not.
    EXPECT_EQ(read(), (std::vector<std::pair<RvTimestamp, double>>{{20130719000000000, 5},
                                                                   {20130722000000000, 11},
                                                                   {20130723000000000, 12.5}}));
    ASSERT_EQ(server.requests().size(), 1u);
    // The last stored bar is 22 July 2013, so the request starts a day later: b=23, and a=6 for
    // July.
    EXPECT_NE(server.requests()[0].find("?s=AAPL&a=6&b=23&c=2013&"), std::string::npos) << server.requests()[0];

    // Promises 400 bytes but sends 84 before closing. Were the partial body used, the 23rd would
    // drop to 1 and a bar for the 24th would appear.
    server.setDefaultReply({"HTTP/1.1 200 OK\r\nContent-Length: 400\r\nConnection: close\r\n\r\n" + header +
                            "2013-07-24,1,1,1,1,1\n2013-07-23,1,1,1,1,1\n"});
    EXPECT_EQ(read(), (std::vector<std::pair<RvTimestamp, double>>{{20130719000000000, 5},
                                                                   {20130722000000000, 11},
                                                                   {20130723000000000, 12.5}}));
    // The second request shows that the unchanged bars come from a rejected reply, not from a read
    // that skipped the download.
    EXPECT_EQ(server.requests().size(), 2u);
}

// Tells whether, and on which thread, the security's bars were reported changed.
struct ChangeWatcher : RvPriceHistoryChangeReactor {
    void eodPriceHistoryChanged() override { onMainThread.push_back(wxThread::IsMain()); }
    void intradayPriceHistoryChanged() override {}
    std::vector<bool> onMainThread;
};

// The program runs a GUI application object, which the change hub hands
// notifications to; this test program has a console one.
class GuiAppScope {
public:
    // The console instance must be read before the wxApp is made, since constructing an
    // application object makes it the current one. The declaration order of the members ensures
    // this.
    GuiAppScope() : m_console(wxAppConsole::GetInstance()), m_app(new wxApp) { wxAppConsole::SetInstance(m_app.get()); }
    ~GuiAppScope()
    {
        m_app.reset();  // its destructor forgets the current instance
        wxAppConsole::SetInstance(m_console);
    }

private:
    wxAppConsole* m_console;
    std::unique_ptr<wxApp> m_app;
};

TEST_F(HistoryFile, DownloadOnAWorkerThreadReportsOnTheGuiThread)
{
    GuiAppScope app;
    server.setDefaultReply(qtest::httpReply(200, header + "2013-07-19,10,11,9,10.5,1000\n"));
    ChangeWatcher watcher;
    ASSERT_TRUE(hub().addPriceHistoryChangeReactor(aapl->getId(), &watcher));

    unsigned int bars = 0;
    std::thread worker([&] {
        RvObjectSmartPtr<RvPriceHistory> history(aapl->getPriceHistory(Rv::eDaily, 0, 0));
        bars = history ? history->numBars() : 0;
    });
    worker.join();
    EXPECT_EQ(bars, 1u);
    // The join has ended the worker, so an empty list here means the notification is waiting in
    // the queue and was not run on that thread.
    EXPECT_TRUE(watcher.onMainThread.empty()) << "a reactor ran on the worker thread";

    wxTheApp->ProcessPendingEvents();
    // Exactly one element: one notification for the download, delivered on the main thread.
    EXPECT_EQ(watcher.onMainThread, std::vector<bool>{true});
    // The watcher is a local object, so the hub must forget it before the test returns.
    hub().remPriceHistoryChangeReactor(aapl->getId(), &watcher);
}

}  // namespace

#endif  // VRKDB_MODULE
