// The main window as a person uses it: menus and their states, child windows
// merging their menus as they come to the front, tool bars docked or floating
// following the active chart window, the commands that open dialogs (answered
// as a person answers them), the window's settings across a restart, and what
// showing it loads.
#include "empty_database.h"
#include "history_fixture.h"
#include "real_input.h"
#include "chart/rv_chart.h"
#include "chart/rv_chartist.h"
#include "chart/rv_annot_text.h"
#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_repositories.h"
#include "dialogs/dlg_price_history.h"
#include "dialogs/rv_symbol_selection_dlg.h"
#include "core/rv_global_vars.h"
#include "core/rv_host.h"
#include "core/rv_settings.h"
#include "frame/rv_child_frame.h"
#include "ui/rv_command_ids.h"
#include "frame/rv_toolbars.h"
#include "frame/top_frame.h"
#include "frame/wnd_chart_frame.h"
#include "ui/rv_pen_picker.h"
#include "ui/rv_screen_fit.h"
#include "ui/rv_toolkit_window.h"
#include "ui/rv_inplace_text_ctrl.h"
#include "view/rv_chart_view.h"

#include "find_window.h"
#include "modal_answer.h"
#include "modal_steps.h"
#include "native_dialog.h"
#include "pixel_probe.h"
#include "real_input.h"
#include "test_home.h"
#include "wait_for.h"
#include "x_stacking.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/aui/auibar.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <map>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>

void PrintTo(const wxSize& size, std::ostream* out)
{
    *out << size.x << "x" << size.y;
}

namespace {

// A stand-in for the running application: its settings and database.
class TestHost : public RvHost {
public:
    wxConfigBase& getSettingsStore() override { return config; }
    RvDatabase* currentDatabase() override { return database.get(); }
    int setCurrentDatabase(RvDatabase* db) override
    {
        database = db;
        return 0;
    }
    void changeDatabase(RvObjectSmartPtr<RvDatabase> db) override
    {
        changes.push_back(db.get());
        childrenAtChange = liveChildren;
        database = db;
    }

    wxConfigEx config;
    RvObjectSmartPtr<RvDatabase> database;
    std::vector<RvDatabase*> changes;
    int liveChildren = 0;
    int childrenAtChange = -1;
};

// A database that is only ever asked whether it is read-only.
class FakeDatabase : public qtest::EmptyDatabase {
public:
    explicit FakeDatabase(bool readOnly) : m_readOnly(readOnly) {}
    bool isReadOnly() override { return m_readOnly; }

private:
    bool m_readOnly;
};

TestHost* g_host = nullptr;

// A document window with menus of its own, counting how often it is told.
class MenuChild : public RvChildFrameForMenuTrick {
public:
    MenuChild()
    {
        auto* chart = new wxMenu;
        chart->Append(ID_ADD_INDICATOR, "&Add Indicator...");
        auto* annot = new wxMenu;
        annot->AppendCheckItem(ID_ANNOT_TEXT, "&Text");
        Append(chart, "&Chart");
        Append(annot, "&Annotation");
        ++g_host->liveChildren;
    }
    ~MenuChild() override
    {
        if (auto* top = dynamic_cast<RvTopFrame*>(wxTheApp->GetTopWindow()); top && top->notifiedChild() == this)
            top->SetActiveChild(nullptr);
        --g_host->liveChildren;
    }
    void activated(RvChildFrame*) override
    {
        ++activations;
        insertMenus();
        m_inMenuBar = true;
    }
    void deactivated(RvChildFrame*) override
    {
        removeMenus();
        m_inMenuBar = false;
    }
    int activations = 0;
};

// A document window that is no chart and has no menus, as the reports are.
class ReportChild : public RvChildFrame {
public:
    void activated(RvChildFrame*) override {}
    void deactivated(RvChildFrame*) override {}
};

std::vector<wxString> menuTitles(wxFrame* frame)
{
    std::vector<wxString> titles;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabelText(i));
    return titles;
}

// Runs the update-UI rules of a menu item and tells whether it ends enabled.
bool enabled(RvTopFrame* frame, int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame);
    event.Enable(true);
    frame->ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
}

void flush()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// A click on a window of a dialog (by id) once it sits still on the screen.
qtest::Step clickOn(wxDialog& dialog, int id)
{
    auto window = [&dialog, id] { return dialog.FindWindow(id); };
    return {qtest::settled(window), [window] { qtest::clickThrough(window()); }};
}

class TopFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<TestHost>();
        host->config.DeleteAll();  // each test starts as the first start: the window closed before wrote its state
        g_host = host.get();
        frame = new RvTopFrame("Tollivane Quarvel Pro 2012");
        frame->restoreAndShow();
        flush();
    }
    void TearDown() override
    {
        if (frame && !frame->IsBeingDeleted())
            frame->Close(true);
        flush();
        RvSymbolSelectionDlg::discardShared();
        g_host = nullptr;
        host.reset();
    }
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    // A command whose dialog a person answers: the steps made for it as it
    // opens run inside its modal loop; message boxes get `boxAnswer`. The
    // texts of what came, in order. A person uses the menus once the main
    // window is on the screen: a dialog opened before that would be mapped
    // before its parent, which the window manager then stacks over it with
    // the focus.
    std::vector<wxString> answered(int id, const std::function<std::vector<qtest::Step>(wxDialog&)>& stepsFor,
                                   int boxAnswer = wxID_OK)
    {
        EXPECT_TRUE(qtest::waitFor([placed = qtest::settled([this] { return frame; }), this] {
            return frame->IsMaximized() && placed();
        })) << "the main window on the screen";
        qtest::StepsAnswer answer([&](wxDialog& dialog) -> qtest::DialogAnswer {
            if (dynamic_cast<wxMessageDialogBase*>(&dialog))
                return {boxAnswer, {}};
            return {wxID_NONE, stepsFor(dialog)};
        });
        command(id);
        EXPECT_TRUE(answer.finished()) << "a dialog ended before every step ran";
        return answer.texts();
    }

    // A chart window on the chartist, as a new chart opens (the view then
    // ends with its window), with the keyboard focus in its view; null when
    // it cannot be made or never has the focus.
    RvChartView* openChartWindow(RvChartist& chartist)
    {
        RvChartView* view = nullptr;
        {
            RvObjectSmartPtr<RvChartView> made(new RvChartView(&chartist));
            if (WndChartFrame::openWindow(*made) != 0)
                return nullptr;
            view = made.get();
        }
        view->refreshChart();
        view->SetFocus();
        flush();
        const bool focused = qtest::waitFor([&] { return frame->IsActive() && wxWindow::FindFocus() == view; });
        return focused ? view : nullptr;
    }

    // A chart window as openChartWindow makes it, on a security of the bars
    // given that lives as long as the test.
    RvChartView* openStepChartWindow(unsigned int bars)
    {
        stepSecurity = new qtest::StepSecurity(7, bars);
        stepChartist = new RvChartist(stepSecurity.get(), Rv::eDaily, nullptr);
        return openChartWindow(*stepChartist);
    }

    std::unique_ptr<TestHost> host;
    RvTopFrame* frame = nullptr;
    RvObjectSmartPtr<RvSecurity> stepSecurity;
    RvObjectSmartPtr<RvChartist> stepChartist;
};

