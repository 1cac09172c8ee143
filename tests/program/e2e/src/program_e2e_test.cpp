// A person's sessions with the program: a chart of a security in the
// program's own database (periodicity and price style, a candlestick
// detector, zoom, a copy); the sample data opened through Change Database and
// used as a new user would; then exit. Screenshots of the main window with
// its chart and of the help window are saved into the build folder.
#include "wait_for.h"

#include "find_window.h"
#include "modal_answer.h"
#include "modal_steps.h"
#include "native_dialog.h"
#include "real_input.h"

#include "analysis/rv_trading_system_mgr.h"
#include "app/rv_application.h"
#include "chart/rv_annot_text.h"
#include "chart/rv_candlestick_pattern.h"
#include "chart/rv_chart.h"
#include "chart/rv_price_graphics.h"
#include "chart/rv_zone.h"
#include "core/rv_database.h"
#include "core/rv_repositories.h"
#include "core/rv_global_vars.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"
#include "dialogs/dlg_price_history.h"
#include "core/rv_host.h"
#include "frame/rv_idea_finder_view.h"
#include "ui/rv_command_ids.h"
#include "frame/rv_toolbars.h"
#include "frame/top_frame.h"
#include "frame/wnd_chart_frame.h"
#include "plugins/chartvault/rv_vault_data_reader.h"
#include "ui/rv_inplace_text_ctrl.h"
#include "ui/rv_pen_picker.h"
#include "view/rv_chart_annot_handler.h"
#include "view/rv_chart_view.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/listctrl.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/regex.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {
using qtest::kGtkResponseAccept;
using qtest::nativeSettled;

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

// Lets painting and layout run.
void settle()
{
    for (int i = 0; i < 10; ++i) {
        flush();
        wxMilliSleep(10);
    }
}

const char* binDir()
{
    const char* bin = std::getenv("QUARVEL_BIN_DIR");
    return bin ? bin : ".";
}

void clickTool(wxAuiToolBar* bar, int id)
{
    qtest::clickAt(bar, qtest::middle(bar->GetToolRect(id)));
}

// Select Security answered as a person does: the security's category
// ticked (the toggle as the toolkit reports it), its row clicked, then OK.
std::vector<qtest::Step> chooseSecurity(wxDialog& dialog, RvSecurity& security)
{
    auto* categories = qtest::findLabelled<wxCheckListBox>(&dialog);
    auto* list = qtest::findLabelled<wxListCtrl>(&dialog);
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    EXPECT_TRUE(categories && list && ok);
    if (!categories || !list || !ok)
        return {};
    RvCategory* category = security.getCategory();
    const wxString categoryName = category ? wxString::FromUTF8(category->getName()) : wxString();
    const wxString ticker = wxString::FromUTF8(security.getTicker());
    auto row = [list, ticker] { return list->FindItem(-1, ticker); };
    auto rowRect = [list, row] {
        wxRect rect;
        const long at = row();
        return at >= 0 && list->GetItemRect(at, rect) ? rect : wxRect();
    };
    return {
        {qtest::settled([list] { return list; }),
         [categories, categoryName] {
             const int item = categories->FindString(categoryName);
             EXPECT_NE(item, wxNOT_FOUND) << categoryName;
             if (item == wxNOT_FOUND || categories->IsChecked(unsigned(item)))
                 return;
             categories->Check(unsigned(item), true);
             wxCommandEvent toggled(wxEVT_CHECKLISTBOX, categories->GetId());
             toggled.SetInt(item);
             toggled.SetEventObject(categories);
             categories->ProcessWindowEvent(toggled);
         }},
        {[row] { return row() >= 0; }, [list, row] { list->EnsureVisible(row()); }},
        {[list, rowRect, still = qtest::settled([list] { return list; })] {
             return still() && wxRect(list->GetClientSize()).Contains(rowRect().GetTopLeft());
         },
         [list, rowRect] {
             const wxRect rect = rowRect();
             qtest::clickThrough(list, wxPoint(rect.x + std::min(rect.width, list->GetClientSize().x) / 2,
                                               rect.y + rect.height / 2));
         }},
        {[list, row, still = qtest::settled([ok] { return ok; })] {
             return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == row() && still();
         },
         [ok] { qtest::clickThrough(ok); }},
    };
}

