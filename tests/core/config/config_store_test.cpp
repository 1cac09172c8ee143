// Colours, fonts, pens and brushes in the settings store.
#include <functional>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/rv_config_store.h"
#include "settings_file.h"

namespace {

// Compares the attributes one by one, so a failure names the one that differs. The encoding is not
// among them, which is why a font stored with encoding -1 can still match storedFont(). The
// validity check comes first and leaves the helper, as the getters need a valid font.
void expectSameFont(const wxFont& expected, const wxFont& actual)
{
    ASSERT_TRUE(actual.IsOk());
    EXPECT_EQ(expected.GetPointSize(), actual.GetPointSize());
    EXPECT_EQ(expected.GetFamily(), actual.GetFamily());
    EXPECT_EQ(expected.GetStyle(), actual.GetStyle());
    EXPECT_EQ(expected.GetWeight(), actual.GetWeight());
    EXPECT_EQ(expected.GetUnderlined(), actual.GetUnderlined());
    EXPECT_EQ(expected.GetFaceName(), actual.GetFaceName());
}

wxFont storedFont()
{
    return wxFont(13, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, "DejaVu Sans");
}

// Differs from storedFont() in each attribute that expectSameFont() compares, so a font mixed from
// stored and default values matches neither.
wxFont fallbackFont()
{
    return wxFont(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans Mono");
}

// Each test gets its own settings. config() asks the SettingsFile on every call, so it is used
// afresh after a reopen() in place of a kept reference.
class ConfigStoreTest : public ::testing::Test {
protected:
    SettingsFile file;
    wxConfigBase& config() { return file.config(); }
};

// A name is used only if it reads back as the same colour; otherwise the text is the rgb() form.
// Yellow serves as default because no case stores it, so an unwanted fallback shows.
TEST_F(ConfigStoreTest, ColourIsStoredByNameOrCssTextAndReadBack)
{
    const struct {
        wxColour colour;
        const char* text;
    } cases[] = {
        {wxColour(255, 0, 0), "red"},
        {wxColour(1, 2, 3), "rgb(1, 2, 3)"},
        // Names that read back as other colours are not used.
        {wxColour(0, 255, 0), "rgb(0, 255, 0)"},
        {wxColour(192, 192, 192), "rgb(192, 192, 192)"},
        {wxColour(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        config().Write("/c/colour", colorToConfigText(c.colour));
        file.reopen();
        EXPECT_EQ(c.text, file.raw("/c/colour"));
        EXPECT_EQ(c.colour, readConfigColor(config(), "/c/colour", *wxYELLOW));
    }
    EXPECT_EQ(*wxYELLOW, readConfigColor(config(), "/c/missing", *wxYELLOW));
    config().Write("/c/bad", "no such colour");
    // A missing entry gives the default, but text that names no colour gives an invalid one.
    // Callers have to check IsOk() even though they passed a default.
    EXPECT_FALSE(readConfigColor(config(), "/c/bad", *wxYELLOW).IsOk());
}

TEST_F(ConfigStoreTest, FontRoundTripsThroughTheFile)
{
    for (const wxFont& font : {storedFont(), fallbackFont()}) {
        writeConfigFont(config(), "/f/font", font);
        file.reopen();
        // The default is an invalid font, so falling back to it fails the validity check in
        // expectSameFont(). The second font overwrites the first at the same path.
        expectSameFont(font, readConfigFont(config(), "/f/font", wxFont()));
    }
}

// A font is taken whole or not at all: one unusable entry discards the others, however good they
// are.
TEST_F(ConfigStoreTest, FontWithOneUnusableEntryFallsBackToTheDefault)
{
    using Edit = std::function<void(wxConfigBase&)>;
    // Each edit damages or rewrites one entry of a complete stored font, and usable says whether
    // the font must survive it. Underlined may be a boolean or the text "true", but not "maybe";
    // encoding may be -1, but not 90.
    const struct {
        const char* name;
        Edit edit;
        bool usable;
    } cases[] = {
        {"untouched", [](wxConfigBase&) {}, true},
        {"face missing", [](wxConfigBase& c) { c.DeleteEntry("/f/font/face"); }, false},
        {"size is text", [](wxConfigBase& c) { c.Write("/f/font/size", "large"); }, false},
        {"weight missing", [](wxConfigBase& c) { c.DeleteEntry("/f/font/weight"); }, false},
        {"encoding 90", [](wxConfigBase& c) { c.Write("/f/font/encoding", 90L); }, false},
        {"encoding -1 (system)", [](wxConfigBase& c) { c.Write("/f/font/encoding", -1L); }, true},
        {"underlined as boolean", [](wxConfigBase& c) { c.Write("/f/font/underlined", true); }, true},
        {"underlined as text true", [](wxConfigBase& c) { c.Write("/f/font/underlined", "true"); }, true},
        {"underlined as other text", [](wxConfigBase& c) { c.Write("/f/font/underlined", "maybe"); }, false},
        {"size zero", [](wxConfigBase& c) { c.Write("/f/font/size", 0L); }, false},
        {"weight out of range", [](wxConfigBase& c) { c.Write("/f/font/weight", 5000L); }, false},
        {"family out of range", [](wxConfigBase& c) { c.Write("/f/font/family", 12345L); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so that its damage cannot decide the outcome of this
        // one.
        config().DeleteAll();
        writeConfigFont(config(), "/f/font", storedFont());
        c.edit(config());
        expectSameFont(c.usable ? storedFont() : fallbackFont(), readConfigFont(config(), "/f/font", fallbackFont()));
    }
}

TEST_F(ConfigStoreTest, PenRoundTripsAndFallsBackWholeWhenAnEntryIsUnusable)
{
    const wxPen stored(wxColour(10, 20, 30), 3, wxPENSTYLE_DOT_DASH);
    const wxPen fallback(*wxRED, 1, wxPENSTYLE_SOLID);
    writeConfigPen(config(), "/p/pen", stored);
    file.reopen();
    EXPECT_EQ("rgb(10, 20, 30)", file.raw("/p/pen/color"));
    EXPECT_EQ("3", file.raw("/p/pen/width"));
    // The style is stored as the number of the wxWidgets constant, so these numbers are part of
    // the settings format.
    EXPECT_EQ("104", file.raw("/p/pen/style"));
    const wxPen read = readConfigPen(config(), "/p/pen", fallback);
    EXPECT_EQ(stored.GetColour(), read.GetColour());
    EXPECT_EQ(3, read.GetWidth());
    EXPECT_EQ(wxPENSTYLE_DOT_DASH, read.GetStyle());

    for (const char* entry : {"/p/pen/width", "/p/pen/style", "/p/pen/color"}) {
        SCOPED_TRACE(entry);
        // Writes all three entries again, which restores the one deleted in the previous round;
        // just one is missing at a time.
        writeConfigPen(config(), "/p/pen", stored);
        config().DeleteEntry(entry);
        const wxPen pen = readConfigPen(config(), "/p/pen", fallback);
        EXPECT_EQ(*wxRED, pen.GetColour());
        EXPECT_EQ(1, pen.GetWidth());
        EXPECT_EQ(wxPENSTYLE_SOLID, pen.GetStyle());
    }
    // The last round of the loop deleted the colour. Without this rewrite the pen would fall back
    // for that reason, and the unreadable style would go untested.
    writeConfigPen(config(), "/p/pen", stored);
    config().Write("/p/pen/style", "dotted");
    EXPECT_EQ(*wxRED, readConfigPen(config(), "/p/pen", fallback).GetColour());
}

TEST_F(ConfigStoreTest, BrushRoundTripsAndFallsBackWhenAnEntryIsMissing)
{
    const wxBrush stored(wxColour(0, 0, 255), wxBRUSHSTYLE_CROSS_HATCH);
    writeConfigBrush(config(), "/b/brush", stored);
    file.reopen();
    EXPECT_EQ("blue", file.raw("/b/brush/color"));
    const wxBrush read = readConfigBrush(config(), "/b/brush", *wxWHITE_BRUSH);
    EXPECT_EQ(stored.GetColour(), read.GetColour());
    EXPECT_EQ(wxBRUSHSTYLE_CROSS_HATCH, read.GetStyle());

    config().DeleteEntry("/b/brush/style");
    // The stored blue is still there and readable, so white shows that the whole brush was
    // replaced and not just its style.
    EXPECT_EQ(*wxWHITE, readConfigBrush(config(), "/b/brush", *wxWHITE_BRUSH).GetColour());
}

// Valid objects are written first, since the groups must exist for their absence afterwards to
// prove anything. An invalid object thus clears the old setting, and the next read gives the
// default.
TEST_F(ConfigStoreTest, InvalidObjectsRemoveTheirEntriesInsteadOfAsserting)
{
    writeConfigFont(config(), "/x/font", storedFont());
    writeConfigPen(config(), "/x/pen", *wxRED_PEN);
    writeConfigBrush(config(), "/x/brush", *wxRED_BRUSH);
    writeConfigFont(config(), "/x/font", wxFont());
    writeConfigPen(config(), "/x/pen", wxPen());
    writeConfigBrush(config(), "/x/brush", wxBrush());
    EXPECT_FALSE(config().HasGroup("/x/font"));
    EXPECT_FALSE(config().HasGroup("/x/pen"));
    EXPECT_FALSE(config().HasGroup("/x/brush"));
    expectSameFont(fallbackFont(), readConfigFont(config(), "/x/font", fallbackFont()));
}

TEST_F(ConfigStoreTest, TypedReadersNeedAnEntryThatParsesAndKeepTextVerbatim)
{
    config().Write("/t/number", "12");
    config().Write("/t/word", "twelve");
    config().Write("/t/real", "2.5");
    config().Write("/t/home", "$HOME/data");
    long number = -7;
    EXPECT_TRUE(readConfigInt(config(), "/t/number", number));
    EXPECT_EQ(12, number);
    EXPECT_FALSE(readConfigInt(config(), "/t/word", number));
    EXPECT_FALSE(readConfigInt(config(), "/t/absent", number));
    EXPECT_FALSE(readConfigInt(config(), "/t", number));  // a group is not an entry
    // The three failed reads have left the earlier result in place, so a caller can load its
    // default into the variable before reading.
    EXPECT_EQ(12, number);
    double real = 0;
    EXPECT_TRUE(readConfigDouble(config(), "/t/real", real));
    EXPECT_DOUBLE_EQ(2.5, real);
    wxString text;
    EXPECT_TRUE(readConfigText(config(), "/t/home", text));
    // wxConfig can expand environment variables when it reads text; this reader must return the
    // characters as stored.
    EXPECT_EQ("$HOME/data", text);

    // Settings are written in the C locale even when the user's locale has a
    // decimal comma (ctest provides de_DE.UTF-8 through LOCPATH).
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale() changes nothing, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale available";
    writeConfigDouble(config(), "/t/written", 0.25);
    // The locale belongs to the whole process, so it is put back before the check. Formatted by
    // the German locale, the entry would read "0,25".
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ("0.25", config().Read("/t/written", ""));
}

}  // namespace
