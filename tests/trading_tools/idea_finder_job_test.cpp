// The idea finder's search over a real history database: it finds exactly
// the bars that signal (checked here without the trading system), evaluates
// its own copy of the system, honours a stop between securities; and the
// calendar arithmetic of its set-up across daylight-saving changes.
#include "trading_fixture.h"

#include "analysis/rv_idea_finder_job.h"
#include "analysis/rv_trading_system.h"
#include "app/rv_application.h"
#include "core/rv_utils.h"
#include "plugins/vrkdb/vrk_database.h"
#include "scoped_timezone.h"
#include "test_home.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

using namespace qtest;

namespace {

constexpr unsigned int kSecurities = 300;
constexpr unsigned int kBars = 60;
constexpr double kMark = 100;

RvTimestamp dayOf(unsigned int bar)
{
    wxDateTime day(1, wxDateTime::Mar, 2021);
    day += wxDateSpan::Days(static_cast<int>(bar));
    return RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
}

// Closes that wander around the mark, different for every security.
std::vector<double> closesOf(unsigned int security)
{
    std::vector<double> closes(kBars);
    unsigned int seed = 2654435761u * (security + 1);
    double price = kMark - 6 + (security % 13);
    for (unsigned int i = 0; i < kBars; ++i) {
        seed = seed * 1664525u + 1013904223u;
        price += (static_cast<int>(seed >> 24) - 128) / 40.0;
        closes[i] = price;
    }
    return closes;
}

// Long entry: the close crosses above the mark; long exit: it crosses below;
// short entry: the close falls while below the mark minus 2 (all of them).
RvObjectSmartPtr<RvTradingSystem> makeSystem()
{
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    RvObjectSmartPtr<RvSignal> longEntry(new RvSignal), longExit(new RvSignal), shortEntry(new RvSignal);
    longEntry->addCondition(makeCondition("CrossOverUp", closeSeries(), constantSeries(kMark)));
    longExit->addCondition(makeCondition("CrossOverDown", closeSeries(), constantSeries(kMark)));
    shortEntry->setSignalEvalRule(Rv::eEvalRuleAll);
    shortEntry->addCondition(makeCondition("MovesDown", closeSeries()));
    shortEntry->addCondition(makeCondition("Below", closeSeries(), constantSeries(kMark - 2)));
    system->setLongEntrySignal(longEntry.get());
    system->setLongExitSignal(longExit.get());
    system->setShortEntrySignal(shortEntry.get());
    // Short exit: the long entry object, as the editors' "same as" makes it.
    system->setShortExitSignal(longEntry.get());
    return system;
}

// The signal bits at a bar, worked out from the closes alone.
unsigned int expectedFlags(const std::vector<double>& c, unsigned int bar, unsigned int mask)
{
    if (bar == 0)
        return 0;
    unsigned int flags = 0;
    if (c[bar - 1] <= kMark && c[bar] > kMark)
        flags |= Rv::eLongEntry | Rv::eShortExit;
    if (c[bar - 1] >= kMark && c[bar] < kMark)
        flags |= Rv::eLongExit;
    if (c[bar - 1] > c[bar] && c[bar] < kMark - 2)
        flags |= Rv::eShortEntry;
    return flags & mask;
}

// One history database with the fixture securities, built once.
class IdeaDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        path = makeTempDir("ideas") + "/hist.vrkdb";
        auto* db = new VrkDatabase;
        database = RvObjectSmartPtr<RvDatabase>(db);
        ASSERT_EQ(db->open(path.c_str()), 0);
        RvObjectSmartPtr<RvCategory> category(db->addCategory("US.NYSE.STOCK", "test"));
        ASSERT_TRUE(category);
        for (unsigned int s = 0; s < kSecurities; ++s) {
            const std::string ticker = "T" + std::to_string(s);
            RvObjectSmartPtr<RvSecurity> security(category->addSecurity(ticker.c_str(), "Name"));
            ASSERT_TRUE(security);
            const std::vector<double> closes = closesOf(s);
            RvObjectSmartPtr<RvPriceHistory> history(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
            history->resize(kBars);
            for (unsigned int i = 0; i < kBars; ++i) {
                history->timestamp()[i] = dayOf(i);
                history->open()[i] = history->high()[i] = history->low()[i] = history->close()[i] = closes[i];
                history->volume()[i] = 1000;
            }
            ASSERT_EQ(security->savePriceHistory(history.get()), 0);
            ids.push_back(security->getId());
            closesById[security->getId()] = closes;
        }
    }
    static void TearDownTestSuite()
    {
        database.reset();
        ids.clear();
        closesById.clear();
    }

