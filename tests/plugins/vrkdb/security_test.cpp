// Securities: price tables of the three column layouts, reading, saving and
// deleting bars, removal, the data provider asked before every read, and a
// save on a full disk.
#include "vrkdb_fixture.h"

#include "core/rv_data_reader.h"
#include "core/rv_repositories.h"
#include "full_disk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace vrkfx;

using VrkSecurities = DbTest;

// Each case saves one bar through the plug-in and checks it three ways: the CREATE text and the
// raw row as querySql reads them from the file, then the same bar through getPriceHistory and
// getQuote. The first two pin the file format, the last two the mapping of columns back to quote
// fields.
TEST_F(VrkSecurities, ColumnLayoutsAreStoredAndReadBack)
{
    struct Case {
        const char* category;
        Rv::RvSecurityType type;
        // The name takes the category's parts in reverse order, so US.NYSE.STOCK ends in
        // STOCK.NYSE.US. The fund case drops the exchange: US.NYSE.MF gives X.MF.US.
        const char* table;    // for ticker X of provider "test"
        const char* columns;  // of the CREATE statement, after the timestamp
        const char* stored;   // SELECT * of the one bar
    };
    // Four security types share three layouts, as futures and options both add open_interest. The
    // column text is compared character by character, so the missing space before open_interest is
    // part of what is expected.
    const Case cases[] = {
        {"US.NYSE.STOCK", Rv::eSpot, "price_hist_of_test:X.STOCK.NYSE.US",
         "open FLOAT, high FLOAT, low FLOAT, close FLOAT, volume FLOAT", "20120103000000000|1.5|2.5|0.5|2.0|100.0"},
        {"US.CME.COFU", Rv::eFuture, "price_hist_of_test:X.COFU.CME.US",
         "open FLOAT, high FLOAT, low FLOAT, close FLOAT, volume FLOAT,open_interest FLOAT",
         "20120103000000000|1.5|2.5|0.5|2.0|100.0|7.0"},
        {"US.CBOE.EQCA", Rv::eOption, "price_hist_of_test:X.EQCA.CBOE.US",
         "open FLOAT, high FLOAT, low FLOAT, close FLOAT, volume FLOAT,open_interest FLOAT",
         "20120103000000000|1.5|2.5|0.5|2.0|100.0|7.0"},
        {"US.NYSE.MF", Rv::eFund, "price_hist_of_test:X.MF.US", "nav FLOAT", "20120103000000000|3.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        RvObjectSmartPtr<RvCategory> cat = category(c.category);
        RvObjectSmartPtr<RvSecurity> s = security(cat.get(), "X");
        // The bar carries a value for every column of every layout, so each type has to pick its
        // own: the stock row ends at volume 100.0 and drops the 7.0, while the fund row keeps only
        // the nav of 3.25.
        const Bar bar{day(20120103), 1.5, 2.5, 0.5, 2.0, 100.0, 7.0, 3.25};
        ASSERT_EQ(s->savePriceHistory(history(c.type, {bar}).get()), 0);
        EXPECT_EQ(querySql(path, std::string("SELECT sql FROM sqlite_master WHERE name = '") + c.table + "';"),
                  std::vector<std::string>{std::string("CREATE TABLE \"") + c.table +
                                           "\"(timestamp INTEGER NOT NULL PRIMARY KEY UNIQUE," + c.columns + ")"});
        EXPECT_EQ(querySql(path, std::string("SELECT * FROM \"") + c.table + "\";"),
                  std::vector<std::string>{c.stored});

        RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->getSecurityType(), c.type);
        EXPECT_EQ(h->getPeriod(), Rv::eDaily);
        RvQuote read;
        ASSERT_EQ(h->getQuote(0, read), 0);
        RvQuote latest;
        // A marker no case stores. After getQuote it must still be there for types without a nav
        // column, which shows that the call fills only the fields of its type.
        latest.nav = -1;
        ASSERT_EQ(s->getQuote(0, latest), 0);
        // The bar from the history and the one from getQuote have to agree, so both go through the
        // same checks. The continue for funds skips to the next of these two quotes, not to the
        // next case.
        for (const RvQuote& q : {read, latest}) {
            EXPECT_EQ(q.timestamp, bar.t);
            if (c.type == Rv::eFund) {
                EXPECT_EQ(q.nav, 3.25);
                continue;
            }
            EXPECT_EQ(q.open, 1.5);
            EXPECT_EQ(q.high, 2.5);
            EXPECT_EQ(q.low, 0.5);
            EXPECT_EQ(q.close, 2.0);
            EXPECT_EQ(q.volume, 100.0);
            // A stock table has no open_interest column, so the 7.0 given in the bar is lost on
            // saving and reads back as 0.
            EXPECT_EQ(q.openInterest, c.type == Rv::eSpot ? 0.0 : 7.0);
        }
        EXPECT_EQ(latest.type, c.type);
        if (c.type != Rv::eFund) {
            EXPECT_EQ(latest.nav, -1) << "fields the type does not read are left alone";
        }
    }
}

