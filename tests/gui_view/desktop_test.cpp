// The chart view worked with real input through the display server, under a
// window manager: tooltip and cross-hair, typing a text annotation, the
// annotation worked on when its zone goes, the largest zoom in.
#include "pixel_probe.h"
#include "view_fixture.h"

#include "chart/rv_annot_line.h"
#include "chart/rv_annot_pitchfork.h"
#include "chart/rv_annot_text.h"
#include "chart/rv_price_graphics.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_global_vars.h"
#include "ui/rv_inplace_text_ctrl.h"

#include <wx/log.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qtest {
namespace {

class Desktop : public ViewTest {
protected:
    // The mouse rests at p over the price zone and the tooltip's time comes.
    void restAt(const wxPoint& p)
    {
        pointerTo(view, p);
        ASSERT_TRUE(waitFor([this] { return view->crossHairShown(); })) << "the cross-hair follows the mouse";
        view->tooltipTimer().Stop();
        wxTimerEvent due(view->tooltipTimer());
        view->GetEventHandler()->ProcessEvent(due);
        ASSERT_TRUE(view->tooltipText().Contains("\tClose\t= ")) << view->tooltipText();
        ASSERT_NE(view->GetToolTip(), nullptr);
    }
    // Pixels of the cross-hair's colour in the window's column x.
    int crossHairPixels(int x) const
    {
        const wxRect box = view->getChart()->getInnerBox();
        const wxColour line = RvZone::getContrastColour(view->getChart()->getConfig().bg);
        return countColour(grabWindow(view).ConvertToImage(), wxRect(x, box.y - view->vertScrollPos(), 1, box.height),
                           line, 8);
    }
    // A text annotation placed at the middle of zone z with the text tool,
    // "Note" typed in its in-place editor, which stays open.
    void typeNote(unsigned int z, RvObjectSmartPtr<RvAnnot>& annot)
    {
        view->setAnnotTool(1038);
        clickAt(view, bodyPoint(z, 0.5, 0.5));
        RvInplaceTextCtrl* editor = view->annotHandler().getEditor();
        ASSERT_NE(editor, nullptr);
        annot = view->annotHandler().getEditTarget();
        ASSERT_TRUE(waitFor([editor] { return wxWindow::FindFocus() == editor; }));
        typeText("Note");
        ASSERT_TRUE(waitFor([editor] { return editor->GetValue() == "Note"; }));
    }
    // A horizontal line of the pen through the middle of zone z, on the daily
    // list, selected by a click on it.
    void selectLine(unsigned int z, const wxPen& pen, RvObjectSmartPtr<RvAnnot>& annot)
    {
        RvZone* zone = view->getChart()->zoneAt(z);
        const wxPoint middle = bodyPoint(z, 0.5, 0.5);
        annot = new RvLineAnnot(Rv::eLineAnnotHorizontal);
        annot->setPoint(0, RvChartPoint{100, zone->getValueScale().pixelToValue(middle.y + view->vertScrollPos())});
        annot->pen = pen;
        zone->addAnnot(annot.get(), Rv::eDaily);
        view->refreshChart();
        clickAt(view, middle);
    }
};

// Tooltip and cross-hair describe the mouse over the chart as it was: they go
// when the mouse leaves, the view loses the focus or the chart changes, and
// do not come back at the next place.
TEST_F(Desktop, TooltipAndCrossHairGoWhenTheMouseLeavesTheFocusGoesOrTheChartChanges)
{
    openView(300, wxSize(900, 600), "SMA", "RSI");
    RvGlobalVars::showTooltip = true;
    ASSERT_TRUE(activate(view));
    wxFrame* other = nullptr;
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"the mouse leaves",
         [this] {
             // Beside the frame, on the side the screen has room.
             const wxRect frameRect = frame->GetScreenRect();
             const int right = frameRect.GetRight() + 30;
             const int x = right < wxGetDisplaySize().x ? right : frameRect.x - 30;
             ASSERT_GE(x, 0);
             pointerToScreen(wxPoint(x, frameRect.y + frameRect.height / 2));
         }},
        {"another window takes the focus",
         [this, &other] {
             // Away from the pointer, so that only the focus moves.
             other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(0, 0), wxSize(200, 120));
             auto* text = new wxTextCtrl(other, wxID_ANY);
             other->Show();
             ASSERT_FALSE(other->GetScreenRect().Contains(wxGetMousePosition()));
             ASSERT_TRUE(activate(text));
         }},
        {"the chart changes", [] { RvDataChangeReactorMgr::instance().notifyEodDataChange(7); }},
    };
    double fx = 0.4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxPoint p = bodyPoint(0, fx += 0.1, 0.5);
        ASSERT_NO_FATAL_FAILURE(restAt(p));
        ASSERT_GT(crossHairPixels(p.x), view->getChart()->getInnerBox().height * 3 / 4);
        c.act();
        EXPECT_TRUE(waitFor([this] { return !view->crossHairShown() && view->tooltipText().empty(); }));
        EXPECT_EQ(view->GetToolTip(), nullptr) << "no tooltip for the toolkit to show again";
        EXPECT_FALSE(view->tooltipTimer().IsRunning());
        EXPECT_LT(crossHairPixels(p.x), view->getChart()->getInnerBox().height / 2) << "no line left on the window";
        if (other) {
            other->Destroy();
            other = nullptr;
            ASSERT_TRUE(activate(view));
        }
    }
    RvGlobalVars::showTooltip = false;
}

