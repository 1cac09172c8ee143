// The provider's cache of index files: seeding from the installed files,
// filling databases, and following the database's changes.
#include "plugins/quote_fetcher/rv_quote_fetcher.h"

#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_repositories.h"
#include "core/rv_utils.h"
#include "core/wxe_standard_paths.h"
#include "fake_database.h"
#include "file_helpers.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/dynlib.h>

namespace {

using qtest::fileExists;
using qtest::readFile;
using qtest::setModified;
using qtest::writeFile;

// Runs the provider on a cache folder and an installed folder of its own. Tests prepare files,
// call start(), and then act through the hub or the fake database; what counts is the bytes left
// in the cache and the content of the categories.
class IndexCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the outer temporary folder exists at this point. Tests that need cache files before
        // start() create the rest of the path themselves; the others rely on start() to make it.
        cache = qtest::makeTempDir("cache") + "/quote_fetch/yahoo_index";
        installed = qtest::makeTempDir("installed");
    }
    void TearDown() override
    {
        // Empty when a test ended before start(). The hub outlives the test, so a registered
        // provider has to be taken off it.
        if (fetcher) {
            hub().remDatabaseChangeReactor(fetcher.get());
            hub().remDatabaseReactor(fetcher.get());
        }
    }

    static RvDataChangeReactorMgr& hub() { return RvDataChangeReactorMgr::instance(); }

    // A provider over the two folders, registered with the change hub as the
    // plug-in's entry registers it.
    RvQuoteFetcher& start()
    {
        fetcher = new RvQuoteFetcher(cache, installed);
        hub().addDatabaseChangeReactor(fetcher.get());
        hub().addDatabaseReactor(fetcher.get());
        return *fetcher;
    }

    std::string cached(const std::string& name) const { return cache + "/" + name + ".txt"; }

    std::string cache;
    std::string installed;
    RvObjectSmartPtr<RvQuoteFetcher> fetcher;
};