// A command that asks for a security, given this one in Select Security;
// other dialogs get the answer `others` gives: the titles of the dialogs
// shown, in order. A person uses the menus once the main window is on the
// screen and active: a dialog opened before would come under it.
std::vector<wxString> withSecurity(
    int id, RvSecurity& security, const std::function<int(wxDialog&)>& others = [](wxDialog&) { return wxID_OK; })
{
    EXPECT_TRUE(qtest::waitFor(qtest::settled([] { return mainWindow(); }))) << "the main window on the screen";
    qtest::StepsAnswer answer([&](wxDialog& dialog) -> qtest::DialogAnswer {
        if (dialog.GetTitle() != "Select Security")
            return {others(dialog), {}};
        return {wxID_NONE, chooseSecurity(dialog, security)};
    });
    command(id);
    EXPECT_TRUE(answer.finished()) << "Select Security ended before every step ran";
    return answer.texts();
}

// New Chart on a security chosen in Select Security.
void newChart(RvSecurity& security)
{
    EXPECT_EQ(withSecurity(wxID_NEW, security), std::vector<wxString>{"Select Security"});
}

std::vector<wxString> menuTitles()
{
    std::vector<wxString> titles;
    wxMenuBar* bar = mainWindow()->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabelText(i));
    return titles;
}

wxHtmlHelpFrame* helpFrame()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window);
        if (frame && !wxTheApp->IsScheduledForDestruction(frame))
            return frame;
    }
    return nullptr;
}

// A window as the screen shows it, saved beside the test programs: taken by a
// process of its own (see program_main.cpp).
bool savePhoto(wxWindow* window, const char* name)
{
    const wxRect rect = window->GetScreenRect();
    const wxString path = wxString::FromUTF8(binDir()) + "/../tests/" + name;
    const wxString command = wxString::Format("\"%s\" --photo %d %d %d %d \"%s\"",
                                              wxStandardPaths::Get().GetExecutablePath(), rect.x, rect.y, rect.width,
                                              rect.height, path);
    return wxExecute(command, wxEXEC_SYNC) == 0 && wxFileName::FileExists(path);
}

RvChartView* activeView()
{
    auto* window = dynamic_cast<WndChartFrame*>(mainWindow()->GetActiveChild());
    return window ? window->getChartView() : nullptr;
}

