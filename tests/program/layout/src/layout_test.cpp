// Every dialog and form of the program, opened through its own commands on a
// desktop with a window manager, at the size the program gives it: each
// visible control lies inside its parent's client area, is at least as high
// as it needs (and as wide, unless its sizer stretches it across) and
// overlaps none of its siblings. Each book page is looked at in turn. A
// picture of every dialog and page is saved into the build's test folder.
#include "find_window.h"
#include "history_fixture.h"
#include "pixel_probe.h"
#include "real_input.h"
#include "wait_for.h"
#include "x_display.h"

#include "analysis/rv_indicator.h"
#include "analysis/rv_indicator_registry.h"
#include "dialogs/rv_indic_graphics_page.h"
#include "app/rv_application.h"
#include "chart/rv_chart.h"
#include "chart/rv_zone.h"
#include "core/rv_database.h"
#include "core/rv_price_history.h"
#include "dialogs/rv_symbol_selection_dlg.h"
#include "ui/rv_command_ids.h"
#include "frame/rv_toolbars.h"
#include "frame/top_frame.h"
#include "frame/wnd_chart_frame.h"
#include "ui/rv_pen_picker.h"
#include "view/rv_chart_view.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

void PrintTo(const wxSize& size, std::ostream* out)
{
    *out << size.x << "x" << size.y;
}

namespace {

RvTopFrame* mainWindow()
{
    return RvApplication::getApp()->topFrame();
}

void pump(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

void command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(mainWindow());
    mainWindow()->ProcessWindowEvent(event);
    pump();
}

// Shows a window and waits until the window manager has framed it and its
// size no longer changes.
void showSettled(wxTopLevelWindow& window)
{
    window.Show();
    window.Raise();
    for (int i = 0; i < 500 && !window.IsShownOnScreen(); ++i) {
        pump(1);
        wxMilliSleep(5);
    }
    wxRect last = window.GetRect();
    wxSize lastClient = window.GetClientSize();
    for (int stable = 0, i = 0; stable < 10 && i < 500; ++i) {
        pump(1);
        wxMilliSleep(5);
        const bool same = window.GetRect() == last && window.GetClientSize() == lastClient;
        stable = same ? stable + 1 : 0;
        last = window.GetRect();
        lastClient = window.GetClientSize();
    }
}

// A picture of the window as the screen shows it, frame included.
void savePicture(wxWindow& window, const std::string& name)
{
    // On top (a window manager may stack a new window under the active one);
    // GTK draws at its frame clock's pace.
    if (auto* tlw = dynamic_cast<wxTopLevelWindow*>(&window))
        tlw->Raise();
    for (int i = 0; i < 20; ++i) {
        pump(1);
        wxMilliSleep(10);
    }
    // Where the client area is on the screen, as the display server says;
    // the window manager's frame around it: its sides alike, the rest on top.
    const wxPoint client = window.ClientToScreen(wxPoint(0, 0));
    const wxSize inner = window.GetClientSize();
    wxRect rect(client, inner);
    if (window.IsTopLevel()) {
        const wxSize outer = window.GetSize();
        const int side = std::max(0, (outer.x - inner.x) / 2);
        const int top = std::max(0, outer.y - inner.y - side);
        rect = wxRect(client.x - side, client.y - top, outer.x, outer.y);
    }
    if (rect.IsEmpty())
        return;

    // Cut to the screen: a window may stand partly off it.
    rect.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    if (rect.IsEmpty())
        return;
    const wxBitmap shot = qtest::grabScreen(rect);
    ASSERT_TRUE(shot.IsOk()) << name;
    std::string file;
    for (char c : name)
        file += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : '_';
    const wxString folder = wxString::FromUTF8(qtest::pictureFolder() + "/layout");
    wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    EXPECT_TRUE(qtest::savePng(shot, folder + "/" + wxString::FromUTF8(file) + ".png")) << name;
}

std::string describe(wxWindow* w)
{
    std::string text = wxString(w->GetClassInfo()->GetClassName()).utf8_string();
    const wxString label = wxStripMenuCodes(w->GetLabel());
    if (!label.empty())
        text += " \"" + label.utf8_string() + "\"";
    else if (w->GetName() != "panel" && !w->GetName().empty())
        text += " (" + w->GetName().utf8_string() + ")";
    return text;
}

std::string text(const wxRect& r)
{
    return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height).utf8_string();
}

