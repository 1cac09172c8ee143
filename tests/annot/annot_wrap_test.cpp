// Word wrapping of text annotations, measured at 10 pixels per character.
#include "chart/rv_annot_text.h"

#include <gtest/gtest.h>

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
