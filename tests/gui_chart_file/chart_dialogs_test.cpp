// The chart configuration dialog on a chart (each page's transfer to and
// from its controls, Apply then Cancel, Reset then Cancel, OK as default)
// and the preferences dialog's OK.
#include "chart_file_fixture.h"
#include "modal_answer.h"

#include "chart/rv_chart.h"
#include "chart/rv_chartist.h"
#include "chart/rv_price_indicator.h"
#include "core/rv_global_vars.h"
#include "frame/dlg_chart_configuration.h"
#include "frame/rv_preferences_dlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/spinctrl.h>

#include <functional>

namespace {

// Searches depth first below root, testing a child before its own descendants; root itself is not
// tested. The first match ends the search, and nullptr means that none matched. A test that
// returns false for every window turns the search into a walk over the whole tree.
wxWindow* findWindow(wxWindow* root, const std::function<bool(wxWindow*)>& test)
{
    for (wxWindow* child : root->GetChildren()) {
        if (test(child))
            return child;
        if (wxWindow* found = findWindow(child, test))
            return found;
    }
    return nullptr;
}

wxButton* buttonLabelled(wxWindow* root, const wxString& text)
{
    // Mnemonic marks are stripped before comparing, so a label "&Reset All" matches "Reset All".
    // The downcast relies on the dynamic_cast in the test; a null result passes through to
    // click().
    return static_cast<wxButton*>(findWindow(root, [&](wxWindow* w) {
        return dynamic_cast<wxButton*>(w) && wxControl::RemoveMnemonics(w->GetLabel()) == text;
    }));
}

void click(wxButton* button)
{
    // A missing button fails the test, but the assertion returns from click() only, so the caller
    // goes on.
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    // The event is handled before this returns, not queued, so callers can check its effects on
    // the next line.
    button->HandleWindowEvent(event);
}

wxButton* buttonWithId(wxWindow* root, wxWindowID id)
{
    return static_cast<wxButton*>(
        findWindow(root, [&](wxWindow* w) { return dynamic_cast<wxButton*>(w) && w->GetId() == id; }));
}

// A chart with two indicator zones whose title settings differ.
RvObjectSmartPtr<RvChartist> chartWithZones()
{
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(qtest::stepSecurity(), Rv::eDaily, nullptr));
    chartist->addIndicator(qtest::makeIndicator("RSI").get());
    chartist->addIndicator(qtest::makeIndicator("MACD").get());
    // Zone 2 holds the first indicator, zone 3 the second. Giving zone 3 its own title background
    // lets a test tell which zone the dialog read and whether Apply overwrote both.
    RvZoneConfiguration other = chartist->getChart()->zoneAt(3)->getConfig();
    other.titleBgColor = wxColour(1, 2, 3);
    chartist->getChart()->zoneAt(3)->setConfig(other);
    return chartist;
}

// Owns a dialog and counts the calls of its refresh callback. The callback holds this object's
// address, so the object must stay where it was built. The destructor deletes the dialog without a
// click on Cancel; leaving the scope is what stands for Cancel in the tests.
struct ConfigDialog {
    explicit ConfigDialog(RvChart& chart)
        : dialog(new DlgChartConfiguration(
              chart, [this] { ++refreshes; }, nullptr))
    {
    }
    ~ConfigDialog() { delete dialog; }
    DlgChartConfiguration* operator->() { return dialog; }
    DlgChartConfiguration* dialog;
    int refreshes = 0;
};