// Windows that scroll what they show: any height shows part of it.
bool scrollsItsContent(wxWindow* w)
{
    if (dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxListBox*>(w) || dynamic_cast<wxTreeCtrl*>(w) ||
        dynamic_cast<wxHtmlWindow*>(w) || dynamic_cast<wxScrolledWindow*>(w) || dynamic_cast<wxScrolledCanvas*>(w))
        return true;
    auto* text = dynamic_cast<wxTextCtrl*>(w);
    return text && text->IsMultiLine();
}

// Whether the window's sizer makes it wider than it asks to be.
bool stretchedAcross(wxWindow* w)
{
    wxSizer* sizer = w->GetContainingSizer();
    wxSizerItem* item = sizer ? sizer->GetItem(w) : nullptr;
    if (!item)
        return false;
    if (auto* box = dynamic_cast<wxBoxSizer*>(sizer); box && box->GetOrientation() == wxHORIZONTAL)
        return item->GetProportion() > 0;
    return (item->GetFlag() & (wxEXPAND | wxSHAPED)) != 0;
}

class LayoutCheck {
public:
    explicit LayoutCheck(const std::string& where) : m_where(where) {}

    // Checks the visible children of `parent`, then theirs; each page of a
    // book is shown and checked in turn.
    void children(wxWindow* parent, const std::string& page = std::string())
    {
        std::vector<wxWindow*> shown;
        for (wxWindow* child : parent->GetChildren()) {
            if (child->IsShown() && !child->IsTopLevel())
                shown.push_back(child);
        }
        const bool scrolled = scrollsItsContent(parent);
        const wxRect client(wxPoint(0, 0), parent->GetClientSize());
        for (wxWindow* child : shown) {
            const wxRect r = child->GetRect();
            // (A book places its pages beside its tabs in a frame of its own.)
            if (!scrolled && !dynamic_cast<wxBookCtrlBase*>(parent) && !client.Contains(r))
                fault(page, child,
                      "at " + text(r) + " outside the client area " + text(client) + " of " + describe(parent));
            const wxSize best = child->GetBestSize();
            if (r.height < best.y && !scrollsItsContent(child))
                fault(page, child, wxString::Format("%d px high, needs %d", r.height, best.y).utf8_string());
            // A text entry scrolls what it holds; its designed width is its own.
            if (r.width < best.x && !stretchedAcross(child) && !scrollsItsContent(child) &&
                !dynamic_cast<wxTextCtrl*>(child))
                fault(page, child, wxString::Format("%d px wide, needs %d", r.width, best.x).utf8_string());
            // A label narrower than the text it holds now cuts it, stretched
            // or not (a label that keeps its size keeps the best size of its
            // first text).
            if (auto* label = dynamic_cast<wxStaticText*>(child)) {
                wxClientDC dc(label);
                dc.SetFont(label->GetFont());
                const wxSize text = dc.GetMultiLineTextExtent(label->GetLabelText());
                if (r.width < text.x)
                    fault(page, child,
                          wxString::Format("%d px wide, its text needs %d", r.width, text.x).utf8_string());
            }
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const wxRect a = shown[i]->GetRect(), b = shown[j]->GetRect();
                if (!a.Intersects(b) || holds(shown[i], b) || holds(shown[j], a))
                    continue;
                fault(page, shown[i], "at " + text(a) + " overlaps " + describe(shown[j]) + " at " + text(b));
            }
        }
        for (wxWindow* child : shown) {
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
                const int was = book->GetSelection();
                for (size_t p = 0; p < book->GetPageCount(); ++p) {
                    book->SetSelection(p);
                    pump(2);
                    const std::string name = book->GetPageText(p).utf8_string();
                    children(book, name);
                    if (m_pictures)
                        m_pictures(name);
                }
                if (was != wxNOT_FOUND)
                    book->SetSelection(size_t(was));
                pump(2);
            } else if (!scrollsItsContent(child) || child->GetChildren().size() > 0) {
                children(child, page);
            }
        }
    }

    std::vector<std::string> faults;
    std::function<void(const std::string& page)> m_pictures;