// Every combination of layout and length is saved, read back and compared bar by bar with the
// vector it was saved from, so a lost, doubled or shifted row shows at its index.
TEST_F(VrkSecurities, LongHistoriesReadBackWhole)
{
    // Read in one pass into columns that grow as rows come: sizes on both
    // sides of each growth, every column of every type in its place; a
    // history longer than the connection keeps columns for is handed its
    // columns as read, and a short one after it reads as before.
    RvObjectSmartPtr<RvCategory> spot = category("US.NYSE.STOCK");
    RvObjectSmartPtr<RvCategory> future = category("US.CME.COFU");
    RvObjectSmartPtr<RvCategory> fund = category("US.NYSE.MF");
    // Counts on across categories and lengths and is not reset, so the 24 combinations get tickers
    // T0 to T23 and none reads bars that another has stored.
    int ticker = 0;
    for (RvCategory* cat : {spot.get(), future.get(), fund.get()}) {
        // The 3 after 100001 is deliberate: it shows that a very long read leaves nothing behind
        // that a short read would pick up. Sorting the list would lose that check.
        for (unsigned int count : {1u, 1023u, 1024u, 1025u, 2049u, 5000u, 100001u, 3u}) {
            RvObjectSmartPtr<RvSecurity> s = security(cat, ("T" + std::to_string(ticker++)).c_str());
            // The type follows from which category pointer the loop is on, and must match that
            // category, since a save refuses a history of another type.
            const Rv::RvSecurityType type = cat == fund.get()     ? Rv::eFund
                                            : cat == future.get() ? Rv::eFuture
                                                                  : Rv::eSpot;
            SCOPED_TRACE(testing::Message() << "type " << type << ", " << count << " bars");
            // The timestamps are consecutive integers from 19000101000000000, not consecutive
            // days; they only need to be unique and ascending. Each column has its own start or
            // slope, so swapped columns differ: bar 4 is 5, 6, 4.5, 5.5, 40, 12 and nav 1. All
            // values are multiples of a quarter, which doubles and SQLite hold exactly, so plain
            // equality works.
            std::vector<Bar> bars;
            for (unsigned int i = 0; i < count; ++i)
                bars.push_back({day(19000101) + i, 1.0 + i, 2.0 + i, 0.5 + i, 1.5 + i, 10.0 * i, 3.0 * i, 0.25 * i});
            ASSERT_EQ(s->savePriceHistory(history(type, bars).get()), 0);
            RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
            ASSERT_TRUE(h);
            ASSERT_EQ(h->numBars(), count);
            for (unsigned int i = 0; i < count; ++i) {
                RvQuote q;
                ASSERT_EQ(h->getQuote(i, q), 0);
                const Bar& b = bars[i];
                const std::vector<double> read = type == Rv::eFund
                                                     ? std::vector<double>{q.nav}
                                                     : std::vector<double>{q.open,  q.high,   q.low,
                                                                           q.close, q.volume, q.openInterest};
                // What the layout can hold, not all that was handed in: a stock's open interest is
                // expected as 0 although the bar had 3 * i, and a fund is compared by nav alone.
                const std::vector<double> saved = type == Rv::eFund
                                                      ? std::vector<double>{b.nav}
                                                      : std::vector<double>{b.o, b.h, b.l,
                                                                            b.c, b.v, type == Rv::eSpot ? 0 : b.oi};
                // ASSERT ends the test at the first wrong bar; with EXPECT one shifted row could
                // print up to 100001 failures.
                ASSERT_EQ(q.timestamp, b.t) << "bar " << i;
                ASSERT_EQ(read, saved) << "bar " << i;
            }
        }
    }
}