// Text typed into a new text annotation is kept when the editing ends by a
// click elsewhere on the chart or by Escape; the keys go to the chart again.
// The tooltip's value lines put their "=" in one column, block by block
// (the prices, then each indicator), as the toolkit lays the tabs out in the
// tooltip's font: "Low" is no shorter a line than "Close".
TEST_F(Desktop, TooltipLinesPutTheirEqualSignsInOneColumn)
{
    openView(300, wxSize(900, 600), "BBANDS", "RSI");
    RvGlobalVars::showTooltip = true;
    ASSERT_TRUE(activate(view));
    restAt(bodyPoint(0, 0.5, 0.5));
    const wxString text = view->tooltipText();
    wxStaticText probe(frame, wxID_ANY, wxString());
    probe.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    std::vector<std::vector<int>> blocks;  // where each line's "=" ends
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        if (!line.StartsWith("\t")) {
            blocks.emplace_back();
            continue;
        }
        probe.SetLabel(line.BeforeFirst('=') + "=");
        blocks.back().push_back(probe.GetBestSize().x);
    }
    ASSERT_GE(blocks.size(), 2u) << text;
    EXPECT_EQ(blocks[0].size(), 4u) << text;
    EXPECT_GE(blocks[1].size(), 3u) << "the bands' three lines: " << text;
    for (const std::vector<int>& ends : blocks)
        for (int end : ends)
            EXPECT_EQ(end, ends.front()) << text;
    RvGlobalVars::showTooltip = false;
}

TEST_F(Desktop, TypedTextIsKeptByAClickElsewhereOrEscape)
{
    openView(300, wxSize(900, 600));
    ASSERT_TRUE(activate(view));
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"a click elsewhere on the chart", [this] { clickAt(view, bodyPoint(0, 0.7, 0.8)); }},
        {"Escape", [] { typeKey(WXK_ESCAPE); }},
    };
    double fy = 0.1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setAnnotTool(1038);
        clickAt(view, bodyPoint(0, 0.3, fy += 0.3));
        RvInplaceTextCtrl* editor = view->annotHandler().getEditor();
        ASSERT_NE(editor, nullptr);
        RvObjectSmartPtr<RvTextAnnot> text(view->annotHandler().getEditTarget());
        ASSERT_TRUE(text);
        ASSERT_TRUE(waitFor([editor] { return wxWindow::FindFocus() == editor; }));
        typeText("Breakout");
        ASSERT_TRUE(waitFor([editor] { return editor->GetValue() == "Breakout"; })) << editor->GetValue();
        c.end();
        EXPECT_TRUE(waitFor([this] { return view->annotHandler().getEditor() == nullptr; })) << "the editing ended";
        EXPECT_EQ(text->text, "Breakout");
        EXPECT_FALSE(text->editing);
        EXPECT_TRUE(waitFor([this] { return view->GetChildren().empty(); })) << "the editor is gone";
        EXPECT_EQ(wxWindow::FindFocus(), view) << "keys go to the chart again";
    }
    EXPECT_EQ(view->getChart()->getMainZone()->getAnnots(Rv::eDaily).size(), 2u);
}