private:
    // A static box around a control holds it; it does not overlap it.
    static bool holds(wxWindow* w, const wxRect& other)
    {
        return dynamic_cast<wxStaticBox*>(w) && w->GetRect().Contains(other);
    }

    void fault(const std::string& page, wxWindow* w, const std::string& what)
    {
        faults.push_back(m_where + (page.empty() ? "" : " [" + page + "]") + ": " + describe(w) + " " + what);
    }

    std::string m_where;
};

// Looks at every dialog the program runs modally while it lives: shows it as
// the program would, checks it, takes its picture, then lets `inside` act on
// it (open a dialog of its own, say) and answers it with what that returns
// (Cancel by default). Message boxes and file dialogs are only noted.
class DialogWatch : public wxModalDialogHook {
public:
    using Inside = std::function<int(wxDialog& dialog)>;

    DialogWatch() { Register(); }
    ~DialogWatch() override { Unregister(); }

    std::map<wxString, Inside> inside;  // by dialog title
    std::vector<wxString> titles;       // every dialog checked, in order
    std::vector<wxString> messages;     // message boxes answered
    int messageAnswer = wxID_OK;
    std::vector<std::string> faults;
    std::map<wxString, wxSize> sizes;  // the outer size each dialog opened with

    // Shows, checks and takes the picture of a dialog (one the program shows
    // modelessly too), then runs its `inside`: what that returns, else Cancel.
    int look(wxDialog& dialog)
    {
        const wxString title = dialog.GetTitle();
        titles.push_back(title);
        showSettled(dialog);
        // A control under the pointer would show its hover highlight.
        EXPECT_FALSE(dialog.GetScreenRect().Contains(wxGetMousePosition())) << title << " is under the pointer";
        sizes[title] = dialog.GetSize();
        const std::string name = title.utf8_string();
        savePicture(dialog, name);
        LayoutCheck check(name);
        check.m_pictures = [&](const std::string& page) { savePicture(dialog, name + " " + page); };
        check.children(&dialog);
        faults.insert(faults.end(), check.faults.begin(), check.faults.end());
        const auto action = inside.find(title);
        return action != inside.end() ? action->second(dialog) : wxID_CANCEL;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            return messageAnswer;
        }
        if (!dialog->GetChildren().size())
            return wxID_CANCEL;  // a native dialog (files, colours)
        const int answer = look(*dialog);
        dialog->Hide();
        pump(2);
        return answer;
    }
    void Exit(wxDialog*) override {}
};

using qtest::findLabelled;

// Presses a button as a click does (its handler runs; a dialog it opens
// comes to the watch).
void press(wxWindow* dialog, const wxString& label)
{
    wxButton* button = findLabelled<wxButton>(dialog, label);
    ASSERT_NE(button, nullptr) << "button " << label;
    qtest::press(button);
    pump();
}

// The security every chart and editor here shows.
unsigned int fixtureSecurity()
{
    static unsigned int id = 0;
    if (id)
        return id;
    RvDatabase* db = RvApplication::getApp()->currentDatabase();
    if (!db)
        return 0;
    RvObjectSmartPtr<RvCategory> category(db->addCategory("US.NYSE.STOCK", ""));
    RvObjectSmartPtr<RvSecurity> security(category ? category->addSecurity("QRV", "Quarvel Test Corp") : nullptr);
    // Prices halve at bar 150, as a 2:1 split leaves them.
    RvObjectSmartPtr<RvPriceHistory> history(qtest::makeStepHistory(300));
    for (unsigned int i = 150; i < history->numBars(); ++i) {
        for (double* column : {history->open(), history->high(), history->low(), history->close()})
            column[i] /= 2;
    }
    if (security && security->savePriceHistory(history.get()) == 0)
        id = security->getId();
    return id;
}

// Chooses the fixture security in Select Security.
int chooseFixture(wxDialog& dialog)
{
    static_cast<RvSymbolSelectionDlg&>(dialog).selectedIds = {fixtureSecurity()};
    return wxID_OK;
}

