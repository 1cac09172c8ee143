// The chart-data reader as the program sees it: entry point, reader, database,
// category and securities over folders written by the tests.
#include "core/rv_price_history.h"
#include "core/rv_repositories.h"
#include "plugins/chartvault/rv_vault_data_reader.h"
#include "plugins/chartvault/rv_vault_database.h"
#include "plugins/chartvault/rv_vault_symbols.h"
#include "test_home.h"
#include "vault_fixture.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

using namespace vaultfx;

namespace {

using Files = std::map<std::string, Bytes>;

// The last path component matters: the database is expected to use it as its category name. Two
// calls with the same name therefore give folders that differ in path but should share one
// category name.
std::string makeFolder(const Files& files, const std::string& name = "NYSE")
{
    const std::string dir = qtest::makeTempDir("vault") + "/" + name;
    std::filesystem::create_directories(dir);
    for (const auto& [file, bytes] : files)
        writeFile(dir + "/" + file, bytes);
    return dir;
}

// ticker|name|file number|period seconds of every security, in listing order.
std::vector<std::string> describe(RvCategory* category)
{
    // The smart pointers hold a reference to each listed security while the texts are built. The
    // category itself must not be null, as no check is made here.
    std::vector<RvObjectSmartPtr<RvSecurity>> securities;
    category->getSecurities(securities);
    std::vector<std::string> out;
    for (const auto& s : securities) {
        // The downcast is unchecked, and fileNumber and period are read through the derived type,
        // so pass in categories of a vault database and no other kind.
        auto* v = static_cast<RvVaultSecurity*>(s.get());
        out.push_back(std::string(v->getTicker()) + "|" + v->getName() + "|" + std::to_string(v->fileNumber) + "|" +
                      std::to_string(v->period));
    }
    return out;
}

class VaultFolder : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so ids never carry over from one test to
    // the next. Within a test, all databases opened through open() share this table, which is how
    // equal names come to have equal ids.
    RvVaultSymbolTable symbols;

    // A refused database is returned as well, so a caller can check what a failed open left
    // behind. If the result is ignored, the temporary pointer drops its reference at the end of
    // the statement.
    RvObjectSmartPtr<RvVaultDatabase> open(const std::string& folder, int expectRc = 0)
    {
        return openWith(symbols, folder, expectRc);
    }

    // Being static, it can be called from lambdas that capture their own table and not the
    // fixture. It uses EXPECT because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    static RvObjectSmartPtr<RvVaultDatabase> openWith(RvVaultSymbolTable& table, const std::string& folder,
                                                      int expectRc)
    {
        RvObjectSmartPtr<RvVaultDatabase> db(new RvVaultDatabase(table));
        EXPECT_EQ(db->open(folder.c_str()), expectRc) << folder;
        return db;
    }

    // The result is a bare pointer, and the vector's references are gone on return. It stays
    // usable as long as the database or another holder keeps the category, so callers keep the
    // database in a named variable while they use it.
    RvCategory* onlyCategory(RvDatabase* db)
    {
        std::vector<RvObjectSmartPtr<RvCategory>> categories;
        // The provider text does not filter: the one category is still expected here, although it
        // reports no data provider of its own.
        db->getCategories(categories, "any provider");
        EXPECT_EQ(categories.size(), 1u);
        return categories.empty() ? nullptr : categories[0].get();
    }
};

}  // namespace

