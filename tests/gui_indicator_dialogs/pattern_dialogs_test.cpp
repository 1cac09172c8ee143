// Candlestick selection, price-pattern and zigzag settings, signal markers.
#include "dialog_driver.h"
#include "history_fixture.h"
#include "pixel_probe.h"
#include "real_input.h"
#include "wait_for.h"

#include "analysis/rv_trading_system_mgr.h"
#include "chart/rv_candlestick_pattern.h"
#include "chart/rv_double_top.h"
#include "chart/rv_signal_marker.h"
#include "chart/rv_zigzag.h"
#include "core/rv_host.h"
#include "dialogs/rv_indicator_dialogs.h"
#include "dialogs/rv_pattern_dialogs.h"
#include "ui/rv_pen_picker.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <wx/confbase.h>
#include <wx/fileconf.h>

#include "ta_libc.h"

namespace {

using qtest::click;
using qtest::DialogDriver;

class PatternDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TA-Lib has to be initialized before its function tables are used, as the candlestick
        // selector and its test do.
        TA_Initialize();
        rvInstallIndicatorDialogs();
        // The settings object is global and outlives a test, so it is made only when there is none
        // yet.
        if (!RvHost::settings())
            wxConfigBase::Set(new wxFileConfig("quarvel-dialog-tests"));  // in the test's own HOME
        // Stored filters and pens would carry over between tests: the 3.7 saved by the zigzag test
        // would replace the 2.5 and 5 expected when nothing is stored.
        RvHost::settings()->DeleteGroup("/preferences/pattern_configs");
    }
};

TEST_F(PatternDialogs, CandlestickSelectorListsByNameAndHighlightsTheTicked)
{
    // The selector is one shared instance, so the list taken here is the same one that configure()
    // shows later, and the callbacks below can work on it directly.
    RvCdlPatternSelectorDlg* dlg = RvCdlPatternSelectorDlg::getInstance();
    wxCheckListBox* list = dlg->patternList();
    ASSERT_GT(list->GetCount(), 3u);
    TA_StringTable* table = nullptr;
    ASSERT_EQ(TA_FuncTableAlloc("Pattern Recognition", &table), TA_SUCCESS);
    // Equal counts show that the selector leaves out none of the library's pattern functions and
    // adds none.
    ASSERT_EQ(table->size, list->GetCount());
    TA_FuncTableFree(table);
    // Every item names its own function, in alphabetical order of the names.
    for (unsigned int i = 0; i < list->GetCount(); ++i) {
        EXPECT_EQ(list->GetString(i), wxString::FromUTF8(dlg->functionAt(i)->hint)) << i;
        if (i > 0) {
            // At most 0, not below it, so equal names would pass; case is ignored.
            EXPECT_LE(list->GetString(i - 1).CmpNoCase(list->GetString(i)), 0) << list->GetString(i);
        }
    }

    RvCandlestickPattern pattern;
    pattern.detectors = {dlg->functionAt(2), dlg->functionAt(5)};
    {
        // The callback runs while configure() is held in the dialog's modal loop, so the driver
        // must exist before that call. The inner scope ends this driver before the cancelling one
        // is made.
        DialogDriver driver([&](wxDialog& shown) {
            for (unsigned int i = 0; i < list->GetCount(); ++i) {
                EXPECT_EQ(list->IsChecked(i), i == 2 || i == 5) << i;
                EXPECT_EQ(list->IsSelected(int(i)), i == 2 || i == 5) << i;
            }
            list->Check(2, false);
            list->Check(5, false);
            // With both ticks removed, OK must leave the dialog open; the message it raises is
            // checked through boxTexts once configure() has returned.
            click(&shown, wxID_OK);  // nothing ticked: refused
            EXPECT_TRUE(shown.IsModal());
            list->Check(3, true);
            list->Check(1, true);
            click(&shown, wxID_OK);
        });
        EXPECT_TRUE(pattern.configure());
        std::vector<const TA_FuncInfo*> expected{dlg->functionAt(1), dlg->functionAt(3)};
        // Items 1 and 3 are in name order, which need not be the order of their pointers.
        // std::less is used because it gives a total order even for pointers into different
        // objects, where a plain < does not.
        std::sort(expected.begin(), expected.end(), std::less<const TA_FuncInfo*>());
        EXPECT_EQ(pattern.detectors, expected) << "in pointer order";
        EXPECT_EQ(driver.boxTexts(), std::vector<wxString>{"No pattern is selected."});
    }

    DialogDriver cancel([&](wxDialog& shown) {
        list->Check(0, true);
        click(&shown, wxID_CANCEL);
    });
    // Item 0 was ticked before Cancel, yet the pattern keeps the two detectors from the accepted
    // run.
    EXPECT_FALSE(pattern.configure());
    EXPECT_EQ(pattern.detectors.size(), 2u);
}