// An indicator of the price zone with no values to draw (longer than the
// history) is left out, and said once on the status line; the candles are
// drawn all the same.
TEST_F(Desktop, AnIndicatorWithoutValuesLeavesTheCandlesDrawn)
{
    const struct {
        const char* what;
        unsigned int bars;
        const char* overlay;
        const char* label;
    } cases[] = {{"BBANDS(5) over a 4-bar history", 4, "BBANDS", "BBANDS("},
                 {"SMA(30) over 20 bars", 20, "SMA", "SMA(30"}};
    // Status messages go where the program sends them, whatever log target the tests have.
    wxLogGui shown;
    wxLog* const previous = wxLog::SetActiveTarget(&shown);
    statusLine = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(openView(c.bars, wxSize(900, 600), c.overlay));
        settle(view);
        RvChart* chart = view->getChart();
        const wxBitmap picture = grabWindow(view);
        savePng(picture, pictureFolder() + "/chart_view_undrawn_" + c.overlay + ".png");
        const wxImage shot = picture.ConvertToImage();
        const RvZone* main = chart->getMainZone();
        // Inside the body's frame: the candles' outlines and the down candles' bodies.
        const wxRect body = wxRect(main->getOrigin().x, main->getBodyTop() - view->vertScrollPos(), main->getWidth(),
                                   main->getBodyHeight())
                                .Deflate(2);
        EXPECT_GT(countColour(shot, body, chart->priceGraphic()->config.candleDownColor, 2), 4 * 20) << "candles";
        wxStatusBar* status = frame->GetStatusBar();
        EXPECT_TRUE(status->GetStatusText().Contains(c.label)) << status->GetStatusText();
        // Once: drawing again says nothing more.
        status->SetStatusText(wxString());
        view->refreshChart();
        settle(view);
        EXPECT_EQ(status->GetStatusText(), wxString());
        frame->Destroy();
        frame = nullptr;
        settle(nullptr);
    }
    statusLine = false;
    wxLog::SetActiveTarget(previous);
}

// A pitch fork's handle clicked right of both tine points is refused and the
// placing goes on; a handle clicked left of them completes the fork, which
// can then be selected.
TEST_F(Desktop, APitchForkHandleRightOfItsTinesIsRefused)
{
    openView(300, wxSize(900, 600));
    ASSERT_TRUE(activate(view));
    const RvZone::AnnotList& annots = view->getChart()->getMainZone()->getAnnots(Rv::eDaily);
    view->setAnnotTool(1037);
    clickAt(view, bodyPoint(0, 0.5, 0.3));
    clickAt(view, bodyPoint(0, 0.5, 0.7));
    clickAt(view, bodyPoint(0, 0.8, 0.5));
    EXPECT_TRUE(waitFor([this] { return view->annotHandler().getState() == RvChartAnnotHandler::ePlacing; }));
    EXPECT_TRUE(annots.empty()) << "no fork without a handle left of its tines";
    clickAt(view, bodyPoint(0, 0.2, 0.5));
    ASSERT_TRUE(waitFor([&] { return annots.size() == 1; }));
    auto* fork = dynamic_cast<RvAndrewsPitchFork*>(annots[0].get());
    ASSERT_NE(fork, nullptr);
    EXPECT_TRUE(fork->p0Set && fork->p1Set && fork->p2Set);
    EXPECT_EQ(view->annotHandler().getState(), RvChartAnnotHandler::eIdle);
    clickAt(view, bodyPoint(0, 0.2, 0.5));
    EXPECT_TRUE(waitFor([&] { return view->getActiveAnnot() == fork; })) << "a click on its handle selects it";
}

// The text tool on a weekly chart: the note is typed in place and goes to the
// weekly list.
TEST_F(Desktop, TextTypedOnAWeeklyChartGoesToItsList)
{
    openView(300, wxSize(900, 600));
    ASSERT_TRUE(activate(view));
    ASSERT_EQ(view->getChartist()->setPeriod(Rv::eWeekly), 0);
    view->refreshChart();
    settle(view);
    RvObjectSmartPtr<RvAnnot> annot;
    ASSERT_NO_FATAL_FAILURE(typeNote(0, annot));
    typeKey(WXK_ESCAPE);
    EXPECT_TRUE(waitFor([this] { return view->annotHandler().getEditor() == nullptr; }));
    RvZone* zone = view->getChart()->getMainZone();
    ASSERT_EQ(zone->getAnnots(Rv::eWeekly).size(), 1u);
    EXPECT_EQ(zone->getAnnots(Rv::eWeekly)[0], annot);
    EXPECT_TRUE(zone->getAnnots(Rv::eDaily).empty());
    EXPECT_EQ(static_cast<RvTextAnnot*>(annot.get())->text, "Note");
}