TEST_F(VaultFolder, IndexFilesBecomeSecurities)
{
    const Bytes master = indexFile(masterHeader, {masterRecord(1, "IBM   ", "INTL BUSINESS  ", 'D'),
                                                  masterRecord(2, "MSFT", "MICROSOFT", 'W')});
    struct Case {
        const char* label;
        Files files;
        int rc;
        std::vector<std::string> securities;
    };
    // Code 66 is expected when a folder has no index file, and 68 when index files exist but yield
    // no security. A count of 0x8001 is -32767 as a signed 16-bit number, so that MASTER yields
    // nothing and the folder opens on its XMASTER alone. An empty EMASTER still takes precedence
    // over a good MASTER, hence 68.
    const Case cases[] = {
        {"MASTER only, blanks trimmed",
         {{"MASTER", master}},
         0,
         {"IBM|INTL BUSINESS|1|86400", "MSFT|MICROSOFT|2|432000"}},
        {"EMASTER wins over MASTER, blanks kept",
         {{"MASTER", master}, {"EMASTER", indexFile(emasterHeader, {emasterRecord(5, "AAPL ", "APPLE ", 'M')})}},
         0,
         {"AAPL |APPLE |5|2629800"}},
        {"XMASTER only, file number above 255",
         {{"XMASTER", indexFile(xmasterHeader, {xmasterRecord(300, "VOD", "VODAFONE", 'I')})}},
         0,
         {"VOD|VODAFONE|300|60"}},
        {"the same ticker in two files: XMASTER wins",
         {{"EMASTER",
           indexFile(emasterHeader, {emasterRecord(5, "IBM", "OLD", 'D'), emasterRecord(6, "GE", "GE", 'D')})},
          {"XMASTER", indexFile(xmasterHeader, {xmasterRecord(700, "IBM", "NEW", 'W')})}},
         0,
         {"IBM|NEW|700|432000", "GE|GE|6|86400"}},
        {"lower-case file names", {{"master", master}}, 0, {"IBM|INTL BUSINESS|1|86400", "MSFT|MICROSOFT|2|432000"}},
        {"records without ticker are skipped",
         {{"EMASTER", indexFile(emasterHeader, {emasterRecord(1, "", "NO TICKER"), emasterRecord(2, "GE", "GE")})}},
         0,
         {"GE|GE|2|86400"}},
        {"negative MASTER count, XMASTER still read",
         {{"MASTER", indexFile(masterHeader, {masterRecord(1, "IBM", "IBM")}, 0x8001)},
          {"XMASTER", indexFile(xmasterHeader, {xmasterRecord(300, "VOD", "VODAFONE")})}},
         0,
         {"VOD|VODAFONE|300|86400"}},
        {"Latin-1 texts",
         {{"XMASTER", indexFile(xmasterHeader, {xmasterRecord(1, "SIE", "B\xD6RSE")})}},
         0,
         {"SIE|B\xC3\x96RSE|1|86400"}},
        {"no index file", {{"F1.DAT", barFile({})}}, 66, {}},
        {"MASTER count 0", {{"MASTER", masterHeader(0)}}, 68, {}},
        {"short headers", {{"MASTER", Bytes(52, 1)}, {"XMASTER", Bytes(10, 1)}}, 68, {}},
        {"empty EMASTER hides MASTER", {{"EMASTER", Bytes()}, {"MASTER", master}}, 68, {}},
        {"only records without ticker", {{"MASTER", indexFile(masterHeader, {masterRecord(1, "   ", "X")})}}, 68, {}},
    };
    for (const Case& c : cases) {
        RvObjectSmartPtr<RvVaultDatabase> db = open(makeFolder(c.files), c.rc);
        std::vector<RvObjectSmartPtr<RvCategory>> categories;
        // A null provider has to be accepted, just like the text that onlyCategory passes.
        db->getCategories(categories, nullptr);
        if (c.rc != 0) {
            EXPECT_TRUE(categories.empty()) << c.label;
            // EXPECT_STREQ tells an empty string from a null pointer, so a refused database must
            // still return a valid, empty location.
            EXPECT_STREQ(db->getLocation(), "") << c.label;
            continue;
        }
        // ASSERT is needed because the next lines index element 0. On failure it leaves the whole
        // test, so the remaining cases do not run.
        ASSERT_EQ(categories.size(), 1u) << c.label;
        EXPECT_STREQ(categories[0]->getName(), "NYSE") << c.label;
        EXPECT_EQ(describe(categories[0].get()), c.securities) << c.label;
    }
    // A missing folder and an empty path give the same code as a folder without index files.
    open(qtest::temporaryHome() + "/no-such-folder", 66);
    open("", 66);
}