// Reads one stored run of ten days by single timestamp, by range and by week. The checks before
// the save cover a security without a price table, where getQuote gives a negative code and
// getPriceHistory gives null.
TEST_F(VrkSecurities, QuotesAndRangesRead)
{
    RvObjectSmartPtr<RvSecurity> s = security(category().get(), "IBM");
    RvQuote q;
    EXPECT_LT(s->getQuote(0, q), 0) << "no price table yet";
    EXPECT_FALSE(s->getPriceHistory(Rv::eDaily, 0, 0)) << "nothing saved, no provider";
    ASSERT_EQ(s->savePriceHistory(days(10).get()), 0);  // 2012-01-01 .. 2012-01-10

    struct QuoteCase {
        RvTimestamp t;
        int rc;
        RvTimestamp found;
    };
    // Timestamp 0 asks for the latest bar, here 10 January. Any other value must match a stored
    // bar exactly: 11 January does not fall back to the 10th but fails with eUnknownError.
    for (const QuoteCase& c : {QuoteCase{0, 0, day(20120110)}, QuoteCase{day(20120104), 0, day(20120104)},
                               QuoteCase{day(20120111), Rv::eUnknownError, 0}}) {
        // A fresh quote for each case, so that the failing one shows timestamp 0 and not the bar
        // found by the case before it.
        RvQuote quote;
        EXPECT_EQ(s->getQuote(c.t, quote), c.rc) << c.t;
        EXPECT_EQ(quote.timestamp, c.found);
    }

    struct RangeCase {
        RvTimestamp from, to;
        std::vector<int> days;
    };
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A range is applied only when from is less than to, and then includes both ends. A from of 0
    // leaves the start open, and an end past the last bar is no error: 9 to 31 January gives days
    // 9 and 10.
    const RangeCase ranges[] = {
        {0, 0, all},
        {day(20120103), day(20120103), all},  // from = to asks for everything
        {day(20120105), day(20120103), all},
        {day(20120103), day(20120105), {3, 4, 5}},
        {0, day(20120102), {1, 2}},
        {day(20120109), day(20120131), {9, 10}},
    };
    for (const RangeCase& r : ranges) {
        SCOPED_TRACE(std::to_string(r.from) + ".." + std::to_string(r.to));
        RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, r.from, r.to));
        ASSERT_TRUE(h);
        EXPECT_EQ(dayList(h.get()), r.days);
    }
    // Weekly bars are built from the stored daily ones, as only daily bars were saved here.
    RvObjectSmartPtr<RvPriceHistory> weekly(s->getPriceHistory(Rv::eWeekly, 0, 0));
    ASSERT_TRUE(weekly);
    EXPECT_EQ(weekly->getPeriod(), Rv::eWeekly);
    EXPECT_EQ(weekly->numBars(), 2u);  // the weeks of Sunday 1 and Sunday 8 January
}

// Deletes from a fresh five-day history per case and compares the days that are left. The range
// rules differ from those of reading, so the two tables of cases must not be merged.
TEST_F(VrkSecurities, DeleteRanges)
{
    struct Case {
        RvTimestamp from, to;
        std::vector<int> left;
    };
    // A 0 on either side leaves that side open, and two zeros empty the table. Equal ends delete
    // that one day, whereas getPriceHistory takes equal ends as a request for everything. Reversed
    // ends, or days with no bars such as 6 to 9 January, delete nothing and still return 0.
    const Case cases[] = {
        {0, 0, {}},
        {day(20120103), day(20120103), {1, 2, 4, 5}},
        {0, day(20120103), {4, 5}},
        {day(20120103), 0, {1, 2}},
        {day(20120102), day(20120104), {1, 5}},
        {day(20120104), day(20120102), {1, 2, 3, 4, 5}},  // an empty range deletes nothing
        {day(20120106), day(20120109), {1, 2, 3, 4, 5}},
    };
    RvObjectSmartPtr<RvCategory> cat = category();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        RvObjectSmartPtr<RvSecurity> s = security(cat.get(), ("T" + std::to_string(n++)).c_str());
        ASSERT_EQ(s->savePriceHistory(days(5).get()), 0);
        // Created after the save, so that the only event it can record is the one from
        // deleteQuotes.
        Recorder recorder;
        recorder.watch(s->getId());
        EXPECT_EQ(s->deleteQuotes(c.from, c.to), 0);
        // One notification per call, also for the cases that remove no bar: listeners cannot
        // conclude from it that something changed.
        EXPECT_EQ(recorder.events, std::vector<std::string>{"bars"});
        RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
        EXPECT_EQ(dayList(h.get()), c.left);
    }
}