TEST_F(TopFrameTest, MenusAndTheirLabels)
{
    EXPECT_EQ(menuTitles(frame), (std::vector<wxString>{"Quarvel", "Data", "Tools", "Help"}));
    wxMenuBar* bar = frame->GetMenuBar();
    const struct {
        int id;
        const char* label;
    } items[] = {
        {wxID_NEW, "&New Chart...\tCtrl+N"},
        {wxID_SAVE, "&Save Chart...\tCtrl+S"},
        {wxID_CLOSE, "&Close\tCtrl+F4"},
        {ID_DATABASE_INFO, "Database &Info ..."},
        {ID_MANAGE_TRADING_SYSTEMS, "&Manage Trading Systems...\tCtrl+Shift+M"},
        {wxID_HELP, "Tollivane Quarvel &Help\tF1"},
        {wxID_ABOUT, "&About Tollivane Quarvel ..."},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.label);
        ASSERT_NE(bar->FindItem(item.id), nullptr);
        EXPECT_EQ(bar->FindItem(item.id)->GetItemLabel(), item.label);
    }
    EXPECT_EQ(bar->FindItem(wxID_HELP)->GetHelp(), "Opens Quarvel mannual");
    EXPECT_EQ(bar->FindItem(frame->quoteEditorId())->GetItemLabel(), "&Quote Editor...");
    EXPECT_TRUE(bar->FindItem(frame->useDefaultTemplateId())->IsCheckable());
}

TEST_F(TopFrameTest, ShownWithoutTheWebViewsLibraries)
{
    // The web view (and the many libraries under it) is loaded only when a
    // report first needs it, never to show the main window.
    ASSERT_TRUE(frame->IsShown());
    std::ifstream maps("/proc/self/maps");
    ASSERT_TRUE(maps);
    std::string line;
    std::vector<std::string> loaded;
    while (std::getline(maps, line))
        if (line.find("webview") != std::string::npos || line.find("webkit") != std::string::npos)
            loaded.push_back(line);
    EXPECT_EQ(loaded, std::vector<std::string>{});
}

TEST_F(TopFrameTest, ItemStatesFollowTheChildrenAndTheInstalledDialogs)
{
    // No child: nothing to save or close; the dialogs of the main window
    // are there, the Quote Editor needs a database.
    EXPECT_FALSE(enabled(frame, wxID_SAVE));
    EXPECT_FALSE(enabled(frame, wxID_CLOSE));
    EXPECT_FALSE(enabled(frame, ID_PERIOD_WEEKLY));
    for (int id : {int(wxID_NEW), int(ID_DATABASE_INFO), int(ID_CHANGE_DATABASE), int(ID_FIND_STOCK_IDEAS)})
        EXPECT_TRUE(enabled(frame, id)) << id;
    EXPECT_FALSE(enabled(frame, frame->quoteEditorId()));
    EXPECT_TRUE(enabled(frame, wxID_HELP));
    EXPECT_TRUE(enabled(frame, wxID_EXIT));

    // A document window that is no chart: Close, but no Save nor periodicity.
    auto* child = new MenuChild;
    child->Show();
    frame->SetActiveChild(child);
    flush();
    EXPECT_TRUE(enabled(frame, wxID_CLOSE));
    EXPECT_FALSE(enabled(frame, wxID_SAVE));
    EXPECT_FALSE(enabled(frame, ID_PERIOD_WEEKLY));

    // A read-only database disables the Quote Editor. (A search in progress
    // disables Find Stock Ideas: the end-to-end test.)
    EXPECT_FALSE(enabled(frame, frame->quoteEditorId()));  // no database
    host->database = new FakeDatabase(true);
    EXPECT_FALSE(enabled(frame, frame->quoteEditorId()));
    host->database = new FakeDatabase(false);
    EXPECT_TRUE(enabled(frame, frame->quoteEditorId()));
}

TEST_F(TopFrameTest, TwoChildrenShowOneCopyOfTheirMenus)
{
    auto* first = new MenuChild;
    first->Show();
    frame->SetActiveChild(first);
    EXPECT_EQ(menuTitles(frame), (std::vector<wxString>{"Quarvel", "Chart", "Annotation", "Data", "Tools", "Help"}));
    auto* second = new MenuChild;
    second->Show();
    frame->SetActiveChild(second);
    EXPECT_EQ(menuTitles(frame), (std::vector<wxString>{"Quarvel", "Chart", "Annotation", "Data", "Tools", "Help"}));
    EXPECT_FALSE(first->menusInMenuBar());
    EXPECT_TRUE(second->menusInMenuBar());
    // The bar holds the active child's own menus.
    EXPECT_EQ(frame->GetMenuBar()->GetMenu(1), second->menus()[0]);

    // Closing the active child takes its menus out; each menu is deleted once
    // (the sanitizers watch), by whoever holds it.
    second->Close(true);
    flush();
    EXPECT_EQ(menuTitles(frame), (std::vector<wxString>{"Quarvel", "Data", "Tools", "Help"}));
    frame->SetActiveChild(first);
    EXPECT_EQ(menuTitles(frame).size(), 6u);
    // A child never activated deletes its menus itself.
    auto* never = new MenuChild;
    never->Destroy();
    flush();
}

TEST_F(TopFrameTest, QuoteEditorNeedsARealChoice)
{
    // Cancelled, or OK refused with no security chosen and then cancelled:
    // no price-history editor comes. (A chosen security opens it: the
    // end-to-end test.)
    host->database = new FakeDatabase(false);
    for (const std::vector<int>& buttons : {std::vector<int>{wxID_CANCEL}, std::vector<int>{wxID_OK, wxID_CANCEL}}) {
        std::vector<bool> singleSelection;
        const std::vector<wxString> shown = answered(frame->quoteEditorId(), [&](wxDialog& dialog) {
            singleSelection.push_back(qtest::findLabelled<wxListCtrl>(&dialog)->HasFlag(wxLC_SINGLE_SEL));
            std::vector<qtest::Step> steps;
            for (int id : buttons)
                steps.push_back(clickOn(dialog, id));
            return steps;
        });
        std::vector<wxString> expected{"Select Security"};
        if (buttons.size() > 1)
            expected.push_back("Please select at-least one symbol.");
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(singleSelection, std::vector<bool>{true});
    }
}

// A data format that needs no location and opens the database given.
class TestReader : public RvDataReader {
public:
    explicit TestReader(RvDatabase* database) : m_database(database) {}
    RvAtom getId() const override { return RvAtom("com.Tollivane.Quarvel.test"); }
    wxString getName() const override { return "Test Format"; }
    int getLocationType() override { return 0; }
    wxString browseLocation(wxWindow*) override { return wxString(); }
    bool hasDetails() override { return false; }
    int showDetails(wxWindow*, RvCab*) override { return 0; }
    RvDatabase* openDatabase(const wxString&, const RvCab*, int*) override
    {
        ++opened;
        return m_database;
    }
    int opened = 0;

private:
    RvDatabase* m_database;
};

