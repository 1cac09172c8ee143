// The dialogs that are centred over the window they are opened from and grow
// to their contents afterwards open centred at the size they are shown with,
// not where their first, smaller size was centred.
#include "chart_file_fixture.h"
#include "modal_steps.h"
#include "pixel_probe.h"
#include "placed_frame.h"
#include "real_input.h"

#include "analysis/rv_trading_system.h"
#include "chart/rv_chartist.h"
#include "chart/rv_signal_marker.h"
#include "dialogs/rv_condition_editor_dlg.h"
#include "dialogs/rv_indic_config_dlg.h"
#include "dialogs/rv_indicator_selection_dlg.h"
#include "dialogs/rv_pattern_dialogs.h"
#include "dialogs/rv_system_editor_dlg.h"
#include "frame/dlg_chart_configuration.h"
#include "history_fixture.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Gives position and size for the failure messages, such as "360,150 960x700".
wxString text(const wxRect& r)
{
    return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height);
}

TEST(CentredDialogs, OpenCentredOverTheirParentAtTheSizeTheyAreShownWith)
{
    // The factories below capture these three by reference and hand them to the dialogs, so they
    // are declared first and outlive every dialog.
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(qtest::stepSecurity(), Rv::eDaily, nullptr));
    RvObjectSmartPtr<RvIndicator> indicator = qtest::makeIndicator("MACD");
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    struct Case {
        const char* name;
        const char* picture;
        std::function<wxDialog*(wxWindow* parent)> make;
    };
    const Case cases[] = {
        {"chart configuration", "chart_configuration",
         [&](wxWindow* parent) {
             return new DlgChartConfiguration(
                 *chartist->getChart(), [] {}, parent);
         }},
        {"indicator configuration", "indicator_configuration",
         [&](wxWindow* parent) { return new RvIndicConfigDlg(indicator.get(), RvIndicator::ePagesAll, parent); }},
        {"indicator selection", "indicator_selection",
         [](wxWindow* parent) { return new RvIndicatorSelectionDlg(parent); }},
        {"signal markers", "signal_markers",
         [](wxWindow* parent) { return new RvSignalMarkerConfigDlg(parent, RvSignalMarkerConfig()); }},
        {"system editor", "system_editor", [&](wxWindow* parent) { return new DlgSystemEditor(parent, system); }},
        {"condition editor", "condition_editor",
         [&](wxWindow* parent) { return new DlgConditionEditor(parent, system.get()); }},
    };

    // Away from the screen's top-left corner, where a dialog left unplaced
    // lands, and large enough for every dialog to fit over it.
    const wxRect placed(360, 150, 960, 700);
    // The frame is the dialogs' parent and lives on the stack; each dialog is deleted at the end
    // of its pass, before the frame goes.
    wxFrame main(nullptr, wxID_ANY, "Main", wxDefaultPosition, placed.GetSize());
    // A fatal failure inside a helper ends only the helper; the macro ends the test too, since no
    // position could be judged without a placed parent.
    ASSERT_NO_FATAL_FAILURE(qtest::showPlaced(main, placed));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EndModal closes a dialog without destroying it, so the pointer deletes it after each
        // pass.
        std::unique_ptr<wxDialog> dialog(c.make(&main));
        wxRect parent, shown;
        // This step runs inside the dialog's own event loop once the dialog has settled, so the
        // rectangle is that of the final size. Both rectangles are read in the same step, while
        // the dialog is still on screen.
        qtest::ModalSteps steps({{qtest::settled([&] { return dialog.get(); }), [&] {
                                      parent = main.GetScreenRect();
                                      shown = dialog->GetScreenRect();
                                      qtest::savePng(qtest::grabScreen(wxRect(wxGetDisplaySize())),
                                                     qtest::pictureFolder() + "/centred_" + c.picture + ".png");
                                      dialog->EndModal(wxID_CANCEL);
                                  }}});
        // ShowModal blocks until EndModal is called, so the steps must be started before it.
        steps.start();
        dialog->ShowModal();
        // Had the step not run, both rectangles would be empty and their centres would agree
        // without proving anything.
        ASSERT_TRUE(steps.finished());
        EXPECT_EQ(parent, placed) << "the parent moved to " << text(parent) << " while the dialog was open";
        // A centre is the position plus half the size. The parent at 360,150 with 960x700 has its
        // centre at 840,500, so a dialog of 400x300 belongs at 640,350. A few pixels are allowed
        // because odd sizes do not halve evenly.
        const wxPoint offset = (shown.GetPosition() + shown.GetSize() / 2) -
                               (parent.GetPosition() + parent.GetSize() / 2);
        EXPECT_LE(std::abs(offset.x), 3) << text(shown) << " over " << text(parent);
        EXPECT_LE(std::abs(offset.y), 3) << text(shown) << " over " << text(parent);
    }
}

}  // namespace