// The chart window every chart row works on, opened once through New Chart.
WndChartFrame* chartWindow()
{
    for (wxMDIChildFrame* child : mainWindow()->childFrames()) {
        if (auto* chart = dynamic_cast<WndChartFrame*>(child))
            return chart;
    }
    DialogWatch watch;
    watch.inside["Select Security"] = chooseFixture;
    command(wxID_NEW);
    for (wxMDIChildFrame* child : mainWindow()->childFrames()) {
        if (auto* chart = dynamic_cast<WndChartFrame*>(child))
            return chart;
    }
    return nullptr;
}

RvChartView* chartView()
{
    WndChartFrame* window = chartWindow();
    return window ? window->getChartView() : nullptr;
}

struct Row {
    const char* name;
    // Opens the dialog(s) through the program; the watch looks at each.
    std::function<void(DialogWatch&)> open;
    // The dialogs the row must have shown, by title.
    std::vector<const char*> expected;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

const Row kRows[] = {
    {"ChangeDatabase",
     [](DialogWatch& watch) {
         // With a chart open the program asks first whether to close it.
         watch.messageAnswer = wxID_YES;
         command(ID_CHANGE_DATABASE);
     },
     {"Select Price History Data"}},
    {"DatabaseInfo", [](DialogWatch&) { command(ID_DATABASE_INFO); }, {"Database Info"}},
    {"SelectAndAddSecurity",
     [](DialogWatch& watch) {
         watch.inside["Select Security"] = [](wxDialog& d) -> int {
             // Collapse, then Expand again, clicked: the columns come back
             // laid out (and the toolkit has nothing to say about them).
             for (const char* label : {">> Colla&pse", "<< Ex&pand"}) {
                 wxButton* button = findLabelled<wxButton>(&d, label);
                 EXPECT_NE(button, nullptr) << label;
                 if (!button)
                     return wxID_CANCEL;
                 qtest::clickAt(button, qtest::middle(button));
                 // The window manager has the dialog's new width.
                 EXPECT_TRUE(qtest::waitFor(qtest::settled([button] { return button; })));
             }
             EXPECT_NE(findLabelled<wxButton>(&d, ">> Colla&pse"), nullptr);
             press(&d, "&Add security ...");
             return wxID_CANCEL;
         };
         watch.inside["Add security"] = [](wxDialog& d) {
             press(&d, "&Add category ...");
             return wxID_CANCEL;
         };
         command(wxID_NEW);
     },
     {"Select Security", "Add security", "Add category"}},
    {"PriceHistoryEditor",
     [](DialogWatch& watch) {
         watch.inside["Select Security"] = chooseFixture;
         watch.inside["Price History"] = [&watch](wxDialog& d) {
             press(&d, "&Add ...");
             press(&d, "&Split ...");
             // The splits found are listed in a window of their own beside
             // the editor (not modal).
             press(&d, "Detect S&plits ...");
             for (wxWindow* child : d.GetChildren()) {
                 auto* details = dynamic_cast<wxDialog*>(child);
                 if (details && details->IsShown() && details->GetTitle() == "Split Details") {
                     watch.look(*details);
                     details->Hide();
                 }
             }
             return wxID_CANCEL;
         };
         watch.inside["Split Details"] = [](wxDialog& d) {
             press(&d, "&Add ...");
             return wxID_CANCEL;
         };
         wxMenuBar* bar = mainWindow()->GetMenuBar();
         const int id = bar ? bar->FindMenuItem("Data", "Quote Editor...") : wxNOT_FOUND;
         ASSERT_NE(id, wxNOT_FOUND);
         command(id);
     },
     {"Select Security", "Price History", "Quote", "Stock Split", "Split Details"}},
    {"Preferences", [](DialogWatch&) { command(wxID_PREFERENCES); }, {"Quarvel Preferences"}},
    {"AboutAndLicences",
     [](DialogWatch& watch) {
         watch.inside["About Tollivane Quarvel"] = [](wxDialog& d) {
             press(&d, "Third party license ...");
             return wxID_CANCEL;
         };
         command(wxID_ABOUT);
     },
     {"About Tollivane Quarvel", "Third party licences"}},
    {"IdeaFinder", [](DialogWatch&) { command(ID_FIND_STOCK_IDEAS); }, {"Stock Idea Finder"}},
    {"SystemTester", [](DialogWatch&) { command(ID_SIMPLE_SYSTEM_TESTER); }, {"Simple System Tester"}},
    {"SystemManagerEditorCondition",
     [](DialogWatch& watch) {
         watch.inside["Manage Trading Systems"] = [](wxDialog& d) {
             press(&d, "&New...");
             return wxID_CANCEL;
         };
         watch.inside["Trading System Editor"] = [](wxDialog& d) {
             press(&d, "&Add...");
             return wxID_CANCEL;
         };
         watch.inside["Trading system name"] = [](wxDialog& d) {
             wxTextCtrl* input = findLabelled<wxTextCtrl>(&d, wxString());
             if (input)
                 input->SetValue("Layout");
             return wxID_OK;
         };
         command(ID_MANAGE_TRADING_SYSTEMS);
     },
     {"Manage Trading Systems", "Trading system name", "Trading System Editor", "Define condition for signal"}},
    {"ChartConfiguration",
     [](DialogWatch&) {
         ASSERT_NE(chartView(), nullptr);
         command(ID_CHART_CONFIGURATION);
     },
     {}},
    {"ExportChart",
     [](DialogWatch& watch) {
         ASSERT_NE(chartView(), nullptr);
         // Its client area opens at the designed size; a new preview keeps
         // the size.
         watch.inside["Export Chart as Image"] = [](wxDialog& d) {
             const wxSize opened = d.GetSize();
             EXPECT_EQ(d.GetClientSize(), wxSize(756, 512));
             press(&d, "&Update preview");
             EXPECT_EQ(d.GetSize(), opened) << "after Update preview";
             return wxID_CANCEL;
         };
         command(ID_EXPORT_CHART);
     },
     {"Export Chart as Image"}},
    {"IndicatorSelection",
     [](DialogWatch&) {
         ASSERT_NE(chartView(), nullptr);
         command(ID_ADD_INDICATOR);
     },
     {}},
    {"IndicatorConfiguration",
     [](DialogWatch& watch) {
         RvChartView* view = chartView();
         ASSERT_NE(view, nullptr);
         ASSERT_NE(view->getChart(), nullptr);
         // As Add Indicator configures the one chosen: all pages, the
         // graphics page's first drawing modified.
         RvIndicatorRegistry* registry = RvIndicatorRegistry::current();
         RvIndicator* prototype = registry ? registry->getIndicator(RvAtom("MACD")) : nullptr;
         ASSERT_NE(prototype, nullptr);
         RvObjectSmartPtr<RvIndicator> macd(prototype->clone(RvIndicator::eCloneParams | RvIndicator::eCloneDrawables));
         watch.inside[macd->getName().string()] = [](wxDialog& d) {
             auto* page = findLabelled<RvIndicGraphicsConfiguratorPanel>(&d, wxString());
             wxListCtrl* list = page ? findLabelled<wxListCtrl>(page, wxString()) : nullptr;
             if (list && list->GetItemCount() > 0)
                 list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             if (page)
                 press(page, "&Modify...");
             return wxID_CANCEL;
         };
         macd->configure(RvIndicator::ePagesAll);
         EXPECT_EQ(watch.titles.size(), 2u) << "the indicator's dialog and its drawing's";
     },
     {}},
    {"CandlestickPatterns",
     [](DialogWatch&) {
         ASSERT_NE(chartView(), nullptr);
         command(ID_PATTERN_CANDLESTICK);
     },
     {}},
    {"DoubleTop",
     [](DialogWatch&) {
         ASSERT_NE(chartView(), nullptr);
         command(ID_PATTERN_DOUBLE_TOP);
     },
     {"Double Top detection configuration"}},
    {"HeadAndShoulders",
     [](DialogWatch&) {
         ASSERT_NE(chartView(), nullptr);
         command(ID_PATTERN_HEAD_SHOULDERS);
     },
     {"Head and Shoulders detection configuration"}},
    {"ZigZag",
     [](DialogWatch&) {
         ASSERT_NE(chartView(), nullptr);
         command(ID_PATTERN_ZIGZAG);
     },
     {}},
    {"SignalMarkers",
     [](DialogWatch&) {
         ASSERT_NE(chartView(), nullptr);
         command(ID_SIGNAL_MARKERS);
     },
     {}},
};

class DialogLayout : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        ASSERT_NE(mainWindow(), nullptr);
        for (int i = 0; i < 500 && windowManager().empty(); ++i) {
            pump(1);
            wxMilliSleep(10);
        }
        ASSERT_FALSE(windowManager().empty()) << "the dialogs are laid out under a window manager";
        // The pointer rests in a corner where no dialog opens (the display
        // server starts it in the middle, where they do).
        const wxSize screen = wxGetDisplaySize();
        qtest::pointerToScreen(wxPoint(screen.x - 1, screen.y - 1));
        ASSERT_NE(fixtureSecurity(), 0u);
        if (!mainWindow()->IsShown())
            showSettled(*mainWindow());
    }
};

