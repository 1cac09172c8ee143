// The quote request address and the download of missing bars.
#include "plugins/quote_fetcher/rv_quote_fetcher.h"
#include "plugins/quote_fetcher/rv_quote_request.h"

#include "core/rv_price_history.h"
#include "core/rv_utils.h"
#include "fake_database.h"
#include "file_helpers.h"
#include "local_http_server.h"
#include "platform/curl/wxcurl_http.h"
#include "test_home.h"

#include <gtest/gtest.h>

#include "scoped_timezone.h"
#include <wx/config.h>

#include <cstdlib>
#include <ctime>

using namespace std::chrono_literals;

namespace {

// Takes the fields as universal time and, through timegm, gives an instant that doesn't depend on
// the process's time zone. The case tables can therefore be built before a test switches zones. A
// tm counts years from 1900 and months from 0, hence the two subtractions.
wxDateTime utc(int year, int month, int day, int hour, int minute)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    return wxDateTime(timegm(&tm));
}

// One expected query. A timestamp is a decimal number of the form yyyymmddhhmmssmmm, and a last of
// 0 stands for a security without bars. In the query a, b and c are the month, day and year of the
// start, d, e and f those of the end, with months counted from 0.
struct AddressCase {
    const char* zone;
    RvTimestamp last;
    wxDateTime now;
    const char* query;  // a to f
};

TEST(QuoteRequest, AddressAsksFromTheDayAfterTheLastBarToToday)
{
    // In the first case the last bar is of 2 March, so the start is 3 March: a=2, b=3. The New
    // York case without bars has now at 03:00 universal time on 1 January 2013, which is 22:00 on
    // 31 December 2012 there, so the end is d=11, e=31, f=2012. In the last Sao Paulo case 16
    // February 2013 lasts 25 hours: adding 24 hours to its midnight would stay on the 16th, while
    // the expected start is the 17th.
    const AddressCase cases[] = {
        {"UTC", 20120302000000000, utc(2012, 3, 10, 15, 0), "a=2&b=3&c=2012&d=2&e=10&f=2012"},
        {"UTC", 20121230000000000, utc(2012, 12, 31, 12, 0), "a=11&b=31&c=2012&d=11&e=31&f=2012"},
        // Across a year end.
        {"UTC", 20121231000000000, utc(2013, 1, 2, 12, 0), "a=0&b=1&c=2013&d=0&e=2&f=2013"},
        {"UTC", 20120228000000000, utc(2012, 3, 1, 12, 0), "a=1&b=29&c=2012&d=2&e=1&f=2012"},
        // No bars: the day after the epoch's local date; New York saw 31 December 1969.
        {"UTC", 0, utc(2013, 7, 22, 12, 0), "a=0&b=2&c=1970&d=6&e=22&f=2013"},
        {"America/New_York", 0, utc(2013, 1, 1, 3, 0), "a=0&b=1&c=1970&d=11&e=31&f=2012"},
        // The end is today's local date, not the universal one.
        {"Asia/Tokyo", 20120302000000000, utc(2012, 3, 10, 20, 0), "a=2&b=3&c=2012&d=2&e=11&f=2012"},
        // Daylight saving begins at 02:00 in New York and at midnight in Sao Paulo.
        {"America/New_York", 20120310000000000, utc(2012, 3, 11, 7, 30), "a=2&b=11&c=2012&d=2&e=11&f=2012"},
        {"America/Sao_Paulo", 20121020000000000, utc(2012, 10, 21, 12, 0), "a=9&b=21&c=2012&d=9&e=21&f=2012"},
        {"America/Sao_Paulo", 20130216000000000, utc(2013, 2, 17, 12, 0), "a=1&b=17&c=2013&d=1&e=17&f=2013"},
    };
    for (const AddressCase& c : cases) {
        // The zone has to be in force before the address is built, since both ends of the range
        // are local dates.
        qtest::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(buildDownloadUrl("http://q.test/table.csv", "AAPL", c.last, c.now).ToStdString(),
                  std::string("http://q.test/table.csv?s=AAPL&") + c.query + "&g=d&ignore=.csv")
            << c.zone << " " << c.last;
    }
}