// Follows one security through saves that succeed, are refused before writing, fail halfway, and
// run inside a caller's transaction. The steps build on each other: the stored days and the
// trigger stay in place for the later ones.
TEST_F(VrkSecurities, SavingReplacesRefusesAndRollsBack)
{
    RvObjectSmartPtr<RvSecurity> s = security(category().get(), "IBM");
    Recorder recorder;
    recorder.watch(s->getId());
    ASSERT_EQ(s->savePriceHistory(days(3).get()), 0);
    // A bar with a stored timestamp replaces it.
    ASSERT_EQ(s->savePriceHistory(history(Rv::eSpot, {{day(20120102), 5, 6, 4, 5.5, 1}}).get()), 0);
    RvQuote q;
    ASSERT_EQ(s->getQuote(day(20120102), q), 0);
    EXPECT_EQ(q.close, 5.5);

    // A history without bars is refused just like a null pointer, so an empty save cannot be used
    // to clear a table; that is what deleteQuotes(0, 0) does.
    RvObjectSmartPtr<RvPriceHistory> empty(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
    EXPECT_EQ(s->savePriceHistory(empty.get()), Rv::eInvalidInputObject);
    EXPECT_EQ(s->savePriceHistory(nullptr), Rv::eInvalidInputObject);
    // The bars from days() are a stock's, so the fund refuses them by type. The code differs from
    // that of an empty history: here the input is sound but does not belong to this security.
    RvObjectSmartPtr<RvSecurity> fund = security(category("US.MF").get(), "F");
    EXPECT_EQ(fund->savePriceHistory(days(2).get()), Rv::eInvalidObject);
    EXPECT_FALSE(fund->getPriceHistory(Rv::eDaily, 0, 0)) << "nothing stored";

    // A bar the file refuses: the save stores none of its bars and says so.
    const std::string table = static_cast<VrkSecurity*>(s.get())->priceTableName();
    // The trigger rejects 6 January only. A save of the 5th, 6th and 7th therefore meets the
    // refusal in the middle of its bars, with the 5th there to be undone. RAISE(ABORT) makes
    // SQLite report a constraint error, which the save returns negated.
    runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON " + VrkSql::quoteIdentifier(table) + " WHEN NEW.timestamp = " +
                     std::to_string(day(20120106)) + " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Drops the events of the two earlier saves, so that the empty list after the failure says
    // something about the failed save alone.
    recorder.events.clear();
    EXPECT_EQ(s->savePriceHistory(days(3, 20120105).get()), -SQLITE_CONSTRAINT);
    EXPECT_TRUE(recorder.events.empty()) << "no change, no notification";
    RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
    EXPECT_EQ(dayList(h.get()), (std::vector<int>{1, 2, 3}));

    // Inside a caller's transaction only the failed save is undone.
    const int token = db->beginTransaction();
    // The 4th is stored first and has to survive the failure after it. A failed save that rolled
    // back the whole transaction would lose this bar, and the commit below would find nothing
    // open.
    ASSERT_EQ(s->savePriceHistory(days(1, 20120104).get()), 0);
    EXPECT_EQ(s->savePriceHistory(days(3, 20120105).get()), -SQLITE_CONSTRAINT);
    EXPECT_TRUE(db->inTransaction()) << "the caller commits";
    ASSERT_EQ(db->commitTransaction(token), 0);
    h = s->getPriceHistory(Rv::eDaily, 0, 0);
    EXPECT_EQ(dayList(h.get()), (std::vector<int>{1, 2, 3, 4}));

    // A save inside a transaction that the caller rolls back is gone.
    const int undone = db->beginTransaction();
    // The save itself reports success; whether the bar of the 20th lasts is decided by the outer
    // transaction, which is rolled back with its own token.
    ASSERT_EQ(s->savePriceHistory(days(1, 20120120).get()), 0);
    EXPECT_EQ(db->rollbackTransaction(undone), 0);
    h = s->getPriceHistory(Rv::eDaily, 0, 0);
    EXPECT_EQ(dayList(h.get()), (std::vector<int>{1, 2, 3, 4}));
}

// A plain TEST without the fixture, because the database has to live on the small mounted disk.
// Three bars are stored, the disk is filled, and a save of twenty more must fail with the negated
// SQLite code and leave the three readable.
TEST(VrkFullDisk, ASaveSaysTheDiskIsFull)
{
    // Declared before the database and its objects, so it is destroyed after them and the file is
    // closed before its disk goes away.
    qtest::FullDisk disk;
    // Where the disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted())
        GTEST_SKIP() << disk.why;
    RvObjectSmartPtr<VrkDatabase> db(new VrkDatabase);
    ASSERT_EQ(db->open((disk.dir() + "/hist.vrkdb").c_str()), 0);
    RvObjectSmartPtr<RvCategory> c(db->addCategory("US.NYSE.STOCK", "test"));
    ASSERT_TRUE(c);
    RvObjectSmartPtr<RvSecurity> s(c->addSecurity("IBM", "A name"));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->savePriceHistory(days(3).get()), 0);
    ASSERT_TRUE(disk.fill());
    // What the quote editor shows the user.
    const int rc = s->savePriceHistory(days(20, 20120201).get());
    EXPECT_EQ(rc, -SQLITE_FULL);
    EXPECT_EQ(Rv::getErrorDesc(rc), "The disk is full: the database could not be written.");
    // Frees the space taken by fill(); it is an action here, not a question as in the standard
    // containers. The read after it shows that the failed save left the file usable.
    disk.empty();
    RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
    EXPECT_EQ(dayList(h.get()), (std::vector<int>{1, 2, 3}));
}