TEST_F(VaultFolder, FolderIsRefusedWhenIdsRunOut)
{
    // Folder names and tickers draw on the same ids, so three ids are just enough for one folder
    // name and two tickers.
    RvVaultSymbolTable small(3);
    // Declared after the table, so it is destroyed first and the databases go while their table
    // still exists.
    std::vector<RvObjectSmartPtr<RvVaultDatabase>> held;  // open folders hold their ids
    const auto tryOpen = [&small, &held](const std::string& folder) {
        RvObjectSmartPtr<RvVaultDatabase> db(new RvVaultDatabase(small));
        // The database is kept before it is opened, so refused ones stay alive too and the later
        // results do not depend on any of them being destroyed.
        held.push_back(db);
        return db->open(folder.c_str());
    };
    const Bytes two = indexFile(xmasterHeader, {xmasterRecord(1, "IBM", "IBM"), xmasterRecord(2, "GE", "GE")});
    EXPECT_EQ(tryOpen(makeFolder({{"XMASTER", two}}, "NYSE")), 0);   // IBM, GE, NYSE
    EXPECT_EQ(tryOpen(makeFolder({{"XMASTER", two}}, "NYSE")), 0);   // nothing new
    // IBM and GE already have ids, and the folder name alone is new. With all three ids held, that
    // one missing id is enough to refuse the whole folder.
    EXPECT_EQ(tryOpen(makeFolder({{"XMASTER", two}}, "AMEX")), 68);  // no id for the name
    const Bytes three = indexFile(xmasterHeader, {xmasterRecord(1, "IBM", "IBM"), xmasterRecord(3, "HP", "HP")});
    EXPECT_EQ(tryOpen(makeFolder({{"XMASTER", three}}, "NYSE")), 68);  // no id for HP
}

// Ids travel in 16 bits: the ids of a folder come free once nothing of it is
// held, so a process that has used up every id still opens new folders. (A
// table of 1000 ids here: a folder of 65534 tickers takes about a second to
// load under the sanitizers.)
TEST_F(VaultFolder, ClosedFoldersGiveTheirIdsBack)
{
    RvVaultSymbolTable table(1000);
    const auto openIn = [&table](const std::string& folder, int expectRc) { return openWith(table, folder, expectRc); };
    // 999 tickers and the folder name take every id.
    std::vector<Bytes> records;
    // All records point to file number 1. No bars are read in this test, and sharing a file number
    // does not merge securities, as the count check below shows.
    for (int i = 0; i < 999; ++i)
        records.push_back(xmasterRecord(1, "T" + std::to_string(i), "N"));
    const std::string full = makeFolder({{"XMASTER", indexFile(xmasterHeader, records)}}, "FULL");
    const std::string amex = makeFolder({{"XMASTER", indexFile(xmasterHeader, {xmasterRecord(1, "NEW", "NEW")})}},
                                        "AMEX");
    {
        // The inner scope keeps the full folder open while the second one is tried. Its end
        // releases the category and securities, and with them all 1000 ids.
        RvObjectSmartPtr<RvVaultDatabase> db = openIn(full, 0);
        ASSERT_EQ(describe(onlyCategory(db.get())).size(), records.size());
        openIn(amex, 68);  // every id is held
    }
    // This is the same folder that was refused above. It needs two ids, AMEX and NEW, which are
    // free now that the first database is gone.
    RvObjectSmartPtr<RvVaultDatabase> db = openIn(amex, 0);
    RvCategory* cat = onlyCategory(db.get());
    ASSERT_NE(cat, nullptr);
    EXPECT_STREQ(cat->getName(), "AMEX");
    RvSecurity* security = cat->getSecurity("NEW");
    ASSERT_NE(security, nullptr);
    // A security id holds the category id in its upper 16 bits and the ticker id in its lower 16.
    // The database lookup in the next line has to find the security from that combined value.
    EXPECT_EQ(security->getId() >> 16, cat->getId());
    EXPECT_EQ(db->getSecurity(security->getId()), security);
}