TEST_F(TopFrameTest, ChangeDatabaseClosesTheWindowsFirst)
{
    RvObjectSmartPtr<RvDatabase> next(new FakeDatabase(false));
    RvObjectSmartPtr<TestReader> reader(new TestReader(next.get()));
    ASSERT_EQ(RvDataReaderRepository::instance().addObj(reader.get()), 0);
    // The data selector: the test format chosen, then OK; the question
    // before it answered as given.
    auto selectTestFormat = [](wxDialog& dialog) {
        auto* format = qtest::findLabelled<wxChoice>(&dialog);
        return std::vector<qtest::Step>{
            {qtest::settled([format] { return format; }),
             [format] { EXPECT_TRUE(qtest::choose(format, "Test Format")); }},
            clickOn(dialog, wxID_OK),
        };
    };
    RvSymbolSelectionDlg::getInstance(true);

    // No window: nothing to ask, the database changes and Select Security is
    // made anew on it.
    EXPECT_EQ(answered(ID_CHANGE_DATABASE, selectTestFormat, wxID_NO),
              std::vector<wxString>{"Select Price History Data"});
    ASSERT_EQ(host->changes.size(), 1u);
    EXPECT_EQ(RvSymbolSelectionDlg::s_instance, nullptr);

    auto* child = new MenuChild;
    child->Show();
    frame->SetActiveChild(child);
    // "No": everything stays.
    EXPECT_EQ(answered(ID_CHANGE_DATABASE, selectTestFormat, wxID_NO),
              std::vector<wxString>{"This will close all open views.\nDo you want to continue?"});
    EXPECT_EQ(reader->opened, 1);
    EXPECT_EQ(host->liveChildren, 1);
    EXPECT_EQ(answered(ID_CHANGE_DATABASE, selectTestFormat, wxID_YES),
              (std::vector<wxString>{"This will close all open views.\nDo you want to continue?",
                                     "Select Price History Data"}));
    EXPECT_EQ(reader->opened, 2);
    // The window was destroyed before the database was swapped.
    ASSERT_EQ(host->changes.size(), 2u);
    EXPECT_EQ(host->childrenAtChange, 0);
    EXPECT_EQ(host->database.get(), next.get());
    RvDataReaderRepository::instance().delObj(reader.get());
}

TEST_F(TopFrameTest, UseDefaultTemplateWithoutOneSaysSo)
{
    RvGlobalVars::setDefaultTemplate(nullptr);
    const bool before = RvGlobalVars::useDefaultTemplate;
    qtest::ModalAnswer answer(wxID_OK);
    command(frame->useDefaultTemplateId());
    ASSERT_EQ(answer.count(), 1u);
    EXPECT_TRUE(answer.texts()[0].StartsWith("There is no default Template defined."));
    EXPECT_EQ(RvGlobalVars::useDefaultTemplate, before);
}

// File > Open on a chart file whose chart is no XML: the file is chosen in
// the toolkit's chooser and accepted with Enter, and the message names the
// file and says why it is refused; no chart window opens.
TEST_F(TopFrameTest, OpeningAChartFileThatIsNoChartSaysWhy)
{
    const wxString path = wxString(qtest::makeTempDir("open")) + "/broken.vrkc";
    {
        wxFFileOutputStream file(path);
        wxZipOutputStream zip(file);
        ASSERT_TRUE(zip.PutNextEntry("chart.xml"));
        zip.Write("<r><Chart", 9);
        ASSERT_TRUE(zip.Close());
    }
    wxString chooserTitle;
    const std::vector<wxString> texts = answered(wxID_OPEN, [&](wxDialog& dialog) -> std::vector<qtest::Step> {
        auto* chooser = dynamic_cast<wxFileDialog*>(&dialog);
        if (!chooser) {
            ADD_FAILURE() << dialog.GetTitle();
            return {{[] { return true; }, [&dialog] { dialog.EndModal(wxID_CANCEL); }}};
        }
        chooserTitle = chooser->GetMessage();
        chooser->SetPath(path);
        return {{qtest::nativeSettled(chooser), [] { wxUIActionSimulator().Char(WXK_RETURN); }}};
    });
    EXPECT_EQ(chooserTitle, "Open Quarvel Chart");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "The chart could not be opened from '" + path + "'.\nXML error at line 1: unclosed token.");
    EXPECT_TRUE(frame->childFrames().empty());
}

TEST_F(TopFrameTest, GeometryAndLayoutSurviveARestart)
{
    // First start: no settings, the window opens maximised (once the window
    // manager has done it).
    EXPECT_TRUE(qtest::waitFor([&] { return frame->IsMaximized(); }));
    frame->Close(true);
    flush();
    wxConfigBase& cfg = host->config;
    const wxString perspective = cfg.Read("/frame/aui_perspective", wxString());
    EXPECT_TRUE(perspective.Contains("name=Chart_general"));
    EXPECT_TRUE(perspective.Contains("name=Pattern Recognition"));
    EXPECT_EQ(cfg.ReadLong("/frame/maximized", -1), 1);

    cfg.Write("/frame/maximized", 0L);
    cfg.Write("/frame/width", 900L);
    cfg.Write("/frame/height", 700L);
    frame = new RvTopFrame("again");
    frame->restoreAndShow();
    flush();
    EXPECT_FALSE(frame->IsMaximized());
    EXPECT_EQ(frame->GetSize(), wxSize(900, 700));
    frame->SetSize(850, 650);
    flush();
    frame->Close(true);
    frame = nullptr;
    flush();
    EXPECT_EQ(cfg.ReadLong("/frame/maximized", -1), 0);
    EXPECT_EQ(cfg.ReadLong("/frame/width", -1), 850);
    EXPECT_EQ(cfg.ReadLong("/frame/height", -1), 650);
}

// Waits until the window's place and size have stayed the same a while: the
// window manager's configures follow a change of state.
bool rectSettled(wxWindow* frame)
{
    wxRect last;
    int same = 0;
    return qtest::waitFor([&] {
        const wxRect now = frame->GetScreenRect();
        same = now == last ? same + 1 : 0;
        last = now;
        wxMilliSleep(20);
        return same >= 10;
    });
}

// The title bar double-clicked, as a person restores or maximises the window
// (the window manager's own toggle); returns once the window is in the state.
void toggleMaximized(RvTopFrame* frame)
{
    ASSERT_TRUE(rectSettled(frame));
    const bool wasMaximized = frame->IsMaximized();
    // The title bar: just above the toolkit's window (the menu bar's top).
    const wxRect menu = frame->GetMenuBar()->GetScreenRect();
    ASSERT_GE(menu.y, 10) << "room for a title bar";
    qtest::pointerToScreen(wxPoint(menu.x + menu.width / 2, menu.y - 8));
    wxUIActionSimulator().MouseDblClick();
    ASSERT_TRUE(qtest::waitFor([&] { return frame->IsMaximized() != wasMaximized; }));
    ASSERT_TRUE(rectSettled(frame));
}