// Removes a security and adds the same ticker again, to show that neither its bars nor its id come
// back. Two of the tickers contain double quotes, which must be doubled inside quoted SQL names,
// so each statement that names a price table is tried with them.
TEST_F(VrkSecurities, RemovedTickerAddedAgainStartsEmpty)
{
    RvObjectSmartPtr<RvCategory> cat = category();
    // Taken after the category exists but before any security does; each pass of the loop must
    // return to this list of tables.
    const std::vector<std::string> before = tables();
    const std::string listTable = static_cast<VrkCategory*>(cat.get())->listTableName();
    for (const char* ticker : {"IBM", "A\"B", "\"Q\"\""}) {
        SCOPED_TRACE(ticker);
        {
            RvObjectSmartPtr<RvSecurity> s = security(cat.get(), ticker);
            ASSERT_EQ(s->savePriceHistory(days(3).get()), 0);
            ASSERT_EQ(s->deleteQuotes(day(20120102), day(20120102)), 0);
            RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
            EXPECT_EQ(dayList(h.get()), (std::vector<int>{1, 3}));
        }
        // Securities freshly read from the file: the dialogs remove one while a
        // chart holds the other.
        RvObjectSmartPtr<RvSecurity> fresh(cat->getSecurity(ticker));
        // A second object for the same row. It does not take part in the removal and has to find
        // out from the database that its security is gone.
        RvObjectSmartPtr<RvSecurity> chart(cat->getSecurity(ticker));
        ASSERT_TRUE(fresh && chart);
        const std::string priceTable = static_cast<VrkSecurity*>(fresh.get())->priceTableName();
        EXPECT_EQ(fresh->remove(), 0);
        EXPECT_FALSE(cat->getSecurity(ticker));
        // Run before the tables are listed, so a save that recreated the dropped price table would
        // show up in the comparison below.
        EXPECT_EQ(chart->savePriceHistory(days(2).get()), Rv::eObjectNotFound) << "a removed security stores nothing";
        std::vector<std::string> left = tables();
        // The category's own list table outlives the removal of its securities and is not in the
        // earlier list, so it is taken out before comparing.
        left.erase(std::remove(left.begin(), left.end(), listTable), left.end());
        EXPECT_EQ(left, before) << "the price table is dropped and stays so";

        // A price table left behind (in another case) is not taken over.
        runSql(path, "CREATE TABLE " + VrkSql::quoteIdentifier(VrkSql::asciiLower(priceTable)) +
                         "(timestamp INTEGER PRIMARY KEY, open, high, low, close, volume);"
                         "INSERT INTO " +
                         VrkSql::quoteIdentifier(VrkSql::asciiLower(priceTable)) +
                         " VALUES(20120101000000000, 1, 1, 1, 1, 1);");
        // SQLite matches table names without regard to ASCII case, so the lower-case table planted
        // above collides with the one this security needs. Its columns have no types, so its bar
        // must not appear as the new security's history.
        RvObjectSmartPtr<RvSecurity> again = security(cat.get(), ticker);
        EXPECT_NE(again->getId(), fresh->getId()) << "row ids are not reused";
        EXPECT_FALSE(again->getPriceHistory(Rv::eDaily, 0, 0));
        // Also clears the way for the next ticker, whose table list is compared with the one taken
        // before the loop.
        EXPECT_EQ(again->remove(), 0);
    }
}

