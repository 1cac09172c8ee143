// Pen attribute texts, case-insensitive child lookup and timestamp texts.
#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "core/rv_xml_utils.h"

namespace {

// Checks the text forms that chart data takes in XML: pens as attribute texts, child elements
// looked up without regard to case, and timestamps as formatted dates. Pens are written and read
// by separate functions that differ in strictness: width 0 is written here, yet the reader refuses
// it. The colour number is red + 256 * green + 65536 * blue, so (1, 2, 3) gives 1 + 512 + 196608 =
// 197121.
TEST(PenText, WritesColourAsRgbValueWithRedInTheLowestByte)
{
    const struct {
        wxPen pen;
        const char* text;
    } cases[] = {
        {wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID), "Color:255;Width:1;Style:100"},
        {wxPen(wxColour(0, 0, 255), 2, wxPENSTYLE_DOT), "Color:16711680;Width:2;Style:101"},
        {wxPen(wxColour(1, 2, 3), 0, wxPENSTYLE_SHORT_DASH), "Color:197121;Width:0;Style:103"},
        {wxPen(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, penToString(c.pen));
}

TEST(PenText, ReadsOnlyCompleteTexts)
{
    // Colour, width and style all differ from the rows that are accepted, so a pen left unchanged
    // cannot pass for one that was read.
    const wxPen original(wxColour(10, 20, 30), 7, wxPENSTYLE_LONG_DASH);
    // Colour, width and style count just where read is true; refused rows leave them blank. Text
    // after a complete pen is tolerated, while a missing part, a lower-case first key or a number
    // too large for an int is refused.
    const struct {
        const char* text;
        bool read;
        wxColour colour;
        int width;
        int style;
    } cases[] = {
        {"Color:16711680;Width:3;Style:104", true, wxColour(0, 0, 255), 3, 104},
        {"Color:255;Width:1;Style:100 and more", true, wxColour(255, 0, 0), 1, 100},
        {"Color:255;Width:5;Style:101", true, wxColour(255, 0, 0), 5, 101},
        // Only the pens the picker offers: widths 1 to 5, five styles.
        {"Color:255;Width:-2;Style:100", false, {}, 0, 0},
        {"Color:255;Width:0;Style:100", false, {}, 0, 0},
        {"Color:255;Width:6;Style:100", false, {}, 0, 0},
        {"Color:255;Width:2147483647;Style:100", false, {}, 0, 0},
        {"Color:255;Width:1;Style:99", false, {}, 0, 0},
        {"Color:255;Width:1;Style:105", false, {}, 0, 0},  // user dashes
        {"Color:255;Width:1;Style:106", false, {}, 0, 0},  // transparent
        {"Color:255;Width:1;Style:9999", false, {}, 0, 0},
        {"Color:255;Width:1", false, {}, 0, 0},
        {"Color:255;Width:1;Style:", false, {}, 0, 0},
        {"color:255;Width:1;Style:100", false, {}, 0, 0},
        {"Color:255;Width:99999999999;Style:100", false, {}, 0, 0},
        {"", false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        wxPen pen = original;
        EXPECT_EQ(c.read, penFromString(pen, c.text));
        // A refused text must leave the pen as it was, with no part of it already applied.
        const wxColour colour = c.read ? c.colour : original.GetColour();
        EXPECT_EQ(colour, pen.GetColour());
        EXPECT_EQ(wxALPHA_OPAQUE, pen.GetColour().Alpha());
        EXPECT_EQ(c.read ? c.width : original.GetWidth(), pen.GetWidth());
        EXPECT_EQ(c.read ? c.style : static_cast<int>(original.GetStyle()), static_cast<int>(pen.GetStyle()));
    }
}

TEST(PenText, RoundTripsIntoAnInvalidPen)
{
    const wxPen original(wxColour(200, 100, 50), 4, wxPENSTYLE_DOT_DASH);
    // A default-constructed wxPen is not valid, so reading has to work without an existing pen to
    // modify. The text in between is "Color:3302600;Width:4;Style:104".
    wxPen pen;
    ASSERT_TRUE(penFromString(pen, penToString(original)));
    EXPECT_EQ(original.GetColour(), pen.GetColour());
    EXPECT_EQ(4, pen.GetWidth());
    EXPECT_EQ(wxPENSTYLE_DOT_DASH, pen.GetStyle());
}

TEST(FindChildNoCase, FindsTheFirstChildOfAnyCase)
{
    wxStringInputStream in(
        "<Annot>text<creationpoints n=\"1\"/><CreationPoints n=\"2\"/><Pen/>"
        "<!-- comment --><Comment/><![CDATA[data]]><Text n=\"3\"/></Annot>");
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(in));
    const wxXmlNode* root = doc.GetRoot();
    // Document order decides, not the better match: the lower-case element with n="1" is found
    // although a later one has exactly this spelling.
    const wxXmlNode* found = findChildNoCase(root, "CreationPoints");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ("1", found->GetAttribute("n"));
    EXPECT_EQ(nullptr, findChildNoCase(root, "Missing"));
    EXPECT_EQ(nullptr, findChildNoCase(nullptr, "Pen"));
    EXPECT_NE(nullptr, findChildNoCase(root, "PEN"));
    // The toolkit's names of text, comment and CDATA nodes are no names.
    for (const char* element : {"text", "comment"}) {
        // The leading text node and the comment node come before the elements <Text> and
        // <Comment/>, so a lookup by name alone would return the wrong node.
        const wxXmlNode* node = findChildNoCase(root, element);
        ASSERT_NE(nullptr, node) << element;
        EXPECT_EQ(wxXML_ELEMENT_NODE, node->GetType()) << element;
    }
    EXPECT_EQ(nullptr, findChildNoCase(root, "cdata"));
}

TEST(FormatTimestamp, FormatsTheLocalDateAndTimeOfTheDigits)
{
    // The digits read as year, month, day, hour, minute, second and milliseconds. Zero and
    // negative values stand for time_t 0, whose expected text is computed so that it follows the
    // local time zone; digits that name no date give an empty text.
    const struct {
        int64_t timestamp;
        const char* format;
        wxString text;
    } cases[] = {
        {20130722153045123LL, "%Y-%m-%d %H:%M:%S", "2013-07-22 15:30:45"},
        {20000229000000000LL, "%d.%m.%Y", "29.02.2000"},
        {0, "%Y-%m-%d %H:%M", wxDateTime(static_cast<time_t>(0)).Format("%Y-%m-%d %H:%M")},
        {-5, "%Y", wxDateTime(static_cast<time_t>(0)).Format("%Y")},
        // Digits that name no date: month 13, 30 February, hour 24.
        {20131301000000000LL, "%Y", ""},
        {20130230000000000LL, "%Y", ""},
        {20130101240000000LL, "%Y", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, formatTimestamp(c.timestamp, c.format)) << c.timestamp;
}

}  // namespace