// Letters, digits and - . _ ~ pass unchanged, and other bytes become % and two hex digits. A raw &
// would start a new parameter and a raw # would end the query, so "A&a=0#x" could otherwise
// replace the start month.
TEST(QuoteRequest, TickerIsEncodedSoItCannotChangeTheQuery)
{
    // The literals with \x escapes are split before the "A" because a hex escape takes in every
    // hex digit that follows: "\x89A" would be read as one number too large for a char.
    const std::pair<const char*, const char*> cases[] = {
        {"AAPL", "AAPL"},
        {"BF-B.X_~", "BF-B.X_~"},
        {"^GSPC", "%5EGSPC"},
        {"BRK B", "BRK%20B"},
        {"A&a=0#x", "A%26a%3D0%23x"},
        {"A/B?C%+", "A%2FB%3FC%25%2B"},
        {"\xC3\x89"
         "A",
         "%C3%89A"},
        {"\xE9"
         "A&",
         "%E9A%26"},  // not UTF-8: the bytes are sent as they are
    };
    for (const auto& c : cases) {
        // The six numbers go into a to f as they are, so the caller passes months already counted
        // from 0.
        EXPECT_EQ(formatDownloadUrl("http://q.test/t.csv", c.first, 0, 1, 2000, 1, 2, 2001).ToStdString(),
                  std::string("http://q.test/t.csv?s=") + c.second + "&a=0&b=1&c=2000&d=1&e=2&f=2001&g=d&ignore=.csv")
            << c.first;
    }
}

// A month or year step that lands on a missing day falls back to the last day of that month: 31
// January 2012 plus a month gives 29 February, and 29 February 2012 plus a year gives 28 February
// 2013.
TEST(QuoteRequest, DateSpanMovesTheCalendarAndKeepsTheTime)
{
    // In this zone 21 October 2012 has no midnight. The first case checks that the result is still
    // written as 00:00 of that day, not moved to 01:00.
    qtest::ScopedTimeZone zone("America/Sao_Paulo");
    const std::tuple<RvTimestamp, wxDateSpan, RvTimestamp> cases[] = {
        {20121020000000000, wxDateSpan::Day(), 20121021000000000},
        {20121231153000000, wxDateSpan::Day(), 20130101153000000},
        {20120131000000000, wxDateSpan::Month(), 20120229000000000},
        {20120229000000000, wxDateSpan::Year(), 20130228000000000},
        {20121032000000000, wxDateSpan::Day(), 20121032000000000},  // no such date: unchanged
    };
    for (const auto& c : cases) {
        // No case expects -1, so a call that leaves the output unwritten fails. For the impossible
        // date 20121032 the input itself must be copied to the output.
        int64_t result = -1;
        addDateSpan(std::get<0>(c), result, std::get<1>(c));
        EXPECT_EQ(result, std::get<2>(c)) << std::get<0>(c);
    }
}

TEST(QuoteRequest, TodayIsTheLocalDateAtMidnight)
{
    // Each instant is chosen so that a slip between local and universal time shows: 20:00
    // universal time on 10 March is 05:00 on the 11th in Tokyo, and 03:00 on 1 January 2013 is
    // still 31 December 2012 in New York.
    const std::tuple<const char*, wxDateTime, RvTimestamp> cases[] = {
        {"UTC", utc(2012, 3, 10, 23, 59), 20120310000000000},
        {"Asia/Tokyo", utc(2012, 3, 10, 20, 0), 20120311000000000},
        {"America/New_York", utc(2013, 1, 1, 3, 0), 20121231000000000},
        // Daylight saving begins at midnight: the day's first hour is 01:00.
        {"America/Sao_Paulo", utc(2012, 10, 21, 12, 0), 20121021000000000},
    };
    for (const auto& c : cases) {
        qtest::ScopedTimeZone zone(std::get<0>(c));
        EXPECT_EQ(localDateTimestamp(std::get<1>(c)), std::get<2>(c)) << std::get<0>(c);
    }
}

// Names seven columns, but the reader must also take rows that stop after the volume, as the
// bodies of the next test do. A row that lacks the volume too is dropped.
const std::string header = "Date,Open,High,Low,Close,Volume,Adj Close\n";

