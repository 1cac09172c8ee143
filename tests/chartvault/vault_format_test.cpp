// The file layer of the chart-data reader: numbers, dates, texts, index and bar
// files, including damaged and hostile files.
#include "plugins/chartvault/rv_vault_format.h"
#include "plugins/chartvault/rv_vault_symbols.h"
#include "test_home.h"
#include "vault_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <thread>

using namespace vaultfx;

// The top byte is the exponent, the next bit the sign and the remaining 23 bits the mantissa after
// an implied leading one. 0x84200000 has exponent 0x84 and fraction 0.25, which gives 1.25 *
// 2^(0x84 - 0x81) = 10. The IEEE exponent field is the exponent byte less 2, so byte 1 would need
// a field of -1.
TEST(VaultNumbers, MbfConversion)
{
    struct Case {
        std::uint32_t word;
        float value;
        int rc;
    };
    const Case cases[] = {
        {0x81000000u, 1.0f, 0},   // bytes 00 00 00 81
        {0x81800000u, -1.0f, 0},  // 00 00 80 81
        {0x84200000u, 10.0f, 0},  // 00 00 20 84
        {0x00000000u, 0.0f, 0},
        {0x00FFFFFFu, 0.0f, 0},  // exponent byte 0 is zero whatever the mantissa
        {0x01123456u, 0.0f, 1},  // exponent byte 1: not expressible, zero rather than garbage
        {toMbf(1050307.0f), 1050307.0f, 0},
        {toMbf(-0.015625f), -0.015625f, 0},
    };
    for (const Case& c : cases) {
        // The start value shows whether the output was written. Even a conversion that returns 1
        // must store zero and not leave the caller's old value.
        float out = 123.0f;
        EXPECT_EQ(mbfToIeee(&c.word, &out), c.rc) << std::hex << c.word;
        EXPECT_EQ(out, c.value) << std::hex << c.word;
        // Negative zero compares equal to 0.0f, so the check above would miss it. 0x00FFFFFF has
        // its sign bit set and must still give a positive zero.
        EXPECT_FALSE(std::signbit(out) && c.value == 0.0f) << std::hex << c.word;
    }
}

// A date number is (year - 1900) * 10000 + month * 100 + day, so 1050307 is 7 March 2005 and
// 990307 is in 1999. The eight-digit form with the full year is read as well. Rounding comes
// before the checks, so -0.2 turns into day number 0 and is refused.
TEST(VaultNumbers, DateNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double number;
        std::int64_t timestamp;  // 0: the bar is skipped
    };
    const Case cases[] = {
        {1050307, 20050307000000000LL},
        {990307, 19990307000000000LL},
        {20050306, 20050306000000000LL},
        {1050306.875, 20050307000000000LL},  // rounds to the nearest day number
        {1040229, 20040229000000000LL},      // leap day
        {1000301, 20000301000000000LL},
        {1050229, 0},  // 2005 is no leap year
        {1050030, 0},  // month 0
        {1051301, 0},  // month 13
        {1050300, 0},  // day 0
        {1050431, 0},  // 31 April
        {0, 0},
        {-1050307, 0},
        {-0.2, 0},
        {nan, 0},
        {inf, 0},
        {4294967296.0, 0},  // beyond 32 bits
        {5e12, 0},
        {100000101, 0},  // year 10000 does not fit the timestamp
    };
    for (const Case& c : cases) {
        // The function's result decides whether the timestamp may be read; after a refusal its
        // content is not looked at.
        std::int64_t ts = -1;
        const bool ok = vaultDateToTimestamp(c.number, ts);
        EXPECT_EQ(ok, c.timestamp != 0) << c.number;
        if (ok) {
            EXPECT_EQ(ts, c.timestamp) << c.number;
        }
    }
    // The timestamp is the decimal digits yyyymmddhhmmssmmm, so midnight is the date followed by
    // nine zeros.
    EXPECT_EQ(packDateTimestamp(2005, 3, 7), 20050307000000000LL);
}