// Plants a price table under the name a new security will use, adds that security, and checks
// whether the old bar shows. It does so only when columns, types and key fit the security's
// layout; otherwise the security starts empty. In both cases saving and removal must go on
// working.
TEST_F(VrkSecurities, ALeftoverPriceTableOfTheLayoutIsTakenOver)
{
    // Files of earlier versions kept a removed security's price table.
    struct Case {
        const char* label;
        const char* category;
        std::string columns;  // of the leftover table
        const char* bar;      // its one row, of 2 January
        bool takenOver;
    };
    // The same key and column text that the plug-in writes itself, as the first test of the
    // layouts shows. The refused cases each depart from it in one respect: a column too many or
    // too few, missing or other types, or a timestamp that is no key.
    const std::string key = "timestamp INTEGER NOT NULL PRIMARY KEY UNIQUE,";
    const std::string ohlcv = "open FLOAT, high FLOAT, low FLOAT, close FLOAT, volume FLOAT";
    const char* const stockBar = "(20120102000000000, 1, 2, 0.5, 1.5, 100)";
    const char* const futureBar = "(20120102000000000, 1, 2, 0.5, 1.5, 100, 7)";
    const Case cases[] = {
        {"stock", "US.NYSE.STOCK", key + ohlcv, stockBar, true},
        {"future", "US.CME.COFU", key + ohlcv + ",open_interest FLOAT", futureBar, true},
        {"fund", "US.NYSE.MF", key + "nav FLOAT", "(20120102000000000, 1.5)", true},
        {"open interest in a stock's table", "US.NYSE.STOCK", key + ohlcv + ",open_interest FLOAT", futureBar, false},
        {"no open interest in a future's table", "US.CME.COFU", key + ohlcv, stockBar, false},
        {"untyped columns", "US.NYSE.STOCK", "timestamp INTEGER PRIMARY KEY, open, high, low, close, volume", stockBar,
         false},
        {"other types", "US.NYSE.STOCK", key + "open REAL, high REAL, low REAL, close REAL, volume REAL", stockBar,
         false},
        {"timestamp not the key", "US.NYSE.STOCK", "timestamp INTEGER NOT NULL, " + ohlcv, stockBar, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A file of its own for each case, since all of them use provider test and ticker X and
        // several share a category, which would give the same table name.
        const std::string file = qtest::makeTempDir("leftover") + "/hist.vrkdb";
        RvObjectSmartPtr<VrkDatabase> d = openAt(file);
        RvObjectSmartPtr<RvCategory> cat(d->addCategory(c.category, "test"));
        ASSERT_TRUE(cat);
        // The name is worked out from the category's row and the ticker, before the security
        // exists, so that the table can be in place when addSecurity runs.
        const std::string table = VrkTableNames::priceTable(static_cast<VrkCategory*>(cat.get())->row(), "X");
        const std::string quoted = VrkSql::quoteIdentifier(table);
        runSql(file, "CREATE TABLE " + quoted + "(" + c.columns + "); INSERT INTO " + quoted + " VALUES" + c.bar + ";");

        RvObjectSmartPtr<RvSecurity> s(cat->addSecurity("X", "n"));
        ASSERT_TRUE(s);
        RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
        // The planted bar is of 2 January, so a table taken over lists day 2 and a refused one
        // lists nothing.
        EXPECT_EQ(dayList(h.get()), c.takenOver ? std::vector<int>{2} : std::vector<int>{});
        const Rv::RvSecurityType type = cat->getAssetClass().securityType;
        if (c.takenOver) {
            ASSERT_TRUE(h);
            // Every planted row has 1.5 as its close or nav, so one expected value serves all
            // three layouts.
            EXPECT_EQ(type == Rv::eFund ? h->nav()[0] : h->close()[0], 1.5);
        }
        // Either way bars go on being stored in the type's layout.
        ASSERT_EQ(s->savePriceHistory(history(type, {{day(20120103), 1, 1, 1, 1, 1, 1, 1}}).get()), 0);
        // A table taken over keeps its old bar beside the new one, days 2 and 3; a refused one
        // holds only the 3rd.
        h = s->getPriceHistory(Rv::eDaily, 0, 0);
        EXPECT_EQ(dayList(h.get()), c.takenOver ? (std::vector<int>{2, 3}) : std::vector<int>{3});
        // The security's own removal still drops its table.
        EXPECT_EQ(s->remove(), 0);
        EXPECT_EQ(querySql(file, "SELECT name FROM sqlite_master WHERE name = '" + table + "';"),
                  std::vector<std::string>{});
    }
}

// The planted table differs from a normal one only in DESC on its key. In SQLite that makes the
// timestamp an ordinary column with an index, so a read without an explicit order could return the
// rows as 5, 2, 4.
TEST_F(VrkSecurities, RowsKeptOutOfTimestampOrderReadInOrder)
{
    // A descending key of a leftover table is no row id: its rows stay in
    // the order they were inserted, and are still read by timestamp.
    RvObjectSmartPtr<RvCategory> cat = category();
    const std::string table = VrkTableNames::priceTable(static_cast<VrkCategory*>(cat.get())->row(), "X");
    const std::string quoted = VrkSql::quoteIdentifier(table);
    runSql(path, "CREATE TABLE " + quoted +
                     "(timestamp INTEGER NOT NULL PRIMARY KEY DESC UNIQUE, open FLOAT, high FLOAT, low FLOAT, "
                     "close FLOAT, volume FLOAT); INSERT INTO " +
                     quoted +
                     " VALUES(20120105000000000, 5, 5, 5, 5, 50), (20120102000000000, 2, 2, 2, 2, 20), "
                     "(20120104000000000, 4, 4, 4, 4, 40);");
    // Makes sure the table really is out of order, or the test would prove nothing. The division
    // cuts off the time and the subtraction leaves the day: 20120105000000000 gives 20120105, then
    // 5.
    ASSERT_EQ(querySql(path, "SELECT timestamp / 1000000000 - 20120100 FROM " + quoted + " ORDER BY rowid;"),
              (std::vector<std::string>{"5", "2", "4"}));
    RvObjectSmartPtr<RvSecurity> s = security(cat.get(), "X");
    struct Case {
        RvTimestamp from, to;
        std::vector<int> days;
    };
    // The second range starts between stored days, at the 3rd, so it must begin with the 4th
    // although the 5th was inserted before it.
    for (const Case& c : {Case{0, 0, {2, 4, 5}}, Case{day(20120103), day(20120110), {4, 5}}}) {
        RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, c.from, c.to));
        ASSERT_TRUE(h);
        ASSERT_EQ(dayList(h.get()), c.days);
        for (unsigned int i = 0; i < h->numBars(); ++i) {
            // Each planted bar has its day number as all four prices and ten times that as volume,
            // so a price column sorted apart from the timestamps would show at once.
            const double price = c.days[i];
            EXPECT_EQ(std::vector<double>({h->open()[i], h->high()[i], h->low()[i], h->close()[i], h->volume()[i]}),
                      std::vector<double>({price, price, price, price, 10 * price}))
                << "bar " << i;
        }
    }
}