// A security with three years of daily bars in the program's database, in a
// category of the data provider that Select Security shows first.
unsigned int addFixtureSecurity()
{
    RvDatabase* db = RvApplication::getApp()->currentDatabase();
    const std::vector<RvAtom> providers = RvDataProviderRepository::instance().getObjNames();
    if (!db || providers.empty())
        return 0;
    const std::string provider = providers.front().string().utf8_string();
    RvObjectSmartPtr<RvCategory> category(db->getCategory("US.NYSE.STOCK", provider.c_str()));
    if (!category)
        category = db->addCategory("US.NYSE.STOCK", provider.c_str());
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

// The securities of the database's first category; none when it has none.
std::vector<RvObjectSmartPtr<RvSecurity>> firstCategorySecurities(RvDatabase* database)
{
    std::vector<RvObjectSmartPtr<RvCategory>> categories;
    std::vector<RvObjectSmartPtr<RvSecurity>> securities;
    if (database && database->getCategories(categories, nullptr) == 0 && !categories.empty() &&
        categories.front()->getSecurities(securities) != 0)
        securities.clear();
    return securities;
}

TEST(Program, APersonsSessionWithAChart)
{
    ASSERT_NE(mainWindow(), nullptr);
    ASSERT_NE(RvApplication::getApp()->currentDatabase(), nullptr) << "the program opened its database";
    const unsigned int id = addFixtureSecurity();
    ASSERT_NE(id, 0u);

    // New Chart: the security chosen in Select Security; detectors
    // confirmed as a person would in their dialogs.
    RvPattern::setConfigureHandler([](RvPattern&) { return true; });
    mainWindow()->SetSize(0, 0, 1280, 1000);
    RvObjectSmartPtr<RvSecurity> fixture(RvApplication::getApp()->currentDatabase()->getSecurity(id));
    ASSERT_TRUE(fixture);
    // The Quote Editor edits the security chosen in Select Security.
    std::vector<unsigned int> edited;
    EXPECT_EQ(withSecurity(mainWindow()->quoteEditorId(), *fixture,
                           [&edited](wxDialog& dialog) {
                               if (auto* editor = dynamic_cast<DlgPriceHistory*>(&dialog))
                                   edited.push_back(editor->securityId);
                               return wxID_CANCEL;
                           }),
              (std::vector<wxString>{"Select Security", "Price History"}));
    EXPECT_EQ(edited, std::vector<unsigned int>{id});
    newChart(*fixture);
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
    const std::pair<int, Rv::RvPeriod> longerPeriods[] = {{ID_PERIOD_MONTHLY, Rv::eMonthly},
                                                          {ID_PERIOD_QUARTERLY, Rv::eQuarterly},
                                                          {ID_PERIOD_YEARLY, Rv::eYearly}};
    for (const auto& [id, period] : longerPeriods) {
        command(id);
        EXPECT_EQ(chart->getCalc()->currentTimeframe(), period) << id;
    }
    command(ID_PERIOD_WEEKLY);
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
    EXPECT_TRUE(savePhoto(mainWindow(), "program_e2e.png"));

    // A copy of the chart in a window of its own.
    command(ID_CREATE_COPY);
    ASSERT_EQ(chartWindows().size(), 2u);
    RvChartView* copy = activeView();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, view);
    EXPECT_EQ(copy->getChart()->getMainZone()->getPatterns().size(), 1u);

    // The copy's indicators saved as a template and added from it again, each
    // file chosen in the toolkit's chooser and accepted with Enter.
    RvIndicator* rsi = RvApplication::getApp()->getIndicator(RvAtom("RSI"));
    ASSERT_NE(rsi, nullptr);
    ASSERT_EQ(copy->getChartist()->addIndicator(
                  RvObjectSmartPtr<RvIndicator>(rsi->clone(RvIndicator::eCloneParams)).get()),
              0);
    // The name is typed without the extension, which the save adds.
    const wxString reserved = wxFileName::CreateTempFileName("quarvel-e2e");
    const wxString typedName = reserved + "-template";
    const wxString templatePath = typedName + ".vrkt";
    wxString chooserTitle;
    auto chooseTemplate = [&](int id, const wxString& path) {
        qtest::StepsAnswer answer([&](wxDialog& dialog) -> qtest::DialogAnswer {
            auto* file = dynamic_cast<wxFileDialog*>(&dialog);
            EXPECT_NE(file, nullptr) << dialog.GetTitle();
            if (!file)
                return {wxID_CANCEL, {}};
            chooserTitle = file->GetMessage();
            file->SetPath(path);
            return {wxID_NONE, {{nativeSettled(file), [] { wxUIActionSimulator().Char(WXK_RETURN); }}}};
        });
        command(id);
        EXPECT_TRUE(answer.finished()) << "the chooser ended before Enter";
    };
    chooseTemplate(ID_SAVE_AS_TEMPLATE, typedName);
    EXPECT_EQ(chooserTitle, "Save Template");
    EXPECT_FALSE(wxFileName::FileExists(typedName));
    ASSERT_TRUE(wxFileName::FileExists(templatePath));
    chooseTemplate(ID_ADD_FROM_TEMPLATE, templatePath);
    EXPECT_EQ(chooserTitle, "Open Template");
    std::vector<RvObjectSmartPtr<RvIndicator>> shown;
    EXPECT_EQ(copy->getChartist()->getDisplayedIndicators(shown), 2u) << "the RSI twice";
    wxRemoveFile(templatePath);
    wxRemoveFile(reserved);

    // A new default annotation pen chosen on the graphics toolbar is kept
    // when the program ends.
    RvGraphicPropsToolbar* graphics = RvGraphicPropsToolbar::getInstance();
    ASSERT_NE(graphics, nullptr);
    graphics->penPicker()->SetSelection(wxPenPicker::entryOf(3, wxPENSTYLE_DOT));
    wxCommandEvent picked(wxEVT_COMBOBOX, graphics->penPicker()->GetId());
    picked.SetEventObject(graphics->penPicker());
    graphics->penPicker()->ProcessWindowEvent(picked);
    EXPECT_EQ(graphics->defaultPen().GetWidth(), 3);

    // Close everything.
    command(wxID_CLOSE);
    command(wxID_CLOSE);
    EXPECT_TRUE(chartWindows().empty());
    EXPECT_EQ(RvApplication::getApp()->activeView(), nullptr);
    RvPattern::setConfigureHandler(nullptr);
}