// A window started maximised keeps a normal size to restore to: a sane one
// on the first start, the one it last had on later starts (closed maximised
// or not), placed where it was.
TEST_F(TopFrameTest, RestoreGivesTheRememberedNormalSizeAtItsPlace)
{
    ASSERT_TRUE(qtest::waitFor([&] { return frame->IsMaximized(); }));
    ASSERT_NO_FATAL_FAILURE(toggleMaximized(frame));
    const wxRect screen = rvScreenAreas().front();
    EXPECT_GE(frame->GetSize().x, screen.width / 2) << "restored on the first start";
    EXPECT_GE(frame->GetSize().y, screen.height / 2);
    EXPECT_TRUE(screen.Contains(frame->GetScreenRect())) << "on the screen";

    const wxRect normal(130, 110, 900, 650);
    frame->SetSize(normal);
    ASSERT_TRUE(qtest::waitFor([&] { return frame->GetScreenRect() == normal; }));
    ASSERT_NO_FATAL_FAILURE(toggleMaximized(frame));
    ASSERT_TRUE(frame->IsMaximized());
    for (const bool closedMaximized : {true, false}) {
        SCOPED_TRACE(closedMaximized ? "closed maximised" : "closed restored");
        frame->Close(true);
        flush();
        frame = new RvTopFrame("again");
        frame->restoreAndShow();
        ASSERT_TRUE(
            qtest::waitFor([&] { return frame->IsShownOnScreen() && frame->IsMaximized() == closedMaximized; }));
        if (closedMaximized) {
            ASSERT_NO_FATAL_FAILURE(toggleMaximized(frame));
        }
        EXPECT_TRUE(qtest::waitFor([&] { return frame->GetScreenRect() == normal; }))
            << frame->GetScreenRect().x << "," << frame->GetScreenRect().y << " " << frame->GetSize().x << "x"
            << frame->GetSize().y;
    }
}

TEST_F(TopFrameTest, AWindowComingToTheFrontTakesOverTheMenuBar)
{
    const std::vector<wxString> bare{"Quarvel", "Data", "Tools", "Help"};
    const std::vector<wxString> withChart{"Quarvel", "Chart", "Annotation", "Data", "Tools", "Help"};
    // New windows come to the front as the toolkit shows them.
    auto* chart = new WndChartFrame(frame);
    chart->Show();
    flush();
    ASSERT_EQ(frame->GetActiveChild(), chart);
    EXPECT_EQ(frame->notifiedChild(), chart);
    EXPECT_EQ(menuTitles(frame), withChart);

    auto* report = new ReportChild;
    report->Show();
    flush();
    ASSERT_EQ(frame->GetActiveChild(), report);
    EXPECT_EQ(frame->notifiedChild(), report);
    EXPECT_EQ(menuTitles(frame), bare) << "the chart's menus left with the chart";
    EXPECT_FALSE(frame->chartWindowActive());

    chart->Activate();
    flush();
    EXPECT_EQ(frame->notifiedChild(), chart);
    EXPECT_EQ(menuTitles(frame), withChart);

    // The report closed while in front: no record of it stays behind.
    report->Activate();
    flush();
    report->Close(true);
    flush();
    EXPECT_NE(frame->notifiedChild(), static_cast<RvChildFrame*>(report));
    EXPECT_EQ(frame->GetActiveChild(), chart);
    EXPECT_EQ(menuTitles(frame), withChart);
}

TEST_F(TopFrameTest, ToolBarsFollowTheActiveChartWindowDockedOrFloating)
{
    auto* chart = new WndChartFrame(frame);
    chart->Show();
    auto* report = new ReportChild;
    report->Show();
    flush();
    wxAuiManager& aui = frame->auiManager();
    // A chart tool of each tool bar that has them.
    const struct {
        const char* pane;
        int tool;
    } tools[] = {
        {"Chart_general", wxID_SAVE},
        {"Chart_Options", ID_VOLUME_BARS},
        {"Chart Operations", ID_CREATE_COPY},
        {"Pattern Recognition", ID_PATTERN_CANDLESTICK},
        {"Annots", ID_ANNOT_TEXT},
    };
    RvGraphicPropsToolbar* graphics = RvGraphicPropsToolbar::getInstance();
    ASSERT_NE(graphics, nullptr);
    for (const bool floating : {false, true}) {
        if (floating) {
            for (const char* pane : {"Chart_general", "Chart_Options", "Chart Operations", "Pattern Recognition",
                                     "Annots", "Chart Graphics"})
                aui.GetPane(pane).Float();
            aui.Update();
            flush();
            ASSERT_NE(graphics->GetParent(), frame) << "the tool bars float in frames of their own";
        }
        for (wxMDIChildFrame* front : {static_cast<wxMDIChildFrame*>(chart), static_cast<wxMDIChildFrame*>(report)}) {
            front->Activate();
            flush();
            const bool expected = front == chart;
            SCOPED_TRACE(std::string(floating ? "floating, " : "docked, ") + (expected ? "chart" : "report") +
                         " in front");
            for (const auto& t : tools) {
                auto* bar = dynamic_cast<wxAuiToolBar*>(aui.GetPane(t.pane).window);
                ASSERT_NE(bar, nullptr) << t.pane;
                bar->UpdateWindowUI();
                EXPECT_EQ(bar->GetToolEnabled(t.tool), expected) << t.pane;
            }
            graphics->penPicker()->UpdateWindowUI();
            EXPECT_EQ(graphics->penPicker()->IsEnabled(), expected) << "pen picker";
        }
    }
}

// The chart's context menu, opened with a right click: Open Quote Editor and
// Configure Chart are offered by the chart window, which opens the
// price-history editor on the chart's security and the chart configuration.
TEST_F(TopFrameTest, ChartMenuOpensTheDialogsOfItsChartWindow)
{
    RvObjectSmartPtr<RvSecurity> security(new qtest::StepSecurity(7, 300));
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security.get(), Rv::eDaily, nullptr));
    RvChartView* view = openChartWindow(*chartist);
    ASSERT_NE(view, nullptr);
    std::vector<unsigned int> edited;
    qtest::ModalAnswer answer([&edited](wxDialog& dialog) {
        if (auto* editor = dynamic_cast<DlgPriceHistory*>(&dialog))
            edited.push_back(editor->securityId);
        return wxID_CANCEL;
    });
    // The item chosen as the pop-up's own choice goes: from the view up.
    int picked = 0;
    std::vector<bool> offered;
    RvChartView::popupRunner() = [&](RvChartView& v, wxMenu& menu, const wxPoint&) {
        offered.push_back(menu.IsEnabled(picked));
        wxCommandEvent pick(wxEVT_MENU, picked);
        v.GetEventHandler()->ProcessEvent(pick);
    };
    // Clicks apart (two at one place make a double click, which opens no
    // menu), both in the price zone.
    const struct {
        int id;
        double across;
    } choices[] = {{ID_OPEN_QUOTE_EDITOR, 0.3}, {ID_CONFIGURE_CHART, 0.6}};
    for (const auto& choice : choices) {
        picked = choice.id;
        const size_t before = answer.count();
        const wxSize size = view->GetClientSize();
        qtest::clickAt(view, wxPoint(int(size.x * choice.across), size.y / 3), wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(qtest::waitFor([&] { return answer.count() > before; })) << choice.id;
    }
    RvChartView::popupRunner() = [](RvChartView& v, wxMenu& menu, const wxPoint& at) { v.PopupMenu(&menu, at); };
    EXPECT_EQ(offered, std::vector<bool>(2, true));
    EXPECT_EQ(answer.texts(), (std::vector<wxString>{"Price History", "Chart Configuration"}));
    EXPECT_EQ(edited, std::vector<unsigned int>{7});
}

