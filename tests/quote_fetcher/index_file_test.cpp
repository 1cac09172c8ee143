/*
 * Checks how index files, which hold one ticker and its name per line, are read, written, merged,
 * copied and extended. The file tests each write exact bytes into a temporary folder of their own,
 * call a function, and compare either the resulting map or the bytes left on disk. Reading adds to
 * the map it is given, so files read one after another overlay each other. A full write replaces
 * the whole file in ticker order, whereas an append leaves the existing content alone and adds one
 * line. The last test covers the check on category names, which become file names.
 */
#include "plugins/quote_fetcher/rv_index_file.h"

#include "file_helpers.h"
#include "file_size_limit.h"
#include "test_home.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using qtest::readFile;
using qtest::writeFile;

// One text and the map it must give; the first field is printed when the comparison fails.
struct ParseCase {
    const char* what;
    std::string text;
    RvIndexEntries expected;
};

TEST(IndexFile, ReadsLinesIntoTickerMap)
{
    // The ticker ends at the first blank or TAB, and the name is the rest without blanks at either
    // end. "MSFT   Microsoft  Corp" thus keeps the two blanks inside its name.
    const ParseCase cases[] = {
        {"TAB and blanks around the name", "AAPL\t  Apple Inc.  \n", {{"AAPL", "Apple Inc."}}},
        {"blank-separated, inner blanks kept", "MSFT   Microsoft  Corp\n", {{"MSFT", "Microsoft  Corp"}}},
        {"ticker alone", "ABC\n", {{"ABC", ""}}},
        {"ticker followed only by blanks", "ABC \t \n", {{"ABC", ""}}},
        {"CR LF line ends",
         "AAPL\tApple\r\nABC\r\nMSFT Microsoft \r\n",
         {{"AAPL", "Apple"}, {"ABC", ""}, {"MSFT", "Microsoft"}}},
        {"last line without LF", "A\tOne\nB\tTwo", {{"A", "One"}, {"B", "Two"}}},
        {"last line CR without LF", "A\tOne\r", {{"A", "One"}}},
        {"tickers need a letter, digit or underscore",
         "---\tDashes\n^GSPC\tS&P 500\n.\tDot\n_\tUnderscore\n^\tCaret\n",
         {{"^GSPC", "S&P 500"}, {"_", "Underscore"}}},
        {"a later line replaces the name", "A\tOld\nA\tNew\n", {{"A", "New"}}},
        {"blank and empty lines pass", "\n\n  \n\tName only\nA\tOne\n", {{"A", "One"}}},
        {"UTF-8 names pass unchanged", "NESN\tNestl\xC3\xA9 S.A.\n", {{"NESN", "Nestl\xC3\xA9 S.A."}}},
        {"empty text", "", {}},
    };
    const std::string folder = qtest::makeTempDir("parse");
    for (const ParseCase& c : cases) {
        const std::string path = folder + "/US.X.STOCK.txt";
        writeFile(path, c.text);
        // A new map for each case, since reading adds to what is already there.
        RvIndexEntries entries;
        readIndexFile(entries, path);
        EXPECT_EQ(entries, c.expected) << c.what;
    }
}

TEST(IndexFile, LaterFileOverridesAndMissingFileAddsNothing)
{
    const std::string folder = qtest::makeTempDir("later");
    writeFile(folder + "/a.txt", "A\tFirst\nB\tBee\n");
    writeFile(folder + "/b.txt", "A\tSecond\n");
    RvIndexEntries entries;
    readIndexFile(entries, folder + "/a.txt");
    readIndexFile(entries, folder + "/b.txt");
    readIndexFile(entries, folder + "/missing.txt");
    // The second file renames A and leaves B alone. The missing file neither adds nor clears
    // anything.
    EXPECT_EQ(entries, (RvIndexEntries{{"A", "Second"}, {"B", "Bee"}}));
}

TEST(IndexFile, WriteReplacesTheFileInTickerOrder)
{
    const std::string folder = qtest::makeTempDir("write");
    const std::string path = folder + "/US.NYSE.STOCK.txt";
    writeFile(path, "OLD\tcontent that must go\n");
    // A name with line breaks would split its line; a ticker with a blank
    // could not be read back.
    ASSERT_TRUE(writeIndexFile(path, {{"ZZ", "Last"}, {"AA", "Line\nbreak\tand tab"}, {"BAD T", "x"}, {"---", "y"}}));
    // ZZ was given first but is written last. The line break and the TAB in the name each become a
    // blank, and the two unusable tickers are left out without making the write fail.
    EXPECT_EQ(readFile(path), "AA\tLine break and tab\nZZ\tLast\n");
    EXPECT_EQ(qtest::filesIn(folder), std::vector<std::string>{"US.NYSE.STOCK.txt"}) << "temporary file left behind";

    RvIndexEntries back;
    readIndexFile(back, path);
    EXPECT_EQ(back, (RvIndexEntries{{"AA", "Line break and tab"}, {"ZZ", "Last"}}));
}