TEST_F(VaultFolder, IdsAreReusedOnlyWhenNothingHoldsThem)
{
    RvVaultSymbolTable small(5);
    const auto openIn = [&small](const std::string& folder, int expectRc) { return openWith(small, folder, expectRc); };
    // Every ticker gets file number 1 and so shares the one-bar F1.DAT. That is why the worker
    // below can expect exactly one bar. A folder made here needs one id per ticker plus one for
    // its name.
    const auto tickers = [](const std::vector<std::string>& names) {
        std::vector<Bytes> records;
        for (const std::string& name : names)
            records.push_back(xmasterRecord(1, name, name));
        return Files{{"XMASTER", indexFile(xmasterHeader, records)},
                     {"F1.DAT", barFile({{1050307, 1, 2, 0.5f, 1.5f, 10}})}};
    };
    const std::string nyse = makeFolder(tickers({"IBM", "GE"}), "NYSE");
    const std::string amex = makeFolder(tickers({"HP", "DELL"}), "AMEX");

    // While ids last, a closed folder opens again with the same ids.
    unsigned int ibmId = 0;
    {
        RvObjectSmartPtr<RvVaultDatabase> db = openIn(nyse, 0);
        ibmId = onlyCategory(db.get())->getSecurity("IBM")->getId();
    }
    // Declared outside the scope so that this reference outlives the database that created the
    // security.
    RvObjectSmartPtr<RvSecurity> ibm;
    {
        RvObjectSmartPtr<RvVaultDatabase> db = openIn(nyse, 0);
        ibm = onlyCategory(db.get())->getSecurity("IBM");
    }
    ASSERT_TRUE(ibm);
    EXPECT_EQ(ibm->getId(), ibmId);

    // A security that outlives its database keeps the ids of its folder (3 of
    // 5 here); a refused folder keeps none.
    openIn(amex, 68);
    // LSE and VOD need exactly the two ids left beside NYSE, IBM and GE. This would fail if the
    // refused AMEX folder had kept an id. The database is a temporary, so both ids are free again
    // after the statement.
    openIn(makeFolder(tickers({"VOD"}), "LSE"), 0);
    // AMEX needs three ids (AMEX, HP, DELL) and two are free, so it is refused again until the IBM
    // security is let go.
    openIn(amex, 68);
    // Drops the last holder of the NYSE folder. All five ids become free, and the next open takes
    // three of them.
    ibm = nullptr;
    RvObjectSmartPtr<RvVaultDatabase> amexDb = openIn(amex, 0);
    RvCategory* cat = onlyCategory(amexDb.get());
    ASSERT_NE(cat, nullptr);
    RvSecurity* hp = cat->getSecurity("HP");
    ASSERT_NE(hp, nullptr);
    const unsigned int hpId = hp->getId();
    EXPECT_EQ(hpId >> 16, cat->getId());
    EXPECT_NE(cat->getSecurity("DELL")->getId(), hpId);
    EXPECT_EQ(amexDb->getSecurity(hpId), hp);

    // A worker reads an open folder while others open and take over the ids of
    // the closed ones.
    std::atomic<bool> stop{false};
    // The worker counts mismatches instead of asserting, and the main thread checks the total
    // after the join.
    std::atomic<int> faults{0};
    // The worker uses cat and hp as bare pointers, so amexDb must stay open until the join.
    // Between start and join there are EXPECT checks but no ASSERT: an early return would destroy
    // a joinable thread, which ends the process through std::terminate.
    std::thread worker([&] {
        while (!stop) {
            RvSecurity* s = cat->getSecurity("HP");
            RvObjectSmartPtr<RvPriceHistory> h(s ? s->getPriceHistory(Rv::eDaily, 0, 0) : nullptr);
            if (s != hp || s->getId() != hpId || !h || h->numBars() != 1)
                ++faults;
        }
    });
    // AMEX holds three of the five ids, and each folder here needs the other two, for example F0
    // and T0. Every round thus succeeds only if the round before gave its ids back, which forces
    // reuse while the worker reads.
    for (int i = 0; i < 20; ++i)
        openIn(makeFolder(tickers({"T" + std::to_string(i)}), "F" + std::to_string(i)), 0);
    stop = true;
    worker.join();
    EXPECT_EQ(faults, 0);
}

