// The logic of the chart dialogs without a display: zone-title alignments
// and their choice entries, and the checks and store of the chart
// preferences (zone heights within the zones' cap, template files).
#include "test_home.h"

#include "chart/rv_template.h"
#include "chart/rv_zone.h"
#include "core/rv_global_vars.h"
#include "frame/dlg_chart_configuration.h"
#include "frame/rv_preferences_dlg.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <vector>

namespace {

// Checks the decisions behind the chart dialogs, without opening a window. Title alignment flags
// are mapped to a choice entry and back, where several flag combinations share an entry. Chart
// preferences go through applyChartPreferences, which checks the values, names the first field it
// refuses and stores into the static RvGlobalVars once everything has passed. Because that state
// is shared, the fixture resets it around each test and supplies one readable and one unreadable
// template file.
TEST(ZoneTitleAlignment, EntriesAndFlags)
{
    struct Case {
        int flags;
        int index;
        int back;  // the flags the entry gives
    };
    // The index is 3 * vertical + horizontal. Horizontal is 0 for left, 1 for centre (0x100) and 2
    // for right (0x200); vertical is 0 for top, 1 for centre (0x800) and 2 for bottom (0x400). So
    // 0xA00 gives 3 * 1 + 2 = 5.
    const std::vector<Case> cases = {
        {0, 0, 0},         {0x100, 1, 0x100}, {0x200, 2, 0x200},  {0x800, 3, 0x800},
        {0x900, 4, 0x900}, {0xA00, 5, 0xA00}, {0x400, 6, 0x400},  {0x500, 7, 0x500},
        {0x600, 8, 0x600}, {0x300, 2, 0x200},                      // right wins over centre
        {0xC00, 6, 0x400},                                         // bottom wins over centre
        {0xF00, 8, 0x600}, {0x0FF, 0, 0},     {0x1900, 4, 0x900},  // other bits ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoneTitleAlignmentToIndex(c.flags), c.index) << std::hex << c.flags;
        EXPECT_EQ(zoneTitleAlignmentFromIndex(c.index), c.back) << c.index;
    }
    // Indexes outside 0 to 8 give centred both ways; -1 is what a wxWidgets choice reports when
    // nothing is selected.
    EXPECT_EQ(zoneTitleAlignmentFromIndex(-1), 0x900) << "nothing selected";
    EXPECT_EQ(zoneTitleAlignmentFromIndex(9), 0x900);
}

// The preference values as they were, restored after each case.
class ChartPreferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        RvGlobalVars::resetToDefaults();
        dir = qtest::makeTempDir("prefs");
        good = dir + "/good.vrkt";
        // The temporary wxFFile is destroyed at the end of the statement, which closes the file
        // before a test reads it. The bare root element is enough for a template to be accepted.
        wxFFile(good, "w").Write(wxString("<QuarvelTemplate/>"));
        bad = dir + "/bad.vrkt";
        wxFFile(bad, "w").Write(wxString("this is no template"));
    }
    // The values are static and outlive the fixture; without this, heights and template would
    // carry over into tests that run later in the same program.
    void TearDown() override { RvGlobalVars::resetToDefaults(); }

    // Without a file name the template is left empty, which is accepted and means that no default
    // template is wanted.
    static RvChartPrefValues values(int main, int volume, int indicator, const wxString& file = wxString())
    {
        RvChartPrefValues v;
        v.priceObjType = 2;
        v.mainHeight = main;
        v.volumeHeight = volume;
        v.indicatorHeight = indicator;
        v.templateFile = file;
        return v;
    }

    wxString dir, good, bad;
};