TEST(VaultNumbers, PeriodLettersAndBarFileNames)
{
    // A week counts five trading days, 5 * 86400 = 432000. A year is 365.25 days, with the month a
    // twelfth and the quarter a fourth of it. Letters are matched in upper case only, and an
    // unknown letter, lower case or a zero byte means daily.
    const std::pair<char, int> periods[] = {
        {'I', 60},       {'D', 86400}, {'W', 432000}, {'M', 2629800}, {'Q', 7889400},
        {'Y', 31557600}, {'X', 86400}, {'\0', 86400}, {'i', 86400},   {'m', 86400},
    };
    for (const auto& [letter, seconds] : periods)
        EXPECT_EQ(vaultPeriodFromLetter(letter), seconds) << int(letter);

    // The extension changes with the number: up to 255 it is DAT, from 256 on MWD.
    const std::pair<unsigned, const char*> names[] = {
        {1, "F1.DAT"}, {255, "F255.DAT"}, {256, "F256.MWD"}, {300, "F300.MWD"}, {65535, "F65535.MWD"},
    };
    for (const auto& [number, name] : names)
        EXPECT_EQ(vaultBarFileName(number), name);
}

TEST(VaultText, FieldsEndAtZeroOrFieldEndAndFallBackToLatin1)
{
    // Conversion is decided for the field as a whole: one invalid sequence makes every byte count
    // as Latin-1. Byte FC then becomes the two bytes C3 BC, so the decoded text can be longer than
    // its field.
    struct Case {
        std::string bytes;
        std::size_t width;
        bool trim;
        std::string text;
    };
    // The first case passes its length explicitly, because a string built from the literal alone
    // would end at the zero byte and lose "junk".
    const Case cases[] = {
        {std::string("IBM\0junk", 8), 8, false, "IBM"},
        {"ABCDEFGH", 5, false, "ABCDE"},  // no zero byte: ends at the field's end
        {"ACME CORP   ", 12, true, "ACME CORP"},
        {"ACME CORP \t ", 12, false, "ACME CORP \t "},
        {"        ", 8, true, ""},
        {"M\xFCller", 6, false, "M\xC3\xBCller"},                            // Latin-1
        {"M\xC3\xBCller", 7, false, "M\xC3\xBCller"},                        // UTF-8 kept
        {"\xC3", 1, false, "\xC3\x83"},                                      // cut UTF-8 sequence
        {"\xC0\xAF", 2, false, "\xC3\x80\xC2\xAF"},                          // overlong form is no UTF-8
        {"\xED\xA0\x80", 3, false, "\xC3\xAD\xC2\xA0\xC2\x80"},              // nor is a surrogate
        {"\xF0\x9F\x93\x88", 4, false, "\xF0\x9F\x93\x88"},                  // 4-byte form kept
        {"\xE0\x9F\xBF", 3, false, "\xC3\xA0\xC2\x9F\xC2\xBF"},              // overlong 3-byte form
        {"\xED\x9F\xBF", 3, false, "\xED\x9F\xBF"},                          // last code point below the surrogates
        {"\xF4\x90\x80\x80", 4, false, "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},  // above U+10FFFF
        {"", 0, true, ""},
    };
    for (const Case& c : cases) {
        // The field sits in a buffer of its exact width, so ASan sees any overrun.
        std::vector<unsigned char> field(c.bytes.begin(), c.bytes.begin() + c.width);
        EXPECT_EQ(vaultDecodeText(field.data(), field.size(), c.trim), c.text) << c.bytes;
    }
}

// gtest builds a new fixture object for each test, so each test asks for its own folder. Within a
// test, later cases overwrite the same file names.
class VaultFiles : public ::testing::Test {
protected:
    std::string dir = qtest::makeTempDir("vault");
    std::string path(const std::string& name) const { return dir + "/" + name; }
};

// The kinds differ in two ways. Master files have trailing blanks trimmed from ticker and name,
// while emaster files keep them. A master count is signed, so 0x8001 is negative and yields no
// entries; the other two read it as unsigned and stop where the data ends.
TEST_F(VaultFiles, IndexFiles)
{
    using K = RvVaultIndexKind;
    const Bytes m1 = masterRecord(1, "IBM   ", "INTL BUSINESS   ", 'D');
    const Bytes m2 = masterRecord(2, "MSFT", "MICROSOFT", 'W');
    Bytes mPartial = masterRecord(3, "ORCL", "ORACLE");
    // The header announces two records but the second is cut to 30 bytes, so only the complete one
    // may be returned.
    mPartial.resize(30);
    const Bytes e1 = emasterRecord(7, "IBM  ", "INTL  ", 'I');
    const Bytes e2 = emasterRecord(8, "AAPL", "APPLE", 'D');
    // Ticker and name fill their fields without a zero byte.
    const Bytes xFull = xmasterRecord(300, std::string(15, 'T'), std::string(46, 'N'), 'M');
    const Bytes x1 = xmasterRecord(40000, "VOD.L", "VODAFONE", 'D');

    struct Case {
        const char* label;
        K kind;
        Bytes file;
        // 0 means the file was read, even if it held fewer records than announced. 68 is returned
        // for a file shorter than its header, a missing file and a folder.
        int rc;
        std::vector<std::string> tickers;
    };
    auto concat = [](Bytes a, const Bytes& b) {
        append(a, b);
        return a;
    };
    const Case cases[] = {
        {"master", K::master, indexFile(masterHeader, {m1, m2}), 0, {"IBM", "MSFT"}},
        {"master count 0", K::master, indexFile(masterHeader, {m1, m2}, 0), 0, {}},
        {"master negative count", K::master, indexFile(masterHeader, {m1, m2}, 0x8001), 0, {}},
        {"master count past data", K::master, indexFile(masterHeader, {m1}, 500), 0, {"IBM"}},
        {"master partial last", K::master, concat(indexFile(masterHeader, {m1}, 2), mPartial), 0, {"IBM"}},
        {"emaster", K::emaster, indexFile(emasterHeader, {e1, e2}), 0, {"IBM  ", "AAPL"}},
        {"emaster count 0x8001", K::emaster, indexFile(emasterHeader, {e1, e2}, 0x8001), 0, {"IBM  ", "AAPL"}},
        {"xmaster", K::xmaster, indexFile(xmasterHeader, {xFull, x1}), 0, {std::string(15, 'T'), "VOD.L"}},
        {"xmaster count 0xFFFF", K::xmaster, indexFile(xmasterHeader, {x1}, 0xFFFF), 0, {"VOD.L"}},
        {"short header", K::xmaster, Bytes(149, 0), 68, {}},
        {"empty", K::emaster, Bytes(), 68, {}},
    };
    for (const Case& c : cases) {
        writeFile(path("INDEX"), c.file);
        // The reader appends to the vector it is given, so each case needs an empty one.
        std::vector<RvVaultIndexEntry> out;
        EXPECT_EQ(vaultReadIndexFile(c.kind, path("INDEX"), out), c.rc) << c.label;
        std::vector<std::string> tickers;
        for (const auto& e : out)
            tickers.push_back(e.ticker);
        EXPECT_EQ(tickers, c.tickers) << c.label;
    }

    std::vector<RvVaultIndexEntry> out;
    EXPECT_EQ(vaultReadIndexFile(K::master, path("MISSING"), out), 68);
    std::filesystem::create_directory(path("ADIR"));
    EXPECT_EQ(vaultReadIndexFile(K::master, path("ADIR"), out), 68);
    // The failed reads above must not have left entries behind, since the same vector is filled
    // further below.
    EXPECT_TRUE(out.empty());

    // Every field of each layout lands where it belongs.
    writeFile(path("M"), indexFile(masterHeader, {m1}));
    writeFile(path("E"), indexFile(emasterHeader, {e1}));
    writeFile(path("X"), indexFile(xmasterHeader, {xFull}));
    // Three reads into one vector keep the order of the calls, which is what the indices 0, 1 and
    // 2 below rely on.
    ASSERT_EQ(vaultReadIndexFile(K::master, path("M"), out), 0);
    ASSERT_EQ(vaultReadIndexFile(K::emaster, path("E"), out), 0);
    ASSERT_EQ(vaultReadIndexFile(K::xmaster, path("X"), out), 0);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].fileNumber, 1u);
    EXPECT_EQ(out[0].securityName, "INTL BUSINESS");
    EXPECT_EQ(out[0].periodLetter, 'D');
    EXPECT_EQ(out[1].fileNumber, 7u);
    EXPECT_EQ(out[1].securityName, "INTL  ");
    EXPECT_EQ(out[1].periodLetter, 'I');
    // A file number of 300 does not fit into one byte, so this also shows that xmaster numbers are
    // read wider than that.
    EXPECT_EQ(out[2].fileNumber, 300u);
    EXPECT_EQ(out[2].securityName, std::string(46, 'N'));
    EXPECT_EQ(out[2].periodLetter, 'M');
}