TEST_F(VaultFolder, IdsAndLookups)
{
    const Files files = {
        {"XMASTER", indexFile(xmasterHeader, {xmasterRecord(1, "IBM", "IBM"), xmasterRecord(2, "GE", "GE")})}};
    const std::string nyse = makeFolder(files, "NYSE");
    RvObjectSmartPtr<RvVaultDatabase> a = open(nyse);
    // The trailing slash must not turn the folder name into an empty one: the category id has to
    // equal that of the path without it.
    RvObjectSmartPtr<RvVaultDatabase> again = open(nyse + "/");
    // A different path with the same folder name gets the same category id, because ids follow
    // names and not locations.
    RvObjectSmartPtr<RvVaultDatabase> sameName = open(makeFolder(files, "NYSE"));
    RvObjectSmartPtr<RvVaultDatabase> other = open(makeFolder(files, "AMEX"));
    RvCategory* cat = onlyCategory(a.get());
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(onlyCategory(again.get())->getId(), cat->getId());
    EXPECT_EQ(onlyCategory(sameName.get())->getId(), cat->getId());
    EXPECT_NE(onlyCategory(other.get())->getId(), cat->getId());
    EXPECT_STREQ(a->getLocation(), nyse.c_str());

    RvSecurity* ibm = cat->getSecurity("IBM");
    ASSERT_NE(ibm, nullptr);
    EXPECT_EQ(ibm->getId() >> 16, cat->getId());
    EXPECT_EQ(ibm->getCategory(), cat);
    EXPECT_EQ(cat->getSecurity(ibm->getId()), ibm);
    EXPECT_EQ(a->getSecurity(ibm->getId()), ibm);
    // The two full ids differ in their upper half, since NYSE and AMEX have different ids. The
    // lower half is the id of the ticker IBM, which is the same in both folders.
    EXPECT_EQ(onlyCategory(other.get())->getSecurity("IBM")->getId() & 0xFFFF, ibm->getId() & 0xFFFF);
    EXPECT_EQ(onlyCategory(again.get())->getSecurity("IBM")->getId(), ibm->getId());

    // Taken before the lookups, some of which use names unknown to the table, such as NASDAQ and
    // MSFT. An unchanged size afterwards shows that a failed lookup uses up no id.
    const std::size_t known = symbols.size();
    EXPECT_EQ(a->getCategory("NYSE", nullptr), cat);
    EXPECT_EQ(a->getCategory(cat->getId()), cat);
    EXPECT_EQ(a->getCategory("AMEX", nullptr), nullptr);  // known name, other database
    EXPECT_EQ(a->getCategory("NASDAQ", nullptr), nullptr);
    EXPECT_EQ(a->getCategory(nullptr, nullptr), nullptr);
    EXPECT_EQ(cat->getSecurity("MSFT"), nullptr);
    EXPECT_EQ(cat->getSecurity("NYSE"), nullptr);  // a folder name is no ticker here
    EXPECT_EQ(cat->getSecurity(static_cast<const char*>(nullptr)), nullptr);
    // The upper half names another category, so the database has to reject the id whatever its
    // lower half says.
    EXPECT_EQ(a->getSecurity(((cat->getId() + 1) << 16) | 1), nullptr);
    EXPECT_EQ(symbols.size(), known);  // lookups never add names

    // Read-only: every writing operation refuses and nothing changes.
    EXPECT_TRUE(a->isReadOnly());
    EXPECT_EQ(a->addCategory("NEW", nullptr), nullptr);
    EXPECT_EQ(cat->addSecurity("NEW", "NEW"), nullptr);
    EXPECT_EQ(cat->remove(), Rv::eNotImplemented);
    EXPECT_EQ(cat->getDataProvider(), nullptr);
    // This is the largest signed 64-bit value, not a date in the timestamp format used by the
    // bars.
    EXPECT_EQ(cat->getUpdateTimestamp(), RvTimestamp(0x7FFFFFFFFFFFFFFFLL));
    RvQuote quote;
    EXPECT_EQ(ibm->getQuote(0, quote), Rv::eNotImplemented);
    EXPECT_EQ(ibm->savePriceHistory(nullptr), Rv::eNotImplemented);
    EXPECT_EQ(ibm->deleteQuotes(0, 0), Rv::eNotImplemented);
    EXPECT_EQ(ibm->remove(), Rv::eNotImplemented);
    // The listing still has its two securities after the refused add and remove calls.
    EXPECT_EQ(describe(cat).size(), 2u);
    EXPECT_EQ(cat->getAssetClass().securityType, Rv::eSpot);
    EXPECT_TRUE(cat->getAssetClass().name.empty());
}

