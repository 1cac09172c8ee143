// Word wrapping of text annotations, measured at 10 pixels per character.
#include "chart/rv_annot_text.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <functional>
#include <vector>

namespace {

TEST(WrapAnnotTextTest, Table)
{
    const auto measure = [](const wxString& s) { return static_cast<int>(s.length()) * 10; };
    const struct {
        const char* text;
        int width;
        std::vector<wxString> lines;
    } cases[] = {
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 1000, {"one two three"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"ab abcdefghij", 40, {"ab", "abcd", "efgh", "ij"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"a\r\nb", 100, {"a", "b"}},
        {"", 100, {}},
        {"word", 0, {"w", "o", "r", "d"}},  // no room: one character a line, never a hang
        {"word", -20, {"w", "o", "r", "d"}},
        {"  spaced   out ", 1000, {"spaced out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.lines, wrapAnnotText(wxString::FromUTF8(c.text), c.width, measure));
    }
}

}  // namespace

namespace {

// Wrapping as it was first written: the longest fitting prefix of a long word
// is found by measuring ever longer prefixes, and the rest of the word again
// for every line cut off. The wrapping of today must break every text where
// this one does.
std::vector<wxString> referenceWrap(const wxString& text, int width, const std::function<int(const wxString&)>& measure)
{
    std::vector<wxString> lines;
    wxString normalised = text;
    normalised.Replace("\r\n", "\n");
    wxStringTokenizer paragraphs(normalised, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (paragraphs.HasMoreTokens()) {
        wxString line;
        wxStringTokenizer words(paragraphs.GetNextToken(), " \t", wxTOKEN_STRTOK);
        while (words.HasMoreTokens()) {
            wxString word = words.GetNextToken();
            const wxString joined = line.empty() ? word : line + " " + word;
            if (measure(joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.empty())
                lines.push_back(line);
            while (measure(word) > width && word.length() > 1) {
                size_t n = 1;
                while (n < word.length() && measure(word.Left(n + 1)) <= width)
                    ++n;
                lines.push_back(word.Left(n));
                word = word.Mid(n);
            }
            line = word;
        }
        lines.push_back(line);
    }
    return lines;
}

// A proportional font: 'i' and 'l' narrow, 'W' and 'M' wide, a space 4.
int proportional(const wxString& s)
{
    int width = 0;
    for (wxUniChar c : s)
        width += c == ' '                                  ? 4
                 : wxString("il.,").Find(c) != wxNOT_FOUND ? 3
                 : wxString("WMm").Find(c) != wxNOT_FOUND  ? 14
                                                           : 8;
    return width;
}

TEST(WrapAnnotTextTest, BreaksWhereTheFirstWrappingBroke)
{
    const char* texts[] = {
        "The quick brown fox jumps over the lazy dog",
        "Support at 12.50, resistance at 14.20;\nwatch the volume.",
        "WWWWWWWWWWMMMMMMMMMMiiiiiiiiiilllllllll",
        "a Wimbledon-championship-finalist iii MMMM\n\n  two  spaces\r\nand\ttab",
        "Ünïcödé wörds wíth áccents ünd sö ön",
        "x",
    };
    for (const char* text : texts) {
        for (int width : {-5, 0, 2, 3, 7, 14, 15, 27, 40, 61, 100, 1000}) {
            SCOPED_TRACE(::testing::Message() << text << " at " << width);
            const wxString s = wxString::FromUTF8(text);
            EXPECT_EQ(wrapAnnotText(s, width, proportional), referenceWrap(s, width, proportional));
        }
    }
}

TEST(WrapAnnotTextTest, ALongWordIsMeasuredAboutOnce)
{
    // 10,000 letters in a box of one pixel: one letter a line. The first
    // wrapping measured the rest of the word for every line, some 50 million
    // characters; a bound proportional to n log n is far below.
    const wxString word('W', 10000);
    for (int width : {1, 140, 1400}) {
        SCOPED_TRACE(width);
        std::size_t measured = 0;
        const auto counting = [&measured](const wxString& s) {
            measured += s.length();
            return proportional(s);
        };
        const std::vector<wxString> lines = wrapAnnotText(word, width, counting);
        ASSERT_EQ(lines.size(), width < 14 ? 10000u : 10000u / (width / 14));
        EXPECT_LT(measured, 40u * word.length());
    }
}

// Only the lines asked for are made, as stretches of one text: a long word
// in a box of three lines is measured for three lines, not for its length.
TEST(WrapAnnotTextTest, MakesTheLinesAskedFor)
{
    const auto measure = [](const wxString& s) { return static_cast<int>(s.length()) * 10; };
    const struct {
        const char* text;
        int width;
        size_t maxLines;
        std::vector<wxString> lines;
        bool complete;
    } cases[] = {
        {"abcdefghij", 40, 2, {"abcd", "efgh"}, false},
        {"abcdefghij", 40, 3, {"abcd", "efgh", "ij"}, true},
        {"one  two\tthree\r\nfour", 80, 2, {"one two", "three"}, false},
        {"a\n\nb", 40, 2, {"a", ""}, false},
        {"a\n\nb", 40, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RvNoteLayout layout = wrapAnnotLayout(wxString::FromUTF8(c.text), c.width, measure, c.maxLines);
        std::vector<wxString> lines;
        for (size_t i = 0; i < layout.lines.size(); ++i)
            lines.push_back(layout.line(i));
        EXPECT_EQ(c.lines, lines);
        EXPECT_EQ(c.complete, layout.complete);
    }

    std::size_t measured = 0;
    const auto counting = [&measured](const wxString& s) {
        measured += s.length();
        return proportional(s);
    };
    const RvNoteLayout layout = wrapAnnotLayout(wxString('W', 10000), 1, counting, 3);
    EXPECT_EQ(3u, layout.lines.size());
    EXPECT_LT(measured, 100u);
}

}  // namespace