// The seed keeps the records apart. It feeds one channel of each colour, so it must stay within
// 0..255, and the font size: seeds 50, 61 and 72 give 9, 10 and 11 points.
RvZoneConfiguration zoneConfig(int seed, int alignment, bool strip)
{
    RvZoneConfiguration z;
    z.hasTitleStrip = strip;
    z.titleBgColor = wxColour(seed, 10, 20);
    z.titleTextColor = wxColour(30, seed, 40);
    z.titleFont = wxFont(9 + seed % 5, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    z.titleAlignment = alignment;
    return z;
}

TEST(ChartConfigurationDialog, PagesCarryTheRecordToTheirControlsAndBack)
{
    RvObjectSmartPtr<RvChartist> chartist = chartWithZones();
    ConfigDialog dlg(*chartist->getChart());
    RvChartAllConfiguration r;
    r.priceObjConfig.tickWidth = 7;
    r.priceObjConfig.candleUpColor = wxColour(1, 200, 1);
    r.priceObjConfig.candleDownColor = wxColour(200, 1, 1);
    r.priceObjConfig.barUpColor = wxColour(2, 150, 2);
    r.priceObjConfig.barDownColor = wxColour(150, 2, 2);
    r.priceObjConfig.lineColor = wxColour(3, 3, 180);
    r.volumeObjConfig.priceUpColor = wxColour(4, 120, 4);
    r.volumeObjConfig.priceDownColor = wxColour(120, 4, 4);
    r.mainZoneConfig = zoneConfig(50, 0x900, true);
    r.volumeZoneConfig = zoneConfig(61, 0x300, false);  // comes back as 0x200
    r.indicZoneConfig = zoneConfig(72, 0xC00, true);    // comes back as 0x400
    r.axisConfig.tickColor = wxColour(90, 91, 92);
    r.axisConfig.labelColor = wxColour(93, 94, 95);
    r.axisConfig.labelFont = wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL);
    r.chartConfig.bg = wxColour(250, 250, 240);
    r.chartConfig.borderPen = wxPen(wxColour(5, 6, 7), 3, wxPENSTYLE_DOT);
    r.chartConfig.axisLocation = 0x1 | 0x4 | 0x10 | 0x40;                    // 0x40 is no place on the page
    r.chartConfig.gridPen = wxPen(wxColour(8, 9, 10), 9, wxPENSTYLE_SOLID);  // no entry of the picker

    dlg->record() = r;
    ASSERT_TRUE(dlg->TransferDataToWindow());
    // Wipes the record between the two transfers, so whatever matches r afterwards was read from
    // the controls and is not left over from the assignment.
    dlg->record() = RvChartAllConfiguration();
    ASSERT_TRUE(dlg->TransferDataFromWindow());
    const RvChartAllConfiguration& back = dlg->record();

    EXPECT_EQ(back.priceObjConfig, r.priceObjConfig);
    EXPECT_EQ(back.volumeObjConfig, r.volumeObjConfig);
    EXPECT_EQ(back.mainZoneConfig, r.mainZoneConfig);
    // The expected value is the input with only the alignment replaced, so the other zone settings
    // still have to survive exactly.
    RvZoneConfiguration volume = r.volumeZoneConfig;
    volume.titleAlignment = 0x200;
    EXPECT_EQ(back.volumeZoneConfig, volume);
    RvZoneConfiguration indic = r.indicZoneConfig;
    indic.titleAlignment = 0x400;
    EXPECT_EQ(back.indicZoneConfig, indic);
    EXPECT_EQ(back.axisConfig, r.axisConfig);
    // The chart settings are compared one by one because two of them are meant to change: the axis
    // places lose 0x40 (0x55 comes back as 0x15) and the grid pen loses its width of 9.
    EXPECT_EQ(back.chartConfig.bg, r.chartConfig.bg);
    EXPECT_EQ(back.chartConfig.axisLocation, 0x1u | 0x4u | 0x10u);
    EXPECT_EQ(back.chartConfig.borderPen.GetColour(), wxColour(5, 6, 7));
    EXPECT_EQ(back.chartConfig.borderPen.GetWidth(), 3);
    EXPECT_EQ(back.chartConfig.borderPen.GetStyle(), wxPENSTYLE_DOT);
    EXPECT_EQ(back.chartConfig.gridPen.GetColour(), wxColour(8, 9, 10)) << "the grid colour picker's";
    EXPECT_EQ(back.chartConfig.gridPen.GetWidth(), 1) << "the picker's first entry";
    EXPECT_EQ(back.chartConfig.gridPen.GetStyle(), wxPENSTYLE_SOLID);
}