    // A search of every security for `lookFor` between two bars.
    static RvIdeaFinderSetup setupFor(unsigned int lookFor, unsigned int fromBar, unsigned int tillBar)
    {
        RvIdeaFinderSetup setup;
        setup.lookFor = lookFor;
        setup.from = dayOf(fromBar);
        setup.till = dayOf(tillBar);
        setup.securityIds = ids;
        return setup;
    }

    static std::string path;
    static RvObjectSmartPtr<RvDatabase> database;
    static std::vector<unsigned int> ids;
    static std::map<unsigned int, std::vector<double>> closesById;
};

std::string IdeaDatabase::path;
RvObjectSmartPtr<RvDatabase> IdeaDatabase::database;
std::vector<unsigned int> IdeaDatabase::ids;
std::map<unsigned int, std::vector<double>> IdeaDatabase::closesById;

using Found = std::tuple<unsigned int, RvTimestamp, unsigned int>;

}  // namespace

TEST_F(IdeaDatabase, FindsExactlyTheBarsThatSignal)
{
    RvObjectSmartPtr<RvTradingSystem> system = makeSystem();
    struct Case {
        unsigned int lookFor;
        unsigned int fromBar;
        unsigned int tillBar;
    };
    // The last three bars, as the finder's default range gives them; a
    // longer range with every signal; a single wanted signal; a range that
    // ends before the newest bar (the rows still show the newest close).
    const Case cases[] = {{Rv::eAllSignals, kBars - 3, kBars - 1},
                          {Rv::eAllSignals, 1, kBars - 1},
                          {Rv::eShortEntry, kBars - 10, kBars - 1},
                          {Rv::eAllSignals, 1, kBars - 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookFor * 1000 + c.fromBar);
        RvIdeaFinderSetup setup = setupFor(c.lookFor, c.fromBar, c.tillBar);
        setup.securityIds.push_back(ids[0]);       // a duplicate is searched twice
        setup.securityIds.push_back(0x7FFFFFF0u);  // a security the database lacks gives nothing
        RvIdeaFinderJob job(system.get(), setup, database);

        std::multiset<Found> expected;
        for (unsigned int id : setup.securityIds) {
            auto closes = closesById.find(id);
            if (closes == closesById.end())
                continue;
            for (unsigned int bar = c.fromBar; bar <= c.tillBar; ++bar)
                if (unsigned int flags = expectedFlags(closes->second, bar, c.lookFor))
                    expected.insert({id, dayOf(bar), flags});
        }
        ASSERT_FALSE(expected.empty()) << "the fixture must give signals";

        std::multiset<Found> found;
        std::vector<size_t> positions;
        size_t batches = 0;
        std::atomic<bool> stop{false};
        const bool done = job.run(
            stop,
            [&](size_t position, size_t count) {
                EXPECT_EQ(count, setup.securityIds.size());
                positions.push_back(position);
            },
            [&](std::vector<RvIdeaRow>&& rows) {
                ++batches;
                for (const RvIdeaRow& row : rows) {
                    found.insert({row.securityId, row.time, row.flags});
                    const std::vector<double>& closes = closesById.at(row.securityId);
                    EXPECT_EQ(row.lastClose, closes.back());
                    EXPECT_EQ(row.ticker[0], 'T');
                    EXPECT_TRUE(std::isfinite(row.signalClose));
                    // The rows of a batch belong to one security.
                    EXPECT_EQ(row.securityId, rows.front().securityId);
                }
            });
        EXPECT_TRUE(done);
        EXPECT_EQ(found, expected);
        EXPECT_EQ(positions.size(), setup.securityIds.size());
        EXPECT_LE(batches, setup.securityIds.size());
    }
}