// The keys of a chart window typed as a person types them: Ctrl+Shift+- and
// Ctrl+Shift+= zoom to the ends, Ctrl with the keypad's - and + a step, and
// Home, End, Page Up and Page Down scroll the chart across its bars.
TEST_F(TopFrameTest, ChartKeysZoomAndScrollTheChart)
{
    RvObjectSmartPtr<RvSecurity> security(new qtest::StepSecurity(7, 3000));
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security.get(), Rv::eDaily, nullptr));
    RvChartView* view = openChartWindow(*chartist);
    ASSERT_NE(view, nullptr);
    wxWindow* window = view->GetParent();
    RvChart* chart = view->getChart();
    ASSERT_NE(chart, nullptr);
    const int normalWidth = chart->barWidth();

    struct Zoom {
        const char* keys;
        int key;
        int modifiers;
        std::function<bool()> done;
    };
    const Zoom zooms[] = {
        {"Ctrl+Shift+-", '-', wxMOD_CONTROL | wxMOD_SHIFT, [&] { return !chart->canZoomOut(); }},
        {"Ctrl+Shift+=", '=', wxMOD_CONTROL | wxMOD_SHIFT, [&] { return !chart->canZoomIn(); }},
        {"Ctrl+keypad -", WXK_NUMPAD_SUBTRACT, wxMOD_CONTROL,
         [&] { return chart->canZoomIn() && chart->barWidth() > normalWidth; }},
        {"Ctrl+Shift+keypad -", WXK_NUMPAD_SUBTRACT, wxMOD_CONTROL | wxMOD_SHIFT, [&] { return !chart->canZoomOut(); }},
        {"Ctrl+keypad +", WXK_NUMPAD_ADD, wxMOD_CONTROL, [&] { return chart->canZoomOut() && chart->canZoomIn(); }},
    };
    for (const Zoom& zoom : zooms) {
        SCOPED_TRACE(zoom.keys);
        qtest::typeKey(zoom.key, zoom.modifiers);
        EXPECT_TRUE(qtest::waitFor(zoom.done)) << "bar width " << chart->barWidth();
    }

    // Narrow bars, so that the history is wider than a page.
    qtest::typeKey(WXK_NUMPAD_SUBTRACT, wxMOD_CONTROL);
    flush();
    const int maxPos = view->GetScrollRange(wxHORIZONTAL) - view->GetScrollThumb(wxHORIZONTAL);
    ASSERT_GT(maxPos, 0);
    struct Scroll {
        const char* key;
        int code;
        std::function<bool(int before, int after)> done;
    };
    const Scroll scrolls[] = {
        {"Home", WXK_HOME, [](int, int after) { return after == 0; }},
        {"Page Down", WXK_PAGEDOWN, [](int before, int after) { return after > before; }},
        {"End", WXK_END, [maxPos](int, int after) { return after == maxPos; }},
        {"Page Up", WXK_PAGEUP, [](int before, int after) { return after < before; }},
    };
    for (const Scroll& scroll : scrolls) {
        SCOPED_TRACE(scroll.key);
        const int before = view->GetViewStart().x;
        qtest::typeKey(scroll.code);
        EXPECT_TRUE(qtest::waitFor([&] { return scroll.done(before, view->GetViewStart().x); }))
            << before << " -> " << view->GetViewStart().x;
    }
    window->Close(true);
    flush();
}

// A click on a tool of a docked tool bar, as a hand gives it.
void clickTool(wxAuiManager& aui, const char* pane, int tool)
{
    auto* bar = dynamic_cast<wxAuiToolBar*>(aui.GetPane(pane).window);
    ASSERT_NE(bar, nullptr) << pane;
    qtest::clickAt(bar, qtest::middle(bar->GetToolRect(tool)));
}

// A text note typed on the chart, its editing ended with Escape or with a
// click on the chart beside it: the chart has the keys again. Home scrolls
// it, and Escape drops a trend line being placed and unticks its tool.
TEST_F(TopFrameTest, ChartKeepsItsKeysAfterATextNote)
{
    RvChartView* view = openStepChartWindow(3000);
    ASSERT_NE(view, nullptr);
    wxAuiManager& aui = frame->auiManager();
    auto* annotBar = dynamic_cast<wxAuiToolBar*>(aui.GetPane("Annots").window);
    ASSERT_NE(annotBar, nullptr);
    const int maxPos = view->GetScrollRange(wxHORIZONTAL) - view->GetScrollThumb(wxHORIZONTAL);
    ASSERT_GT(maxPos, 0);
    const RvZone::AnnotList& annots = view->getChart()->getMainZone()->getAnnots(Rv::eDaily);
    const auto at = [view](double across, double down) {
        const wxSize size = view->GetClientSize();
        return wxPoint(int(size.x * across), int(size.y * down));
    };
    const struct {
        const char* how;
        std::function<void()> end;
    } ends[] = {
        {"Escape", [] { qtest::typeKey(WXK_ESCAPE); }},
        {"a click beside the note", [&] { qtest::clickAt(view, at(0.6, 0.15)); }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        // The chart clicked takes the keys: End shows the newest bars.
        qtest::clickAt(view, at(0.5, 0.25));
        qtest::typeKey(WXK_END);
        ASSERT_TRUE(qtest::waitFor([&] { return view->GetViewStart().x == maxPos; }));

        const size_t before = annots.size();
        ASSERT_NO_FATAL_FAILURE(clickTool(aui, "Annots", ID_ANNOT_TEXT));
        qtest::clickAt(view, at(0.3, 0.3));
        ASSERT_TRUE(qtest::waitFor([&] {
            RvInplaceTextCtrl* editor = view->annotHandler().getEditor();
            return editor && wxWindow::FindFocus() == editor;
        }));
        qtest::typeText("abc");
        end.end();
        ASSERT_TRUE(qtest::waitFor([&] { return !view->annotHandler().getEditor(); }));
        ASSERT_EQ(annots.size(), before + 1);
        auto* note = dynamic_cast<RvTextAnnot*>(annots.back().get());
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text, "abc");

        qtest::typeKey(WXK_HOME);
        EXPECT_TRUE(qtest::waitFor([&] { return view->GetViewStart().x == 0; })) << "Home after the note";

        ASSERT_NO_FATAL_FAILURE(clickTool(aui, "Annots", ID_ANNOT_TREND_LINE));
        qtest::clickAt(view, at(0.45, 0.5));
        ASSERT_EQ(view->annotHandler().getState(), RvChartAnnotHandler::ePlacing) << "the line's first point";
        qtest::typeKey(WXK_ESCAPE);
        EXPECT_TRUE(qtest::waitFor([&] {
            annotBar->UpdateWindowUI();
            return view->getAnnotTool() == 0 && !annotBar->GetToolToggled(ID_ANNOT_TREND_LINE);
        })) << "Escape while a trend line is placed";
        EXPECT_EQ(view->annotHandler().getState(), RvChartAnnotHandler::eIdle);
        EXPECT_EQ(annots.size(), before + 1) << "no line left behind";
    }
    view->GetParent()->Close(true);
    flush();
}