TEST_F(VaultFiles, BarFiles)
{
    const Bar b1{1050307, 10.5f, 11, 10, 10.75f, 1000};
    const Bar b2{1050308, 10.75f, 12, 10.5f, 11.5f, 2000};
    const Bar b3{1050309, 11.5f, 12, 11, 11.25f, 3000};
    // The header announces three bars, but the third is only begun.
    Bytes partial = barFile({b1, b2}, 3);
    append(partial, Bytes(27, 0x81));
    Bytes exponentOne = barFile({b1});
    // The header takes 28 bytes and the high starts 8 bytes into a record, after date and open.
    // Numbers are stored low byte first, so the exponent is the fourth byte of the field.
    exponentOne[28 + 8 + 3] = 0x01;  // high of the first bar

    struct Case {
        const char* label;
        Bytes file;
        bool ok;
        std::vector<float> dates;
    };
    // A bar is kept only if its date is later than the last one kept. For b2, b1, b2, b3, b3 that
    // leaves the first b2 and the first b3. The count in the header is an upper bound, with the
    // end of the data as the other limit.
    const Case cases[] = {
        {"plain", barFile({b1, b2, b3}), true, {1050307, 1050308, 1050309}},
        {"count 0", barFile({b1, b2}, 0), true, {}},
        {"count past data", barFile({b1, b2}, 0xFFFF), true, {1050307, 1050308}},
        {"count below data", barFile({b1, b2, b3}, 2), true, {1050307, 1050308}},
        {"partial last record", partial, true, {1050307, 1050308}},
        {"bad dates skipped",
         barFile({b1, {1050230, 1, 1, 1, 1, 1}, {-5, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1}, b3}),
         true,
         {1050307, 1050309}},
        {"out of order and duplicates dropped", barFile({b2, b1, b2, b3, b3}), true, {1050308, 1050309}},
        {"short header", Bytes(27, 0), false, {}},
        {"empty", Bytes(), false, {}},
    };
    for (const Case& c : cases) {
        writeFile(path("F1.DAT"), c.file);
        std::vector<RvVaultBar> bars;
        EXPECT_EQ(vaultReadPriceFile(path("F1.DAT"), bars), c.ok) << c.label;
        std::vector<std::int64_t> got, want;
        for (const auto& bar : bars)
            got.push_back(bar.timestamp);
        // A float holds these day numbers exactly, being below 2^24, so the conversion gives the
        // same timestamp as the reader.
        for (float d : c.dates) {
            std::int64_t ts = 0;
            ASSERT_TRUE(vaultDateToTimestamp(d, ts));
            want.push_back(ts);
        }
        EXPECT_EQ(got, want) << c.label;
    }

    std::vector<RvVaultBar> bars;
    writeFile(path("F1.DAT"), barFile({b1}));
    ASSERT_TRUE(vaultReadPriceFile(path("F1.DAT"), bars));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].timestamp, 20050307000000000LL);
    // The prices are sums of powers of two, so they survive the conversion unchanged and can be
    // compared exactly.
    EXPECT_EQ(bars[0].open, 10.5);
    EXPECT_EQ(bars[0].high, 11.0);
    EXPECT_EQ(bars[0].low, 10.0);
    EXPECT_EQ(bars[0].close, 10.75);
    EXPECT_EQ(bars[0].volume, 1000.0);

    bars.clear();
    writeFile(path("F1.DAT"), exponentOne);
    ASSERT_TRUE(vaultReadPriceFile(path("F1.DAT"), bars));
    ASSERT_EQ(bars.size(), 1u);
    // A price that cannot be expressed becomes zero, but the bar and its other prices are kept.
    // Only a bad date costs the whole bar.
    EXPECT_EQ(bars[0].high, 0.0);
    EXPECT_EQ(bars[0].close, 10.75);

    EXPECT_FALSE(vaultReadPriceFile(path("F2.DAT"), bars));
}