TEST(ChartConfigurationDialog, StartsFromTheChartAndApplyStaysAfterCancel)
{
    RvObjectSmartPtr<RvChartist> chartist = chartWithZones();
    RvChart* chart = chartist->getChart();
    {
        ConfigDialog dlg(*chart);
        EXPECT_EQ(dlg->record().indicZoneConfig, chart->zoneAt(2)->getConfig()) << "zone 2's settings";
        EXPECT_EQ(dlg->record().chartConfig, chart->getConfig());
        // Fills the controls through the init event, as showing the dialog would; this test never
        // shows it.
        dlg->InitDialog();
        dlg->record().chartConfig.bg = wxColour(255, 0, 0);
        dlg->record().indicZoneConfig.titleBgColor = wxColour(0, 0, 255);
        dlg->record().volumeObjConfig.priceUpColor = wxColour(0, 255, 0);
        // Brings the controls in line with the edited record before the click, as if a user had
        // made the changes there.
        dlg->TransferDataToWindow();
        click(buttonWithId(dlg.dialog, wxID_APPLY));
        EXPECT_EQ(dlg.refreshes, 1);
        // Edited after Apply and dropped by Cancel.
        dlg->record().chartConfig.bg = wxColour(0, 255, 255);
        dlg->TransferDataToWindow();
    }
    // Red is the value that was applied; the later (0, 255, 255) must have gone with the dialog.
    EXPECT_EQ(chart->getConfig().bg, wxColour(255, 0, 0));
    EXPECT_EQ(chart->zoneAt(2)->getConfig().titleBgColor, wxColour(0, 0, 255));
    // This zone started with (1, 2, 3), so blue here shows that Apply wrote to it as well as to
    // zone 2.
    EXPECT_EQ(chart->zoneAt(3)->getConfig().titleBgColor, wxColour(0, 0, 255))
        << "one setting for every indicator zone";
    auto* volume = dynamic_cast<RvVolume*>(chart->getVolumeZone()->indicatorAt(0));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->graphic->priceUpColor, wxColour(0, 255, 0));
    // The new colour alone is not enough: the graphic must also be flagged to rebuild its colour
    // scheme.
    EXPECT_TRUE(volume->graphic->rebuildScheme);
}

TEST(ChartConfigurationDialog, ResetThenCancelLeavesTheChart)
{
    RvObjectSmartPtr<RvChartist> chartist = chartWithZones();
    RvChart* chart = chartist->getChart();
    RvChartConfiguration own = chart->getConfig();
    // Gives the chart a background of its own, so that a Reset reaching the chart would show in
    // the comparisons after the dialog is gone.
    own.bg = wxColour(12, 34, 56);
    chart->setConfig(own);
    const RvZoneConfiguration mainBefore = chart->getMainZone()->getConfig();
    {
        ConfigDialog dlg(*chart);
        dlg->InitDialog();
        qtest::ModalAnswer answer;
        // One answer for each of the two Reset clicks: the first question is refused, the second
        // accepted.
        answer.answer(wxID_NO).answer(wxID_YES);
        wxButton* reset = buttonLabelled(dlg.dialog, "Reset All");
        click(reset);
        EXPECT_EQ(dlg->record().chartConfig.bg, wxColour(12, 34, 56)) << "No keeps the record";
        click(reset);
        ASSERT_EQ(answer.count(), 2u);
        EXPECT_EQ(answer.shown()[1].message,
                  "It will change all configuration parameters to default values.\nDo you want to reset all?");
        EXPECT_EQ(dlg->record(), getDefaultChartAllConfig());
        // Reset replaces the dialog's record only; without Apply or OK no refresh is requested.
        EXPECT_EQ(dlg.refreshes, 0);
    }
    EXPECT_EQ(chart->getConfig(), own);
    EXPECT_EQ(chart->getMainZone()->getConfig(), mainBefore);
}