// The session of a new user on the sample data: Change Database to the
// chart-data folder beside the program (format chosen, folder browsed to, OK
// clicked), a chart of one of its securities, periodicity from the tool bar,
// the tooltip after a dialog, a text annotation finished with Escape, the
// annotation tool bar floated and used, the idea finder's report in front
// of the chart and the chart back, F1. Each step is checked as a person sees
// it; the help window is photographed.
TEST(Program, ASessionOnTheSampleData)
{
    ASSERT_NE(mainWindow(), nullptr);
    ASSERT_TRUE(chartWindows().empty());
    mainWindow()->Raise();
    settle();

    // Change Database, as a person fills the dialog.
    const wxString sample = wxString::FromUTF8(binDir()) + "/data/sample_chartdata";
    ASSERT_TRUE(wxFileName::FileExists(sample + "/MASTER")) << sample;
    wxString folderTitle;
    {
        qtest::StepsAnswer answer([&](wxDialog& dialog) -> qtest::DialogAnswer {
            if (auto* folder = dynamic_cast<wxDirDialog*>(&dialog)) {
                // The toolkit's folder chooser: the sample folder, accepted as
                // with its Select button. Enter went to whatever the chooser had
                // focused (its path bar or places under load), which could open
                // another folder instead, and the selector then never closed.
                folderTitle = folder->GetMessage();
                folder->SetPath(sample);
                return {wxID_NONE, {{nativeSettled(folder), [folder] {
                                         gtk_dialog_response(folder->GetHandle(), kGtkResponseAccept);
                                     }}}};
            }
            if (dynamic_cast<wxMessageDialogBase*>(&dialog))
                return {wxID_OK, {}};
            // The data selector: format, Browse, then OK once the folder is in.
            auto* format = qtest::findLabelled<wxChoice>(&dialog);
            auto* location = qtest::findLabelled<wxTextCtrl>(&dialog);
            wxButton* browse = qtest::findLabelled<wxButton>(&dialog, "&Browse ...");
            auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
            EXPECT_TRUE(format && location && browse && ok) << dialog.GetTitle();
            if (!format || !location || !browse || !ok)
                return {wxID_CANCEL, {}};
            return {wxID_NONE,
                    {{qtest::settled([format] { return format; }),
                      [format] { EXPECT_TRUE(qtest::choose(format, "Chartvault Format")); }},
                     {qtest::settled([browse] { return browse; }), [browse] { qtest::clickThrough(browse); }},
                     {[location, ok, still = qtest::settled([ok] { return ok; })] {
                          return !location->GetValue().empty() && ok->IsEnabled() && still();
                      },
                      [ok] { qtest::clickThrough(ok); }}}};
        });
        command(ID_CHANGE_DATABASE);
        EXPECT_TRUE(answer.finished()) << "Change Database ended before every step ran";
    }
    EXPECT_EQ(folderTitle, "Please select folder where (E/X)MASTER file(s) are located");
    RvDatabase* database = RvApplication::getApp()->currentDatabase();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->getReaderId(), RvAtom(kChartvaultReaderId));
    EXPECT_EQ(wxFileName::DirName(wxString::FromUTF8(database->getLocation())), wxFileName::DirName(sample));

    // A chart of the folder's first security.
    const std::vector<RvObjectSmartPtr<RvSecurity>> securities = firstCategorySecurities(database);
    ASSERT_FALSE(securities.empty());
    const wxString name = wxString::FromUTF8(securities.front()->getName());
    newChart(*securities.front());
    ASSERT_EQ(chartWindows().size(), 1u);
    WndChartFrame* chartWindow = chartWindows().front();
    RvChartView* view = chartWindow->getChartView();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(chartWindow->GetTitle().Find(name), wxNOT_FOUND) << chartWindow->GetTitle();
    RvChart* chart = view->getChart();
    ASSERT_NE(chart, nullptr);
    settle();

    EXPECT_TRUE(savePhoto(mainWindow(), "program_e2e_sample.png"));
    // Periodicity from the tool bar: its tools are there to be clicked.
    auto* periods = dynamic_cast<wxAuiToolBar*>(mainWindow()->auiManager().GetPane("Chart_Period").window);
    ASSERT_NE(periods, nullptr);
    periods->UpdateWindowUI();
    for (int id = ID_PERIOD_DAILY; id <= ID_PERIOD_YEARLY; ++id)
        EXPECT_TRUE(periods->GetToolEnabled(id)) << id;
    clickTool(periods, ID_PERIOD_WEEKLY);
    EXPECT_TRUE(qtest::waitFor([&] { return chart->getCalc()->currentTimeframe() == Rv::eWeekly; }));
    periods->UpdateWindowUI();
    EXPECT_TRUE(periods->GetToolToggled(ID_PERIOD_WEEKLY));
    EXPECT_FALSE(periods->GetToolToggled(ID_PERIOD_DAILY));
    clickTool(periods, ID_PERIOD_DAILY);
    EXPECT_TRUE(qtest::waitFor([&] { return chart->getCalc()->currentTimeframe() == Rv::eDaily; }));

    // The tooltip after a dialog: the mouse rests on a bar, the tooltip tells
    // its prices; the About box opens and closes, and no tooltip of that bar
    // comes back, nor its cross-hair.
    ASSERT_TRUE(RvGlobalVars::showTooltip);
    view->SetFocus();
    ASSERT_TRUE(qtest::waitFor([&] { return wxWindow::FindFocus() == view; }));
    const wxRect body = chart->getInnerBox();
    const wxPoint onBar(body.x + body.width / 2, body.y + body.height / 4);
    wxUIActionSimulator().MouseMove(view->ClientToScreen(onBar));
    ASSERT_TRUE(qtest::waitFor([&] { return view->crossHairShown() && !view->tooltipText().empty(); }))
        << "the tooltip comes when the mouse rests";
    EXPECT_NE(view->tooltipText().Find("Close"), wxNOT_FOUND) << view->tooltipText();
    {
        qtest::StepsAnswer closed([](wxDialog& dialog) -> qtest::DialogAnswer {
            wxWindow* ok = dialog.FindWindow(wxID_OK);
            EXPECT_NE(ok, nullptr) << dialog.GetTitle();
            if (!ok)
                return {wxID_CANCEL, {}};
            return {wxID_NONE, {{qtest::settled([ok] { return ok; }), [ok] { qtest::clickThrough(ok); }}}};
        });
        command(wxID_ABOUT);
        EXPECT_EQ(closed.texts(), std::vector<wxString>{"About Tollivane Quarvel"});
        EXPECT_TRUE(closed.finished()) << "the About box ended before OK";
    }
    EXPECT_TRUE(qtest::waitFor([&] { return view->tooltipText().empty() && !view->crossHairShown(); }));
    EXPECT_EQ(view->GetToolTip(), nullptr) << "no tooltip left for the toolkit to show";

    // A text annotation typed and finished with Escape keeps its text.
    const size_t annotations = chart->getMainZone()->getAnnots(Rv::eDaily).size();
    command(ID_ANNOT_TEXT);
    qtest::clickAt(view, wxPoint(body.x + body.width / 3, body.y + body.height / 3));
    ASSERT_TRUE(qtest::waitFor(
        [&] { return view->annotHandler().getEditor() && wxWindow::FindFocus() == view->annotHandler().getEditor(); }));
    RvObjectSmartPtr<RvTextAnnot> typed(view->annotHandler().getEditTarget());
    ASSERT_TRUE(typed);
    wxUIActionSimulator().Text("Breakout");
    ASSERT_TRUE(qtest::waitFor([&] { return view->annotHandler().getEditor()->GetValue() == "Breakout"; }));
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(qtest::waitFor([&] { return view->annotHandler().getEditor() == nullptr; }))
        << "Escape ends the typing";
    EXPECT_EQ(typed->text, "Breakout");
    EXPECT_EQ(chart->getMainZone()->getAnnots(Rv::eDaily).size(), annotations + 1);
    view->setAnnotTool(0);

    // The annotation tool bar floated: its tools still serve the chart.
    wxAuiManager& aui = mainWindow()->auiManager();
    auto* annots = dynamic_cast<wxAuiToolBar*>(aui.GetPane("Annots").window);
    ASSERT_NE(annots, nullptr);
    aui.GetPane("Annots").Float().FloatingPosition(mainWindow()->GetScreenPosition() + wxPoint(300, 300));
    aui.Update();
    ASSERT_TRUE(qtest::waitFor([&] { return annots->GetParent() != mainWindow() && annots->IsShownOnScreen(); }));
    annots->UpdateWindowUI();
    EXPECT_TRUE(annots->GetToolEnabled(ID_ANNOT_TREND_LINE));
    clickTool(annots, ID_ANNOT_TREND_LINE);
    EXPECT_TRUE(qtest::waitFor([&] { return view->getAnnotTool() == ID_ANNOT_TREND_LINE; }));
    annots->UpdateWindowUI();
    EXPECT_TRUE(annots->GetToolToggled(ID_ANNOT_TREND_LINE));
    view->setAnnotTool(0);
    aui.GetPane("Annots").Dock();
    aui.Update();
    settle();

    // The idea finder's report over the folder's securities comes to the front.
    RvTradingSystem* system = RvTradingSystemMgr::instance()->getSystem(RvAtom("SMA Crossover 20-50"));
    ASSERT_NE(system, nullptr);
    RvIdeaFinderSetup setup;
    setup.lookFor = Rv::eAllSignals;
    setup.from = RvUtils::makeTimestamp(1990, 1, 1, 0, 0, 0);
    setup.till = RvUtils::toTimestamp(wxDateTime::Today());
    for (const auto& security : securities)
        setup.securityIds.push_back(security->getId());
    RvIdeaFinderReportView* report = nullptr;
    {
        qtest::ModalAnswer finished(wxID_OK);
        EXPECT_TRUE(enabled(ID_FIND_STOCK_IDEAS));
        report = RvIdeaFinderReportView::start(system, setup);
        ASSERT_NE(report, nullptr);
        // One search at a time: its worker lives until its end is handled here.
        EXPECT_FALSE(enabled(ID_FIND_STOCK_IDEAS));
        ASSERT_TRUE(qtest::waitFor([&] { return !report->isRunning(); }));
        EXPECT_EQ(finished.texts(), std::vector<wxString>{"Finished finding stock ideas."});
    }
    settle();
    EXPECT_TRUE(enabled(ID_FIND_STOCK_IDEAS));
    EXPECT_EQ(mainWindow()->GetActiveChild(), report);
    ASSERT_FALSE(report->rows().empty());
    // Prices read as the folder stores them, with the program's four
    // decimals: cents, not float noise.
    const wxRegEx cents("^[0-9]+\\.[0-9]{2}00$");
    for (const auto& row : report->rows())
        for (const int cell : {2, 3})
            EXPECT_TRUE(cents.Matches(row.cells[cell])) << row.cells[cell];
    EXPECT_EQ(menuTitles(), (std::vector<wxString>{"Quarvel", "Data", "Tools", "Help"}))
        << "the chart's menus left with the chart";
    EXPECT_EQ(RvApplication::getApp()->activeView(), nullptr);
    EXPECT_FALSE(enabled(ID_ZOOM_IN));
    const int width = chart->barWidth();
    command(ID_ZOOM_IN);
    EXPECT_EQ(chart->barWidth(), width) << "the hidden chart is not zoomed";

    // The chart's tab again: its menus, and the periodicity menu, are back.
    chartWindow->Activate();
    ASSERT_TRUE(qtest::waitFor([&] { return mainWindow()->GetActiveChild() == chartWindow; }));
    settle();
    EXPECT_EQ(menuTitles(), (std::vector<wxString>{"Quarvel", "Chart", "Annotation", "Data", "Tools", "Help"}));
    EXPECT_EQ(RvApplication::getApp()->activeView(), view);
    mainWindow()->GetMenuBar()->UpdateMenus();
    wxMenuItem* weekly = mainWindow()->GetMenuBar()->FindItem(ID_PERIOD_WEEKLY);
    ASSERT_NE(weekly, nullptr);
    EXPECT_TRUE(weekly->IsEnabled());
    command(ID_ZOOM_IN);
    EXPECT_GT(chart->barWidth(), width);
    command(ID_ZOOM_NORMAL);

    // A double click on a row of the report opens a chart of its security in
    // a window of its own, which comes to the front.
    report->Activate();
    ASSERT_TRUE(qtest::waitFor([&] { return mainWindow()->GetActiveChild() == report; }));
    settle();
    // The first row in sight (the report shows its newest rows).
    const long item = report->list()->GetTopItem();
    ASSERT_TRUE(item >= 0 && size_t(item) < report->rows().size());
    wxRect row;
    ASSERT_TRUE(report->list()->GetItemRect(item, row));
    const unsigned int rowSecurity = report->rows()[size_t(item)].securityId;
    qtest::pointerTo(report->list(), qtest::middle(row));
    wxUIActionSimulator().MouseDblClick();
    qtest::letInputArrive();
    WndChartFrame* rowChart = nullptr;
    ASSERT_TRUE(qtest::waitFor([&] {
        for (WndChartFrame* window : chartWindows())
            if (window != chartWindow && window->getChartView())
                rowChart = window;
        return rowChart && mainWindow()->GetActiveChild() == rowChart;
    })) << "a chart of the row's security";
    EXPECT_EQ(rowChart->getChartView()->getSecurityId(), rowSecurity);
    EXPECT_EQ(chartWindows().size(), 2u);
    rowChart->Close(true);
    settle();
    report->Close(true);
    settle();

    // F1: the manual's contents, rendered.
    view->SetFocus();
    settle();
    wxUIActionSimulator().Char(WXK_F1);
    wxHtmlHelpFrame* help = nullptr;
    // In front once the window manager has given it the focus.
    ASSERT_TRUE(
        qtest::waitFor([&] { return (help = helpFrame()) != nullptr && help->IsShownOnScreen() && help->IsActive(); }));
    wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
    ASSERT_TRUE(qtest::waitFor([&] { return !page->GetOpenedPage().empty(); }));
    EXPECT_FALSE(page->GetOpenedPageTitle().empty());
    const wxString shown = page->ToText();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.Find("<"), wxNOT_FOUND) << shown;
    settle();
    EXPECT_TRUE(savePhoto(help, "program_e2e_help.png"));
    help->Close(true);
    settle();

    command(wxID_CLOSE);
    EXPECT_TRUE(chartWindows().empty());
}