// Minute bars carry dates only: all the bars of a date are kept, in file order,
// at distinct times of day.
TEST_F(VaultFiles, MinuteBarsShareTheirDates)
{
    const auto at = [](std::int64_t yyyymmdd, int hh, int mm) {
        // The time goes into the last nine digits as hhmmssmmm: 00:01 adds 100 * 1000 = 100000 to
        // the date's midnight.
        return yyyymmdd * 1000000000LL + (hh * 10000 + mm * 100) * 1000LL;
    };
    const auto bar = [](float date, float close) { return Bar{date, close, close, close, close, 1}; };
    const std::vector<Bar> twoDays = {bar(1050307, 1), bar(1050307, 2), bar(1050307, 3), bar(1050308, 4),
                                      bar(1050308, 5)};
    struct Case {
        const char* label;
        // Only the minute period spreads the bars of a date. With the others, a second bar of a
        // date would get the same timestamp and is dropped.
        int period;
        std::vector<Bar> bars;
        std::vector<std::pair<std::int64_t, double>> want;  // timestamp, close
    };
    // Times count the bars kept, not the records read. A bad or backward date between two bars of
    // the same date therefore leaves no gap: the third record gets 00:01, not 00:02.
    const Case cases[] = {
        {"a minute apart within each date",
         kVaultPeriodMinute,
         twoDays,
         {{at(20050307, 0, 0), 1},
          {at(20050307, 0, 1), 2},
          {at(20050307, 0, 2), 3},
          {at(20050308, 0, 0), 4},
          {at(20050308, 0, 1), 5}}},
        {"daily keeps the first bar of a date",
         kVaultPeriodDaily,
         twoDays,
         {{at(20050307, 0, 0), 1}, {at(20050308, 0, 0), 4}}},
        {"weekly likewise", kVaultPeriodWeekly, twoDays, {{at(20050307, 0, 0), 1}, {at(20050308, 0, 0), 4}}},
        {"a date going back is dropped",
         kVaultPeriodMinute,
         {bar(1050308, 1), bar(1050307, 2), bar(1050308, 3), bar(1050309, 4)},
         {{at(20050308, 0, 0), 1}, {at(20050308, 0, 1), 3}, {at(20050309, 0, 0), 4}}},
        {"a bad date leaves its neighbours together",
         kVaultPeriodMinute,
         {bar(1050307, 1), bar(1050230, 2), bar(1050307, 3)},
         {{at(20050307, 0, 0), 1}, {at(20050307, 0, 1), 3}}},
    };
    for (const Case& c : cases) {
        writeFile(path("F1.DAT"), barFile(c.bars));
        std::vector<RvVaultBar> bars;
        ASSERT_TRUE(vaultReadPriceFile(path("F1.DAT"), c.period, bars)) << c.label;
        std::vector<std::pair<std::int64_t, double>> got;
        for (const auto& b : bars)
            got.emplace_back(b.timestamp, b.close);
        EXPECT_EQ(got, c.want) << c.label;
    }

    // A full day of minutes keeps the minute step to 23:59; one bar more than a
    // day has minutes puts them a second apart, still inside the date.
    const struct {
        // A date has 1440 minutes. With 1441 bars the last one is 1440 seconds after midnight,
        // which is 00:24:00. The second bar is already at one second, so the step has to be chosen
        // from the date's whole bar count before its times are given out.
        std::size_t count;
        std::int64_t second, last;
    } days[] = {
        {24 * 60, at(20050307, 0, 1), at(20050307, 23, 59)},
        {24 * 60 + 1, 20050307000001000LL, 20050307002400000LL},
    };
    for (const auto& day : days) {
        writeFile(path("F1.DAT"), barFile(std::vector<Bar>(day.count, bar(1050307, 1))));
        std::vector<RvVaultBar> bars;
        ASSERT_TRUE(vaultReadPriceFile(path("F1.DAT"), kVaultPeriodMinute, bars));
        ASSERT_EQ(bars.size(), day.count);
        EXPECT_EQ(bars[1].timestamp, day.second) << day.count;
        EXPECT_EQ(bars.back().timestamp, day.last) << day.count;
        // Later code can rely on strictly rising timestamps, so the whole day is checked and not
        // just its ends.
        for (std::size_t i = 1; i < bars.size(); ++i)
            ASSERT_LT(bars[i - 1].timestamp, bars[i].timestamp) << i;
    }
}

