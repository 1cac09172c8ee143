// The chart configuration record: built-in defaults and its round trip
// through the settings file.
#include <functional>

#include <gtest/gtest.h>

#include "chart/rv_chart_configuration.h"
#include "settings_file.h"

namespace {

// Checks that a chart configuration record is built from defaults, written to a settings store and
// read back without loss. The defaults double as fallbacks on reading, while a changed record
// shows whether stored values really arrive. The fixture holds the store and reads through it; the
// tests write a record, then reopen or spoil the store, then read and compare whole records. Keys
// are appended to this absolute path, so they do not depend on the store's current group.
const wxString kGroup = "/preferences/chart_all_config/";

wxFont normalFont(int size = 10)
{
    // The weight is normal here, so the bold title fonts expected of the defaults must be made by
    // makeDefaultChartAllConfig and cannot simply be the font passed in.
    return wxFont(size, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans");
}

// A record in which every field differs from the defaults.
RvChartAllConfiguration changedRecord()
{
    // The greys below run from 1 to 18 without a repeat, so a colour that comes back in the wrong
    // field makes the records unequal.
    RvChartAllConfiguration c = makeDefaultChartAllConfig(normalFont());
    c.priceObjConfig = {
        12, wxColour(1, 1, 1), wxColour(2, 2, 2), wxColour(3, 3, 3), wxColour(4, 4, 4), wxColour(5, 5, 5)};
    c.volumeObjConfig = {wxColour(6, 6, 6), wxColour(7, 7, 7)};
    // Differs from normalFont() in size, family, style, weight, underline and face, so losing one
    // of these on the way through the store shows up.
    const wxFont serif(15, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_LIGHT, true, "DejaVu Serif");
    // The strip flags reverse the defaults: the main zone's goes from true to false, the other two
    // zones' from false to true.
    c.mainZoneConfig = {false, wxColour(8, 8, 8), wxColour(9, 9, 9), serif, wxALIGN_RIGHT | wxALIGN_BOTTOM};
    c.volumeZoneConfig = {true, wxColour(10, 10, 10), wxColour(11, 11, 11), normalFont(8), 0};
    c.indicZoneConfig = {true, wxColour(12, 12, 12), wxColour(13, 13, 13), normalFont(9), wxALIGN_CENTER_HORIZONTAL};
    c.axisConfig = {wxColour(14, 14, 14), wxColour(15, 15, 15), serif};
    c.chartConfig = {wxColour(16, 16, 16), wxPen(wxColour(17, 17, 17), 3, wxPENSTYLE_SHORT_DASH), 0x12,
                     wxPen(wxColour(18, 18, 18), 2, wxPENSTYLE_LONG_DASH)};
    return c;
}

class ChartConfigurationTest : public ::testing::Test {
protected:
    SettingsFile file;
    const RvChartAllConfiguration defaults = makeDefaultChartAllConfig(normalFont());

    RvChartAllConfiguration read()
    {
        // A default-constructed record is not equal to the built-in defaults, so a reader that
        // leaves it untouched fails the comparison instead of passing as a fallback.
        RvChartAllConfiguration record;
        readChartAllConfig(file.config(), defaults, record);
        return record;
    }
};

TEST(ChartConfigurationDefaults, FollowTheBuiltInTable)
{
    // The size passed in reaches the main title and the axis labels, but not the other two titles:
    // with 30, the former are 30 points and the latter stay at 22.
    for (int size : {7, 10, 30}) {
        SCOPED_TRACE(size);
        const RvChartAllConfiguration c = makeDefaultChartAllConfig(normalFont(size));
        EXPECT_EQ(7, c.priceObjConfig.tickWidth);
        EXPECT_EQ(*wxWHITE, c.priceObjConfig.candleUpColor);
        EXPECT_EQ(wxColour(0, 0, 160), c.priceObjConfig.lineColor);
        EXPECT_EQ(wxColour(0, 160, 0), c.volumeObjConfig.priceUpColor);
        EXPECT_TRUE(c.mainZoneConfig.hasTitleStrip);
        EXPECT_EQ(size, c.mainZoneConfig.titleFont.GetPointSize());
        EXPECT_EQ(wxFONTWEIGHT_BOLD, c.mainZoneConfig.titleFont.GetWeight());
        EXPECT_EQ(wxColour(54, 54, 27), c.mainZoneConfig.titleBgColor);
        for (const RvZoneConfiguration* zone : {&c.volumeZoneConfig, &c.indicZoneConfig}) {
            EXPECT_FALSE(zone->hasTitleStrip);
            EXPECT_EQ(22, zone->titleFont.GetPointSize());
            EXPECT_EQ(wxFONTWEIGHT_BOLD, zone->titleFont.GetWeight());
            // 0x900 is wxALIGN_CENTER_HORIZONTAL (0x100) plus wxALIGN_CENTER_VERTICAL (0x800).
            EXPECT_EQ(0x900, zone->titleAlignment);
            EXPECT_EQ(wxColour(0, 0, 127), zone->titleTextColor);
        }
        EXPECT_EQ(*wxRED, c.axisConfig.tickColor);
        EXPECT_EQ(size, c.axisConfig.labelFont.GetPointSize());
        EXPECT_EQ(7u, c.chartConfig.axisLocation);
        EXPECT_EQ(*wxBLACK, c.chartConfig.borderPen.GetColour());
        EXPECT_EQ(1, c.chartConfig.borderPen.GetWidth());
        EXPECT_EQ(wxPENSTYLE_SOLID, c.chartConfig.borderPen.GetStyle());
        EXPECT_EQ(*wxCYAN, c.chartConfig.gridPen.GetColour());
        EXPECT_EQ(wxPENSTYLE_DOT, c.chartConfig.gridPen.GetStyle());
    }
    EXPECT_NE(RvChartAllConfiguration(), makeDefaultChartAllConfig(normalFont()));
}

TEST_F(ChartConfigurationTest, EmptyStoreGivesTheDefaults)
{
    EXPECT_EQ(defaults, read());
}

TEST_F(ChartConfigurationTest, RecordRoundTripsThroughTheFileUnderItsKeys)
{
    const RvChartAllConfiguration record = changedRecord();
    // Without a difference from the defaults, a reader that returned just the fallbacks would pass
    // the comparison at the end.
    ASSERT_NE(defaults, record);
    // The current group is set to an unrelated one, which shows that the keys are absolute and
    // that writing puts the caller's path back.
    file.config().SetPath("/frame");
    writeChartAllConfig(file.config(), record);
    EXPECT_EQ("/frame", file.config().GetPath());
    // Reopening between write and read is what makes this a round trip through the file.
    file.reopen();

    EXPECT_EQ("15", file.raw(kGroup + "axis_config/labelFont/size"));
    EXPECT_EQ("DejaVu Serif", file.raw(kGroup + "axis_config/labelFont/face"));
    EXPECT_EQ("1", file.raw(kGroup + "axis_config/labelFont/underlined"));
    EXPECT_EQ("12", file.raw(kGroup + "price_obj_config/tickWidth"));
    EXPECT_EQ("rgb(1, 1, 1)", file.raw(kGroup + "price_obj_config/candleUpColor"));
    EXPECT_EQ("0", file.raw(kGroup + "main_zone_config/hasTitleStrip"));
    // Flags and styles are stored as decimal numbers: right (0x200) plus bottom (0x400) is 0x600
    // or 1536, the axis location 0x12 is 18, and wxPENSTYLE_LONG_DASH is 102.
    EXPECT_EQ("1536", file.raw(kGroup + "main_zone_config/titleAlignment"));
    EXPECT_EQ("18", file.raw(kGroup + "chart_config/axisLocation"));
    EXPECT_EQ("102", file.raw(kGroup + "chart_config/gridPen/style"));
    EXPECT_EQ("rgb(17, 17, 17)", file.raw(kGroup + "chart_config/borderPen/color"));

    file.config().SetPath("/frame");
    EXPECT_EQ(record, read());
    EXPECT_EQ("/frame", file.config().GetPath());
}

TEST_F(ChartConfigurationTest, UnusableEntriesFallBackFieldByField)
{
    using Edit = std::function<void(wxConfigBase&, RvChartAllConfiguration & expected)>;
    // Each case pairs one spoilt entry with the matching change to the expected record. The other
    // fields keep their changed values, so a reader that gave up on the whole record would fail.
    const RvChartAllConfiguration& d = defaults;
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"tick width as text",
         [&](wxConfigBase& c, RvChartAllConfiguration& e) {
             // The stored 12 is replaced by text that is no number, so the default 7 is expected.
             c.Write(kGroup + "price_obj_config/tickWidth", "wide");
             e.priceObjConfig.tickWidth = d.priceObjConfig.tickWidth;
         }},
        {"tick width 0",
         [&](wxConfigBase& c, RvChartAllConfiguration& e) {
             // Zero reads as a number but is refused as a width, which again leaves 7.
             c.Write(kGroup + "price_obj_config/tickWidth", 0L);
             e.priceObjConfig.tickWidth = d.priceObjConfig.tickWidth;
         }},
        {"title font without face",
         [&](wxConfigBase& c, RvChartAllConfiguration& e) {
             // A font is taken whole or not at all: without the face, the stored size 15 and the
             // italic style are dropped too.
             c.DeleteEntry(kGroup + "main_zone_config/titleFont/face");
             e.mainZoneConfig.titleFont = d.mainZoneConfig.titleFont;
         }},
        {"border pen without width",
         [&](wxConfigBase& c, RvChartAllConfiguration& e) {
             // The pen follows the same rule, so its stored colour and dash style go with the
             // missing width.
             c.DeleteEntry(kGroup + "chart_config/borderPen/width");
             e.chartConfig.borderPen = d.chartConfig.borderPen;
         }},
        {"title strip flag as text",
         [&](wxConfigBase& c, RvChartAllConfiguration& e) {
             c.Write(kGroup + "volume_zone_config/hasTitleStrip", "yes");
             e.volumeZoneConfig.hasTitleStrip = d.volumeZoneConfig.hasTitleStrip;
         }},
        {"unknown colour name is kept as an invalid colour",
         [&](wxConfigBase& c, RvChartAllConfiguration& e) {
             // An entry that is present but names no colour does not count as missing: the result
             // is an invalid colour, not the default.
             c.Write(kGroup + "price_obj_config/lineColor", "no such colour");
             e.priceObjConfig.lineColor = wxColour();
         }},
        {"missing colour",
         [&](wxConfigBase& c, RvChartAllConfiguration& e) {
             c.DeleteEntry(kGroup + "axis_config/tickColor");
             e.axisConfig.tickColor = d.axisConfig.tickColor;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing comes first so that nothing from the previous case remains, and the edit comes
        // after the write, which would otherwise overwrite it.
        file.config().DeleteAll();
        writeChartAllConfig(file.config(), changedRecord());
        RvChartAllConfiguration expected = changedRecord();
        c.edit(file.config(), expected);
        EXPECT_EQ(expected, read());
    }
}

}  // namespace