// The list opens at its first pattern, whichever patterns are ticked: the
// person reads it from the top.
TEST_F(PatternDialogs, CandlestickSelectorOpensAtTheTopOfItsList)
{
    RvCdlPatternSelectorDlg* dlg = RvCdlPatternSelectorDlg::getInstance();
    wxCheckListBox* list = dlg->patternList();
    const unsigned int count = list->GetCount();
    ASSERT_GT(count, 20u);
    // Nothing ticked, the last item alone, and one near the top with one near the end. Selecting
    // an item far down can scroll a list, so the last two cases would show a list that opens away
    // from its first row.
    for (const std::vector<unsigned int>& ticked :
         {std::vector<unsigned int>{}, std::vector<unsigned int>{count - 1}, std::vector<unsigned int>{3, count - 2}}) {
        RvCandlestickPattern pattern;
        for (unsigned int i : ticked)
            pattern.detectors.push_back(dlg->functionAt(i));
        // The detectors are put in pointer order, the same order in which an accepted dialog
        // leaves them.
        std::sort(pattern.detectors.begin(), pattern.detectors.end(), std::less<const TA_FuncInfo*>());
        DialogDriver driver([&](wxDialog& shown) {
            // The top row is read only once the dialog has settled on the screen. The cast makes
            // the lambda return a plain wxWindow pointer.
            ASSERT_TRUE(qtest::waitFor(qtest::settled([&shown] { return static_cast<wxWindow*>(&shown); })));
            EXPECT_EQ(list->GetTopItem(), 0) << ticked.size() << " ticked";
            for (unsigned int i : ticked)
                EXPECT_TRUE(list->IsChecked(i) && list->IsSelected(int(i))) << i;
            qtest::letInputArrive();  // the list painted
            qtest::savePng(qtest::grabScreen(shown.GetScreenRect()),
                           qtest::pictureFolder() + "/candlestick_selector_" + std::to_string(ticked.size()) + ".png");
            wxWindow* cancel = shown.FindWindow(wxID_CANCEL);
            ASSERT_NE(cancel, nullptr);
            // A real click on Cancel ends the modal loop, which is why configure() gives false
            // below.
            qtest::clickAt(cancel, qtest::middle(cancel));
        });
        EXPECT_FALSE(pattern.configure());
    }
}

TEST_F(PatternDialogs, EachDialogHasItsOwnFilterDefaultAndTheyShareTheStoredOne)
{
    // Nothing stored: 2.5 for price patterns, 5 for the zigzag.
    EXPECT_DOUBLE_EQ(RvPricePatternDetectionDlg(nullptr, RvPricePatternConfig()).filter, 2.5);
    // The dialogs are built but not shown: the starting filter is already set by the constructor.
    EXPECT_DOUBLE_EQ(RvZiagzagConfigDlg(nullptr, RvZigZagPatternConfig()).filter, 5.0);

    // OK in the zigzag dialog with 3.7 and a red pen.
    RvZigZagPatternConfig zigzag;
    DialogDriver driver([](wxDialog& shown) {
        auto& dlg = dynamic_cast<RvZiagzagConfigDlg&>(shown);
        dlg.filterCtrl()->SetValue(3.7);
        // Setting a picker's colour from code sends no event, so the event that a person's choice
        // would cause is built and processed by hand. The same is done for the bottom pen in the
        // double top test.
        dlg.colourPicker()->SetColour(*wxRED);
        wxColourPickerEvent changed(dlg.colourPicker(), dlg.colourPicker()->GetId(), *wxRED);
        dlg.colourPicker()->ProcessWindowEvent(changed);
        click(&dlg, wxID_OK);
    });
    EXPECT_TRUE(rvConfigureZigzag(nullptr, zigzag));
    EXPECT_DOUBLE_EQ(zigzag.filter, 3.7);
    EXPECT_EQ(zigzag.pen.GetColour(), *wxRED);
    EXPECT_EQ(zigzag.pen.GetStyle(), wxPENSTYLE_SHORT_DASH) << "the stored default's style stays";
    // The one stored filter now starts the price-pattern dialog too.
    EXPECT_DOUBLE_EQ(RvPricePatternDetectionDlg(nullptr, RvPricePatternConfig()).filter, 3.7);
}