TEST_F(IdeaDatabase, EvaluatesItsOwnCopyOfTheSystem)
{
    RvObjectSmartPtr<RvTradingSystem> system = makeSystem();
    const RvIdeaFinderSetup setup = setupFor(Rv::eLongEntry, 1, kBars - 1);
    RvIdeaFinderJob job(system.get(), setup, database);
    EXPECT_NE(job.system(), system.get());
    // The user edits the store's system after the search started.
    system->setType(Rv::eShortOnly);
    std::vector<RvIdeaRow> rows;
    for (size_t i = 0; i < job.size(); ++i)
        job.runSecurity(i, rows);
    EXPECT_FALSE(rows.empty()) << "the copy still has its long signals";
}

TEST_F(IdeaDatabase, StopsBetweenSecurities)
{
    RvObjectSmartPtr<RvTradingSystem> system = makeSystem();
    const RvIdeaFinderSetup setup = setupFor(Rv::eAllSignals, 1, kBars - 1);
    RvIdeaFinderJob job(system.get(), setup, database);
    std::atomic<bool> stop{false};
    size_t seen = 0;
    const bool done = job.run(
        stop,
        [&](size_t position, size_t) {
            seen = position + 1;
            if (position == 4)
                stop = true;
        },
        nullptr);
    EXPECT_FALSE(done);
    EXPECT_EQ(seen, 5u) << "the security in hand is finished, no further one begun";
}

TEST(IdeaFinderSignals, KindAndText)
{
    struct Case {
        unsigned int flags;
        int kind;
        const char* text;
    };
    const Case cases[] = {
        {Rv::eLongEntry, 0, "Long Entry"},
        {Rv::eShortExit, 0, "Short Exit"},
        {Rv::eLongExit, 1, "Long Exit"},
        {Rv::eShortEntry, 1, "Short Entry"},
        {Rv::eLongEntry | Rv::eShortEntry, 2, "Long Entry, Short Entry"},
        {Rv::eLongEntry | Rv::eShortExit, 0, "Long Entry, Short Exit"},
        {Rv::eAllSignals, 2, "Long Entry, Long Exit, Short Entry, Short Exit"},
    };
    for (const Case& c : cases) {
        wxString text;
        EXPECT_EQ(RvIdeaFinderJob::signalText(c.flags, text), c.kind) << c.flags;
        EXPECT_EQ(text, c.text);
    }
}

TEST(IdeaFinderCalendar, DaysAcrossDaylightSavingChanges)
{
    // Central European rules, spelled out so no zone database is needed:
    // clocks go forward on 2021-03-28 and back on 2021-10-31.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        wxDateTime from;
        wxDateTime to;
        long days;
    };
    const Case cases[] = {
        {wxDateTime(27, wxDateTime::Mar, 2021, 0, 0), wxDateTime(29, wxDateTime::Mar, 2021, 0, 0), 2},
        {wxDateTime(27, wxDateTime::Mar, 2021, 23, 30), wxDateTime(28, wxDateTime::Mar, 2021, 0, 10), 1},
        {wxDateTime(30, wxDateTime::Oct, 2021, 0, 0), wxDateTime(1, wxDateTime::Nov, 2021, 0, 0), 2},
        {wxDateTime(31, wxDateTime::Oct, 2021, 23, 0), wxDateTime(31, wxDateTime::Oct, 2021, 1, 0), 0},
        {wxDateTime(11, wxDateTime::Jan, 2021, 0, 0), wxDateTime(20, wxDateTime::Jan, 2021, 12, 0), 9},
        {wxDateTime(1, wxDateTime::Apr, 2021, 0, 0), wxDateTime(1, wxDateTime::Mar, 2021, 0, 0), -31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RvCalendar::daysBetween(c.from, c.to), c.days) << c.from.FormatISOCombined().utf8_string();
    // Nine days before 2021-04-02 across the spring change is 2021-03-24 at midnight.
    const wxDateTime back = RvCalendar::daysBefore(wxDateTime(2, wxDateTime::Apr, 2021, 0, 30), 9);
    EXPECT_EQ(back.FormatISOCombined(' '), "2021-03-24 00:00:00");
    const wxDateTime back2 = RvCalendar::daysBefore(wxDateTime(1, wxDateTime::Nov, 2021, 0, 0), 2);
    EXPECT_EQ(back2.FormatISOCombined(' '), "2021-10-30 00:00:00");
}
