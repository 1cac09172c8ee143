// Categories: names and how they are stored, security lists, collisions of
// table names, removal and the notifications of the change hub.
#include "vrkdb_fixture.h"

#include "plugins/vrkdb/vrk_iterators.h"

using namespace vrkfx;

using VrkCategories = DbTest;

// Every row runs against its own new file: the name is added, looked up again, checked as stored
// columns, and then given a security, because the list table whose name is compared comes into
// being only with the first security.
TEST_F(VrkCategories, NamesSplitStoreAndReport)
{
    struct Case {
        const char* name;
        const char* stored;    // country|exchange|security_type|data_provider, or null when refused
        const char* reported;  // getName
        // False where the reported name splits into other parts than the stored ones: "US.NYSE.MF"
        // is kept under exchange NYSE but reports "US.MF", which is looked up under exchange MF.
        bool foundAgain;       // getCategory(reported name) finds it
        const char* listTable;
    };
    // A missing or empty third part is filled from the second, so "US.MF" stores MF as exchange
    // and type, and "US.NYSE." stores NYSE twice. A fourth part is dropped. A type code such as
    // XYZ is stored as given but reported as STOCK. An empty country or exchange refuses the name,
    // as does the slash.
    const Case cases[] = {
        {"US.NYSE.STOCK", "US|NYSE|STOCK|p", "US.NYSE.STOCK", true, "security_list_for_p:STOCK_NYSE_US"},
        {"US.MF", "US|MF|MF|p", "US.MF", true, "security_list_for_p:MF_MF_US"},
        {"US.STOCK", "US|STOCK|STOCK|p", "US.STOCK.STOCK", true, "security_list_for_p:STOCK_STOCK_US"},
        {"US.NYSE.MF", "US|NYSE|MF|p", "US.MF", false, "security_list_for_p:MF_NYSE_US"},
        {"US.NYSE.STOCK.X", "US|NYSE|STOCK|p", "US.NYSE.STOCK", true, "security_list_for_p:STOCK_NYSE_US"},
        {"US.NYSE.", "US|NYSE|NYSE|p", "US.NYSE.STOCK", false, "security_list_for_p:NYSE_NYSE_US"},
        {"US.NYSE.XYZ", "US|NYSE|XYZ|p", "US.NYSE.STOCK", false, "security_list_for_p:XYZ_NYSE_US"},
        {"US", nullptr, nullptr, false, nullptr},
        {"US.", nullptr, nullptr, false, nullptr},
        {".NYSE.STOCK", nullptr, nullptr, false, nullptr},
        {"US..STOCK", nullptr, nullptr, false, nullptr},
        {"", nullptr, nullptr, false, nullptr},
        {"U/S.NYSE.STOCK", nullptr, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows such as "US.NYSE.STOCK" and "US.NYSE.STOCK.X" store the same category, so in a
        // shared file the second add would be refused.
        const std::string file = qtest::makeTempDir("names") + "/n.vrkdb";
        RvObjectSmartPtr<VrkDatabase> d = openAt(file);
        RvObjectSmartPtr<RvCategory> added(d->addCategory(c.name, "p"));
        // The lookup gets the name as it was added, not as it is reported, so it must split it
        // just as the add did; this is why "US.NYSE.XYZ" is found here.
        RvObjectSmartPtr<RvCategory> looked(d->getCategory(c.name, "p"));
        if (!c.stored) {
            EXPECT_FALSE(added);
            EXPECT_FALSE(looked);
            EXPECT_TRUE(querySql(file, "SELECT * FROM security_category;").empty());
            continue;
        }
        ASSERT_TRUE(added);
        ASSERT_TRUE(looked);
        EXPECT_EQ(looked->getId(), added->getId());
        EXPECT_STREQ(added->getName(), c.reported);
        EXPECT_STREQ(added->getDataProvider(), "p");
        // The coalesce gives a NULL time stamp a text of its own, which shows that a new category
        // has no update time rather than a stored 0.
        EXPECT_EQ(querySql(file,
                           "SELECT country, exchange, security_type, data_provider, "
                           "coalesce(update_timestamp, 'NULL') FROM security_category;"),
                  std::vector<std::string>{std::string(c.stored) + "|NULL"});
        RvObjectSmartPtr<RvCategory> again(d->getCategory(added->getName(), "p"));
        EXPECT_EQ(static_cast<bool>(again), c.foundAgain);
        // The provider is part of what identifies a category: the right name under another
        // provider finds nothing.
        EXPECT_FALSE(d->getCategory(c.name, "other provider"));
        RvObjectSmartPtr<RvSecurity> s(added->addSecurity("T", "n"));
        ASSERT_TRUE(s);
        EXPECT_EQ(querySql(file, "SELECT count(*) FROM sqlite_master WHERE name = '" + std::string(c.listTable) + "';"),
                  std::vector<std::string>{"1"});
    }
}

// The provider and the first ticker contain a double quote, so the list table's name has to be
// quoted as an identifier wherever it stands in SQL, and the ticker has to arrive in its row
// unchanged.
TEST_F(VrkCategories, ListTableLayoutPerSecurityType)
{
    struct Case {
        const char* name;
        // Expiring types get an expiry_date, and EQCA a strike_price as well;
        // last_update_time_stamp stays last in each layout.
        const char* columns;  // after the four common ones
        const char* ticker;
    };
    const Case cases[] = {
        {"US.NYSE.STOCK", "last_update_time_stamp INTEGER", "A\"B"},
        {"US.CME.COFU", "expiry_date INTEGER,last_update_time_stamp INTEGER", "F"},
        {"US.CBOE.EQCA", "expiry_date INTEGER,strike_price FLOAT,last_update_time_stamp INTEGER", "O"},
        {"US.MF", "last_update_time_stamp INTEGER", "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RvObjectSmartPtr<RvCategory> cat = category(c.name, "Pro\"vider");
        RvObjectSmartPtr<RvSecurity> s = security(cat.get(), c.ticker, "Name");
        auto* vc = static_cast<VrkCategory*>(cat.get());
        // SQLite keeps the text of the CREATE TABLE statement, so this compares the layout to the
        // letter, spaces included. The name is a string literal in the WHERE clause but a quoted
        // identifier within the statement.
        EXPECT_EQ(querySql(path, "SELECT sql FROM sqlite_master WHERE name = '" + vc->listTableName() + "';"),
                  std::vector<std::string>{"CREATE TABLE " + VrkSql::quoteIdentifier(vc->listTableName()) +
                                           "(security_id INTEGER NOT NULL UNIQUE PRIMARY KEY AUTOINCREMENT,"
                                           "category_id INTEGER NOT NULL,ticker TEXT UNIQUE,security_name TEXT," +
                                           c.columns + ")"});
        EXPECT_EQ(querySql(path, "SELECT category_id, ticker, security_name FROM " +
                                     VrkSql::quoteIdentifier(vc->listTableName()) + ";"),
                  std::vector<std::string>{std::to_string(cat->getId()) + "|" + c.ticker + "|Name"});
        RvObjectSmartPtr<RvSecurity> found(cat->getSecurity(c.ticker));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->getId(), s->getId());
        // A security's id packs the category id above the low 16 bits and the row id of the list
        // table into them. Each category has its own list table, so the row id starts at 1 again:
        // category 2 gives (2 << 16) | 1 = 131073.
        EXPECT_EQ(s->getId(), (cat->getId() << 16) | 1u);
    }
}