// The annotation worked on goes with its zone: a text being typed when the
// volume zone is hidden (what was typed is kept), a selected line when its
// indicator's zone is removed; neither stays selected nor painted.
TEST_F(Desktop, AnnotationWorkedOnGoesWithItsZone)
{
    openView(300, wxSize(900, 600), nullptr, "RSI");
    ASSERT_TRUE(activate(view));
    struct Case {
        const char* what;
        unsigned int zone;
        int menuId;
        bool typing;
    };
    const Case cases[] = {
        {"the volume zone is hidden while a text is typed in it", 1, ID_SHOW_HIDE_VOLUME, true},
        {"the indicator zone of a selected line is removed", 2, ID_REMOVE_INDICATOR, false},
    };
    const wxColour ink(255, 0, 255);
    RvChartAnnotHandler::defaultPenProvider() = [ink] { return wxPen(ink, 3); };
    int picked = 0;
    RvChartView::popupRunner() = [&picked](RvChartView& v, wxMenu&, const wxPoint&) {
        wxCommandEvent pick(wxEVT_MENU, picked);
        v.GetEventHandler()->ProcessEvent(pick);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RvObjectSmartPtr<RvAnnot> annot;
        if (c.typing)
            ASSERT_NO_FATAL_FAILURE(typeNote(c.zone, annot));
        else
            selectLine(c.zone, wxPen(ink, 3), annot);
        ASSERT_TRUE(waitFor([&] { return view->getActiveAnnot() == annot.get(); })) << "worked on";
        picked = c.menuId;
        clickAt(view, bodyPoint(c.zone, 0.85, 0.5), wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(waitFor([&] { return view->getChart()->numZones() < 3 || !view->getChart()->isVolZoneVisible(); }));
        EXPECT_TRUE(waitFor([this] { return view->GetChildren().empty(); })) << "no editor left";
        EXPECT_EQ(view->annotHandler().getEditor(), nullptr);
        EXPECT_EQ(view->getActiveAnnot(), nullptr);
        EXPECT_EQ(view->annotHandler().getZone(), nullptr);
        EXPECT_FALSE(annot->active) << "drawn by its zone when that comes back";
        if (auto* text = dynamic_cast<RvTextAnnot*>(annot.get())) {
            EXPECT_EQ(text->text, "Note");
            EXPECT_FALSE(text->editing);
        }
        const wxImage shot = grabWindow(view).ConvertToImage();
        EXPECT_EQ(countColour(shot, wholeImage(shot), ink, 8), 0) << "nothing of it on the window";
    }
    RvChartView::popupRunner() = [](RvChartView& v, wxMenu& menu, const wxPoint& at) { v.PopupMenu(&menu, at); };
    RvChartAnnotHandler::defaultPenProvider() = [] { return wxPen(*wxRED, 1, wxPENSTYLE_SOLID); };
}

// The chart's period changes (as the chart window's periodicity commands do)
// while an annotation is worked on: it belongs to the other period's list, so
// the work ends: a line being placed is dropped, a selected line is let go
// (its zone draws it again on its own period), a text being typed is kept.
// An armed tool stays armed.
TEST_F(Desktop, AnnotationWorkedOnIsLetGoWhenThePeriodChanges)
{
    openView(300, wxSize(900, 600));
    ASSERT_TRUE(activate(view));
    const wxColour ink(255, 0, 255);
    RvChartAnnotHandler::defaultPenProvider() = [ink] { return wxPen(ink, 3); };
    enum Work { ePlacing, eSelected, eTyping };
    const struct {
        const char* what;
        Work work;
    } cases[] = {{"a trend line with its first point placed", ePlacing},
                 {"a selected horizontal line", eSelected},
                 {"a text being typed", eTyping}};
    RvZone* zone = view->getChart()->zoneAt(0);
    const wxPoint middle = bodyPoint(0, 0.5, 0.5);
    const auto period = [this](Rv::RvPeriod p) {
        ASSERT_EQ(view->getChartist()->setPeriod(p), 0);
        view->refreshChart();
        settle(view);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RvObjectSmartPtr<RvAnnot> annot;
        if (c.work == ePlacing) {
            view->setAnnotTool(1034);
            clickAt(view, middle);
            // On a busy machine the click may reach the window later.
            ASSERT_TRUE(waitFor([this] { return view->getActiveAnnot() != nullptr; }));
            annot = view->getActiveAnnot();
            ASSERT_EQ(view->annotHandler().getState(), RvChartAnnotHandler::ePlacing);
            pointerTo(view, bodyPoint(0, 0.7, 0.3));
        } else if (c.work == eSelected) {
            selectLine(0, wxPen(ink, 3), annot);
            ASSERT_TRUE(waitFor([&] { return view->getActiveAnnot() == annot.get(); }));
        } else {
            ASSERT_NO_FATAL_FAILURE(typeNote(0, annot));
        }
        const int armed = view->getAnnotTool();
        period(Rv::eWeekly);
        EXPECT_TRUE(waitFor([this] { return view->GetChildren().empty(); })) << "no editor left";
        EXPECT_EQ(view->getActiveAnnot(), nullptr);
        EXPECT_EQ(view->annotHandler().getState(), RvChartAnnotHandler::eIdle);
        EXPECT_EQ(view->annotHandler().getZone(), nullptr);
        EXPECT_EQ(view->getAnnotTool(), armed);
        EXPECT_FALSE(annot->active);
        EXPECT_TRUE(zone->getAnnots(Rv::eWeekly).empty());
        const wxImage weekly = grabWindow(view).ConvertToImage();
        EXPECT_EQ(countColour(weekly, wholeImage(weekly), ink, 8), 0) << "nothing of it on the weekly chart";
        view->setAnnotTool(0);
        period(Rv::eDaily);
        RvZone::AnnotList& daily = zone->getAnnots(Rv::eDaily);
        const bool kept = std::find(daily.begin(), daily.end(), annot) != daily.end();
        EXPECT_EQ(kept, c.work != ePlacing) << "on the daily list";
        if (auto* text = dynamic_cast<RvTextAnnot*>(annot.get())) {
            EXPECT_EQ(text->text, "Note");
            EXPECT_FALSE(text->editing);
        }
        if (c.work == eSelected) {
            const wxImage back = grabWindow(view).ConvertToImage();
            EXPECT_GT(countColour(back, wholeImage(back), ink, 8), 0) << "its zone draws it again";
        }
        daily.clear();
        view->refreshChart();
    }
    RvChartAnnotHandler::defaultPenProvider() = [] { return wxPen(*wxRED, 1, wxPENSTYLE_SOLID); };
}

// At the largest zoom in, the bars laid out (and the scroll bar set for them)
// are the bars painted: Zoom In stays off at its limit, and a drag moves the
// picture with the hand.
TEST_F(Desktop, LargestZoomInLaysOutThePaintedBars)
{
    const unsigned int n = 600;
    openView(n, wxSize(900, 600));
    ASSERT_TRUE(activate(view));
    RvChart* chart = view->getChart();
    ASSERT_EQ(chart->setZoomWidth(Rv::eZoomInMost), 0);
    view->refreshChart();
    const unsigned int laidOut = chart->visibleBarCount();
    const int width = chart->barWidth();
    settle(view);
    EXPECT_EQ(chart->visibleBarCount(), laidOut) << "painted as laid out";
    EXPECT_EQ(chart->barWidth(), width);
    EXPECT_FALSE(chart->canZoomIn()) << "at its limit";
    EXPECT_NEAR(view->getBarsPerScrollUnit() * maxScrollPos(), n - chart->visibleBarCount(), 1e-6)
        << "the scroll bar hides the bars not painted";

    const auto barAt = [this](const wxPoint& p) {
        return std::lround(view->getChart()->getMainZone()->getDateScale().pixelToValue(p.x));
    };
    const wxPoint from = bodyPoint(0, 0.3, 0.5);
    const wxPoint to = from + wxPoint(3 * (chart->barWidth() + chart->barGap()), 0);
    const long grabbed = barAt(from);
    pointerTo(view, from);
    wxUIActionSimulator().MouseDown();
    pointerTo(view, to);
    wxUIActionSimulator().MouseUp();
    ASSERT_TRUE(waitFor([this] { return !view->isPanning(); }));
    settle(nullptr);
    EXPECT_EQ(barAt(to), grabbed) << "the bar dragged stays under the pointer";
    EXPECT_EQ(chart->lastVisibleBar(), n - 4);

    // Zoom In at the limit: nothing changes, and it stays off.
    ASSERT_EQ(chart->setZoomWidth(Rv::eZoomPixelWider), 0);
    view->refreshChart();
    settle(view);
    EXPECT_EQ(chart->barWidth(), width);
    EXPECT_FALSE(chart->canZoomIn()) << "still at its limit";
}

}  // namespace
}  // namespace qtest