TEST_P(DialogLayout, ControlsFitTheirDialog)
{
    const Row& row = GetParam();
    DialogWatch watch;
    row.open(watch);
    for (const char* title : row.expected)
        EXPECT_NE(std::find(watch.titles.begin(), watch.titles.end(), wxString(title)), watch.titles.end())
            << title << " was shown";
    EXPECT_FALSE(watch.titles.empty()) << "a dialog was shown";
    for (const std::string& fault : watch.faults)
        ADD_FAILURE() << fault;
    for (const wxString& message : watch.messages)
        std::cout << "message box: " << message << std::endl;
    for (const wxString& title : watch.titles)
        std::cout << "checked: " << title << " " << watch.sizes[title].x << "x" << watch.sizes[title].y << std::endl;
}

// The graphics tool bar with its pen picker, as the main window shows it.
TEST_F(DialogLayout, GraphicsToolBarFits)
{
    RvGraphicPropsToolbar* bar = RvGraphicPropsToolbar::getInstance();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsShownOnScreen());
    LayoutCheck check("graphics tool bar");
    check.children(bar);
    // The pen picker shows its pen's sample line whole.
    wxPenPicker* picker = bar->penPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_GE(picker->GetTextRect().width, int(wxPenPicker::SampleWidth));
    for (const std::string& fault : check.faults)
        ADD_FAILURE() << fault;
    savePicture(*bar, "graphics tool bar");
}