// A menu item that shows a shortcut, the shortcut as the menu reads it.
struct Shortcut {
    int id;
    wxString label;
    wxAcceleratorEntry keys;
};

void collectShortcuts(const wxMenu* menu, std::vector<Shortcut>& out)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu())
            collectShortcuts(item->GetSubMenu(), out);
        else if (const std::unique_ptr<wxAcceleratorEntry> keys(item->GetAccel()); keys)
            out.push_back({item->GetId(), item->GetItemLabelText(), *keys});
    }
}

std::vector<Shortcut> menuShortcuts(const wxMenuBar* bar)
{
    std::vector<Shortcut> shortcuts;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        collectShortcuts(bar->GetMenu(i), shortcuts);
    return shortcuts;
}

// No two items of the menus a chart window shows share a shortcut.
TEST_F(TopFrameTest, EveryShortcutOfTheMenusIsItsOwn)
{
    RvChartView* view = openStepChartWindow(300);
    ASSERT_NE(view, nullptr);
    const std::vector<Shortcut> shortcuts = menuShortcuts(frame->GetMenuBar());
    EXPECT_GE(shortcuts.size(), 30u) << "the main window's and the chart window's";
    std::map<std::pair<int, int>, wxString> owners;
    for (const Shortcut& shortcut : shortcuts) {
        const auto [at, added] = owners.emplace(std::make_pair(shortcut.keys.GetFlags(), shortcut.keys.GetKeyCode()),
                                                shortcut.label);
        EXPECT_TRUE(added) << shortcut.keys.ToString() << ": " << at->second << " and " << shortcut.label;
    }
    view->GetParent()->Close(true);
    flush();
}

// Records the menu commands given and stops them there.
class MenuCommands : public wxEventFilter {
public:
    MenuCommands() { wxEvtHandler::AddFilter(this); }
    ~MenuCommands() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_MENU)
            return Event_Skip;
        ids.push_back(event.GetId());
        return Event_Processed;
    }
    std::vector<int> ids;
};

// Each shortcut the menus show, pressed as a person presses it with a chart
// window in front, gives its item's command once: those with Shift too, whose
// keys the keyboard reports as other characters (Ctrl+Shift+9 as "(").
TEST_F(TopFrameTest, EveryShortcutOfTheMenusGivesItsCommand)
{
    RvChartView* view = openStepChartWindow(300);
    ASSERT_NE(view, nullptr);
    const std::vector<Shortcut> shortcuts = menuShortcuts(frame->GetMenuBar());
    ASSERT_FALSE(shortcuts.empty());
    MenuCommands commands;
    for (const Shortcut& shortcut : shortcuts) {
        // The window manager's own key to close a window (Exit's, as it is).
        if (shortcut.keys.ToString() == "Alt+F4")
            continue;
        SCOPED_TRACE(shortcut.keys.ToString() + " " + shortcut.label);
        // A radio item already chosen gives nothing, from its menu as well.
        const wxMenuItem* item = frame->GetMenuBar()->FindItem(shortcut.id);
        const bool gives = !(item->GetKind() == wxITEM_RADIO && item->IsChecked());
        commands.ids.clear();
        qtest::typeKey(shortcut.keys.GetKeyCode(), shortcut.keys.GetFlags());
        if (gives)
            qtest::waitFor([&] { return !commands.ids.empty(); });
        flush();
        EXPECT_EQ(commands.ids, gives ? std::vector<int>{shortcut.id} : std::vector<int>{});
        ASSERT_EQ(wxWindow::FindFocus(), view) << "the keys stay with the chart";
    }
}

// Where the window manager stacks the window of a title among the windows it
// manages: 0 at the bottom, -1 when it manages none of that title.
int stackingPlace(const wxString& title)
{
    const std::vector<qtest::ManagedWindow> windows = qtest::stackedWindows();
    for (size_t i = 0; i < windows.size(); ++i)
        if (wxString::FromUTF8(windows[i].title) == title)
            return int(i);
    return -1;
}

// The whole screen, saved beside the test program for people to look at.
void saveScreen(const char* name)
{
    wxFileName file(wxStandardPaths::Get().GetExecutablePath());
    file.SetFullName(name);
    EXPECT_TRUE(qtest::savePng(qtest::grabScreen(wxRect(wxGetDisplaySize())), file.GetFullPath()));
}

// A tool bar dragged by its gripper (at its start) to a point of the screen,
// as a hand does; returns once the tool bar floats.
void dragToolbar(wxAuiManager& aui, const char* pane, const wxPoint& to)
{
    wxWindow* bar = aui.GetPane(pane).window;
    const wxSize size = bar->GetClientSize();
    const wxPoint grip = bar->ClientToScreen(size.y > size.x ? wxPoint(size.x / 2, 3) : wxPoint(3, size.y / 2));
    qtest::pointerToScreen(grip);
    wxUIActionSimulator input;
    input.MouseDown();
    qtest::letInputArrive();
    constexpr int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        input.MouseMove(grip + (to - grip) * i / steps);
        qtest::letInputArrive();
    }
    input.MouseUp();
    ASSERT_TRUE(qtest::waitFor([&] { return aui.GetPane(pane).IsFloating() && aui.GetPane(pane).frame; })) << pane;
}

