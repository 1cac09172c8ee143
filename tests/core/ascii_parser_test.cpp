/*
 * Checks how RvAsciiParser turns delimited text into the bars of an RvPriceHistory, which lines it
 * reports as bad and which result code it returns. Most tests go through parse(), which copies the
 * text into a buffer of its own, runs the parser on a new history and hands back the result code,
 * the bad line numbers and the history together; expectBars() then compares that history with
 * literal bars. Tests that need a history prepared beforehand call the parser directly. The tests
 * share nothing but the constant column list, so they can run in any order.
 */
#include "core/rv_ascii_parser.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "test_home.h"

namespace {

using namespace std::string_literals;
using F = RvAsciiParser::RvAsciiFieldId;
// One id for each column, in the order the columns stand in the text. The direct calls to the
// parser pass this array with the literal count 6, so that number has to change together with the
// list.
const std::vector<F> kOhlcv = {RvAsciiParser::eDate, RvAsciiParser::eOpen,  RvAsciiParser::eHigh,
                               RvAsciiParser::eLow,  RvAsciiParser::eClose, RvAsciiParser::eVolume};

// bar() fills this by position. The five values share one type, so reordering the members would
// still compile and put prices in the wrong fields.
struct Bar {
    RvTimestamp t;
    double open, high, low, close, volume;
};

// Stamps the bar at midnight, the time expected for a line that holds just a date. The year is
// passed on as given: bar(13, 7, 19, ...) means the year 13, not 2013, which is what the two-digit
// year case relies on.
Bar bar(int y, int m, int d, double o, double h, double l, double c, double v)
{
    return Bar{RvUtils::makeTimestamp(y, m, d, 0, 0, 0), o, h, l, c, v};
}

// What one parser run gives back. The smart pointer holds a reference to the history, so the bars
// can still be read after parse() has returned and its text buffer is gone.
struct Parsed {
    int result;
    std::vector<unsigned int> errorLines;
    RvObjectSmartPtr<RvPriceHistory> history;
};

// Parses from a buffer of exactly the text's length (no terminating NUL), so
// that a read past the end shows up under the address sanitizer.
Parsed parse(const std::string& text, const std::vector<F>& fields = kOhlcv, bool skipFirst = false,
             Rv::RvDateFormat format = Rv::eYMD, unsigned int maxErrors = 5)
{
    // An empty text still gets one byte, so the parser receives a real pointer while the length
    // passed to it stays 0.
    std::unique_ptr<char[]> buffer(new char[text.size() ? text.size() : 1]);
    std::copy(text.begin(), text.end(), buffer.get());
    Parsed p;
    p.history = new RvPriceHistory;
    // These numbers must be gone afterwards. A parser that just appended would return 77 and 78 in
    // front of its own line numbers, and even the cases without bad lines would fail.
    p.errorLines = {77, 78};  // emptied on entry
    // The code is stored, not checked, so that each test decides what to require of it. The parser
    // gets the raw history pointer, while p keeps the reference that holds the object alive.
    p.result = RvAsciiParser::parseAsciiStmForHistory(buffer.get(), static_cast<unsigned int>(text.size()),
                                                      fields.data(), static_cast<unsigned int>(fields.size()),
                                                      skipFirst, format, maxErrors, p.errorLines, p.history.get());
    return p;
}

void expectBars(const RvPriceHistory& h, const std::vector<Bar>& bars)
{
    // ASSERT_EQ leaves this helper when the counts differ, so the loop below never indexes past
    // the end of either side. It does not leave the calling test, which carries on with its next
    // statement.
    ASSERT_EQ(h.numBars(), bars.size());
    for (unsigned int i = 0; i < bars.size(); ++i) {
        // Values are compared exactly, without a tolerance: a number read from the text must be
        // the very double that the compiler makes of the same literal. A NaN in the history would
        // fail too, since it equals nothing.
        EXPECT_EQ(h.timestamp()[i], bars[i].t) << "bar " << i;
        EXPECT_EQ(h.open()[i], bars[i].open) << "bar " << i;
        EXPECT_EQ(h.high()[i], bars[i].high) << "bar " << i;
        EXPECT_EQ(h.low()[i], bars[i].low) << "bar " << i;
        EXPECT_EQ(h.close()[i], bars[i].close) << "bar " << i;
        EXPECT_EQ(h.volume()[i], bars[i].volume) << "bar " << i;
    }
}

// Runs each text through a new history, so no case depends on the one before it. The three named
// bars hold the values that many of the texts spell out, which lets a case list its outcome by
// name.
TEST(RvAsciiParser, Texts)
{
    const Bar b19 = bar(2013, 7, 19, 10, 11, 9, 10.5, 1000);
    const Bar b22 = bar(2013, 7, 22, 10.5, 12, 10, 11, 1200);
    const Bar b23 = bar(2013, 7, 23, 11, 13, 10, 12, 900);
    // maxErrors is the number of bad lines that are tolerated, so the parse ends at bad line
    // maxErrors + 1, and that line is still reported. With 5, six lines of "x" give 1 to 6 and the
    // good seventh line is not read; with 0, the first bad line is reported and ends the parse.
    struct Case {
        const char* name;
        std::string text;
        bool skipFirst;
        Rv::RvDateFormat format;
        unsigned int maxErrors;
        std::vector<Bar> bars;
        // Line numbers start at 1 and count physical lines, including a skipped header and blank
        // lines. With a good first line and two empty ones after it, a bad line that follows is
        // number 4.
        std::vector<unsigned int> errorLines;
    };
    const Case cases[] = {
        {"header and two lines",
         "Date,Open,High,Low,Close,Volume\n2013-07-19,10,11,9,10.5,1000\n2013-07-22,10.5,12,10,11,1200\n",
         true,
         Rv::eYMD,
         5,
         {b19, b22},
         {}},
        {"month first",
         "07/19/2013,10,11,9,10.5,1000\n07/22/2013,10.5,12,10,11,1200",
         false,
         Rv::eMDY,
         5,
         {b19, b22},
         {}},
        {"day first",
         "19.07.2013 10 11 9 10.5 1000\r\n22.07.2013\t10.5|12|10|11|1200\r\n",
         false,
         Rv::eDMY,
         5,
         {b19, b22},
         {}},
        {"exponent and sign", "2013-07-19,1e1,+11,9,1.05E1,1e3\n", false, Rv::eYMD, 5, {b19}, {}},
        {"two-digit year kept",
         "13-07-19,10,11,9,10.5,1000\n",
         false,
         Rv::eYMD,
         5,
         {bar(13, 7, 19, 10, 11, 9, 10.5, 1000)},
         {}},
        {"header not skipped is one bad line",
         "Date,Open,High,Low,Close,Volume\n2013-07-19,10,11,9,10.5,1000\n",
         false,
         Rv::eYMD,
         5,
         {b19},
         {1}},
        {"high below low, then good",
         "h\n2013-07-19,10,9,10,10.5,1000\n2013-07-22,10.5,12,10,11,1200\n",
         true,
         Rv::eYMD,
         5,
         {b22},
         {2}},
        {"blank lines count",
         "2013-07-19,10,11,9,10.5,1000\n\n\n2013-07-20,10,9,10,10,1\n2013-07-22,10.5,12,10,11,1200",
         false,
         Rv::eYMD,
         5,
         {b19, b22},
         {4}},
        // A line stands on its own: too few columns make it bad, and its
        // missing values are never taken from the next line or left at 0.
        {"short line is bad, the next kept",
         "2013-07-17,10,11,9\n2013-07-19,10,11,9,10.5,1000\n",
         false,
         Rv::eYMD,
         5,
         {b19},
         {1}},
        {"short line's rest on the next line",
         "2013-07-19,10,11,9\n10.5,1000\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b22},
         {1, 2}},
        {"no volume",
         "2013-07-19,10,11,9,10.5\n2013-07-22,10.5,12,10,11,1200\n2013-07-23,11,13,10,12\n",
         false,
         Rv::eYMD,
         5,
         {b22},
         {1, 3}},
        {"empty last column",
         "2013-07-19,10,11,9,10.5,\r\n2013-07-22,10.5,12,10,11,1200\r\n2013-07-23,11,13,10,12,",
         false,
         Rv::eYMD,
         5,
         {b22},
         {1, 3}},
        // A text cut inside its last line: a line that lacks columns is bad;
        // one with all its columns cannot be told from a whole line.
        {"cut in the close", "2013-07-19,10,11,9,10.5,1000\n2013-07-22,10.5,12,10,1", false, Rv::eYMD, 5, {b19}, {2}},
        {"cut in the date", "2013-07-19,10,11,9,10.5,1000\n2013-07-2", false, Rv::eYMD, 5, {b19}, {2}},
        {"cut by a NUL",
         "2013-07-19,10,11,9,10.5,1000\n2013-07-22,10.5,12\0,10,11,1200\n"s,
         false,
         Rv::eYMD,
         5,
         {b19},
         {2}},
        {"negative volume",
         "2013-07-19,10,11,9,10.5,-1000\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b22},
         {1}},
        {"prices not finite and positive",
         "2013-07-19,-10,11,9,10.5,1000\n2013-07-19,10,11,9,0,1000\n2013-07-19,10,1e400,9,10.5,1000\n"
         "2013-07-19,10,11,9,-inf,1000\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         9,
         {b22},
         {1, 2, 3, 4}},
        // The parts of a date are joined by one of "-", "/" and ".", the same
        // one twice.
        {"date parts joined by other characters",
         "2013,07,19,10,11,9,10.5,1000\n2013 07 19 10 11 9 10.5 1000\n2013x07x19,10,11,9,10.5,1000\n"
         "2013-07/19,10,11,9,10.5,1000\n2013|07|19,10,11,9,10.5,1000\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         9,
         {b22},
         {1, 2, 3, 4, 5}},
        {"date separators",
         "2013/07/19,10,11,9,10.5,1000\n2013.07.22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b19, b22},
         {}},
        {"day first with slashes",
         "19/07/2013,10,11,9,10.5,1000\n22-07-2013,10.5,12,10,11,1200\n",
         false,
         Rv::eDMY,
         5,
         {b19, b22},
         {}},
        // Bars come out in date order, a repeated date keeping its later line.
        {"newest first",
         "2013-07-23,11,13,10,12,900\n2013-07-22,10.5,12,10,11,1200\n2013-07-19,10,11,9,10.5,1000\n",
         false,
         Rv::eYMD,
         5,
         {b19, b22, b23},
         {}},
        {"mixed order and a repeated date",
         "2013-07-22,1,2,1,1,1\n2013-07-23,11,13,10,12,900\n2013-07-19,10,11,9,10.5,1000\n"
         "2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b19, b22, b23},
         {}},
        {"repeated date in order",
         "2013-07-19,1,2,1,1,1\n2013-07-19,10,11,9,10.5,1000\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b19, b22},
         {}},
        {"letters in volume: skipped, later lines kept",
         "2013-07-19,10,11,9,10.5,1000\n2013-07-20,10,11,9,10.5,abc\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b19, b22},
         {2}},
        {"number glued to letters",
         "2013-07-20,10,11,9,10.5,12x\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b22},
         {1}},
        {"unreadable date",
         "2013-xx-20,10,11,9,10.5,1000\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b22},
         {1}},
        {"impossible dates",
         "2013-02-29,1,1,1,1,1\n2012-02-29,10,11,9,10.5,1000\n2013-13-01,1,1,1,1,1\n"
         "2013-04-31,1,1,1,1,1\n2013-07-00,1,1,1,1,1\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {bar(2012, 2, 29, 10, 11, 9, 10.5, 1000), b22},
         {1, 3, 4, 5}},
        // Century years are leap years only every 400 years.
        {"29 February of century years",
         "1900-02-29,1,1,1,1,1\n2000-02-29,10,11,9,10.5,1000\n"
         "2100-02-29,1,1,1,1,1\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {bar(2000, 2, 29, 10, 11, 9, 10.5, 1000), b22},
         {1, 3}},
        {"not-a-number values",
         "2013-07-19,nan,11,9,10.5,1000\n2013-07-20,10,11,9,10.5,inf\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b22},
         {1, 2}},
        {"zero bad lines allowed",
         "2013-07-20,10,9,10,10,1\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         0,
         {},
         {1}},
        {"sixth bad line ends the parse",
         "x\nx\nx\nx\nx\nx\n2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {},
         {1, 2, 3, 4, 5, 6}},
        {"NUL ends the text",
         std::string("2013-07-19,10,11,9,10.5,1000\n", 29) + std::string(1, '\0') + "2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b19},
         {}},
        {"0xFF ends the text",
         "2013-07-19,10,11,9,10.5,1000\n\xff"
         "2013-07-22,10.5,12,10,11,1200\n",
         false,
         Rv::eYMD,
         5,
         {b19},
         {}},
        {"empty text", "", false, Rv::eYMD, 5, {}, {}},
        {"header only", "Date,Open,High,Low,Close,Volume", true, Rv::eYMD, 5, {}, {}},
        {"mixed",
         "Date,Open,High,Low,Close,Volume\n2013-07-19,10,11,9,10.5,1000\n,,\n2013-07-20,0,11,9,10.5,1000\n"
         "2013-07-22,10.5,12,10,11,1200\n2013/07/21,1,2,x,3,4\n2013-07-23,11,13,10,12,900\n",
         true,
         Rv::eYMD,
         5,
         {b19, b22, b23},
         {4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = parse(c.text, kOhlcv, c.skipFirst, c.format, c.maxErrors);
        // Bad lines do not make the call fail, not even when they end the parse early. A caller
        // learns of them from errorLines alone.
        EXPECT_EQ(p.result, Rv::eNoError);
        EXPECT_EQ(p.errorLines, c.errorLines);
        // Holds for texts without a single usable line as well, so the type is set whether or not
        // a bar is stored.
        EXPECT_EQ(p.history->getSecurityType(), Rv::eSpot);
        expectBars(*p.history, c.bars);
    }
}

// The parser must take the end of the text from the length argument, since the buffer has no
// terminator to stop at.
TEST(RvAsciiParser, StopsAtTheGivenLength)
{
    // Taking off the last three characters, two zeros and the line break, leaves "12" of the
    // volume 1200. All six columns are still there, so the line counts as good and its volume is
    // 12.
    const std::string text = "2013-07-19,10,11,9,10.5,1000\n2013-07-22,10.5,12,10,11,1200\n";
    // Cut inside the volume of the second line: the number ends with the text.
    const Parsed p = parse(text.substr(0, text.size() - 3));
    EXPECT_TRUE(p.errorLines.empty());
    expectBars(*p.history, {bar(2013, 7, 19, 10, 11, 9, 10.5, 1000), bar(2013, 7, 22, 10.5, 12, 10, 11, 12)});
}

// Covers ids that store nothing. eSkipField uses up a column of the text, an unknown id uses up
// none, and the difference shows in which number ends up as the volume.
TEST(RvAsciiParser, SkippedAndUnknownColumns)
{
    // Nine ids meet eight columns. "IBM" goes to the skipped field, the date and four prices
    // follow, 99 takes nothing, 1000 becomes the volume and 7 falls to the open interest.
    const std::vector<F> fields = {RvAsciiParser::eSkipField, RvAsciiParser::eDate,   RvAsciiParser::eOpen,
                                   RvAsciiParser::eHigh,      RvAsciiParser::eLow,    RvAsciiParser::eClose,
                                   static_cast<F>(99),        RvAsciiParser::eVolume, RvAsciiParser::eOpenInterest};
    const Parsed p = parse("IBM 2013-07-19 10 11 9 10.5 1000 7\n", fields);
    EXPECT_TRUE(p.errorLines.empty());
    // The unknown id reads nothing, so the volume is the next column.
    expectBars(*p.history, {bar(2013, 7, 19, 10, 11, 9, 10.5, 1000)});
    // The column is accepted in the text, but the history has no open interest array to put the 7
    // in. Code that reads this column has to allow for the null pointer.
    EXPECT_EQ(p.history->openInterest(), nullptr);

    // A skipped column is still a column the line must have; an unknown id
    // at the end needs none.
    std::vector<F> trailing = kOhlcv;
    // The list now asks for seven columns. The first line has six and is bad; the second has 11 as
    // its seventh, which is read over and not stored.
    trailing.push_back(RvAsciiParser::eSkipField);
    trailing.push_back(static_cast<F>(99));
    const Parsed q = parse("2013-07-19,10,11,9,10.5,1000\n2013-07-22,10.5,12,10,11,1200,11\n", trailing);
    EXPECT_EQ(q.errorLines, std::vector<unsigned int>({1}));
    expectBars(*q.history, {bar(2013, 7, 22, 10.5, 12, 10, 11, 1200)});
}

// Parsing into a history that already has bars must merge by date, not simply append. Both cases
// start from stored bars of the 18th and the 22nd.
TEST(RvAsciiParser, HistoryWithBarsStaysInDateOrder)
{
    const Bar b18 = bar(2013, 7, 18, 1, 2, 1, 1, 1);
    const Bar b22 = bar(2013, 7, 22, 1, 2, 1, 2, 1);
    struct Case {
        const char* name;
        std::string text;
        std::vector<Bar> bars;
    };
    // The second text names the 22nd before the 19th. The 22nd overwrites the stored bar, the 19th
    // has to be moved in between, and three bars remain, not four.
    const Case cases[] = {
        {"after the stored bars",
         "2013-07-23,11,13,10,12,900\n2013-07-24,11,13,10,12,900\n",
         {b18, b22, bar(2013, 7, 23, 11, 13, 10, 12, 900), bar(2013, 7, 24, 11, 13, 10, 12, 900)}},
        {"between and on them: a read line replaces a stored bar",
         "2013-07-22,10.5,12,10,11,1200\n2013-07-19,10,11,9,10.5,1000\n",
         {b18, bar(2013, 7, 19, 10, 11, 9, 10.5, 1000), bar(2013, 7, 22, 10.5, 12, 10, 11, 1200)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // parse() would create an empty history of its own, so this test fills one here and calls
        // the parser directly. A new one for each case keeps the bars of the first case out of the
        // second.
        RvPriceHistory history(Rv::eSpot, Rv::eDaily);
        for (const Bar& b : {b18, b22}) {
            RvQuote q;
            q.type = Rv::eSpot;
            q.timestamp = b.t;
            q.open = b.open;
            q.high = b.high;
            q.low = b.low;
            q.close = b.close;
            q.volume = b.volume;
            history.insertOrReplaceQuote(q);
        }
        std::vector<unsigned int> errors;
        EXPECT_EQ(RvAsciiParser::parseAsciiStmForHistory(c.text.data(), static_cast<unsigned int>(c.text.size()),
                                                         kOhlcv.data(), 6, false, Rv::eYMD, 5, errors, &history),
                  Rv::eNoError);
        EXPECT_TRUE(errors.empty());
        expectBars(history, c.bars);
    }
}

// What the parser does depends on the target: a null pointer is refused, an empty history of
// another type is converted, and a history of another type that already has bars is refused.
TEST(RvAsciiParser, TargetHistory)
{
    std::vector<unsigned int> errors;
    const char text[] = "2013-07-19,10,11,9,10.5,1000\n";
    // sizeof counts the terminating NUL of the literal, which is not part of the text.
    const unsigned int length = sizeof(text) - 1;
    EXPECT_EQ(RvAsciiParser::parseAsciiStmForHistory(text, length, kOhlcv.data(), 6, false, Rv::eYMD, 5, errors,
                                                     nullptr),
              Rv::eInvalidInputObject);

    // An empty history takes type 1 before any column is written.
    RvPriceHistory fund(Rv::eFund, Rv::eDaily);
    EXPECT_EQ(RvAsciiParser::parseAsciiStmForHistory(text, length, kOhlcv.data(), 6, false, Rv::eYMD, 5, errors, &fund),
              Rv::eNoError);
    // Only the type is converted; the period chosen by the caller stays as it was.
    EXPECT_EQ(fund.getSecurityType(), Rv::eSpot);
    EXPECT_EQ(fund.getPeriod(), Rv::eDaily);
    ASSERT_EQ(fund.numBars(), 1u);
    EXPECT_EQ(fund.close()[0], 10.5);
    // A single bar was read, so the parser reserves room ahead and does not size the arrays by the
    // lines it finds.
    EXPECT_GE(fund.capacity(), 1000u);

    // Bars of another type are refused untouched.
    RvPriceHistory future(Rv::eFuture, Rv::eDaily);
    RvQuote q;
    // The date differs from the one in the text. Had the line been accepted, the history would
    // hold two bars, and the count checked at the end would show it.
    q.timestamp = RvUtils::makeTimestamp(2013, 7, 1, 0, 0, 0);
    future.insertOrReplaceQuote(q);
    EXPECT_EQ(RvAsciiParser::parseAsciiStmForHistory(text, length, kOhlcv.data(), 6, false, Rv::eYMD, 5, errors,
                                                     &future),
              Rv::eInvalidSecurityType);
    EXPECT_EQ(future.numBars(), 1u);
}

// Runs a stored reply from disk through the same path as the literal texts. The parser reads the
// six listed columns and leaves what follows them on a line alone.
TEST(RvAsciiParser, DownloadedFile)
{
    // A reply of the quote service as stored: header, Adj Close column
    // skipped by field count, one damaged row in the middle.
    std::ifstream in(qtest::testDataPath("core/quotes_daily.csv"), std::ios::binary);
    // Without this stop, a missing file would look like an empty text and fail further down with
    // misleading messages.
    ASSERT_TRUE(in) << "missing fixture";
    std::stringstream all;
    all << in.rdbuf();
    const Parsed p = parse(all.str(), kOhlcv, true, Rv::eYMD, 5);
    EXPECT_EQ(p.errorLines, std::vector<unsigned int>({6}));
    ASSERT_EQ(p.history->numBars(), 9u);
    // Starts at 1 because each bar is compared with the one before it. The strict comparison rules
    // out repeated dates as well as wrong order.
    for (unsigned int i = 1; i < p.history->numBars(); ++i)
        EXPECT_LT(p.history->timestamp()[i - 1], p.history->timestamp()[i]);
    EXPECT_EQ(p.history->timestamp()[8], RvUtils::makeTimestamp(2013, 7, 31, 0, 0, 0));
    EXPECT_EQ(p.history->close()[8], 195.04);
}

}  // namespace