TEST_F(IndexCache, SeedsTheCacheFromInstalledFiles)
{
    // Three situations: NYSE is only installed, NASDAQ is in both places with the older file in
    // the cache, and AMEX is in both with the older file installed.
    writeFile(installed + "/US.NYSE.STOCK.txt", "IBM\tIBM\n");
    writeFile(installed + "/US.NASDAQ.STOCK.txt", "AAPL\tApple (installed)\nMSFT\tMicrosoft\n");
    writeFile(installed + "/US.AMEX.STOCK.txt", "NEW\tNot merged\n");
    // Neither this name nor X.Y counts as an index file; the exact listing of the cache below
    // would show them if they were copied.
    writeFile(installed + "/README.txt", "not an index\n");
    writeFile(installed + "/X.Y.txt", "not an index either\n");
    ASSERT_TRUE(wxFileName::Mkdir(cache, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    writeFile(cached("US.NASDAQ.STOCK"), "AAPL\tApple (user)\nZZ\tUser's own");
    writeFile(cached("US.AMEX.STOCK"), "OLD\tUser's file\n");
    // An hour older than the installed file just written, which makes the provider merge the two.
    // The next line turns the ages round for AMEX, where the cached file must stay as it is.
    setModified(cached("US.NASDAQ.STOCK"), -3600);
    setModified(installed + "/US.AMEX.STOCK.txt", -3600);

    start();

    EXPECT_EQ(qtest::filesIn(cache),
              (std::vector<std::string>{"US.AMEX.STOCK.txt", "US.NASDAQ.STOCK.txt", "US.NYSE.STOCK.txt"}));
    EXPECT_EQ(readFile(cached("US.NYSE.STOCK")), "IBM\tIBM\n") << "missing file copied";
    // AAPL keeps the cached name, MSFT is added from the installed file and ZZ stays. The merge
    // also ends the last line, which had no line feed.
    EXPECT_EQ(readFile(cached("US.NASDAQ.STOCK")), "AAPL\tApple (user)\nMSFT\tMicrosoft\nZZ\tUser's own\n")
        << "newer installed file merged, cached names kept";
    EXPECT_EQ(readFile(cached("US.AMEX.STOCK")), "OLD\tUser's file\n") << "older installed file ignored";
}

TEST_F(IndexCache, OpeningFillsTheDatabaseAndRefillsOnlyOlderCategories)
{
    ASSERT_TRUE(wxFileName::Mkdir(cache, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Three lines but two securities: a ticker needs a letter, digit or underscore, so "---" is
    // dropped. The CR must not end up in the names.
    writeFile(cached("US.NYSE.STOCK"), "IBM\tIBM\r\nKO\tCoca-Cola\r\n---\tignored\r\n");
    writeFile(cached("US.NASDAQ.INDEX"), "^IXIC\tComposite");
    // The empty part between the two dots makes the name invalid, hence two categories from three
    // files.
    writeFile(cached("US..BAD"), "X\tA name that may not be a category\n");
    for (const char* name : {"US.NYSE.STOCK", "US.NASDAQ.INDEX", "US..BAD"})
        setModified(cached(name), -3600);
    start();
    RvObjectSmartPtr<qtest::FakeDatabase> database{new qtest::FakeDatabase};
    // Taken before the opening, so an update time at or after it must have been set by this fill.
    const RvTimestamp before = RvUtils::toTimestamp(wxDateTime::Now());

    hub().notifyDatabaseOpened(database.get());

    ASSERT_EQ(database->categories.size(), 2u);
    for (auto& category : database->categories) {
        EXPECT_STREQ(category->getDataProvider(), "Yahoo!");
        EXPECT_GE(category->updateTimestamp, before);
    }
    qtest::FakeCategory* stocks = database->category("US.NYSE.STOCK", "Yahoo!");
    ASSERT_NE(stocks, nullptr);
    ASSERT_EQ(stocks->securities.size(), 2u);
    EXPECT_STREQ(stocks->security("KO")->getName(), "Coca-Cola");
    ASSERT_NE(database->category("US.NASDAQ.INDEX", "Yahoo!"), nullptr);
    EXPECT_NE(database->category("US.NASDAQ.INDEX", "Yahoo!")->security("^IXIC"), nullptr);
    EXPECT_EQ(database->openTransactions, 0);
    // Both categories are filled in a single transaction.
    EXPECT_EQ(database->committed.size(), 1u);
    // Filling adds securities, and added securities are normally appended to the cache file. The
    // provider must not write back what it has just read from there.
    EXPECT_EQ(readFile(cached("US.NASDAQ.INDEX")), "^IXIC\tComposite") << "own additions appended to the file";

    // Unchanged files add nothing: the categories are newer.
    writeFile(cached("US.NYSE.STOCK"), "IBM\tIBM\nKO\tCoca-Cola\nPG\tProcter\n");
    // The file now has a third ticker, but its time is still an hour back and so before the
    // category's update time. The time decides, not the content.
    setModified(cached("US.NYSE.STOCK"), -3600);
    hub().notifyDatabaseOpened(database.get());
    EXPECT_EQ(stocks->securities.size(), 2u);

    // A file changed after the category was filled is read again.
    stocks->updateTimestamp = RvUtils::toTimestamp(wxDateTime::Now() - wxTimeSpan::Hours(2));
    hub().notifyDatabaseOpened(database.get());
    EXPECT_EQ(stocks->securities.size(), 3u);
    // Refilling uses the existing category and adds no second one.
    EXPECT_EQ(database->categories.size(), 2u);
}

TEST_F(IndexCache, ReadOnlyDatabaseIsNotFilled)
{
    ASSERT_TRUE(wxFileName::Mkdir(cache, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    writeFile(cached("US.NYSE.STOCK"), "IBM\tIBM\n");
    start();
    RvObjectSmartPtr<qtest::FakeDatabase> database{new qtest::FakeDatabase};
    // Set before the opening is announced. The index file is valid, so only this flag keeps the
    // database empty.
    database->readOnly = true;
    hub().notifyDatabaseOpened(database.get());
    EXPECT_TRUE(database->categories.empty());
}

TEST_F(IndexCache, AddedSecuritiesAreAppendedToTheirOwnCategoryFile)
{
    start();
    // Written after start(), which creates the folder, and without a final line feed, to show
    // where the appended line begins.
    writeFile(cached("US.NYSE.STOCK"), "A\tOne");
    RvObjectSmartPtr<qtest::FakeDatabase> database{new qtest::FakeDatabase};
    RvCategory* ours = database->addCategory("US.NYSE.STOCK", "Yahoo!");
    RvCategory* fresh = database->addCategory("US.NASDAQ.STOCK", "Yahoo!");
    // A category of another provider: its securities must leave no file here.
    RvCategory* other = database->addCategory("US.AMEX.STOCK", "Other");
    // As a file name this would lead two folders up, out of the cache.
    RvCategory* escaping = database->addCategory("../../escape.A.B", "Yahoo!");

    // No explicit notification is needed: the fake category reports the added security to the hub,
    // and the provider appends it from there.
    ours->addSecurity("B", "Two");
    fresh->addSecurity("C", "Three");
    other->addSecurity("D", "Four");
    escaping->addSecurity("E", "Five");

    EXPECT_EQ(readFile(cached("US.NYSE.STOCK")), "A\tOne\nB\tTwo");
    // The line feed goes before the new line, not after it, so a file created by an append starts
    // with an empty line. Reading passes over it.
    EXPECT_EQ(readFile(cached("US.NASDAQ.STOCK")), "\nC\tThree");
    EXPECT_FALSE(fileExists(cached("US.AMEX.STOCK")));
    EXPECT_EQ(qtest::filesIn(cache), (std::vector<std::string>{"US.NASDAQ.STOCK.txt", "US.NYSE.STOCK.txt"}));
    EXPECT_FALSE(fileExists(cache + "/../../escape.A.B.txt"));
}

TEST_F(IndexCache, DeletionsRewriteTheFileOnceWhenTheDatabaseCloses)
{
    start();
    writeFile(cached("US.NYSE.STOCK"), "C\tThree\nA\tOne\nB\tTwo\n");
    RvObjectSmartPtr<qtest::FakeDatabase> database{new qtest::FakeDatabase};
    hub().notifyDatabaseOpened(database.get());
    qtest::FakeCategory* category = database->category("US.NYSE.STOCK", "Yahoo!");
    ASSERT_NE(category, nullptr);
    // Cleared so that the check after closing can tell that the rewrite set a new time.
    category->updateTimestamp = 0;
    // Holds on to the security, which is still needed after it has been erased from the category.
    RvObjectSmartPtr<qtest::FakeSecurity> gone(category->security("B"));

    // Announced while the security is still in the category, as the name says. The provider only
    // notes the change; the file is written from the remaining securities at closing.
    hub().notifySecurityWillBeDeleted(gone.get());
    category->securities.erase("B");
    EXPECT_EQ(readFile(cached("US.NYSE.STOCK")), "C\tThree\nA\tOne\nB\tTwo\n") << "rewritten before closing";
    hub().notifyDatabaseWillBeClosed(database.get());

    // Written anew from the category, hence in ticker order rather than the C, A, B of the old
    // file.
    EXPECT_EQ(readFile(cached("US.NYSE.STOCK")), "A\tOne\nC\tThree\n");
    EXPECT_GT(category->updateTimestamp, 0);
    // No temporary file may remain beside the rewritten one.
    EXPECT_EQ(qtest::filesIn(cache), std::vector<std::string>{"US.NYSE.STOCK.txt"});

    // The category was written: a later close leaves the file alone.
    writeFile(cached("US.NYSE.STOCK"), "EDITED\tBy hand\n");
    // Nothing was deleted since the last close, so a hand edit must survive this one.
    hub().notifyDatabaseWillBeClosed(database.get());
    EXPECT_EQ(readFile(cached("US.NYSE.STOCK")), "EDITED\tBy hand\n");
}

TEST_F(IndexCache, AFileThatCouldNotBeWrittenIsWrittenAtTheNextClose)
{
    start();
    RvObjectSmartPtr<qtest::FakeDatabase> database{new qtest::FakeDatabase};
    RvCategory* category = database->addCategory("US.NYSE.STOCK", "Yahoo!");
    // This and the next addition also create the cache file, which has to exist for the removal
    // below.
    category->addSecurity("A", "One");
    RvObjectSmartPtr<RvSecurity> gone(category->addSecurity("B", "Two"));
    hub().notifySecurityWillBeDeleted(gone.get());
    database->category("US.NYSE.STOCK", "Yahoo!")->securities.erase("B");

    // A folder in the file's place: the rewrite fails.
    ASSERT_TRUE(wxRemoveFile(cached("US.NYSE.STOCK")));
    // A file cannot take the place of a folder of the same name, so the rewrite at the next close
    // fails.
    ASSERT_TRUE(wxMkdir(cached("US.NYSE.STOCK")));
    hub().notifyDatabaseWillBeClosed(database.get());
    // Clears the way for the second attempt. Removal works only on an empty folder, so it also
    // shows that nothing was put inside.
    ASSERT_TRUE(wxRmdir(cached("US.NYSE.STOCK")));

    // No further deletion is announced: the category must still be marked as changed after the
    // failed attempt.
    hub().notifyDatabaseWillBeClosed(database.get());
    EXPECT_EQ(readFile(cached("US.NYSE.STOCK")), "A\tOne\n");
}

TEST_F(IndexCache, DeletingACategoryRemovesOnlyThisProvidersFile)
{
    start();
    writeFile(cached("US.NYSE.STOCK"), "A\tOne\n");
    const std::string outside = cache + "/../victim.A.B.txt";
    writeFile(outside, "keep me\n");
    RvObjectSmartPtr<qtest::FakeDatabase> database{new qtest::FakeDatabase};
    // Has the same name as our category and so would map to the same file; only the provider
    // differs.
    RvCategory* other = database->addCategory("US.NYSE.STOCK", "Other");
    RvCategory* escaping = database->addCategory("../victim.A.B", "Yahoo!");
    RvCategory* ours = database->addCategory("US.NYSE.STOCK", "Yahoo!");

    // The two deletions that must not touch a file come first, while both files exist. Only then
    // is our own category deleted.
    hub().notifyCategoryWillBeDeleted(other);
    hub().notifyCategoryWillBeDeleted(escaping);
    EXPECT_TRUE(fileExists(cached("US.NYSE.STOCK")));
    EXPECT_EQ(readFile(outside), "keep me\n");

    hub().notifyCategoryWillBeDeleted(ours);
    EXPECT_FALSE(fileExists(cached("US.NYSE.STOCK")));
}

// Works on the built module through its entry function, without the fixture: 1 registers the
// provider and 2 takes it away again.
TEST(QuoteFetcherModule, EntryRegistersAndUnregistersTheProvider)
{
    wxDynamicLibrary module(QUOTE_FETCHER_MODULE);
    ASSERT_TRUE(module.IsLoaded());
    auto entry = reinterpret_cast<bool (*)(int)>(module.GetSymbol("vrkxMain"));
    ASSERT_NE(entry, nullptr);

    ASSERT_TRUE(entry(1));
    const RvDataProvider* provider = RvDataProviderRepository::instance().getObj(RvAtom("Yahoo!"));
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->getId().string(), "Yahoo!");

    // Registered as change reactor: an added security reaches the cache under the user's data folder.
    wxeStandardPaths paths;
    // The path has to be built from vendor and application name, or the test would look in a
    // different folder from the one the provider writes to.
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
    const std::string file =
        (paths.GetUserDataDir() + "/quote_fetch/cache/yahoo_index/US.TEST.STOCK.txt").ToStdString();
    RvObjectSmartPtr<qtest::FakeDatabase> database{new qtest::FakeDatabase};
    database->addCategory("US.TEST.STOCK", "Yahoo!")->addSecurity("T1", "First");
    // The leading line feed shows that the append created the file. One left from an earlier run
    // would make the comparison fail.
    EXPECT_EQ(readFile(file), "\nT1\tFirst");

    ASSERT_TRUE(entry(2));
    EXPECT_EQ(RvDataProviderRepository::instance().getObj(RvAtom("Yahoo!")), nullptr);
    // The provider is off the hub now, so this addition must not reach the file.
    database->category("US.TEST.STOCK", "Yahoo!")->addSecurity("T2", "Second");
    EXPECT_EQ(readFile(file), "\nT1\tFirst");
}

}  // namespace