// Tool bars floated, the program quit and started again: each floats above
// the main window as it was (its size, its tools in a row or a column, all
// of them in view), and stays above it when the main window is clicked.
TEST_F(TopFrameTest, FloatingToolBarsComeBackAboveTheMainWindowAsTheyWere)
{
    ASSERT_TRUE(qtest::waitFor([&] { return frame->IsMaximized(); }));
    ASSERT_TRUE(rectSettled(frame));
    struct Floated {
        const char* pane;
        wxPoint to;  // from the middle of the main window
        bool column;
        wxSize size;
    };
    Floated floated[] = {
        {"Annots", {-250, -150}, true, {}},          // docked at the right: a column
        {"Chart Operations", {50, 200}, false, {}},  // docked at the top: a row
    };
    const wxPoint middle = frame->GetScreenRect().GetPosition() + frame->GetSize() / 2;
    for (Floated& f : floated) {
        ASSERT_NO_FATAL_FAILURE(dragToolbar(frame->auiManager(), f.pane, middle + f.to));
        const wxAuiPaneInfo& pane = frame->auiManager().GetPane(f.pane);
        ASSERT_TRUE(qtest::waitFor([&] { return pane.frame->IsShownOnScreen(); }));
        f.size = pane.frame->GetSize();
        const wxSize bar = pane.window->GetClientSize();
        ASSERT_EQ(bar.y > bar.x, f.column) << f.pane << " as it was floated";
    }
    // Quit; started and quit at once, before the window manager placed the
    // window; started again.
    for (const char* title : {"Quarvel quit at once", "Quarvel again"}) {
        frame->Close(true);
        flush();
        frame = new RvTopFrame(title);
        frame->restoreAndShow();
    }
    wxAuiManager& aui = frame->auiManager();
    const auto floatersShown = [&] {
        for (const Floated& f : floated)
            if (!aui.GetPane(f.pane).frame || !aui.GetPane(f.pane).frame->IsShownOnScreen())
                return false;
        return true;
    };
    ASSERT_TRUE(qtest::waitFor([&] { return frame->IsMaximized() && floatersShown(); }));
    ASSERT_TRUE(rectSettled(frame));
    const auto expectAbove = [&](const char* when) {
        for (const Floated& f : floated) {
            const wxAuiPaneInfo& pane = aui.GetPane(f.pane);
            const wxString caption = pane.frame->GetTitle();
            ASSERT_TRUE(
                qtest::waitFor([&] { return stackingPlace(caption) >= 0 && stackingPlace(frame->GetTitle()) >= 0; }));
            EXPECT_GT(stackingPlace(caption), stackingPlace(frame->GetTitle())) << f.pane << ", " << when;
        }
    };
    saveScreen("floating_toolbars_restored.png");
    for (const Floated& f : floated) {
        SCOPED_TRACE(f.pane);
        const wxAuiPaneInfo& pane = aui.GetPane(f.pane);
        ASSERT_TRUE(pane.IsFloating());
        EXPECT_EQ(pane.frame->GetSize(), f.size);
        auto* bar = dynamic_cast<wxAuiToolBar*>(pane.window);
        ASSERT_NE(bar, nullptr);
        const wxSize barSize = bar->GetClientSize();
        EXPECT_EQ(barSize.y > barSize.x, f.column) << testing::PrintToString(barSize);
        EXPECT_TRUE(bar->GetToolBarFits()) << "the last tool is cut off";
    }
    ASSERT_NO_FATAL_FAILURE(expectAbove("at start"));

    // A tool bar's title bar clicked, then a chart window: the main window
    // comes to the front, its tool bars with it.
    auto* chart = new WndChartFrame(frame);
    chart->Show();
    flush();
    for (const Floated& f : floated) {
        wxWindow* floater = aui.GetPane(f.pane).frame;
        // The title's start: a narrow tool bar's title bar is mostly its close button.
        qtest::pointerToScreen(floater->ClientToScreen(wxPoint(2, -8)));
        wxUIActionSimulator().MouseClick();
        qtest::letInputArrive();
        qtest::clickAt(chart, qtest::middle(chart));
        ASSERT_NO_FATAL_FAILURE(expectAbove("after a click in the chart window"));
    }
    saveScreen("floating_toolbars_after_clicks.png");
}

// The window manager paused while this lives, as a busy desktop keeps a
// window waiting for its place: what is asked of it waits till then.
class PausedWindowManager {
public:
    PausedWindowManager()
    {
        const char* pid = std::getenv("QUARVEL_TEST_WM_PID");
        m_pid = pid ? static_cast<pid_t>(std::atol(pid)) : 0;
        if (m_pid > 0 && ::kill(m_pid, SIGSTOP) == 0)
            m_paused = qtest::waitFor([&] { return state() == 'T'; });
    }
    ~PausedWindowManager()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }
    PausedWindowManager(const PausedWindowManager&) = delete;
    PausedWindowManager& operator=(const PausedWindowManager&) = delete;
    bool paused() const { return m_paused; }

private:
    // The process's state letter (proc(5): the field after the name).
    char state() const
    {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t name = line.rfind(')');
        return name != std::string::npos && name + 2 < line.size() ? line[name + 2] : '?';
    }

    pid_t m_pid = 0;
    bool m_paused = false;
};

// wxWidgets reads the frame the window manager put around a window when told
// that it changed, and keeps it for the next windows of that kind as long as
// the window is not maximised. When the window manager has maximised the
// window by the time the notice is read (a busy program), it keeps the thin
// frame of a maximised window. A hidden window of the main window's kind told
// that frame leaves the toolkit in that state.
class MaximisedFrameMisread : public wxFrame {
public:
    explicit MaximisedFrameMisread(const RvWindowFrame& frame) : wxFrame(nullptr, wxID_ANY, "misread")
    {
        m_deferShow = false;  // told its frame, the window stays hidden
        DecorSize size;
        size.left = frame.left;
        size.right = frame.right;
        size.top = frame.top;
        size.bottom = frame.bottom;
        GTKUpdateDecorSize(size);
    }
};