// Preferences > Chart Style, ticked and confirmed with the mouse: the next
// new chart shows its prices in that style.
TEST(Program, NewChartsTakeTheStyleChosenInPreferences)
{
    ASSERT_NE(mainWindow(), nullptr);
    ASSERT_TRUE(chartWindows().empty());
    {
        qtest::StepsAnswer answer([](wxDialog& dialog) -> qtest::DialogAnswer {
            auto* bar = qtest::findLabelled<wxRadioButton>(&dialog, "OHLC &Bar");
            auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
            EXPECT_TRUE(bar && ok) << dialog.GetTitle();
            if (!bar || !ok)
                return {wxID_CANCEL, {}};
            return {wxID_NONE,
                    {{qtest::settled([bar] { return bar; }), [bar] { qtest::clickThrough(bar); }},
                     {[bar, still = qtest::settled([ok] { return ok; })] { return bar->GetValue() && still(); },
                      [ok] { qtest::clickThrough(ok); }}}};
        });
        command(wxID_PREFERENCES);
        EXPECT_EQ(answer.texts(), std::vector<wxString>{"Quarvel Preferences"});
        EXPECT_TRUE(answer.finished()) << "Preferences ended before every step ran";
    }
    ASSERT_EQ(RvGlobalVars::priceObjType, int(Rv::ePriceObjBar));

    const std::vector<RvObjectSmartPtr<RvSecurity>> securities = firstCategorySecurities(
        RvApplication::getApp()->currentDatabase());
    ASSERT_FALSE(securities.empty());
    newChart(*securities.front());
    ASSERT_EQ(chartWindows().size(), 1u);
    RvChart* chart = chartWindows().front()->getChartView()->getChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->priceGraphic(), nullptr);
    EXPECT_EQ(chart->priceGraphic()->priceObjType, Rv::ePriceObjBar);
    settle();
    EXPECT_TRUE(savePhoto(mainWindow(), "program_e2e_preferred_style.png"));
    command(wxID_CLOSE);
    RvGlobalVars::priceObjType = Rv::ePriceObjCandle;
}

TEST(Program, ExitKeepsTheSettings)
{
    ASSERT_NE(mainWindow(), nullptr);
    command(wxID_EXIT);
    flush();
    wxConfigBase* settings = RvHost::settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ReadLong("/preferences/annot_props/default_pen/width", -1), 3);
    EXPECT_EQ(settings->ReadLong("/preferences/annot_props/default_pen/style", -1), long(wxPENSTYLE_DOT));
    EXPECT_NE(settings->Read("/frame/aui_perspective", wxString()), wxString());
}

}  // namespace