TEST_F(PatternDialogs, DoubleTopTakesFilterAndPensOnOkOnly)
{
    RvDoubleTop pattern;
    // Held by pointer so that it can be destroyed before the cancelling driver is made; just one
    // driver is alive at a time.
    auto driver = std::make_unique<DialogDriver>([](wxDialog& shown) {
        auto& dlg = dynamic_cast<RvPricePatternDetectionDlg&>(shown);
        EXPECT_EQ(dlg.GetTitle(), "Double Top detection configuration");
        dlg.filterCtrl()->SetValue(4.2);
        dlg.bottomColourPicker()->SetColour(*wxBLUE);
        wxColourPickerEvent changed(dlg.bottomColourPicker(), dlg.bottomColourPicker()->GetId(), *wxBLUE);
        dlg.bottomColourPicker()->ProcessWindowEvent(changed);
        click(&dlg, wxID_OK);
    });
    EXPECT_TRUE(pattern.configure());
    EXPECT_DOUBLE_EQ(pattern.filter, 4.2);
    EXPECT_EQ(pattern.bearReversalPen.GetColour(), *wxBLUE);
    // Choosing a colour changes the colour alone: the width stays 2, and the bull pen, which the
    // callback does not touch, keeps its own colour.
    EXPECT_EQ(pattern.bearReversalPen.GetWidth(), 2);
    EXPECT_EQ(pattern.bullReversalPen.GetColour(), wxColour(117, 0, 0));
    driver.reset();

    DialogDriver cancel([](wxDialog& shown) {
        dynamic_cast<RvPricePatternDetectionDlg&>(shown).filterCtrl()->SetValue(9);
        click(&shown, wxID_CANCEL);
    });
    EXPECT_FALSE(pattern.configure());
    // The 9 entered before Cancel is dropped, and the 4.2 from the accepted run remains.
    EXPECT_DOUBLE_EQ(pattern.filter, 4.2);
}

TEST_F(PatternDialogs, SignalMarkerChoosesAShippedSystem)
{
    // The folder is set first and the manager destroyed after it, so that the next instance()
    // starts afresh with the shipped systems and not with ones an earlier test left.
    RvTradingSystemMgr::setProgramDir(QUARVEL_TEST_DATA "/../../resources");
    RvTradingSystemMgr::destroy();
    ASSERT_GT(RvTradingSystemMgr::instance()->getNumSystems(), 0u);
    RvObjectSmartPtr<RvTradingSystem> shipped = RvTradingSystemMgr::instance()->getSystem(
        RvAtom("SMA Crossover 20-50"));
    ASSERT_TRUE(shipped);
    // The picker stands in for a choice by hand. It holds its own reference to the system, and
    // stays installed for the whole class until it is reset at the end.
    RvSignalMarkerConfigDlg::setSystemPicker([shipped](wxWindow*) { return shipped; });

    RvSignalMarker marker(nullptr);
    DialogDriver driver([](wxDialog& shown) {
        auto& dlg = dynamic_cast<RvSignalMarkerConfigDlg&>(shown);
        EXPECT_FALSE(dlg.longBox()->IsEnabled());
        click(&dlg, wxID_OK);  // no system yet
        // "Select System...": the installed picker gives the shipped system.
        wxCommandEvent select(wxEVT_BUTTON);
        // The label is matched with its mnemonic mark, so the ampersand belongs to the search
        // text.
        wxWindow* button = dlg.FindWindowByLabel("Select &System...");
        ASSERT_NE(button, nullptr);
        select.SetEventObject(button);
        // The event goes straight to the button's handlers, so the chosen system is in the dialog
        // when the call returns and can be checked at once.
        button->ProcessWindowEvent(select);
        EXPECT_EQ(dlg.systemName()->GetValue(), "SMA Crossover 20-50");
        EXPECT_TRUE(dlg.longBox()->IsEnabled());
        click(&dlg, wxID_OK);  // no positions ticked yet
        dlg.longBox()->SetValue(true);
        click(&dlg, wxID_OK);
    });
    EXPECT_TRUE(marker.configure());
    EXPECT_EQ(marker.system.get(), shipped.get());
    EXPECT_EQ(marker.flags, 3);
    EXPECT_EQ(marker.colors.at(1), wxColour(0, 255, 0));
    // One message for each refused OK: the first without a system, the second without a position.
    // The third OK is accepted.
    EXPECT_EQ(driver.boxTexts().size(), 2u);
    // The picker is static, so it would outlive this test and keep its reference to the system.
    RvSignalMarkerConfigDlg::setSystemPicker(nullptr);
}

}  // namespace