// Started where it was last, the window asks for its normal place. Placed
// where it asks, it gets no move from the window manager; placed by a busy
// window manager, it gets one only after a while. Either way the wait for the
// move ends by itself, the window is then maximised if it was and keeps its
// normal place and size, and a floating tool bar comes up only then, above it;
// so too when the toolkit took the frame of a maximised window for the one
// of new windows.
TEST_F(TopFrameTest, TheWaitForTheWindowManagerEndsAndFloatingToolBarsFollow)
{
    ASSERT_TRUE(qtest::waitFor([&] { return frame->IsMaximized(); }));
    ASSERT_TRUE(rectSettled(frame));
    const RvWindowFrame maximisedFrame = rvWindowFrame(frame);
    const char* const floated = "Annots";
    ASSERT_NO_FATAL_FAILURE(
        dragToolbar(frame->auiManager(), floated, frame->GetScreenRect().GetPosition() + frame->GetSize() / 2));
    const wxRect normal(130, 110, 900, 650);
    struct Case {
        const char* what;
        bool maximized;
        bool busy;  // the window manager paused until the wait has ended
    };
    const Case cases[] = {
        {"placed where it asks, closed maximised", true, false},
        {"placed where it asks, closed restored", false, false},
        {"placed late, closed maximised", true, true},
        {"placed late, closed restored", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->Close(true);
        flush();
        wxConfigBase& cfg = host->config;
        cfg.Write("/frame/pos_x", long(normal.x));
        cfg.Write("/frame/pos_y", long(normal.y));
        cfg.Write("/frame/width", long(normal.width));
        cfg.Write("/frame/height", long(normal.height));
        cfg.Write("/frame/maximized", c.maximized ? 1L : 0L);
        (new MaximisedFrameMisread(maximisedFrame))->Destroy();
        flush();
        std::optional<PausedWindowManager> busy;
        if (c.busy) {
            busy.emplace();
            ASSERT_TRUE(busy->paused()) << "tests/scripts/on_display.sh names the window manager it runs";
        }
        frame = new RvTopFrame("Quarvel placed");
        frame->restoreAndShow();
        const wxAuiPaneInfo& pane = frame->auiManager().GetPane(floated);
        ASSERT_TRUE(pane.IsFloating());
        if (busy) {
            // The wait ends while the window manager has not placed the window.
            ASSERT_TRUE(qtest::waitFor([&] { return pane.IsShown(); }));
            busy.reset();
        }
        ASSERT_TRUE(qtest::waitFor([&] {
            return pane.frame && pane.frame->IsShownOnScreen() && frame->IsMaximized() == c.maximized;
        })) << "the tool bar shown, the window "
            << (c.maximized ? "maximised" : "at its normal size");
        ASSERT_TRUE(rectSettled(frame));
        const wxString caption = pane.frame->GetTitle();
        ASSERT_TRUE(
            qtest::waitFor([&] { return stackingPlace(caption) >= 0 && stackingPlace(frame->GetTitle()) >= 0; }));
        EXPECT_GT(stackingPlace(caption), stackingPlace(frame->GetTitle())) << "the tool bar above the window";
        if (c.maximized) {
            ASSERT_NO_FATAL_FAILURE(toggleMaximized(frame));
        }
        EXPECT_TRUE(qtest::waitFor([&] { return frame->GetScreenRect() == normal; }))
            << frame->GetScreenRect().x << "," << frame->GetScreenRect().y << " " << frame->GetSize().x << "x"
            << frame->GetSize().y;
    }
    saveScreen("placed_late.png");
}

// A tool bar floated on a screen that is gone (its place saved far off this
// one) comes back floating on the screen present, at the edge nearest to
// where it was, its tools all in view. (Coordinates that far off do not fit
// the display server's 16 bits: left to the window manager, the tool bar
// lands at the opposite edge, or off the screen.)
TEST_F(TopFrameTest, AFloatingToolBarSavedOnAScreenThatIsGoneComesBackOnThisOne)
{
    ASSERT_TRUE(qtest::waitFor([&] { return frame->IsMaximized(); }));
    ASSERT_TRUE(rectSettled(frame));
    const char* const name = "Chart Operations";
    const wxPoint middle = frame->GetScreenRect().GetPosition() + frame->GetSize() / 2;
    ASSERT_NO_FATAL_FAILURE(dragToolbar(frame->auiManager(), name, middle));
    frame->Close(true);
    flush();
    frame = nullptr;
    wxConfigBase& cfg = host->config;
    const wxString saved = cfg.Read("/frame/aui_perspective", wxString());
    const wxRect screen = rvScreenAreas().front();
    const struct {
        const char* what;
        wxPoint saved;
        bool atRight, atTop;  // the edge it comes back at
    } cases[] = {{"on a screen to the right", {50000, 300}, true, false},
                 {"on a screen above", {200, -40000}, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (frame) {
            frame->Close(true);
            flush();
        }
        // The tool bar's saved place moved, the rest of the layout kept.
        wxString perspective;
        for (wxString part : wxSplit(saved, '|', '\0')) {
            if (part.Contains("name=" + wxString(name) + ";")) {
                wxString kept;
                for (const wxString& field : wxSplit(part, ';', '\0')) {
                    if (field.StartsWith("floatx="))
                        kept << wxString::Format("floatx=%d;", c.saved.x);
                    else if (field.StartsWith("floaty="))
                        kept << wxString::Format("floaty=%d;", c.saved.y);
                    else if (!field.empty())
                        kept << field << ";";
                }
                part = kept.RemoveLast();
            }
            perspective << part << "|";
        }
        ASSERT_TRUE(perspective.Contains(wxString::Format("floatx=%d;floaty=%d", c.saved.x, c.saved.y)));
        cfg.Write("/frame/aui_perspective", perspective);
        frame = new RvTopFrame("Quarvel again");
        frame->restoreAndShow();
        const wxAuiPaneInfo& pane = frame->auiManager().GetPane(name);
        ASSERT_TRUE(qtest::waitFor([&] { return pane.frame && pane.frame->IsShownOnScreen(); }));
        ASSERT_TRUE(rectSettled(pane.frame));
        const wxRect shown = pane.frame->GetScreenRect();
        const wxString where = wxString::Format("%d,%d %dx%d", shown.x, shown.y, shown.width, shown.height);
        EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(shown)) << where;
        EXPECT_EQ(c.atRight, shown.GetRight() > screen.GetRight() - 40) << where;
        EXPECT_EQ(c.atTop, shown.GetTop() < screen.GetTop() + 40) << where;
        EXPECT_TRUE(dynamic_cast<wxAuiToolBar*>(pane.window)->GetToolBarFits()) << "the last tool is cut off";
        saveScreen(c.atTop ? "floating_toolbar_from_above.png" : "floating_toolbar_from_the_right.png");
    }
}

TEST(ScreenFit, RememberedGeometryLandsOnAScreenPresent)
{
    // A primary screen with a panel at its top, and a smaller one to its right.
    const std::vector<wxRect> screens = {{0, 30, 1400, 870}, {1400, 0, 800, 600}};
    struct Case {
        const char* what;
        wxRect wanted;
        wxRect fitted;
    };
    const Case cases[] = {
        {"fits as it is", {100, 100, 900, 700}, {100, 100, 900, 700}},
        {"on the second screen", {1500, 50, 600, 500}, {1500, 50, 600, 500}},
        {"mostly on the second, too tall for it", {1450, 10, 700, 800}, {1450, 0, 700, 600}},
        {"screens that are gone", {50000, -40000, 900, 700}, {500, 30, 900, 700}},
        {"larger than any screen", {-20, 0, 99999, 99999}, {0, 30, 1400, 870}},
        {"nonsense sizes", {200, 200, 0, -5}, {200, 200, 100, 100}},
        {"placed by the window manager", {-1, -1, 5000, 700}, {-1, -1, 1400, 700}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rvFitToScreens(c.wanted, screens), c.fitted) << c.what;
    EXPECT_EQ(rvFitToScreens({5, 6, 7, 8}, {}), wxRect(5, 6, 7, 8));
}

TEST_F(TopFrameTest, RememberedGeometryOfOtherScreensIsBroughtOntoThisOne)
{
    frame->Close(true);
    flush();
    wxConfigBase& cfg = host->config;
    cfg.Write("/frame/maximized", 0L);
    cfg.Write("/frame/pos_x", 50000L);
    cfg.Write("/frame/pos_y", -40000L);
    cfg.Write("/frame/width", 99999L);
    cfg.Write("/frame/height", 600L);
    frame = new RvTopFrame("again");
    frame->restoreAndShow();
    flush();
    const std::vector<wxRect> screens = rvScreenAreas();
    ASSERT_FALSE(screens.empty());
    EXPECT_LE(frame->GetSize().GetWidth(), screens.front().GetWidth());
    EXPECT_TRUE(screens.front().Contains(frame->GetPosition()))
        << frame->GetPosition().x << "," << frame->GetPosition().y;
}

}  // namespace