TEST(QuoteReply, ReadsEachLineOnItsOwnInDateOrderUpToToday)
{
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::pair<RvTimestamp, double>> bars;  // date, close
    };
    // A fixed day instead of the clock's, so the cut-off for future bars gives the same result
    // whenever the test runs.
    const RvTimestamp today = 20130720000000000;
    // Rows may come in any order, and the last one may lack its line end. In the mixed case 18
    // July appears with close 2 and later with close 4: one bar remains, with close 4, placed
    // between the 17th and the 19th.
    const Case cases[] = {
        {"a short row costs only itself",
         "2013-07-17,10,11,9,10.5,1000\n2013-07-18,10,11\n2013-07-19,10,11,9,10.75,1000\n",
         {{20130717000000000, 10.5}, {20130719000000000, 10.75}}},
        {"a row without its volume is skipped, not stored with none",
         "2013-07-17,10,11,9,10.5\n2013-07-19,10,11,9,10.75,1000\n2013-07-18,10,11,9,10.25",
         {{20130719000000000, 10.75}}},
        {"newest first",
         "2013-07-19,1,2,1,3,1\n2013-07-18,1,2,1,2,1\n2013-07-17,1,2,1,1,1",
         {{20130717000000000, 1}, {20130718000000000, 2}, {20130719000000000, 3}}},
        {"mixed order: a repeated date keeps its later line",
         "2013-07-18,1,5,1,2,1\n2013-07-19,1,5,1,3,1\n2013-07-17,1,5,1,1,1\n2013-07-18,1,5,1,4,1\n",
         {{20130717000000000, 1}, {20130718000000000, 4}, {20130719000000000, 3}}},
        {"bars after today dropped, today's kept",
         "2013-07-19,1,2,1,1,1\n2013-07-20,1,2,1,2,1\n2013-07-21,1,2,1,3,1\n2099-01-01,1,2,1,4,1\n",
         {{20130719000000000, 1}, {20130720000000000, 2}}},
        {"newest first with a future bar",
         "2013-07-22,1,2,1,3,1\n2013-07-19,1,2,1,2,1\n2013-07-18,1,2,1,1,1\n",
         {{20130718000000000, 1}, {20130719000000000, 2}}},
    };
    for (const Case& c : cases) {
        const std::string reply = header + c.body;
        RvObjectSmartPtr<RvPriceHistory> history(readQuoteReply(reply.data(), reply.size(), today));
        std::vector<std::pair<RvTimestamp, double>> bars;
        for (unsigned int i = 0; i < history->numBars(); ++i)
            bars.emplace_back(history->timestamp()[i], history->close()[i]);
        // The vectors are compared element by element, so this checks the ascending order as well
        // as the dates and closes.
        EXPECT_EQ(bars, c.bars) << c.what;
    }
}

// Runs a real fetcher against a local server and an in-memory security. SetUp writes the server's
// address to the settings, updateSecurity sends its request there, and accepted bars arrive
// through FakeSecurity::savePriceHistory, where the tests read them back. gtest builds a new
// fixture for each test, so requests and bars don't carry over, but the settings are shared by the
// process.
class Download : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // libcurl takes proxies from such variables. With one set, the requests could go to the
        // proxy and not reach the test's server.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            unsetenv(name);
        qtest::useOwnSettingsFile();
    }

    void SetUp() override
    {
        setBaseAddress(server.url("/table.csv"));
        fetcher = new RvQuoteFetcher(qtest::makeTempDir("cache"), qtest::makeTempDir("installed"));
        // Short limits keep the slow-reply case brief: that test has to wait until the request
        // time-out ends the transfer.
        fetcher->setRequestTimeouts(1500ms, 1500ms);
        // The calls can be chained without null checks because the database is new: the name has
        // the two dots that addCategory demands, and neither the category nor the ticker exists
        // yet.
        security = database->addCategory("US.NASDAQ.STOCK", "Yahoo!")->addSecurity("AAPL", "Apple Inc.");
    }

    // The address lives in the process-wide wxConfig object and would otherwise stay set for later
    // tests, pointing at a server that is gone.
    void TearDown() override { setBaseAddress(""); }

    static void setBaseAddress(const std::string& address)
    {
        // Tests also call this after the fetcher is built and expect the next updateSecurity to
        // use the new value.
        wxConfigBase::Get()->Write(RvQuoteFetcher::baseAddressKey, wxString(address));
    }

    // The cast holds because FakeCategory::addSecurity creates nothing but FakeSecurity objects.
    qtest::FakeSecurity& aapl() { return static_cast<qtest::FakeSecurity&>(*security); }

    // The map is sorted by timestamp, so these dates ascend whatever order they were saved in. The
    // order within a save shows only in savedHistories.
    std::vector<RvTimestamp> storedDates()
    {
        std::vector<RvTimestamp> dates;
        for (const auto& bar : aapl().bars)
            dates.push_back(bar.first);
        return dates;
    }

    // Members are destroyed in reverse order: the fetcher goes first, while the database and the
    // server still exist.
    qtest::LocalHttpServer server;
    RvObjectSmartPtr<qtest::FakeDatabase> database{new qtest::FakeDatabase};
    // Not owned here: the category's map in database holds the object, so the pointer is good as
    // long as database is.
    RvSecurity* security = nullptr;
    RvObjectSmartPtr<RvQuoteFetcher> fetcher;
};

// An empty stored list demands more than no bars: savePriceHistory must not have been called at
// all.
struct ReplyCase {
    const char* what;
    qtest::CannedReply reply;
    std::vector<RvTimestamp> stored;
};