TEST_F(VaultFolder, PriceHistories)
{
    // Dates in bar files count years from 1900: 1050307 plus 19000000 gives 20050307. The
    // timestamps checked below append hours, minutes, seconds and milliseconds as nine more
    // digits.
    const Bar b1{1050307, 10.5f, 11, 10, 10.75f, 1000};
    const Bar b2{1050308, 10.75f, 12, 10.5f, 11.5f, 2000};
    // File number 300 is served by an .mwd file and the small numbers by .DAT files, with upper
    // and lower case both found. EMPTY and SHORT differ on purpose: the first must give a history
    // with 0 bars, the second, with 20 bytes in all, no history.
    const Files files = {
        {"XMASTER", indexFile(xmasterHeader,
                              {
                                  xmasterRecord(1, "DAY", "DAILY", 'D'),
                                  xmasterRecord(2, "MIN", "MINUTES", 'I'),
                                  xmasterRecord(3, "MON", "MONTHLY", 'M'),
                                  xmasterRecord(4, "WEEK", "WEEKLY", 'W'),
                                  xmasterRecord(300, "BIG", "BIG NUMBER", 'D'),
                                  xmasterRecord(5, "NOFILE", "NO BAR FILE", 'D'),
                                  xmasterRecord(6, "EMPTY", "NO BARS", 'D'),
                                  xmasterRecord(7, "SHORT", "SHORT HEADER", 'D'),
                                  xmasterRecord(8, "INTRA", "MINUTES OF TWO DAYS", 'I'),
                              })},
        {"F1.DAT", barFile({b1, b2})},
        {"f2.dat", barFile({b1})},
        {"F3.DAT", barFile({b1})},
        {"F4.DAT", barFile({b1})},
        {"f300.mwd", barFile({b2})},
        {"F6.DAT", barFile({b1}, 0)},
        {"F7.DAT", Bytes(20, 0)},
        {"F8.DAT", barFile({b1, b1, b1, b2, b1, b2})},
    };
    RvObjectSmartPtr<RvVaultDatabase> db = open(makeFolder(files));
    RvCategory* cat = onlyCategory(db.get());
    ASSERT_NE(cat, nullptr);

    struct Case {
        const char* ticker;
        int period;
        int bars;  // -1: no history
        int nativePeriod;
    };
    // A request succeeds when its period is at least as long as the native one, and the bars come
    // back unconverted. MIN asked for 86400 returns its 60-second bars, while WEEK asked for 86400
    // gets nothing because its native period is 432000. The native period is not checked where no
    // history is expected.
    const Case cases[] = {
        {"DAY", 86400, 2, 86400}, {"DAY", 432000, 2, 86400},  // a longer period gets the native bars
        {"DAY", 60, -1, 0},       {"MIN", 86400, 1, 60},     {"MON", 86400, -1, 0},    {"MON", 2629800, 1, 2629800},
        {"WEEK", 86400, -1, 0},   {"BIG", 86400, 1, 86400},  {"NOFILE", 86400, -1, 0}, {"EMPTY", 86400, 0, 86400},
        {"SHORT", 86400, -1, 0},  {"INTRA", 86400, 5, 60},  // every bar but the one whose date goes back
    };
    for (const Case& c : cases) {
        RvSecurity* security = cat->getSecurity(c.ticker);
        ASSERT_NE(security, nullptr) << c.ticker;
        RvObjectSmartPtr<RvPriceHistory> h(security->getPriceHistory(Rv::RvPeriod(c.period), 0, 0));
        // A null history is mapped to -1 so that it cannot be mistaken for an existing history
        // without bars.
        EXPECT_EQ(h ? int(h->numBars()) : -1, c.bars) << c.ticker << " " << c.period;
        if (!h)
            continue;
        EXPECT_EQ(h->getPeriod(), c.nativePeriod) << c.ticker;
        EXPECT_EQ(h->getSecurityType(), Rv::eSpot) << c.ticker;
    }

    // Values land in their columns; from and to change nothing.
    RvSecurity* day = cat->getSecurity("DAY");
    RvObjectSmartPtr<RvPriceHistory> all(day->getPriceHistory(Rv::eDaily, 0, 0));
    // The range covers March 8 alone, yet both bars are expected, starting with March 7. Callers
    // that need a range must cut it themselves.
    RvObjectSmartPtr<RvPriceHistory> ranged(day->getPriceHistory(Rv::eDaily, 20050308000000000LL, 20050308000000000LL));
    ASSERT_TRUE(all && ranged);
    ASSERT_EQ(ranged->numBars(), 2u);
    RvQuote q;
    ASSERT_EQ(all->getQuote(1, q), 0);
    EXPECT_EQ(q.timestamp, 20050308000000000LL);
    // Exact comparison works because these prices, such as 10.75 and 11.5, have exact binary
    // representations and survive the step from float to double.
    EXPECT_EQ(q.open, 10.75);
    EXPECT_EQ(q.high, 12.0);
    EXPECT_EQ(q.low, 10.5);
    EXPECT_EQ(q.close, 11.5);
    EXPECT_EQ(q.volume, 2000.0);
    EXPECT_EQ(ranged->timestamp()[0], 20050307000000000LL);

    // Minute bars of one date keep distinct, ascending timestamps in that date.
    RvObjectSmartPtr<RvPriceHistory> intra(cat->getSecurity("INTRA")->getPriceHistory(Rv::eDaily, 0, 0));
    ASSERT_TRUE(intra);
    const std::vector<RvTimestamp> stamps(intra->timestamp(), intra->timestamp() + intra->numBars());
    // The file holds b1, b1, b1, b2, b1, b2. The first three become minutes 0, 1 and 2 of March 7,
    // and b2 starts again at minute 0 of March 8. The fifth bar goes back a day and is dropped,
    // and the last one continues with minute 1.
    EXPECT_EQ(stamps, (std::vector<RvTimestamp>{20050307000000000LL, 20050307000100000LL, 20050307000200000LL,
                                                20050308000000000LL, 20050308000100000LL}));
}