TEST_F(VrkCategories, LookupsListsAndUpdateTimes)
{
    RvObjectSmartPtr<RvCategory> a = category("US.NYSE.STOCK", "p");
    RvObjectSmartPtr<RvCategory> b = category("DE.XETRA.STOCK", "q");
    std::vector<RvObjectSmartPtr<RvSecurity>> list;
    EXPECT_EQ(a->getSecurities(list), 0);
    EXPECT_TRUE(list.empty()) << "no list table yet";
    // The tickers go in out of alphabetical order, so the sorted list expected below cannot come
    // from the order of insertion.
    for (const char* t : {"MSFT", "IBM", "AAPL"})
        security(a.get(), t);
    EXPECT_EQ(a->numRefs(), 1) << "added securities, shown to reactors first, go with their last holder";
    EXPECT_EQ(db->numRefs(), 3) << "the fixture's and the two categories' references";
    EXPECT_FALSE(a->addSecurity("IBM", "again")) << "a ticker already in the category";
    EXPECT_FALSE(a->addSecurity("", "empty"));
    a->getSecurities(list);
    std::vector<std::string> tickers;
    for (const auto& s : list)
        tickers.push_back(s->getTicker());
    EXPECT_EQ(tickers, (std::vector<std::string>{"AAPL", "IBM", "MSFT"}));

    std::vector<RvObjectSmartPtr<RvSecurity>> matching;
    // The pattern fits IBM and MSFT but not AAPL; the matches come in ticker order, which puts
    // MSFT at index 1.
    static_cast<VrkCategory*>(a.get())->findSecurities("*M*", nullptr, matching);
    ASSERT_EQ(matching.size(), 2u);
    EXPECT_STREQ(matching[1]->getTicker(), "MSFT");

    const unsigned int ibm = list[1]->getId();
    RvObjectSmartPtr<RvSecurity> byId(db->getSecurity(ibm));
    ASSERT_TRUE(byId);
    EXPECT_STREQ(byId->getTicker(), "IBM");
    EXPECT_EQ(byId->getCategory()->getId(), a->getId());
    // An id can fail in either half: here the category part names no category, while in the next
    // check the category exists and its list table has no row 99.
    EXPECT_FALSE(db->getSecurity((99u << 16) | 1u)) << "no category 99";
    EXPECT_FALSE(db->getSecurity((a->getId() << 16) | 99u));
    EXPECT_FALSE(db->getCategory(99u));

    std::vector<RvObjectSmartPtr<RvCategory>> all, ofQ;
    db->getCategories(all, nullptr);
    db->getCategories(ofQ, "q");
    ASSERT_EQ(all.size(), 2u);
    ASSERT_EQ(ofQ.size(), 1u);
    EXPECT_STREQ(ofQ[0]->getName(), "DE.XETRA.STOCK");

    EXPECT_EQ(a->getUpdateTimestamp(), 0);
    EXPECT_EQ(a->setUpdateTimestamp(20120310120000000LL), 0);
    // This object was fetched before the time was set through the other one, so a value remembered
    // at load time would still be 0.
    EXPECT_EQ(all[0]->getUpdateTimestamp(), 20120310120000000LL) << "read from the file on every call";

    // No security was ever added to this category, so there is no table to select from; the
    // iterator has to start at its end instead of failing.
    RvObjectSmartPtr<VrkSecurityIterator> it(
        new VrkSecurityIterator(static_cast<VrkCategory*>(b.get()), nullptr, nullptr));
    EXPECT_TRUE(it->isAtEnd()) << "a category without a list table";
    EXPECT_EQ(it->currentSecurity(), nullptr);
    // The iterator stands on the first id once made, so one step reaches the second category and
    // another passes the end, where the id reads 0. Row ids start at 1, so 0 cannot be mistaken
    // for a category.
    RvObjectSmartPtr<VrkCategoryIterator> ids(new VrkCategoryIterator(db.get(), nullptr));
    EXPECT_EQ(ids->getCount(), 2u);
    ids->next();
    EXPECT_EQ(static_cast<unsigned int>(ids->getCurrentId()), b->getId());
    ids->next();
    EXPECT_TRUE(ids->isAtEnd());
    EXPECT_EQ(ids->getCurrentId(), 0);
}