TEST_F(Download, StoresWhatTheReplyHoldsAndNothingOfAFailedOne)
{
    const std::string rows = "2013-07-19,10,11,9,10.5,1000,10.5\n2013-07-22,10.5,12,10,11,1200,11\n";
    // Six bad lines (high below low, no date, zero open, negative close, zero close), then a good one.
    const std::string bad =
        "2013-07-10,9,8,10,9,1\nnot,a,bar,x,y,z\n2013-07-12,0,1,1,1,1\n\n"
        "2013-07-13,1,1,1,-1,1\n2013-07-14,2,1,3,2,1\n2013-07-16,1,1,1,0,1\n"
        "2013-07-15,1,2,1,1,1\n";
    const std::vector<RvTimestamp> both = {20130719000000000, 20130722000000000};
    // The 404 case carries good rows, so the status alone must discard them. In the last two cases
    // Content-Length promises 500 bytes but header and rows are only 109, so the transfer can't
    // complete, and the rows that did arrive whole must not be stored either.
    const ReplyCase cases[] = {
        {"CSV reply", qtest::httpReply(200, header + rows), both},
        {"newest first",
         qtest::httpReply(200, header + "2013-07-22,10.5,12,10,11,1200,11\n"
                                        "2013-07-19,10,11,9,10.5,1000,10.5"),
         both},
        {"more than five bad lines",
         qtest::httpReply(200, header + bad + rows),
         {20130715000000000, 20130719000000000, 20130722000000000}},
        {"a bar dated in the future", qtest::httpReply(200, header + rows + "2099-01-02,1,1,1,1,1\n"), both},
        {"header only", qtest::httpReply(200, header), {}},
        {"empty body", qtest::httpReply(200, ""), {}},
        {"not found", qtest::httpReply(404, header + rows), {}},
        {"truncated body", {"HTTP/1.1 200 OK\r\nContent-Length: 500\r\nConnection: close\r\n\r\n" + header + rows}, {}},
        {"slow reply past the time-out", {"HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + header + rows, true}, {}},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one security. Bars left from the case before would move the start of the
        // next request and show up in storedDates.
        aapl().bars.clear();
        aapl().savedHistories.clear();
        server.setDefaultReply(c.reply);
        const std::size_t requestsBefore = server.requests().size();

        fetcher->updateSecurity(security);

        // The server's list grows over the cases, so the difference counts. Exactly one more
        // request also means that a failed reply isn't retried within the update. It is an ASSERT
        // because back() below needs an element.
        ASSERT_EQ(server.requests().size(), requestsBefore + 1);
        const std::string head = server.requests().back();
        // rfind with position 0 tests for a prefix. Only the two ends of the query are compared,
        // as the dates between them depend on the day the test runs.
        EXPECT_EQ(head.rfind("GET /table.csv?s=AAPL&a=", 0), 0u) << head;
        EXPECT_NE(head.find("&g=d&ignore=.csv HTTP/1.1\r\n"), std::string::npos) << head;
        EXPECT_EQ(storedDates(), c.stored);
        // storedDates can't tell a save of zero bars from no save, so the recorded saves are
        // checked too.
        if (c.stored.empty()) {
            EXPECT_TRUE(aapl().savedHistories.empty()) << "an empty history was saved";
        } else {
            // One save, in date order.
            EXPECT_EQ(aapl().savedHistories, std::vector<std::vector<RvTimestamp>>{c.stored});
        }
    }
}

TEST_F(Download, TickerReachesTheServerEncoded)
{
    // Only the request line matters here, so the server answers 404 and nothing gets stored.
    server.setDefaultReply(qtest::httpReply(404, ""));
    const std::pair<const char*, const char*> cases[] = {
        {"^IXIC", "GET /table.csv?s=%5EIXIC&a="},
        {"A&B", "GET /table.csv?s=A%26B&a="},
        {"\xE9X", "GET /table.csv?s=%E9X&a="},  // not UTF-8
    };
    RvCategory* category = database->category("US.NASDAQ.STOCK", "Yahoo!");
    for (const auto& c : cases) {
        // addSecurity gives null for a ticker already present, so each ticker in the table must be
        // different and none may be AAPL.
        fetcher->updateSecurity(category->addSecurity(c.first, "Test"));
        ASSERT_FALSE(server.requests().empty());
        EXPECT_EQ(server.requests().back().rfind(c.second, 0), 0u) << server.requests().back();
    }
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(Download, FailedDownloadKeepsTheStoredBars)
{
    // addBar writes to the map directly and records no save, so savedHistories stays empty unless
    // the fetcher saves something.
    aapl().addBar(20130719000000000, 10);
    server.setDefaultReply(qtest::httpReply(500, "broken"));
    fetcher->updateSecurity(security);
    ASSERT_EQ(server.requests().size(), 1u);
    // July is month 6 when counted from 0, so a bar of 19 July gives a=6 and b=20.
    EXPECT_NE(server.requests()[0].find("a=6&b=20&c=2013&"), std::string::npos) << "from the day after the last bar";
    EXPECT_EQ(storedDates(), std::vector<RvTimestamp>{20130719000000000});
    EXPECT_TRUE(aapl().savedHistories.empty());
}

TEST_F(Download, NoRequestWithoutAddressOrWhenUpToDate)
{
    server.setDefaultReply(qtest::httpReply(200, header + "2013-07-19,10,11,9,10.5,1000\n"));
    // An address of blanks counts as none. The security has no bars yet, so being up to date can't
    // be what stops the request.
    setBaseAddress("  ");
    fetcher->updateSecurity(security);
    EXPECT_EQ(server.connections(), 0);

    setBaseAddress(server.url("/table.csv"));
    // With a bar dated today the first missing day is tomorrow, which leaves nothing to ask for.
    // The address is valid again, so only the date can hold the request back.
    aapl().addBar(RvUtils::toTimestamp(wxDateTime::Today()), 10);
    fetcher->updateSecurity(security);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(Download, RefusedConnectionStoresNothing)
{
    // The string outlives the server: gone is destroyed at the closing brace, before the request
    // is made to its former address.
    std::string address;
    {
        qtest::LocalHttpServer gone;
        address = gone.url("/table.csv");
    }
    setBaseAddress(address);
    fetcher->updateSecurity(security);
    EXPECT_TRUE(aapl().savedHistories.empty());
}

TEST_F(Download, SaveThatReadsTheHistoryAgainDoesNotDownloadAgain)
{
    server.setDefaultReply(qtest::httpReply(200, header + "2013-07-19,10,11,9,10.5,1000\n"));
    int nested = 0;
    // savePriceHistory calls this while the outer updateSecurity is still running. The nested
    // update must return without a request or a save, which is why nested ends at 1. The limit of
    // 5 stops the recursion if that ever breaks. The lambda refers to the local nested, so nothing
    // may save to this security after the test body ends.
    aapl().onSave = [&] {
        // Like a chart that reloads its history when told of the new bars.
        if (++nested < 5)
            fetcher->updateSecurity(security);
    };
    fetcher->updateSecurity(security);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(nested, 1);

    // The guard ends with the update: a later read asks again.
    fetcher->updateSecurity(security);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(QuoteFetcherTimeouts, DefaultsAreTheLayersAndNoneIsUnlimited)
{
    RvObjectSmartPtr<RvQuoteFetcher> fetcher(
        new RvQuoteFetcher(qtest::makeTempDir("cache"), qtest::makeTempDir("installed")));
    EXPECT_EQ(fetcher->connectTimeout(), wxCurlHTTP::DefaultConnectTimeout);
    EXPECT_EQ(fetcher->requestTimeout(), wxCurlHTTP::DefaultTimeout);
    // libcurl reads a total time-out of 0 as no limit, so a default of 0 would let a stalled
    // server block an update for good.
    EXPECT_GT(fetcher->connectTimeout().count(), 0);
    EXPECT_GT(fetcher->requestTimeout().count(), 0);

    // Zero and negative values, each paired with a good one in the other place.
    const std::pair<std::chrono::milliseconds, std::chrono::milliseconds> refused[] = {{0ms, 1000ms},
                                                                                       {1000ms, 0ms},
                                                                                       {-1ms, 1000ms},
                                                                                       {1000ms, -5ms}};
    for (const auto& c : refused) {
        // A refused pair must leave both limits alone: after {1000ms, 0ms} the connect time-out is
        // still the default, not 1000 ms.
        EXPECT_FALSE(fetcher->setRequestTimeouts(c.first, c.second)) << c.first.count() << " " << c.second.count();
        EXPECT_EQ(fetcher->connectTimeout(), wxCurlHTTP::DefaultConnectTimeout);
        EXPECT_EQ(fetcher->requestTimeout(), wxCurlHTTP::DefaultTimeout);
    }
    EXPECT_TRUE(fetcher->setRequestTimeouts(200ms, 3000ms));
    EXPECT_EQ(fetcher->connectTimeout(), 200ms);
    EXPECT_EQ(fetcher->requestTimeout(), 3000ms);
}

}  // namespace