TEST_F(VrkSecurities, AWorkersSaveWaitsForTheUsersTransaction)
{
    // The worker's save is a transaction of its own, never a level inside the
    // user's: the user's rollback leaves the worker's bars, and notifications
    // on both threads meanwhile do not deadlock.
    RvObjectSmartPtr<RvCategory> cat = category();
    RvObjectSmartPtr<RvSecurity> mine = security(cat.get(), "MINE");
    RvObjectSmartPtr<RvSecurity> theirs = security(cat.get(), "THEIRS");
    Recorder recorder;
    recorder.watch(mine->getId());
    const int token = db->beginTransaction();
    ASSERT_GT(token, 0);
    std::atomic<bool> started{false};
    // Starts at 1, which is not the success code, so a value still at 1 later on means that the
    // worker's save has not returned.
    std::atomic<int> saved{1};
    std::thread worker([&] {
        started = true;
        saved = theirs->savePriceHistory(days(3).get());
    });
    // Waits until the thread is running; without this the pause below could pass before the worker
    // had begun, and the check that it waits would hold for the wrong reason.
    while (!started.load())
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // lets the worker reach the database
    // The thread that owns the transaction may go on saving inside it; only the other thread is
    // held back.
    EXPECT_EQ(mine->savePriceHistory(days(2).get()), 0);
    EXPECT_TRUE(recorder.events.empty()) << "told once the transaction is over";
    EXPECT_EQ(saved.load(), 1) << "the worker waits for the user's transaction";
    // Has to come before join(): the worker waits for this transaction to end, so joining first
    // would block both threads for good.
    EXPECT_EQ(db->rollbackTransaction(token), 0);
    worker.join();
    EXPECT_EQ(saved.load(), 0);
    RvObjectSmartPtr<RvPriceHistory> h(theirs->getPriceHistory(Rv::eDaily, 0, 0));
    EXPECT_EQ(dayList(h.get()), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(mine->getPriceHistory(Rv::eDaily, 0, 0)) << "the user's own save went with the rollback";
    // The event arrives although the save was undone. It is held until the transaction ends and
    // then sent once, whether or not the bars stayed.
    EXPECT_EQ(recorder.events, std::vector<std::string>{"bars"});
    EXPECT_FALSE(db->inTransaction());
}

namespace {

// A data provider that stores one bar whenever it is asked to update.
class FakeProvider : public RvDataProvider {
public:
    RvAtom getId() const override { return RvAtom("fake provider"); }
    void updateCategories(RvDatabase*) override {}
    void updateSecurity(RvSecurity* security) override
    {
        // Holds the security for the whole update, so it stays alive while its own methods are
        // called below.
        RvObjectSmartPtr<RvSecurity> held(security);
        calls.push_back(security->getTicker());
        RvQuote last;
        // The result is not checked: with no bar stored the quote keeps timestamp 0, and the next
        // line then starts at 1 January 2012. Otherwise 1000000000 moves the date digits on by
        // one, from 20120101000000000 to 20120102000000000, which is enough within one month.
        security->getQuote(0, last);
        const RvTimestamp next = last.timestamp ? last.timestamp + 1000000000LL : day(20120101);
        security->savePriceHistory(history(Rv::eSpot, {{next, 1, 2, 0.5, 1.5, 10}}).get());
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(VrkSecurities, ReadsAskTheCategorysProviderFirst)
{
    RvObjectSmartPtr<FakeProvider> provider(new FakeProvider);
    // The repository is shared by the whole process, so the provider is taken out again at the
    // end; otherwise it would stay registered for tests that run later.
    RvDataProviderRepository::instance().addObj(provider.get());
    RvObjectSmartPtr<RvCategory> cat = category("US.NYSE.STOCK", "fake provider");
    RvObjectSmartPtr<RvCategory> other = category("US.AMEX.STOCK", "nobody");
    // Only the id is kept. The security is read again from the database below, so the provider
    // must be found through the stored category and not through the object that added it.
    const unsigned int id = security(cat.get(), "IBM")->getId();
    RvObjectSmartPtr<RvSecurity> unserved = security(other.get(), "X");

    RvObjectSmartPtr<RvSecurity> s(db->getSecurity(id));
    RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
    EXPECT_EQ(dayList(h.get()), std::vector<int>{1}) << "the provider's bar is in the first read";
    h = s->getPriceHistory(Rv::eWeekly, 0, 0);
    // Each of the three reads first adds a day: the daily one the 1st, the weekly one the 2nd,
    // this one the 3rd. The range stops at the 2nd, which leaves days 1 and 2.
    h = s->getPriceHistory(Rv::eDaily, day(20120101), day(20120102));
    EXPECT_EQ(dayList(h.get()), (std::vector<int>{1, 2})) << "asked on every read, whatever period and range";
    EXPECT_FALSE(unserved->getPriceHistory(Rv::eDaily, 0, 0));
    // Three histories read, three calls. The getQuote and savePriceHistory inside updateSecurity
    // add none, so an update does not set off another one.
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"IBM", "IBM", "IBM"}));
    RvDataProviderRepository::instance().delObj(provider.get());
}

// Every save stores five bars, so a count that is not a multiple of five means a read saw half a
// save. The totals are checked after the join.
TEST_F(VrkSecurities, AWorkerReadsWhileTheUserSaves)
{
    // The idea finder's worker reads histories while the user stores bars:
    // every read sees whole saves only.
    RvObjectSmartPtr<RvSecurity> s = security(category().get(), "A");
    ASSERT_EQ(s->savePriceHistory(days(5).get()), 0);
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, torn{0};
    std::thread worker([&] {
        // The second condition makes the worker read at least once even if all saves are over
        // before it gets to run.
        while (!done.load() || reads.load() == 0) {
            RvObjectSmartPtr<RvPriceHistory> h(s->getPriceHistory(Rv::eDaily, 0, 0));
            ++reads;
            if (!h || h->numBars() % 5 != 0)
                ++torn;
        }
    });
    // Failures are counted, not asserted, while the worker runs: an ASSERT would leave the
    // function with the thread unjoined, and destroying such a std::thread ends the program.
    int saveFailures = 0;
    // The start moves on by five, the number of bars per save, so no save replaces bars of
    // another: i = 1 starts at 20120106, right after the first five. Later numbers pass the end of
    // the month, as 20120136 for i = 7, and serve only as ascending keys.
    for (int i = 1; i < 40; ++i)
        saveFailures += s->savePriceHistory(days(5, 20120101 + 5 * i).get()) != 0;
    done = true;
    worker.join();
    EXPECT_EQ(saveFailures, 0);
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(VrkSecurities, AWorkerBrowsesWhileTheUserAddsSavesAndDeletes)
{
    // SQLite does not lock the connection itself: the plug-in's mutex must
    // cover every use of it, whichever object's call makes it. The worker
    // takes the idea finder's road (security by id, history, last quote) and
    // walks the security list while the user adds securities, stores bars and
    // deletes them.
    RvObjectSmartPtr<RvCategory> cat = category();
    RvObjectSmartPtr<RvSecurity> a = security(cat.get(), "A");
    ASSERT_EQ(a->savePriceHistory(days(5).get()), 0);
    const unsigned int id = a->getId();
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, failures{0};
    std::thread worker([&] {
        // Length of the list at the previous look. The user only adds securities here, so a
        // shorter list means that the worker read a wrong or broken state.
        size_t listed = 0;
        while (!done.load() || reads.load() == 0) {
            RvObjectSmartPtr<RvSecurity> s(db->getSecurity(id));
            RvObjectSmartPtr<RvPriceHistory> h(s ? s->getPriceHistory(Rv::eDaily, 0, 0) : nullptr);
            RvQuote last;
            std::vector<RvObjectSmartPtr<RvSecurity>> list;
            cat->getSecurities(list);
            // A ticker that is an empty string marks a row that was read incompletely.
            const bool whole = std::all_of(list.begin(), list.end(),
                                           [](const RvObjectSmartPtr<RvSecurity>& x) { return *x->getTicker(); });
            // Bars of A are added but not deleted, so it has at least the first five at any time.
            // The order of the conditions matters: h is null when s is, so s->getQuote is reached
            // only with a valid security.
            if (!h || h->numBars() < 5 || s->getQuote(0, last) != 0 || list.size() < listed || !whole)
                ++failures;
            listed = list.size();
            ++reads;
        }
    });
    int writeFailures = 0;
    for (int i = 1; i < 20; ++i) {
        const std::string ticker = "T" + std::to_string(i);
        RvObjectSmartPtr<RvSecurity> added = security(cat.get(), ticker.c_str());
        // A security that could not be added counts as one failure and is not used; the same guard
        // protects the delete below.
        writeFailures += !added || added->savePriceHistory(days(3).get()) != 0;
        writeFailures += a->savePriceHistory(days(5, 20120101 + 5 * i).get()) != 0;
        // Empties only the security added in this round. A keeps its bars, which the worker's
        // minimum of five relies on.
        writeFailures += added && added->deleteQuotes(0, 0) != 0;
    }
    done = true;
    worker.join();
    EXPECT_EQ(writeFailures, 0);
    EXPECT_EQ(failures.load(), 0) << "of " << reads.load() << " reads";
}