TEST_F(VrkCategories, NoProviderAndTheEmptyProviderAreOne)
{
    // Added without a provider (stored NULL) and with "", both report "" and
    // both are found by either.
    RvObjectSmartPtr<RvCategory> none(db->addCategory("US.NYSE.STOCK", nullptr));
    RvObjectSmartPtr<RvCategory> empty(db->addCategory("FR.PAR.STOCK", ""));
    // This category has a real provider, so the checks below would notice if null or "" were taken
    // to mean any provider in a lookup by name.
    RvObjectSmartPtr<RvCategory> other = category("DE.XETRA.STOCK", "q");
    ASSERT_TRUE(none && empty);
    // The two stay different in the file, NULL against empty text, so it is the lookup that has to
    // treat them as equal.
    EXPECT_EQ(querySql(path, "SELECT typeof(data_provider) FROM security_category ORDER BY category_id;"),
              (std::vector<std::string>{"null", "text", "text"}));
    // The cast gives both list elements the type const char*; from a bare nullptr and a string
    // literal no common element type could be deduced.
    for (const char* provider : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(provider ? "\"\"" : "null");
        for (const RvObjectSmartPtr<RvCategory>& c : {none, empty}) {
            EXPECT_STREQ(c->getDataProvider(), "");
            RvObjectSmartPtr<RvCategory> found(db->getCategory(c->getName(), provider));
            ASSERT_TRUE(found) << c->getName();
            EXPECT_EQ(found->getId(), c->getId());
        }
        EXPECT_FALSE(RvObjectSmartPtr<RvCategory>(db->getCategory("DE.XETRA.STOCK", provider)));
    }
    std::vector<RvObjectSmartPtr<RvCategory>> listed;
    // In a listing, "" and null do differ: "" selects the categories without a provider, whereas
    // null lists those of every provider.
    db->getCategories(listed, "");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->getId(), none->getId());
    EXPECT_EQ(listed[1]->getId(), empty->getId());
    RvObjectSmartPtr<VrkCategoryIterator> ids(new VrkCategoryIterator(db.get(), ""));
    EXPECT_EQ(ids->getCount(), 2u);
}