TEST_F(VaultFiles, FilesAreFoundIgnoringCase)
{
    writeFile(path("master"), Bytes(1));
    writeFile(path("f12.dat"), Bytes(1));
    // These two names need a file system that tells upper from lower case; on any other they are
    // one file.
    writeFile(path("Emaster"), Bytes(1));
    writeFile(path("EMASTER"), Bytes(1));
    std::filesystem::create_directory(path("xmaster"));

    // The result carries the spelling found on disk, not the one asked for, so it can be opened
    // directly.
    EXPECT_EQ(vaultFindFile(dir, "MASTER"), path("master"));
    EXPECT_EQ(vaultFindFile(dir, "F12.DAT"), path("f12.dat"));
    EXPECT_EQ(vaultFindFile(dir, "EMASTER"), path("EMASTER"));  // the exact spelling wins
    EXPECT_EQ(vaultFindFile(dir, "XMASTER"), "");               // a folder is no index file
    // The whole name has to match; f12.dat does not answer for F1.DAT. A file or folder that does
    // not exist gives an empty path.
    EXPECT_EQ(vaultFindFile(dir, "F1.DAT"), "");
    EXPECT_EQ(vaultFindFile(path("none"), "MASTER"), "");
}

TEST(VaultText, FolderNames)
{
    // Trailing slashes and a final "." do not count as the last part of the path. The root has no
    // last part and is returned as it is. Names that are not valid UTF-8 go through the Latin-1
    // conversion, so F6 becomes C3 B6.
    const std::pair<std::string, std::string> cases[] = {
        {"/data/NYSE", "NYSE"},
        {"/data/NYSE/", "NYSE"},
        {"/data/NYSE//", "NYSE"},
        {"/data/NYSE/.", "NYSE"},
        {"/data/B\xF6rse", "B\xC3\xB6rse"},
        {"/", "/"},
    };
    for (const auto& [folder, name] : cases)
        EXPECT_EQ(vaultFolderName(folder), name) << folder;
    // "." has no name of its own, so it must be resolved against the current folder first.
    EXPECT_EQ(vaultFolderName("."), std::filesystem::current_path().filename().string());
}