TEST(ChartConfigurationDialog, OkKeepsTheRecordAsDefaultOnlyWhenAsked)
{
    RvObjectSmartPtr<RvChartist> chartist = chartWithZones();
    // Kept because the second pass overwrites the stored defaults, which outlive this test; the
    // last line puts them back.
    const RvChartAllConfiguration before = getCurrentChartAllConfig();
    // The order matters: once the true pass has stored the colour as default, a false pass after
    // it would find the colour there and fail.
    for (const bool asDefault : {false, true}) {
        SCOPED_TRACE(asDefault ? "as default" : "this chart only");
        ConfigDialog dlg(*chartist->getChart());
        // ShowModal() blocks, so the edit and the click on OK are queued first and run inside its
        // event loop. The captured references stay valid because that loop ends before this pass
        // does.
        dlg->CallAfter([&] {
            dlg->record().chartConfig.bg = wxColour(77, 66, 55);
            dlg->TransferDataToWindow();
            auto* box = static_cast<wxCheckBox*>(findWindow(dlg.dialog, [](wxWindow* w) {
                return dynamic_cast<wxCheckBox*>(w) && w->GetLabel().StartsWith("Save this configuration");
            }));
            ASSERT_NE(box, nullptr);
            box->SetValue(asDefault);
            click(buttonWithId(dlg.dialog, wxID_OK));
        });
        EXPECT_EQ(dlg->ShowModal(), wxID_OK);
        EXPECT_EQ(chartist->getChart()->getConfig().bg, wxColour(77, 66, 55));
        // Compares two booleans: the stored default has the new background exactly when the box
        // was ticked.
        EXPECT_EQ(getCurrentChartAllConfig().chartConfig.bg == wxColour(77, 66, 55), asDefault);
    }
    saveChartAllConfig(before);
}

TEST(PreferencesDialog, OkStoresOnlyWhenEveryCheckPasses)
{
    // The preferences are global, so the test starts from the defaults and restores them at its
    // end for the tests that follow.
    RvGlobalVars::resetToDefaults();
    RvGlobalVars::priceObjType = 2;
    const int volume = RvGlobalVars::volmZoneHeight;
    auto* dialog = new RvPreferencesDlg(nullptr);
    std::vector<wxSpinCtrl*> spins;
    // Returning false each time keeps findWindow() going, so this gathers the spin controls in
    // tree order. The indexes below depend on that order: 0 is the main zone height, 1 the volume
    // zone height.
    findWindow(dialog, [&](wxWindow* w) {
        if (auto* s = dynamic_cast<wxSpinCtrl*>(w))
            spins.push_back(s);
        return false;
    });
    ASSERT_EQ(spins.size(), 3u);
    EXPECT_EQ(spins[1]->GetValue(), volume);
    EXPECT_EQ(dialog->chartPage()->values().priceObjType, 2);

    spins[0]->SetValue(300);
    // The main zone has a valid new height and the volume zone an invalid one. If values were
    // stored as each check passed, 300 would already be in the globals.
    spins[1]->SetValue(0);
    {
        qtest::ModalAnswer answer(wxID_OK);
        click(buttonWithId(dialog, wxID_OK));
        ASSERT_EQ(answer.count(), 1u);
        EXPECT_EQ(answer.last(), "Incorrect volume zone height.");
        EXPECT_EQ(RvGlobalVars::volmZoneHeight, volume);
        EXPECT_NE(RvGlobalVars::mainZoneHeight, 300) << "nothing stored";
    }
    spins[1]->SetValue(45);
    // This OK closes the dialog, so it is queued to run inside ShowModal(). The first control
    // still holds the 300 from the rejected attempt.
    dialog->CallAfter([&] { click(buttonWithId(dialog, wxID_OK)); });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(RvGlobalVars::mainZoneHeight, 300);
    EXPECT_EQ(RvGlobalVars::volmZoneHeight, 45);
    delete dialog;
    RvGlobalVars::resetToDefaults();
}

}  // namespace