TEST(IndexFile, WriteIntoMissingFolderFailsAndCreatesNothing)
{
    const std::string folder = qtest::makeTempDir("nofolder");
    // The writer does not create the folder on its own; it reports failure.
    EXPECT_FALSE(writeIndexFile(folder + "/gone/US.X.STOCK.txt", {{"A", "B"}}));
    EXPECT_TRUE(qtest::filesIn(folder).empty());
}

TEST(IndexFile, MergeKeepsCachedNamesAndAddsInstalledTickers)
{
    const std::string folder = qtest::makeTempDir("merge");
    writeFile(folder + "/installed.txt", "A\tInstalled A\nB\tInstalled B\n");
    writeFile(folder + "/cached.txt", "B\tCached B\r\nC\tCached C");
    ASSERT_TRUE(mergeIndexFiles(folder + "/cached.txt", folder + "/installed.txt"));
    // B is in both files and keeps its cached name. The CR and the missing last line feed of the
    // cached file are evened out by the rewrite.
    EXPECT_EQ(readFile(folder + "/cached.txt"), "A\tInstalled A\nB\tCached B\nC\tCached C\n");
    EXPECT_EQ(readFile(folder + "/installed.txt"), "A\tInstalled A\nB\tInstalled B\n");
}

TEST(IndexFile, AppendAddsOneLineAfterWhateverEndsTheFile)
{
    const std::string folder = qtest::makeTempDir("append");
    writeFile(folder + "/a.txt", "A\tOne");
    ASSERT_TRUE(appendIndexLine(folder + "/a.txt", "B", "Two\nlines"));
    // The old last line had no end, so the line feed is put in front of the new line and none
    // follows it.
    EXPECT_EQ(readFile(folder + "/a.txt"), "A\tOne\nB\tTwo lines");
    ASSERT_TRUE(appendIndexLine(folder + "/new.txt", "C", "Three"));
    EXPECT_EQ(readFile(folder + "/new.txt"), "\nC\tThree");
    // Read back, the blank would end the ticker after "D", so the line is refused and the file
    // stays as it was.
    EXPECT_FALSE(appendIndexLine(folder + "/new.txt", "D E", "Blank in ticker"));
    EXPECT_EQ(readFile(folder + "/new.txt"), "\nC\tThree");
}

TEST(IndexFile, AFailedWriteLeavesTheFileWholeAndAWriteKeepsItsMode)
{
    const std::string folder = qtest::makeTempDir("kept");
    const std::string path = folder + "/US.X.STOCK.txt";
    // 59 bytes: two for "A" and the TAB, and 57 for the name. The file fits under the limit of 64,
    // but a further line does not.
    const std::string old = "A\t" + std::string(57, 'a');  // just under the limit below
    writeFile(path, old);
    ::chmod(path.c_str(), 0644);
    {
        // Holds only inside this block; the writes after it must succeed again.
        qtest::TinyFileLimit limit;  // writes past 64 bytes fail
        // The line needs 19 more bytes, 78 in all. Only five would fit, so a plain append could
        // leave a broken line behind.
        EXPECT_FALSE(appendIndexLine(path, "NEWTICKER", "New name"));
        EXPECT_FALSE(writeIndexFile(path, {{"B", std::string(100, 'b')}}));
        // Fails for another reason, the missing source, and must not harm the target either.
        EXPECT_FALSE(copyIndexFile(path + ".missing", path));
    }
    EXPECT_EQ(readFile(path), old) << "no part of a line added";
    EXPECT_EQ(qtest::filesIn(folder), std::vector<std::string>{"US.X.STOCK.txt"}) << "no temporary file left";
    ASSERT_TRUE(appendIndexLine(path, "B", "Bee"));
    ASSERT_TRUE(writeIndexFile(path, {{"C", "Sea"}}));
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits from the mode. The rewrite must pass on the 0644 set above
    // instead of giving the file a new default mode.
    EXPECT_EQ(info.st_mode & 07777, 0644u) << "the file keeps its permissions";
}

TEST(IndexFile, CategoryNamesThatMayBecomeFileNames)
{
    // Refused are an empty name, an empty part between dots, both kinds of slash, and control
    // characters including 0x7F. Two parts are enough, as US.MF shows.
    const std::pair<const char*, bool> cases[] = {
        {"US.NYSE.STOCK", true},    {"DE.XETRA.EQ", true},      {"US.MF", true},          {"", false},
        {"../US.X.STOCK", false},   {"US..STOCK", false},       {"US/NYSE.STOCK", false}, {"US\\NYSE.STOCK", false},
        {"US.NYSE.STOCK\r", false}, {"US.\tNYSE.STOCK", false}, {"US.NYSE.\x7F", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidCategoryName(c.first), c.second) << c.first;
}

}  // namespace
