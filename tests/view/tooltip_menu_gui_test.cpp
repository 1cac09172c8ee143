// The tooltip text at a bar and the context menu's entries.
#include "view_fixture.h"

#include "chart/rv_annot_line.h"
#include "chart/rv_candlestick_pattern.h"
#include "core/rv_global_vars.h"
#include "ui/rv_ctx_menu_trick.h"

#include <wx/menu.h>
#include <wx/tooltip.h>

namespace qtest {
namespace {

class ViewTooltipMenu : public ViewTest {
protected:
    void SetUp() override { openView(300, wxSize(900, 700), "SMA", "RSI"); }
    // A point (chart coordinates) in zone z's body over bar `bar`.
    wxPoint atBar(unsigned int z, unsigned int bar) const
    {
        const RvZone* zone = view->getChart()->zoneAt(z);
        return wxPoint(zone->getDateScale().valueToPixel(bar), zone->getBodyTop() + zone->getBodyHeight() / 2);
    }
    // The context menu asked for at a client point, as the toolkit asks.
    void openContextMenu(const wxPoint& p)
    {
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, view->GetId(), view->ClientToScreen(p));
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    }
    static std::vector<wxString> labels(const wxMenu& menu)
    {
        std::vector<wxString> out;
        for (const wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator())
                out.push_back(item->GetItemLabel());
        return out;
    }
};

TEST_F(ViewTooltipMenu, TooltipTextPerZone)
{
    RvChart* chart = view->getChart();
    ASSERT_EQ(chart->numZones(), 3u);
    const unsigned int bar = chart->lastVisibleBar() - 2;  // even or odd: 297
    const wxString price = view->calculateTooltipText(0, atBar(0, bar));
    // The words and values; a short name takes more than one tab to its "=".
    wxString words = price;
    while (words.Replace("\t\t", "\t"))
        ;
    EXPECT_TRUE(
        words.Contains(":\n\tOpen\t= 397.0000\n\tHigh\t= 398.0000"
                       "\n\tLow\t= 394.0000\n\tClose\t= 395.0000"))
        << price;
    EXPECT_TRUE(price.Contains("\nSMA")) << "the overlay's block: " << price;
    EXPECT_FALSE(price.Contains("Volume"));

    const wxString volume = view->calculateTooltipText(1, atBar(1, bar));
    EXPECT_TRUE(volume.Contains(":\n\tVolume\t= 3970")) << volume;
    EXPECT_FALSE(volume.Contains("Open"));

    const wxString rsi = view->calculateTooltipText(2, atBar(2, bar));
    EXPECT_TRUE(rsi.Contains(":\nRSI")) << rsi;
    EXPECT_FALSE(rsi.Contains("Open"));
    EXPECT_TRUE(rsi.Contains("\t= ")) << "the output's value: " << rsi;

    EXPECT_TRUE(view->calculateTooltipText(0, atBar(0, chart->firstVisibleBar() - 3)).empty()) << "before the bars";
    // The visible bars' edges: the first and last answer, their outer neighbours do not.
    const unsigned int first = chart->firstVisibleBar();
    const unsigned int last = chart->lastVisibleBar();
    ASSERT_GT(first, 0u);
    EXPECT_FALSE(view->calculateTooltipText(0, atBar(0, first)).empty());
    EXPECT_TRUE(view->calculateTooltipText(0, atBar(0, first - 1)).empty()) << "left of the visible bars";
    EXPECT_FALSE(view->calculateTooltipText(0, atBar(0, last)).empty());
    EXPECT_TRUE(view->calculateTooltipText(0, atBar(0, last + 1)).empty()) << "right of the visible bars";
    EXPECT_TRUE(view->calculateTooltipText(-1, atBar(0, bar)).empty());
}

TEST_F(ViewTooltipMenu, TooltipShownAfterTheMouseRests)
{
    RvGlobalVars::showTooltip = true;
    const wxPoint p = bodyPoint(0, 0.5, 0.5);
    sendMouse(view, wxEVT_MOTION, p, false);
    EXPECT_TRUE(view->tooltipTimer().IsRunning());
    RvChartView::mousePositionSource() = [this, p] { return view->ClientToScreen(p); };
    wxTimerEvent fired(view->tooltipTimer());
    view->GetEventHandler()->ProcessEvent(fired);
    EXPECT_TRUE(view->tooltipText().Contains("\tClose\t= ")) << view->tooltipText();
    ASSERT_NE(view->GetToolTip(), nullptr);

    // Moved since: nothing; a press empties it.
    RvChartView::mousePositionSource() = [this, p] { return view->ClientToScreen(p + wxPoint(1, 0)); };
    sendMouse(view, wxEVT_LEFT_DOWN, p, true);
    sendMouse(view, wxEVT_LEFT_UP, p, false);
    EXPECT_TRUE(view->tooltipText().empty());
    view->GetEventHandler()->ProcessEvent(fired);
    EXPECT_TRUE(view->tooltipText().empty());

    RvGlobalVars::showTooltip = false;
    sendMouse(view, wxEVT_MOTION, p + wxPoint(5, 0), false);
    EXPECT_FALSE(view->tooltipTimer().IsRunning());
    RvChartView::mousePositionSource() = [] { return wxGetMousePosition(); };
}

// The menu for a click on a curve (an indicator zone), on the price zone
// with an overlay, an annotation and a pattern, and on empty space.
TEST_F(ViewTooltipMenu, ContextMenuEntries)
{
    RvChart* chart = view->getChart();
    const auto clientOf = [this](const wxPoint& chartPoint) { return chartPoint - wxPoint(0, view->vertScrollPos()); };

    std::unique_ptr<wxMenu> rsiMenu(view->buildContextMenu(clientOf(atBar(2, chart->lastVisibleBar()))));
    ASSERT_NE(rsiMenu, nullptr);
    const wxString rsiLabel = chart->zoneAt(2)->indicatorAt(0)->getLabel();
    EXPECT_EQ(labels(*rsiMenu),
              (std::vector<wxString>{"Configure " + rsiLabel, "Remove " + rsiLabel, "Remove &All Indicators",
                                     "&Hide Volume Bars", "Open &Quote Editor", "&Configure Chart"}));
    EXPECT_EQ(view->zoneUnderMouse(), 2);
    EXPECT_NE(rsiMenu->FindItem(ID_CONFIGURE_INDICATOR), nullptr);
    // The chart window's dialogs: nothing above the view (a plain frame)
    // takes them, so their entries are disabled.
    EXPECT_FALSE(rsiMenu->IsEnabled(ID_CONFIGURE_CHART));
    EXPECT_FALSE(rsiMenu->IsEnabled(ID_OPEN_QUOTE_EDITOR));

    // Price zone with an annotation and a pattern: the overlay at index 1.
    RvObjectSmartPtr<RvLineAnnot> line(new RvLineAnnot(Rv::eLineAnnotVertical));
    line->setPoint(0, RvChartPoint{chart->lastVisibleBar() - 5.0, 0});
    chart->getMainZone()->addAnnot(line.get(), Rv::eDaily);
    RvObjectSmartPtr<RvPattern> pattern(new RvCandlestickPattern);
    chart->getMainZone()->addPattern(pattern.get());
    // The frame takes Configure Chart (and enables it).
    const auto offer = [](wxUpdateUIEvent& event) { event.Enable(true); };
    frame->Bind(wxEVT_UPDATE_UI, offer, ID_CONFIGURE_CHART);
    std::unique_ptr<wxMenu> mainMenu(view->buildContextMenu(clientOf(atBar(0, chart->lastVisibleBar() - 5))));
    frame->Unbind(wxEVT_UPDATE_UI, offer, ID_CONFIGURE_CHART);
    ASSERT_NE(mainMenu, nullptr);
    const wxString smaLabel = chart->getMainZone()->indicatorAt(1)->getLabel();
    const wxString patternText = pattern->getDisplayText();
    EXPECT_EQ(labels(*mainMenu),
              (std::vector<wxString>{"Configure " + smaLabel, "Remove " + smaLabel, "Remove &All Indicators",
                                     "Remove '" + patternText + "'", "Configure '" + patternText + "'",
                                     "&Hide Volume Bars", "Open &Quote Editor", "&Configure Chart"}));
    EXPECT_NE(mainMenu->FindItem(ID_CONFIGURE_INDICATOR + 1), nullptr);
    EXPECT_NE(mainMenu->FindItem(ID_REMOVE_PATTERN), nullptr);
    EXPECT_TRUE(mainMenu->IsEnabled(ID_CONFIGURE_CHART));
    EXPECT_FALSE(mainMenu->IsEnabled(ID_OPEN_QUOTE_EDITOR));

    // Empty space below the zones: no menu.
    const wxRect box = chart->getInnerBox();
    EXPECT_EQ(view->buildContextMenu(clientOf(wxPoint(box.x + 10, box.y + box.height + 40))), nullptr);

    // The handlers act on the zone the menu was built for.
    std::unique_ptr<wxMenu> again(view->buildContextMenu(clientOf(atBar(0, chart->lastVisibleBar() - 5))));
    wxCommandEvent removePattern(wxEVT_MENU, ID_REMOVE_PATTERN);
    view->onRemovePattern(removePattern);
    EXPECT_TRUE(chart->getMainZone()->getPatterns().empty());
    wxCommandEvent volume(wxEVT_MENU, ID_SHOW_HIDE_VOLUME);
    view->onShowHideVolumeBars(volume);
    EXPECT_FALSE(chart->isVolZoneVisible());
    std::unique_ptr<wxMenu> rsiAgain(view->buildContextMenu(clientOf(atBar(2, chart->lastVisibleBar()))));
    ASSERT_NE(rsiAgain, nullptr);
    wxCommandEvent remove(wxEVT_MENU, ID_REMOVE_INDICATOR);
    view->onRemoveIndicator(remove);
    EXPECT_EQ(chart->numZones(), 2u) << "the zone's only indicator: the zone goes";
}

// The pop-up runs with the item handlers bound, and they are gone after.
TEST_F(ViewTooltipMenu, PopupBindsTheHandlersWhileItRuns)
{
    bool ran = false;
    RvChartView::popupRunner() = [&ran](RvChartView& view, wxMenu&, const wxPoint&) {
        ran = true;
        wxCommandEvent pick(wxEVT_MENU, ID_SHOW_HIDE_VOLUME);
        view.GetEventHandler()->ProcessEvent(pick);
    };
    openContextMenu(bodyPoint(0, 0.5, 0.5));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(view->getChart()->isVolZoneVisible());
    wxCommandEvent after(wxEVT_MENU, ID_SHOW_HIDE_VOLUME);
    view->GetEventHandler()->ProcessEvent(after);
    EXPECT_FALSE(view->getChart()->isVolZoneVisible()) << "no handler outside the pop-up";
    RvChartView::popupRunner() = [](RvChartView& v, wxMenu& menu, const wxPoint& at) { v.PopupMenu(&menu, at); };
}

// The chart window's dialogs from the pop-up: a window above the view that
// takes a command (and does not disable it) gets it when it is chosen; a
// command nobody takes, or one disabled above, is disabled.
TEST_F(ViewTooltipMenu, ChartWindowCommandsGoUpToWhoTakesThem)
{
    struct Case {
        const char* what;
        bool taken;
        bool enabled;
    };
    const Case cases[] = {
        {"taken and enabled", true, true},
        {"taken but disabled", true, false},
        {"taken by nobody", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> reached;
        const auto update = [&c](wxUpdateUIEvent& event) { event.Enable(c.enabled); };
        const auto run = [&reached](wxCommandEvent& event) { reached.push_back(event.GetId()); };
        for (int id : {int(ID_OPEN_QUOTE_EDITOR), int(ID_CONFIGURE_CHART)}) {
            if (c.taken) {
                frame->Bind(wxEVT_UPDATE_UI, update, id);
                frame->Bind(wxEVT_MENU, run, id);
            }
        }
        std::vector<bool> enabled;
        RvChartView::popupRunner() = [&enabled](RvChartView& v, wxMenu& menu, const wxPoint&) {
            for (int id : {int(ID_OPEN_QUOTE_EDITOR), int(ID_CONFIGURE_CHART)}) {
                enabled.push_back(menu.IsEnabled(id));
                if (menu.IsEnabled(id)) {
                    wxCommandEvent pick(wxEVT_MENU, id);
                    v.GetEventHandler()->ProcessEvent(pick);
                }
            }
        };
        openContextMenu(bodyPoint(0, 0.5, 0.5));
        RvChartView::popupRunner() = [](RvChartView& v, wxMenu& menu, const wxPoint& at) { v.PopupMenu(&menu, at); };
        for (int id : {int(ID_OPEN_QUOTE_EDITOR), int(ID_CONFIGURE_CHART)}) {
            frame->Unbind(wxEVT_UPDATE_UI, update, id);
            frame->Unbind(wxEVT_MENU, run, id);
        }
        EXPECT_EQ(enabled, std::vector<bool>(2, c.taken && c.enabled));
        EXPECT_EQ(reached, c.taken && c.enabled ? (std::vector<int>{ID_OPEN_QUOTE_EDITOR, ID_CONFIGURE_CHART})
                                                : std::vector<int>{});
    }
}

TEST(ContextMenuCarriers, AppendKeepsNothingAndNoWindowUntilCreate)
{
    struct Form : RvCtxMenuTrickListCtrl {
        Form() : RvCtxMenuTrickListCtrl(0)
        {
            menu = new wxMenu;
            menu->Append(100, "Open");
            Append(menu, "Report");
            Append(menu, "Again");
        }
        ~Form() override { delete menu; }
        wxMenu* menu;
    };
    Form form;
    EXPECT_EQ(form.GetHandle(), nullptr) << "no native window before Create";
    EXPECT_EQ(form.menu->GetMenuItemCount(), 1u);
}

}  // namespace
}  // namespace qtest