TEST_F(ChartPreferences, ChecksInOrderAndStoresNothingOnARefusal)
{
    // Both ends of the range are allowed: 1 and the cap pass, while 0 and cap + 1 are refused.
    const int cap = RvZone::kMaxBodyHeight;
    struct Case {
        const char* what;
        RvChartPrefValues v;
        RvChartPrefField field;
        wxString message;
    };
    // The order of checks is main, volume and indicator height, then the template file. Rows with
    // several bad values pin this down: three zero heights report the main zone, and a bad volume
    // height hides the missing file.
    const std::vector<Case> cases = {
        {"all at 1", values(1, 1, 1), ePrefAccepted, ""},
        {"all at the cap", values(cap, cap, cap), ePrefAccepted, ""},
        {"main 0", values(0, 1, 1), ePrefMainHeight, "Incorrect main zone height."},
        {"main negative", values(-5, 1, 1), ePrefMainHeight, "Incorrect main zone height."},
        {"main past the cap", values(cap + 1, 1, 1), ePrefMainHeight, "Incorrect main zone height."},
        {"volume 0", values(1, 0, 1), ePrefVolumeHeight, "Incorrect volume zone height."},
        {"volume huge", values(1, 99999999, 1), ePrefVolumeHeight, "Incorrect volume zone height."},
        {"indicator 0", values(1, 1, 0), ePrefIndicatorHeight, "Incorrect indicator zone height."},
        {"only the first failing is reported", values(0, 0, 0), ePrefMainHeight, "Incorrect main zone height."},
        {"missing template", values(1, 1, 1, dir + "/none.vrkt"), ePrefTemplateFile,
         "File '" + dir + "/none.vrkt' is not valid."},
        {"heights before the template", values(1, 0, 1, dir + "/none.vrkt"), ePrefVolumeHeight,
         "Incorrect volume zone height."},
        {"a file that is no template", values(1, 1, 1, bad), ePrefTemplateFile, ""},
        {"a template", values(1, 1, 1, good), ePrefAccepted, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RvGlobalVars::resetToDefaults();
        // Taken after the reset and before the call, so a refusal can be compared with the exact
        // state it started from.
        const int heights[3] = {RvGlobalVars::mainZoneHeight, RvGlobalVars::volmZoneHeight,
                                RvGlobalVars::indcZoneHeight};
        const int style = RvGlobalVars::priceObjType;
        wxString message;
        EXPECT_EQ(applyChartPreferences(c.v, &message), c.field);
        if (c.field == ePrefAccepted) {
            EXPECT_EQ(RvGlobalVars::mainZoneHeight, c.v.mainHeight);
            EXPECT_EQ(RvGlobalVars::volmZoneHeight, c.v.volumeHeight);
            EXPECT_EQ(RvGlobalVars::indcZoneHeight, c.v.indicatorHeight);
            EXPECT_EQ(RvGlobalVars::priceObjType, 2);
            // What follows applies to refusals; an accepted case has changed the stored values on
            // purpose.
            continue;
        }
        // An empty message in the table does not mean that none is expected: for the unreadable
        // template just the beginning is compared, as further text may follow.
        if (!c.message.empty()) {
            EXPECT_EQ(message, c.message);
        } else {
            EXPECT_TRUE(message.StartsWith("File '" + bad + "' is not a valid template.")) << message;
        }
        // Storing has to wait for the last check. With a valid main height and volume height 0,
        // storing along the way would leave the new main height behind.
        EXPECT_EQ(RvGlobalVars::mainZoneHeight, heights[0]) << "nothing stored";
        EXPECT_EQ(RvGlobalVars::volmZoneHeight, heights[1]);
        EXPECT_EQ(RvGlobalVars::indcZoneHeight, heights[2]);
        EXPECT_EQ(RvGlobalVars::priceObjType, style);
        EXPECT_EQ(RvGlobalVars::defaultTemplate(), nullptr);
        EXPECT_TRUE(RvGlobalVars::defaultTemplateFileName.empty());
    }
}

TEST_F(ChartPreferences, DefaultTemplateReadOnceAndDroppedWhenEmpty)
{
    // Switched off first, so that finding it on afterwards is the work of the call. Passing
    // nullptr shows that the message is optional.
    RvGlobalVars::useDefaultTemplate = false;
    ASSERT_EQ(applyChartPreferences(values(1, 1, 1, good), nullptr), ePrefAccepted);
    // The address serves as the mark of identity: if a later call read the file again, the pointer
    // could change.
    const RvTemplate* first = RvGlobalVars::defaultTemplate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RvGlobalVars::defaultTemplateFileName, wxFileName(good).GetFullPath());
    EXPECT_TRUE(RvGlobalVars::useDefaultTemplate) << "a new file turns the template on";

    // The same file, also spelt differently, is not read again.
    RvGlobalVars::useDefaultTemplate = false;
    // Names the same file through an extra "." step, so comparing the raw strings would take it
    // for a new one.
    const wxString other = dir + "/./good.vrkt";
    ASSERT_EQ(applyChartPreferences(values(1, 1, 1, other), nullptr), ePrefAccepted);
    EXPECT_EQ(RvGlobalVars::defaultTemplate(), first);
    EXPECT_FALSE(RvGlobalVars::useDefaultTemplate);

    // A style out of range keeps the stored one.
    RvGlobalVars::priceObjType = 3;
    RvChartPrefValues none = values(1, 1, 1, good);
    // Unlike a bad height, style 0 does not cause a refusal: the call is accepted and the style 3
    // set above stays.
    none.priceObjType = 0;
    ASSERT_EQ(applyChartPreferences(none, nullptr), ePrefAccepted);
    EXPECT_EQ(RvGlobalVars::priceObjType, 3);

    // An empty name drops template and file name, and leaves the switch.
    ASSERT_EQ(applyChartPreferences(values(1, 1, 1), nullptr), ePrefAccepted);
    EXPECT_EQ(RvGlobalVars::defaultTemplate(), nullptr);
    EXPECT_TRUE(RvGlobalVars::defaultTemplateFileName.empty());
    EXPECT_FALSE(RvGlobalVars::useDefaultTemplate);

    // A template that cannot be read keeps the one before.
    ASSERT_EQ(applyChartPreferences(values(1, 1, 1, good), nullptr), ePrefAccepted);
    // A new pointer is taken because the empty name has dropped the template that first pointed
    // to.
    const RvTemplate* kept = RvGlobalVars::defaultTemplate();
    // Refused with no message to fill in, and the replacement must not begin before the new file
    // has been read: template and file name both stay.
    EXPECT_EQ(applyChartPreferences(values(1, 1, 1, bad), nullptr), ePrefTemplateFile);
    EXPECT_EQ(RvGlobalVars::defaultTemplate(), kept);
    EXPECT_EQ(RvGlobalVars::defaultTemplateFileName, wxFileName(good).GetFullPath());
}

}  // namespace