// The dialogs that remember their size open again with the size they were
// left with, however often. Select Security is made anew after a change of
// database; the export dialog for each export.
TEST_F(DialogLayout, DialogsKeepTheirSize)
{
    struct Remembering {
        const char* title;
        int command;
        std::function<void()> between;
    };
    const Remembering dialogs[] = {
        {"Select Security", wxID_NEW, [] { RvSymbolSelectionDlg::discardShared(); }},
        {"Export Chart as Image", ID_EXPORT_CHART, [] {}},
    };
    ASSERT_NE(chartView(), nullptr);
    for (const Remembering& dialog : dialogs) {
        SCOPED_TRACE(dialog.title);
        std::vector<wxSize> sizes;
        for (int opening = 0; opening < 4; ++opening) {
            DialogWatch watch;
            watch.inside[dialog.title] = [&](wxDialog& d) {
                sizes.push_back(d.GetClientSize());
                // A person drags it larger, and at last back as it was (as
                // the other tests expect it).
                if (opening == 0 || opening == 3) {
                    d.SetClientSize(opening == 0 ? sizes.back() + wxSize(40, 30) : sizes.front());
                    showSettled(static_cast<wxTopLevelWindow&>(d));
                }
                return wxID_CANCEL;
            };
            command(dialog.command);
            ASSERT_EQ(sizes.size(), size_t(opening + 1));
            // Some time passes before the next opening: the window manager
            // has long taken its frame off a hidden dialog.
            for (int i = 0; i < 30; ++i) {
                pump(1);
                wxMilliSleep(10);
            }
            dialog.between();
            pump();
        }
        const wxSize left = sizes[0] + wxSize(40, 30);
        EXPECT_EQ(std::vector<wxSize>(sizes.begin() + 1, sizes.end()), std::vector<wxSize>(3, left));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogLayout, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