// SQLite ignores the case of ASCII letters in table names, so two names that differ only in case
// would share one table. Each case is a script of adds on one file, with the expected outcome of
// every step.
TEST_F(VrkCategories, TableNamesThatDifferOnlyInCaseAreRefused)
{
    struct Add {
        const char* category;  // a category name, or "" to add a ticker to the last category
        const char* provider;  // or the ticker
        bool ok;
    };
    struct Case {
        const char* label;
        std::vector<Add> steps;
    };
    // Not only list tables count. US.NYSE.MF and US.AMEX.MF would have different ones, MF_NYSE_US
    // and MF_AMEX_US, but both report as US.MF. In the last script US.MF.STOCK itself is accepted,
    // and only its ticker "t" is refused, since "t.STOCK.MF.US" meets "T.STOCK.MF.US" of the first
    // category.
    const Case cases[] = {
        {"tickers of one category",
         {{"US.NYSE.STOCK", "p", true}, {"", "abc", true}, {"", "ABC", false}, {"", "abd", true}}},
        {"category names",
         {{"US.NYSE.STOCK", "p", true}, {"us.nyse.stock", "p", false}, {"US.NYSE.STOCK", "p", false}}},
        {"providers", {{"US.NYSE.STOCK", "p", true}, {"US.NYSE.STOCK", "P", false}, {"US.NYSE.STOCK", "q", true}}},
        {"funds of two exchanges", {{"US.NYSE.MF", "p", true}, {"US.AMEX.MF", "p", false}}},
        {"unknown code named like STOCK", {{"US.NYSE.STOCK", "p", true}, {"US.NYSE.XYZ", "p", false}}},
        {"distinct exchanges",
         {{"US.NYSE.STOCK", "p", true}, {"", "ABC", true}, {"US.NASDAQ.STOCK", "p", true}, {"", "ABC", true}}},
        // "T.STOCK" of US.MF and "T" of exchange MF with code STOCK share "...:T.STOCK.MF.US"
        {"price tables across categories",
         {{"US.MF", "p", true}, {"", "T.STOCK", true}, {"US.MF.STOCK", "p", true}, {"", "t", false}, {"", "U", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = qtest::makeTempDir("case") + "/c.vrkdb";
        RvObjectSmartPtr<VrkDatabase> d = openAt(file);
        RvObjectSmartPtr<RvCategory> last;
        for (const Add& step : c.steps) {
            SCOPED_TRACE(std::string(step.category) + " " + step.provider);
            // Made anew for each step and after the open, so it counts the events of this step
            // alone and not "opened".
            Recorder recorder;
            // A step with an empty category name adds its ticker to the category added last. A
            // script must therefore begin with a category that is accepted, or there would be
            // nothing to add to; a refused one leaves the last category in place.
            if (*step.category) {
                RvObjectSmartPtr<RvCategory> added(d->addCategory(step.category, step.provider));
                EXPECT_EQ(static_cast<bool>(added), step.ok);
                if (added)
                    last = added;
            } else {
                RvObjectSmartPtr<RvSecurity> added(last->addSecurity(step.provider, "n"));
                EXPECT_EQ(static_cast<bool>(added), step.ok);
            }
            EXPECT_EQ(recorder.events.size(), step.ok ? 1u : 0u) << "refusals notify nobody";
        }
        // Autocommit is on only while no transaction is open, so this shows that a refusal did not
        // leave its own behind.
        EXPECT_TRUE(sqlite3_get_autocommit(d->connection()));
    }
}

TEST_F(VrkCategories, LookupsByIdFollowTheFile)
{
    // The lookups' statements are kept by the connection: more list tables
    // than it keeps statements, a list table dropped and made again, and a
    // row changed by another connection are all read as the file has them.
    const size_t count = VrkStatementCache::kMostKept + 8;
    std::vector<unsigned int> ids;
    for (size_t i = 0; i < count; ++i) {
        const std::string name = "US.X" + std::to_string(i) + ".STOCK";
        RvObjectSmartPtr<RvCategory> cat = category(name.c_str());
        ids.push_back(security(cat.get(), ("T" + std::to_string(i)).c_str())->getId());
    }
    // The second round comes back to tables whose statements can no longer all be kept, so some
    // have to be prepared again and must still read the right table.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < count; ++i) {
            RvObjectSmartPtr<RvSecurity> s(db->getSecurity(ids[i]));
            ASSERT_TRUE(s) << i;
            EXPECT_EQ(s->getTicker(), "T" + std::to_string(i));
            EXPECT_EQ(s->getCategory()->getName(), "US.X" + std::to_string(i) + ".STOCK");
        }
    }

    RvObjectSmartPtr<RvCategory> first(db->getCategory(RvUtils::categoryIdOf(ids[0])));
    ASSERT_EQ(first->remove(), 0);
    // The list table gets its old name back and numbers its rows from 1 again, but AUTOINCREMENT
    // gives the category a new id. Only that difference keeps the old security id from finding
    // "U".
    first = category("US.X0.STOCK");
    const unsigned int again = security(first.get(), "U")->getId();
    EXPECT_FALSE(db->getSecurity(ids[0])) << "its category is gone";
    RvObjectSmartPtr<RvSecurity> u(db->getSecurity(again));
    ASSERT_TRUE(u);
    EXPECT_STREQ(u->getTicker(), "U");

    const std::string list = VrkTableNames::listTable(static_cast<VrkCategory*>(first.get())->row());
    // The change is made by path, outside the open database object; the kept statement must read
    // the row afresh and not return the ticker seen before.
    runSql(path, "UPDATE " + VrkSql::quoteIdentifier(list) + " SET ticker = 'V';");
    u = db->getSecurity(again);
    ASSERT_TRUE(u);
    EXPECT_STREQ(u->getTicker(), "V");
}

TEST_F(VrkCategories, RemovalDropsEverythingAndNotifiesFirst)
{
    RvObjectSmartPtr<RvCategory> empty = category("US.AMEX.STOCK");
    // Taken once the empty category exists: a category alone adds a row but no table, so this also
    // serves as the expected state after the second removal.
    const std::vector<std::string> before = tables();
    EXPECT_EQ(empty->remove(), 0) << "a category that never held a security";
    EXPECT_EQ(tables(), before);
    EXPECT_FALSE(db->getCategory("US.AMEX.STOCK", "test"));

    RvObjectSmartPtr<RvCategory> cat = category();
    {
        // The block lets go of both securities before the removal, so the notifications below
        // concern securities that no caller holds.
        RvObjectSmartPtr<RvSecurity> a = security(cat.get(), "A");
        RvObjectSmartPtr<RvSecurity> b = security(cat.get(), "B");
        ASSERT_EQ(a->savePriceHistory(days(3).get()), 0);
    }
    Recorder recorder;
    // Held by nobody but this call: the notifications must not delete it.
    VrkCategory* raw = VrkCategory::load(db.get(), cat->getId());
    cat.reset();
    EXPECT_EQ(raw->remove(), 0);
    raw->release();  // the first reference anyone took: it goes
    // The securities are announced before their category. The recorder was made after the adds, so
    // only the removal shows up here.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"security- A", "security- B", "category- US.NYSE.STOCK"}));
    EXPECT_EQ(tables(), before) << "list and price tables are dropped";
    EXPECT_TRUE(querySql(path, "SELECT * FROM security_category;").empty());
}

// Dropping tables is part of a transaction in SQLite, so the caller's rollback has to bring back
// the list table, the price table and the rows together.
TEST_F(VrkCategories, RemovalInsideACallersRollbackIsUndone)
{
    RvObjectSmartPtr<RvCategory> cat = category();
    RvObjectSmartPtr<RvSecurity> a = security(cat.get(), "A");
    ASSERT_EQ(a->savePriceHistory(days(2).get()), 0);
    const std::vector<std::string> before = tables();
    const int token = db->beginTransaction();
    EXPECT_EQ(cat->remove(), 0);
    EXPECT_TRUE(db->inTransaction()) << "the caller's transaction goes on";
    EXPECT_EQ(db->rollbackTransaction(token), 0);
    EXPECT_EQ(tables(), before);
    // The security object from before the removal is used again on purpose: its id is valid once
    // more after the rollback, and both saved bars must be there.
    RvObjectSmartPtr<RvPriceHistory> h(a->getPriceHistory(Rv::eDaily, 0, 0));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->numBars(), 2u);
}

// The recorder exists before the database is opened and outlives it, since "opened" and "closing"
// are the first and last events expected.
TEST_F(VrkCategories, NotificationsInOrder)
{
    Recorder recorder;
    {
        RvObjectSmartPtr<VrkDatabase> d = openAt(dir + "/events.vrkdb");
        RvObjectSmartPtr<RvCategory> cat(d->addCategory("US.NYSE.STOCK", "p"));
        RvObjectSmartPtr<RvSecurity> s(cat->addSecurity("IBM", "International"));
        // The watch needs the security's id, which exists only after the add, and has to be in
        // place before the first bars are saved.
        recorder.watch(s->getId());
        s->savePriceHistory(days(2).get());
        s->deleteQuotes(0, 0);
        s->remove();
        cat->remove();
    }
    // Checked outside the block because "closing" comes only when the last reference to the
    // database is gone. Of the two "bars" events, one is from the save and one from the deletion
    // of quotes.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"opened", "category+ US.NYSE.STOCK", "security+ IBM", "bars", "bars",
                                        "security- IBM", "category- US.NYSE.STOCK", "closing"}));
}
