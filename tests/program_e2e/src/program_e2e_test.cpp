// A person's session with the program: open a chart of a security, switch
// periodicity and price style, add a candlestick detector, zoom, copy the
// chart, close everything and exit. A screenshot of the main window with its
// chart is saved into the build folder.
#include "pixel_probe.h"
#include "wait_for.h"

#include "app/rv_application.h"
#include "chart/rv_candlestick_pattern.h"
#include "chart/rv_chart.h"
#include "chart/rv_price_graphics.h"
#include "chart/rv_zone.h"
#include "core/rv_database.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"
#include "core/rv_host.h"
#include "frame/rv_command_ids.h"
#include "frame/rv_toolbars.h"
#include "frame/top_frame.h"
#include "frame/wnd_chart_frame.h"
#include "ui/rv_pen_picker.h"
#include "ui/rv_ui_seams.h"
#include "view/rv_chart_view.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/config.h>
#include <wx/dcscreen.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdlib>

namespace {

void flush()
{
    for (int i = 0; i < 20; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

RvTopFrame* mainWindow()
{
    return RvApplication::getApp()->topFrame();
}

void command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(mainWindow());
    mainWindow()->ProcessWindowEvent(event);
    flush();
}

std::vector<WndChartFrame*> chartWindows()
{
    std::vector<WndChartFrame*> out;
    for (wxMDIChildFrame* child : mainWindow()->childFrames()) {
        if (auto* chart = dynamic_cast<WndChartFrame*>(child))
            out.push_back(chart);
    }
    return out;
}

// Runs the update rules of an item as the main window's menu would.
bool enabled(int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(mainWindow());
    mainWindow()->ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
}

RvChartView* activeView()
{
    auto* window = dynamic_cast<WndChartFrame*>(mainWindow()->GetActiveChild());
    return window ? window->getChartView() : nullptr;
}

// A security with three years of daily bars in the program's database.
unsigned int addFixtureSecurity()
{
    RvDatabase* db = RvApplication::getApp()->currentDatabase();
    if (!db)
        return 0;
    RvObjectSmartPtr<RvCategory> category(db->addCategory("US.NYSE.STOCK", ""));
    if (!category)
        return 0;
    RvObjectSmartPtr<RvSecurity> security(category->addSecurity("QRV", "Quarvel Test Corp"));
    if (!security)
        return 0;
    RvObjectSmartPtr<RvPriceHistory> history(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
    const unsigned int bars = 750;
    history->resize(bars);
    wxDateTime day(4, wxDateTime::Jan, 2021);
    for (unsigned int i = 0; i < bars; ++i, day += wxDateSpan::Day()) {
        const double mid = 60 + 10 * std::sin(i * 0.02) + 3 * std::sin(i * 0.23);
        const double open = mid - std::sin(i * 0.9);
        const double close = mid + std::cos(i * 0.7);
        history->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
        history->open()[i] = open;
        history->close()[i] = close;
        history->high()[i] = std::max(open, close) + 0.7;
        history->low()[i] = std::min(open, close) - 0.7;
        history->volume()[i] = 200000 + (i * 7919) % 90000;
    }
    return security->savePriceHistory(history.get()) == 0 ? security->getId() : 0;
}

TEST(Program, APersonsSessionWithAChart)
{
    ASSERT_NE(mainWindow(), nullptr);
    ASSERT_NE(RvApplication::getApp()->currentDatabase(), nullptr) << "the program opened its database";
    const unsigned int id = addFixtureSecurity();
    ASSERT_NE(id, 0u);

    // New Chart: the security chosen through the selection; detectors
    // confirmed as a person would in their dialogs.
    RvUiSeams::get().selectSecurities = [id](bool single) {
        EXPECT_TRUE(single);
        return std::vector<unsigned int>{id};
    };
    RvPattern::setConfigureHandler([](RvPattern&) { return true; });
    mainWindow()->SetSize(0, 0, 1280, 1000);
    command(wxID_NEW);
    ASSERT_EQ(chartWindows().size(), 1u);
    RvChartView* view = activeView();
    ASSERT_NE(view, nullptr) << "the new chart window is the active one";
    EXPECT_EQ(RvApplication::getApp()->activeView(), view);
    EXPECT_TRUE(mainWindow()->chartWindowActive());
    EXPECT_EQ(mainWindow()->GetMenuBar()->GetMenuLabelText(1), "Chart") << "the chart menus are merged";
    // With a chart window active its commands and Save are available.
    for (int id : {int(wxID_SAVE), int(wxID_CLOSE), int(ID_PERIOD_WEEKLY), int(ID_ADD_INDICATOR),
                   int(ID_CHART_CONFIGURATION), int(ID_EXPORT_CHART)})
        EXPECT_TRUE(enabled(id)) << id;
    RvChart* chart = view->getChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(qtest::waitFor([&] { return view->getChartGenIndex() > 0; })) << "the chart is drawn";

    // Periodicity and price style from the main window's commands.
    command(ID_PERIOD_WEEKLY);
    EXPECT_EQ(chart->getCalc()->currentTimeframe(), Rv::eWeekly);
    command(ID_PRICE_BAR);
    ASSERT_NE(chart->priceGraphic(), nullptr);
    EXPECT_EQ(chart->priceGraphic()->priceObjType, Rv::ePriceObjBar);
    command(ID_PERIOD_DAILY);
    command(ID_PRICE_CANDLE);

    // One candlestick detector, however often the command runs.
    command(ID_PATTERN_CANDLESTICK);
    command(ID_PATTERN_CANDLESTICK);
    int detectors = 0;
    for (const auto& pattern : chart->getMainZone()->getPatterns())
        detectors += dynamic_cast<RvCandlestickPattern*>(pattern.get()) != nullptr;
    EXPECT_EQ(detectors, 1);

    // Zoom through the zoom handler on the main window: the ids give their
    // codes, and the limits disable the tools.
    const int before = chart->barWidth();
    command(ID_ZOOM_IN);
    command(ID_ZOOM_IN);
    EXPECT_GT(chart->barWidth(), before);
    command(ID_ZOOM_MAX_OUT);
    EXPECT_EQ(chart->barWidth(), 1);
    EXPECT_FALSE(enabled(ID_ZOOM_OUT));
    EXPECT_TRUE(enabled(ID_ZOOM_IN));
    command(ID_ZOOM_MAX_IN);
    EXPECT_FALSE(enabled(ID_ZOOM_IN));
    command(ID_ZOOM_NORMAL);
    EXPECT_EQ(chart->barWidth(), before);

    // The screenshot: the whole main window as the screen shows it.
    view->Refresh();
    view->Update();
    flush();
    wxMilliSleep(200);
    flush();
    {
        const wxRect rect = mainWindow()->GetScreenRect();
        wxBitmap shot(rect.width, rect.height);
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        memory.SelectObject(wxNullBitmap);
        const char* bin = std::getenv("QUARVEL_BIN_DIR");
        EXPECT_TRUE(qtest::savePng(shot, wxString::FromUTF8(bin ? bin : ".") + "/../tests/program_e2e.png"));
    }

    // A copy of the chart in a window of its own.
    command(ID_CREATE_COPY);
    ASSERT_EQ(chartWindows().size(), 2u);
    RvChartView* copy = activeView();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, view);
    EXPECT_EQ(copy->getChart()->getMainZone()->getPatterns().size(), 1u);

    // A new default annotation pen chosen on the graphics toolbar is kept
    // when the program ends.
    RvGraphicPropsToolbar* graphics = RvGraphicPropsToolbar::getInstance();
    ASSERT_NE(graphics, nullptr);
    graphics->penPicker()->SetSelection(wxPenPicker::entryOf(3, wxPENSTYLE_DOT));
    wxCommandEvent picked(wxEVT_COMBOBOX, graphics->penPicker()->GetId());
    picked.SetEventObject(graphics->penPicker());
    graphics->penPicker()->ProcessWindowEvent(picked);
    EXPECT_EQ(graphics->defaultPen().GetWidth(), 3);

    // Close everything, then exit.
    command(wxID_CLOSE);
    command(wxID_CLOSE);
    EXPECT_TRUE(chartWindows().empty());
    EXPECT_EQ(RvApplication::getApp()->activeView(), nullptr);
    RvPattern::setConfigureHandler(nullptr);
    command(wxID_EXIT);
    flush();
    wxConfigBase* settings = RvHost::settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ReadLong("/preferences/annot_props/default_pen/width", -1), 3);
    EXPECT_EQ(settings->ReadLong("/preferences/annot_props/default_pen/style", -1), long(wxPENSTYLE_DOT));
    EXPECT_NE(settings->Read("/frame/aui_perspective", wxString()), wxString());
}

}  // namespace