TEST_F(VaultFolder, SecuritiesOutliveTheirDatabase)
{
    const std::string folder = makeFolder({{"MASTER", indexFile(masterHeader, {masterRecord(1, "IBM", "IBM")})},
                                           {"F1.DAT", barFile({{1050307, 1, 2, 0.5f, 1.5f, 10}})}});
    RvObjectSmartPtr<RvSecurity> ibm;
    RvObjectSmartPtr<RvCategory> cat;
    {
        RvObjectSmartPtr<RvVaultDatabase> db = open(folder);
        cat = onlyCategory(db.get());
        // Keeps a counted reference to the security, since the bare pointer from the lookup would
        // not survive the end of this scope.
        ibm = cat->getSecurity("IBM");
    }
    ASSERT_NE(ibm.get(), nullptr);
    // The database broke the category <-> security cycle: the security is held
    // by us alone, the category by us and the security.
    EXPECT_EQ(ibm->numRefs(), 1);
    EXPECT_EQ(cat->numRefs(), 2);
    EXPECT_STREQ(ibm->getCategory()->getName(), "NYSE");
    // Bars must remain readable with the database gone, so the security has to reach its file
    // without it.
    RvObjectSmartPtr<RvPriceHistory> h(ibm->getPriceHistory(Rv::eDaily, 0, 0));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->numBars(), 1u);
}

TEST_F(VaultFolder, WorkerReadsWhileAnotherFolderOpens)
{
    const Files files = {{"MASTER", indexFile(masterHeader, {masterRecord(1, "IBM", "IBM")})},
                         {"F1.DAT", barFile({{1050307, 1, 2, 0.5f, 1.5f, 10}})}};
    RvObjectSmartPtr<RvVaultDatabase> db = open(makeFolder(files));
    RvCategory* cat = onlyCategory(db.get());
    ASSERT_NE(cat, nullptr);
    // The expected id is fixed before the worker starts, so any change caused by the other folders
    // shows up as a fault.
    const unsigned int id = cat->getSecurity("IBM")->getId();
    std::atomic<bool> stop{false};
    std::atomic<int> faults{0};
    std::thread worker([&] {
        while (!stop) {
            RvSecurity* s = cat->getSecurity("IBM");
            RvObjectSmartPtr<RvPriceHistory> h(s ? s->getPriceHistory(Rv::eDaily, 0, 0) : nullptr);
            if (!s || s->getId() != id || !h || h->numBars() != 1)
                ++faults;
        }
    });
    for (int i = 0; i < 20; ++i) {
        // The copy keeps IBM and adds one new ticker. Each folder therefore takes and releases the
        // same IBM id that the worker's folder holds, besides adding names to the shared table.
        Files more = files;
        more["XMASTER"] = indexFile(xmasterHeader, {xmasterRecord(2, "T" + std::to_string(i), "NEW")});
        open(makeFolder(more, "F" + std::to_string(i)));
    }
    stop = true;
    worker.join();
    EXPECT_EQ(faults, 0);
}