TEST(VaultSymbols, InternFindAndLimit)
{
    // Ids start at 1 in the order of first use, and a known text gets its old id back. 0 is kept
    // for "no symbol": empty text, a text not found, or a full table.
    RvVaultSymbolTable table;
    EXPECT_EQ(table.internSymbol(""), 0u);
    EXPECT_EQ(table.internSymbol("NYSE"), 1u);
    EXPECT_EQ(table.internSymbol("IBM"), 2u);
    EXPECT_EQ(table.internSymbol("NYSE"), 1u);
    EXPECT_EQ(table.findSymbol("ibm"), 0u);  // exact text only
    EXPECT_EQ(table.findSymbol("MSFT"), 0u);
    // Neither the empty text nor the failed searches have added an entry.
    EXPECT_EQ(table.size(), 2u);

    RvVaultSymbolTable small(3);
    EXPECT_EQ(small.internSymbol("A"), 1u);
    EXPECT_EQ(small.internSymbol("B"), 2u);
    EXPECT_EQ(small.internSymbol("C"), 3u);
    EXPECT_EQ(small.internSymbol("D"), 0u);  // no id beyond the limit
    // A full table still answers for the texts it holds; only new ones are refused, and they leave
    // no trace to be found later.
    EXPECT_EQ(small.internSymbol("B"), 2u);
    EXPECT_EQ(small.findSymbol("D"), 0u);
    // The largest id fits into 16 bits.
    EXPECT_EQ(RvVaultSymbolTable::kMaxId, 0xFFFFu);
}

TEST(VaultSymbols, ReadersSeeStableIdsWhileAnotherThreadInterns)
{
    RvVaultSymbolTable table;
    // "IBM" is entered before the reader starts, so there is no moment at which a different
    // answer, 0 included, would be right.
    const unsigned ibm = table.internSymbol("IBM");
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!stop)
            if (table.findSymbol("IBM") != ibm)
                ++wrong;
    });
    // Thousands of new entries make the table grow while the other thread searches it, so a lookup
    // that is not guarded against insertion has a chance to show.
    for (int i = 0; i < 5000; ++i)
        table.internSymbol(wxString::Format("T%d", i));
    // The flag has to be set before join(), since the reader loops until it sees it and join()
    // would wait forever. The count is read after the thread has ended and is final by then.
    stop = true;
    reader.join();
    EXPECT_EQ(wrong, 0);
}