TEST(VaultPlugin, EntryRegistersTheReaderThatOpensFolders)
{
    RvDataReaderRepository& repository = RvDataReaderRepository::instance();
    const RvAtom id(kChartvaultReaderId);
    EXPECT_TRUE(vrkxMain(1));
    // This pointer is not used after the second registration, which puts another reader in its
    // place.
    const RvDataReader* first = repository.getObj(id);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(vrkxMain(1));  // the second reader replaces the first under the same id
    auto* reader = const_cast<RvDataReader*>(repository.getObj(id));
    ASSERT_NE(reader, nullptr);
    const auto names = repository.getObjNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), id), 1);

    EXPECT_EQ(reader->getId(), id);
    EXPECT_EQ(reader->getName(), "Chartvault Format");
    EXPECT_EQ(reader->getLocationType(), 2);
    EXPECT_FALSE(reader->hasDetails());
    EXPECT_EQ(reader->showDetails(nullptr, nullptr), 0);

    const std::string folder = makeFolder({{"EMASTER", indexFile(emasterHeader, {emasterRecord(1, "IBM", "IBM")})}});
    // Starting at -1 makes the check for 0 meaningful: the reader has to write the code on success
    // too.
    int error = -1;
    RvObjectSmartPtr<RvDatabase> db(reader->openDatabase(wxString::FromUTF8(folder), nullptr, &error));
    ASSERT_TRUE(db);
    EXPECT_EQ(error, 0);
    // The raw pointer returned by openDatabase carries no extra count. Wrapping it in a smart
    // pointer makes the first reference, and dropping that one frees the database.
    EXPECT_EQ(db->numRefs(), 1);  // the caller holds the only reference
    EXPECT_STREQ(db->getLocation(), folder.c_str());
    EXPECT_EQ(db->getReaderId(), id);

    EXPECT_EQ(reader->openDatabase(wxString::FromUTF8(folder + "/none"), nullptr, &error), nullptr);
    EXPECT_EQ(error, 66);
    const std::string empty = makeFolder({{"XMASTER", xmasterHeader(0)}});
    EXPECT_EQ(reader->openDatabase(wxString::FromUTF8(empty), nullptr, &error), nullptr);
    EXPECT_EQ(error, 68);
    // The error pointer is optional, and a failed open must not write through a null one.
    EXPECT_EQ(reader->openDatabase(wxString::FromUTF8(empty), nullptr, nullptr), nullptr);

    EXPECT_TRUE(vrkxMain(2));
    EXPECT_EQ(repository.getObj(id), nullptr);
    EXPECT_EQ(db->getReaderId(), id);  // still answered with no reader left
    // Unregistering again with no reader present still reports success, and so does the code 7,
    // which stands for neither step used above.
    EXPECT_TRUE(vrkxMain(2));
    EXPECT_TRUE(vrkxMain(7));
}

// The built module: its entry is exported and its reader works through the
// host's registry alone.
TEST(VaultPlugin, BuiltModuleLoadsAndUnloads)
{
    // RTLD_NOW resolves all undefined functions at load time, so a missing one fails here and not
    // in the middle of a later call. RTLD_LOCAL keeps the module's symbols from being used to
    // resolve libraries loaded afterwards.
    void* module = dlopen(CHARTVAULT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using Entry = bool (*)(int);
    auto entry = reinterpret_cast<Entry>(dlsym(module, "vrkxMain"));
    ASSERT_NE(entry, nullptr);
    // The mangled name is RvVaultDataReader::getId() const. Finding it would mean that the module
    // exports more than its entry.
    EXPECT_EQ(dlsym(module, "_ZNK17RvVaultDataReader5getIdEv"), nullptr);  // the rest stays hidden

    const RvAtom id(kChartvaultReaderId);
    ASSERT_TRUE(entry(1));
    auto* reader = const_cast<RvDataReader*>(RvDataReaderRepository::instance().getObj(id));
    ASSERT_NE(reader, nullptr);
    const std::string folder = makeFolder({{"master", indexFile(masterHeader, {masterRecord(1, "IBM", "IBM")})},
                                           {"f1.dat", barFile({{1050307, 1, 2, 0.5f, 1.5f, 10}})}});
    int error = -1;
    {
        // The database and history have to be gone before the module is unloaded, because their
        // code lives in it. The inner scope releases both before entry(2) and dlclose run.
        RvObjectSmartPtr<RvDatabase> db(reader->openDatabase(wxString::FromUTF8(folder), nullptr, &error));
        ASSERT_TRUE(db) << error;
        RvSecurity* ibm = db->getSecurity(db->getCategory("NYSE", nullptr)->getSecurity("IBM")->getId());
        ASSERT_NE(ibm, nullptr);
        RvObjectSmartPtr<RvPriceHistory> h(ibm->getPriceHistory(Rv::eDaily, 0, 0));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->timestamp()[0], 20050307000000000LL);
    }
    // Unregister before dlclose, or the host's registry would keep a reader whose code is no
    // longer mapped. The reader pointer above must not be used from here on.
    EXPECT_TRUE(entry(2));
    EXPECT_EQ(RvDataReaderRepository::instance().getObj(id), nullptr);
    EXPECT_EQ(dlclose(module), 0);
}
