// The idea finder's set-up and report view with its worker, the system
// tester's set-up and the back-test report in the web view.
#include "find_window.h"
#include "file_size_limit.h"
#include "gui_fixture.h"
#include "modal_answer.h"
#include "modal_steps.h"
#include "native_dialog.h"
#include "history_fixture.h"
#include "pixel_probe.h"
#include "real_input.h"

#include "analysis/rv_idea_finder_job.h"
#include "analysis/rv_trading_system_mgr.h"
#include "core/rv_host.h"
#include "core/rv_utils.h"
#include "dialogs/rv_idea_finder_dlg.h"
#include "frame/rv_idea_finder_view.h"
#include "dialogs/rv_system_dialogs.h"
#include "frame/rv_system_test_report.h"
#include "frame/top_frame.h"
#include "dialogs/rv_system_tester_dlg.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/webview.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <regex>
#include <thread>
#include <sstream>

using namespace guifx;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so callers
// compare with text that is not empty.
std::string readFile(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary: it is closed at the end of the statement, so the bytes are in the
// file before the caller goes on.
void writeFile(const wxString& path, const std::string& bytes)
{
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
}

// Days are offsets from the first fixture bar. The histories have bars 0 to 79, so the range 1 to
// 79 used below leaves out the first bar and ends on the last.
RvIdeaFinderSetup setupOver(std::vector<unsigned int> ids, int fromDay, int tillDay)
{
    RvIdeaFinderSetup setup;
    setup.lookFor = Rv::eAllSignals;
    setup.from = RvUtils::toTimestamp(fixtureDay(fromDay));
    setup.till = RvUtils::toTimestamp(fixtureDay(tillDay));
    setup.securityIds = std::move(ids);
    return setup;
}

using qtest::pressButton;

}  // namespace

TEST(IdeaFinderSetup, ListRowsComeAndGo)
{
    const std::vector<unsigned int>& all = securityIds();
    DlgStockIdeaFinder finder(wxTheApp->GetTopWindow());
    // Answers the message boxes with No and records their texts. The same answer later serves the
    // question that Cancel asks.
    qtest::ModalAnswer answer(wxID_NO);
    // The list of the last report is static and outlives each dialog, so it is emptied here
    // whatever an earlier test left in it.
    DlgStockIdeaFinder::s_lastReportSecurityIds.clear();
    ASSERT_TRUE(pressButton(&finder, "Add Symbols From Last &Finding"));
    EXPECT_EQ(answer.texts(), std::vector<wxString>{"There is no data from last report."});
    // Given as 4, 2, 4, 9 with one security twice. The rows come out by ticker and keep the
    // repeat: S002, S004, S004, S009.
    DlgStockIdeaFinder::s_lastReportSecurityIds = {all[4], all[2], all[4], all[9]};
    ASSERT_TRUE(pressButton(&finder, "Add Symbols From Last &Finding"));
    wxListCtrl* list = finder.symbols();
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(0), "S002");
    EXPECT_EQ(list->GetItemText(3), "S009");
    // The list shows the name as it is stored. Escaping belongs to the HTML export alone.
    EXPECT_EQ(list->GetItemText(0, 1), "Name <&>");
    // Rows 1, 2 and 4 (of four) go; the Delete key does the same as the button.
    for (long row : {0L, 1L, 3L})
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Rows 0, 1 and 3 are selected, which are S002, the first S004 and S009. One S004 must remain,
    // so a removal by row number has to allow for the rows that move up.
    ASSERT_TRUE(pressButton(&finder, "&Remove Symbol(s)"));
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0), "S004");
    std::vector<unsigned int> ids;
    finder.getSecurityIds(ids);
    EXPECT_EQ(ids, std::vector<unsigned int>{all[4]});
    // With rows, Cancel asks first; No keeps the dialog open.
    answer.clear();
    // The label is tried without and then with its mnemonic mark; the second press happens only if
    // the first finds no button to press.
    ASSERT_TRUE(pressButton(&finder, "Cancel") || pressButton(&finder, "&Cancel"));
    EXPECT_EQ(answer.texts(), std::vector<wxString>{"Are you sure you want to cancel?"});
}

TEST(IdeaFinderView, RunsToTheEndAndReports)
{
    RvObjectSmartPtr<RvTradingSystem> system(crossSystem(100));
    system->setName(RvAtom("Cross <100> & 'more'"));
    const RvIdeaFinderSetup setup = setupOver(securityIds(), 1, 79);
    // What the job finds on its own is what the window must list.
    std::vector<RvIdeaRow> expected;
    {
        // Runs the same job on this thread, security by security and without a window. The rows
        // depend on the system, the set-up and the database, which the view gets as well, so both
        // runs must agree.
        RvIdeaFinderJob job(system.get(), setup, RvObjectSmartPtr<RvDatabase>(host().currentDatabase()));
        for (size_t i = 0; i < job.size(); ++i)
            job.runSecurity(i, expected);
    }
    // With no rows the comparisons below would pass without showing anything.
    ASSERT_FALSE(expected.empty());
    // Emptied so that the ids counted further down can only come from this run.
    DlgStockIdeaFinder::s_lastReportSecurityIds.clear();

    qtest::ModalAnswer answer(wxID_OK);
    RvIdeaFinderReportView* view = RvIdeaFinderReportView::start(system.get(), setup);
    EXPECT_TRUE(RvIdeaFindingThread::running());
    // The worker reports through the event queue, so the view learns of the end only while events
    // are pumped.
    ASSERT_TRUE(pumpUntil([&] { return !view->isRunning(); }));
    EXPECT_FALSE(RvIdeaFindingThread::running());
    EXPECT_EQ(answer.texts(), std::vector<wxString>{"Finished finding stock ideas."});
    // Stops the test on a difference, because the loop below uses the same index for both lists.
    ASSERT_EQ(view->rows().size(), expected.size());
    EXPECT_EQ(view->list()->GetItemCount(), static_cast<long>(expected.size())) << "no progress row left";
    // The report fills the main window's document area, its list the report
    // (once the document area has laid its page out).
    const wxRect area = wxTheApp->GetTopWindow()->GetScreenRect();
    // The page gets its place and size through events, so the list is given up to 20 seconds to
    // lie inside the main window before it is measured.
    EXPECT_TRUE(pumpUntil([&] { return area.Contains(view->list()->GetScreenRect()); }, 20));
    const wxRect shown = view->list()->GetScreenRect();
    const wxString where = wxString::Format("%d,%d %dx%d", shown.x, shown.y, shown.width, shown.height);
    // For a window of 1000 by 700 the list must be wider than 900 and higher than 525, which
    // leaves room only for frames, bars and headings.
    EXPECT_GT(shown.width, area.width * 9 / 10) << where;
    EXPECT_GT(shown.height, area.height * 3 / 4) << where;
    qtest::letInputArrive();
    qtest::savePng(qtest::grabScreen(area), qtest::pictureFolder() + "/idea_finder_report.png");
    // The progress ends at the full count, "40/40" for the forty fixture securities, whatever
    // number of rows they gave.
    EXPECT_EQ(view->progressText(), wxString::Format("%d/%d", static_cast<int>(setup.securityIds.size()),
                                                     static_cast<int>(setup.securityIds.size())));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(view->rows()[i].securityId, expected[i].securityId) << i;
    // Counted by row and not by security: a security with two rows is remembered twice, which the
    // set-up dialog then shows as two rows.
    EXPECT_EQ(DlgStockIdeaFinder::s_lastReportSecurityIds.size(), expected.size());

    // The export escapes the system's name in the title.
    const wxString path = wxString::FromUTF8(qtest::makeTempDir("export") + "/ideas.html");
    ASSERT_EQ(view->exportHtml(path), 0);
    const std::string html = readFile(path);
    // The quotes the title puts round the name are escaped too. The name itself ends in a quote,
    // so two escaped quotes stand at the end.
    EXPECT_NE(html.find("Stock ideas generated by &#39;Cross &lt;100&gt; &amp; &#39;more&#39;&#39;"),
              std::string::npos);
    // The raw name may appear nowhere in the document, not just outside the title.
    EXPECT_EQ(html.find("<100>"), std::string::npos);
    EXPECT_NE(html.find("<tr style='background-color:#"), std::string::npos);
    {
        // A disk that fills up: a failure, and the file written before stays whole.
        qtest::TinyFileLimit full;
        // The limit holds for this block only. It must be lifted before the tests go on, as later
        // steps write files again.
        EXPECT_EQ(view->exportHtml(path), Rv::eFailedToOpenFile);
    }
    EXPECT_EQ(readFile(path), html);

    // Remove takes the selected rows.
    view->list()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Only row 0 is selected, so exactly one row goes, and it must go from rows() and not just
    // from the list on the screen.
    view->removeSelected();
    EXPECT_EQ(view->rows().size(), expected.size() - 1);
    view->Destroy();
    // Destroy() only marks the window for deletion. A condition that never holds with a limit of 0
    // seconds runs the events and idle work once, which deletes it before the next test starts.
    pumpUntil([] { return false; }, 0);
}

// A run that finds more rows than the report shows at once: the report
// follows them while it runs, and once it has finished a person reads it
// from its first row, with prices written as the rest of the program writes
// them.
TEST(IdeaFinderView, FinishedReportStartsAtItsTopWithItsPrices)
{
    RvObjectSmartPtr<RvTradingSystem> system(crossSystem(100));
    // The forty securities are listed five times over. The job takes 200 entries and finds the
    // same rows again in each round, which gives more rows than fit on the screen.
    std::vector<unsigned int> ids;
    for (int round = 0; round < 5; ++round)
        ids.insert(ids.end(), securityIds().begin(), securityIds().end());
    qtest::ModalAnswer answer(wxID_OK);
    RvIdeaFinderReportView* view = RvIdeaFinderReportView::start(system.get(), setupOver(ids, 1, 79));
    ASSERT_TRUE(pumpUntil([&] { return !view->isRunning(); }));
    wxListCtrl* list = view->list();
    const wxRect area = wxTheApp->GetTopWindow()->GetScreenRect();
    // Before the layout the list has no useful height, and a page of one row or less would make
    // the checks below mean little. Hence the wait for both the place and the page size.
    EXPECT_TRUE(pumpUntil([&] { return area.Contains(list->GetScreenRect()) && list->GetCountPerPage() > 1; }, 20));
    qtest::letInputArrive();
    qtest::savePng(qtest::grabScreen(area), qtest::pictureFolder() + "/idea_finder_report_top.png");
    // If all rows fitted, the first row would be on top without any scrolling back, and the next
    // check would prove nothing.
    ASSERT_GT(list->GetItemCount(), list->GetCountPerPage() + 1) << "more rows than the report shows";
    EXPECT_EQ(list->GetTopItem(), 0);
    // Digits, a point and exactly four decimals, matched against the whole cell: "100.0000"
    // passes, while "100.00" and "1,000.0000" do not.
    const std::regex price("[0-9]+\\.[0-9]{4}");
    // Reads the rows of the first page only, and in each the two price columns, 2 and 3.
    for (long row = 0; row < list->GetCountPerPage(); ++row)
        for (int column : {2, 3}) {
            const std::string text = list->GetItemText(row, column).utf8_string();
            EXPECT_TRUE(std::regex_match(text, price)) << "row " << row << ": " << text;
        }
    view->Destroy();
    pumpUntil([] { return false; }, 0);
}

TEST(IdeaFinderView, ClosedWhileRunningStopsItsWorker)
{
    RvObjectSmartPtr<RvTradingSystem> system(crossSystem(100));
    std::vector<unsigned int> ids;
    for (int round = 0; round < 5; ++round)
        ids.insert(ids.end(), securityIds().begin(), securityIds().end());
    // Three made-up ids that no run is expected to produce. They must still be there at the end,
    // as a stopped run may not replace the list of the last finished report.
    DlgStockIdeaFinder::s_lastReportSecurityIds = {7, 8, 9};
    // Keeps the real database alive while the host points to a gate, since changing the host's
    // database drops the reference it held.
    RvObjectSmartPtr<RvDatabase> real(host().currentDatabase());
    qtest::ModalAnswer answer(wxID_OK);
    // Closed at once, halfway (the worker held at its 41st security), and
    // destroyed outright as when the main window closes.
    const struct {
        unsigned int passing;
        bool destroy;
    } cases[] = {{0, false}, {40, false}, {40, true}};
    for (const auto& c : cases) {
        const unsigned int passing = c.passing;
        // Labels the three cases 0, 400 and 401 in a failure message.
        SCOPED_TRACE(passing * 10 + c.destroy);
        RvObjectSmartPtr<GateDatabase> gate(new GateDatabase(real.get(), passing));
        // Must come before the start, so that the run's lookups go through the gate.
        host().changeDatabase(RvObjectSmartPtr<RvDatabase>(gate.get()));
        RvIdeaFinderReportView* view = RvIdeaFinderReportView::start(system.get(), setupOver(ids, 1, 79));
        // The worker waits at the gate: it cannot end before the gate opens.
        ASSERT_TRUE(pumpUntil([&] { return gate->holding(); }));
        // With 40 passing, the worker is held at security 41 of 200 and the progress must come to
        // "41/200". By then earlier securities have given rows. With 0 passing nothing is
        // finished, so there is no progress or row to check.
        if (passing) {
            const wxString held = wxString::Format("%u/%d", passing + 1, static_cast<int>(ids.size()));
            ASSERT_TRUE(pumpUntil([&] { return view->progressText() == held; }));
            EXPECT_FALSE(view->rows().empty());
        }
        ASSERT_TRUE(view->isRunning());
        // The gate opens once the stop is asked for, while the close waits for the worker.
        RvIdeaFindingThread* worker = view->worker();
        // A second thread is needed because the close blocks this one until the worker ends, and
        // the worker cannot end while the gate is shut. Opening only after the stop request makes
        // sure that the run is stopped and does not simply finish. The worker pointer is taken
        // beforehand, as the view may be gone by then, and the worker itself lives on at least
        // until the gate opens.
        std::thread opener([&] {
            while (!worker->stopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            gate->open();
        });
        // Deleting runs the destructor without a close event, so the destructor alone has to stop
        // and join the worker.
        if (c.destroy)
            delete view;
        else
            EXPECT_TRUE(view->Close(true));
        // The thread uses the gate and the worker pointer of this round by reference, so it has to
        // end before they go out of scope.
        opener.join();
        EXPECT_FALSE(RvIdeaFindingThread::running()) << "stopped and joined by the close";
        // Whatever the worker queued goes with the window.
        pumpUntil([] { return false; }, 0);
        // The next case wraps the real database again and later tests use it, so each round puts
        // it back.
        host().changeDatabase(real);
    }
    EXPECT_TRUE(answer.texts().empty()) << "a stopped run shows no message";
    EXPECT_EQ(DlgStockIdeaFinder::s_lastReportSecurityIds, (std::vector<unsigned int>{7, 8, 9}));
}

TEST(IdeaFinderSetup, SavesAndLoadsCalendarDays)
{
    RvTradingSystemMgr::instance();
    const wxString path = wxString::FromUTF8(qtest::makeTempDir("setup") + "/setup.xml");
    const wxDateTime today = wxDateTime::Today();
    {
        DlgStockIdeaFinder finder(wxTheApp->GetTopWindow());
        qtest::ModalAnswer answer(wxID_OK);
        // A new dialog has no signal ticked, and validate() reports that before anything else that
        // is still unset.
        EXPECT_FALSE(finder.validate());
        EXPECT_EQ(answer.texts(), std::vector<wxString>{"You need to specify what signals you are looking for."});
        // A long and a short signal are ticked before the system is chosen. The long-only system
        // must then clear and disable the short one and leave the long one as it was.
        finder.lookForBox(Rv::eLongEntry)->SetValue(true);
        finder.lookForBox(Rv::eShortExit)->SetValue(true);
        finder.setSystem(RvObjectSmartPtr<RvTradingSystem>(
            RvTradingSystemMgr::instance()->getSystem(RvAtom("Trend Pullback Long"))));
        EXPECT_FALSE(finder.lookForBox(Rv::eShortExit)->IsChecked()) << "a long-only system";
        EXPECT_FALSE(finder.lookForBox(Rv::eShortExit)->IsEnabled());
        finder.fromPicker()->SetValue(RvCalendar::daysBefore(today, 9));
        finder.tillPicker()->SetValue(RvCalendar::daysBefore(today, 5));
        finder.periodicity()->setPeriod(432000);
        // Given as 3, 1, 3, so the loaded list must show S001, S003, S003: sorted, and with the
        // repeat kept.
        const std::vector<unsigned int> ids = {securityIds()[3], securityIds()[1], securityIds()[3]};
        finder.addSecurities(ids);
        answer.clear();
        ASSERT_TRUE(finder.validate()) << (answer.texts().empty() ? wxString() : answer.texts()[0]);
        // The user's own file beside it is no temporary file of the save.
        writeFile(path + ".tmp", "the user's own");
        ASSERT_EQ(finder.saveTo(path), 0);
        EXPECT_EQ(readFile(path + ".tmp"), "the user's own");
        wxString reason;
        // The folder in this path does not exist. The save has to return the error and pass on the
        // system's own text as the reason.
        EXPECT_EQ(finder.saveTo(path + ".none/setup.xml", &reason), Rv::eFailedToOpenFile);
        EXPECT_EQ(reason, "No such file or directory");
    }
    const std::string xml = readFile(path);
    // The file holds the dates as numbers of days before today, not as dates. A set-up loaded on a
    // later day therefore covers a range that has moved along with the calendar.
    EXPECT_NE(xml.find("From=\"9\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("Till=\"5\""), std::string::npos);
    // Only the long entry is left in the value, as the short exit was cleared when the system was
    // chosen.
    EXPECT_NE(xml.find("LookFor=\"1\""), std::string::npos);
    EXPECT_NE(xml.find("Periodicity=\"432000\""), std::string::npos);

    // A second dialog, made after the first one is gone, so what it shows has come through the
    // file.
    DlgStockIdeaFinder loaded(wxTheApp->GetTopWindow());
    qtest::ModalAnswer answer(wxID_OK);
    ASSERT_EQ(loaded.loadFrom(path), 0);
    EXPECT_TRUE(answer.texts().empty());
    EXPECT_EQ(loaded.symbols()->GetItemCount(), 3) << "a security twice gives two rows";
    EXPECT_EQ(loaded.symbols()->GetItemText(0), "S001") << "rows by ticker";
    EXPECT_EQ(loaded.systemName()->GetValue(), "Trend Pullback Long");
    EXPECT_EQ(loaded.periodicity()->getPeriod(), 432000);
    EXPECT_TRUE(loaded.lookForBox(Rv::eLongEntry)->IsChecked());
    EXPECT_EQ(RvCalendar::daysBetween(loaded.fromPicker()->GetValue(), today), 9);
    EXPECT_EQ(RvCalendar::daysBetween(loaded.tillPicker()->GetValue(), today), 5);
}

// Damaged or hostile set-up files change nothing: a file nested too deep
// for the loader is left alone, a day count past the program's dates is
// refused with the message for a bad file.
TEST(IdeaFinderSetup, RefusesFilesPastTheReadersLimits)
{
    RvTradingSystemMgr::instance();
    const std::string dir = qtest::makeTempDir("setup");
    struct Case {
        const char* name;
        std::string xml;
        const char* message;  // empty: none
    } cases[] = {
        {"nested 200000 deep", "", ""},
        {"From far in the past", "<Finder><Data System='x' From='100000000' Till='5'/></Finder>",
         "Error reading details of idea finding parameters."},
        {"Till far in the future", "<Finder><Data System='x' From='9' Till='-100000000'/></Finder>",
         "Error reading details of idea finding parameters."},
        {"From past year 1", "<Finder><Data System='x' From='3660000' Till='5'/></Finder>",
         "Error reading details of idea finding parameters."},
    };
    // An opening tag has 3 characters and a closing tag 4, so 200000 pairs need 1400000 bytes,
    // reserved once.
    cases[0].xml.reserve(200000 * 7);
    for (int i = 0; i < 200000; ++i)
        cases[0].xml += "<a>";
    for (int i = 0; i < 200000; ++i)
        cases[0].xml += "</a>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = wxString::FromUTF8(dir + "/setup.xml");
        // The same path serves each case, and opening the stream cuts off what the case before
        // wrote.
        std::ofstream(path.fn_str(), std::ios::binary) << c.xml;
        DlgStockIdeaFinder finder(wxTheApp->GetTopWindow());
        // Remembered before the load, so that a refused file can be shown to have left the picker
        // alone.
        const wxDateTime shownFrom = finder.fromPicker()->GetValue();
        qtest::ModalAnswer answer(wxID_OK);
        EXPECT_NE(finder.loadFrom(path), 0);
        // For the nested file the text must be empty, which means that the load fails without a
        // message. The day counts give the message for bad parameters.
        EXPECT_EQ(answer.last(), c.message);
        EXPECT_EQ(finder.fromPicker()->GetValue(), shownFrom) << "nothing changes";
        // The files name a system 'x'. It must not appear either, so a file is refused as a whole
        // and not from the bad value onwards.
        EXPECT_TRUE(finder.systemName()->GetValue().empty());
    }
}

// A day count that reaches exactly the first day of the program's dates
// (1 January of year 1) loads and shows that day; one day further, either
// end, is refused.
TEST(IdeaFinderSetup, DayCountsAtTheDatesLimits)
{
    RvTradingSystemMgr::instance();
    const std::string dir = qtest::makeTempDir("limits");
    const wxDateTime today = wxDateTime::Today();
    const wxDateTime first(1, wxDateTime::Jan, 1), last(31, wxDateTime::Dec, 9999);
    // Julian day numbers are floating point, so the difference is rounded to a whole number of
    // days. A count is positive for the past and negative for the future.
    const long toFirst = std::lround(today.GetJDN() - first.GetJDN());
    const long toLast = std::lround(today.GetJDN() - last.GetJDN());
    // One day more than toFirst falls on the last day before year 1, and one less than toLast on
    // the day after 31 December 9999. Each end is crossed by a single day while the other end
    // stays valid.
    const struct {
        long from, till;
        bool loads;
    } cases[] = {{toFirst, 5, true}, {toFirst + 1, 5, false}, {9, toLast - 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.till));
        const wxString path = wxString::FromUTF8(dir + "/setup.xml");
        std::ofstream(path.fn_str(), std::ios::binary)
            << "<Finder><Data System='Trend Pullback Long' From='" << c.from << "' Till='" << c.till
            << "' LookFor='1' Periodicity='86400'/></Finder>";
        DlgStockIdeaFinder finder(wxTheApp->GetTopWindow());
        qtest::ModalAnswer answer(wxID_OK);
        EXPECT_EQ(finder.loadFrom(path) == 0, c.loads) << answer.last();
        // A refused file has no dates to compare, so the rest is for the case that loads.
        if (!c.loads)
            continue;
        EXPECT_TRUE(answer.texts().empty());
        EXPECT_EQ(finder.fromPicker()->GetValue().FormatISODate(), first.FormatISODate());
    }
}

// Every date a set-up file may hold comes back from the file, is what the
// pickers show, and is saved again as the same day count.
TEST(IdeaFinderSetup, DatesRoundTripThroughTheFileAndThePickers)
{
    RvTradingSystemMgr::instance();
    const std::string dir = qtest::makeTempDir("round");
    const wxString path = wxString::FromUTF8(dir + "/setup.xml");
    const wxString again = wxString::FromUTF8(dir + "/again.xml");
    const wxDateTime today = wxDateTime::Today();
    // Chosen where date code tends to break: both ends of the range, the two sides of the
    // Gregorian reform in October 1582, the start of Unix time, the days in 2038 and 2106 when
    // signed and unsigned 32-bit seconds run out, and a leap day in a century year divisible by
    // 400.
    const wxDateTime dates[] = {
        {1, wxDateTime::Jan, 1},     {28, wxDateTime::Feb, 4},    {4, wxDateTime::Oct, 1582},
        {15, wxDateTime::Oct, 1582}, {31, wxDateTime::Dec, 1899}, {1, wxDateTime::Jan, 1970},
        {19, wxDateTime::Jan, 2038}, {5, wxDateTime::Jan, 2105},  {7, wxDateTime::Feb, 2106},
        {29, wxDateTime::Feb, 2400}, {31, wxDateTime::Dec, 9999}, today,
    };
    // The text of a picker as a person reads it.
    const auto shown = [](wxDatePickerCtrl* picker) {
        // The text sits in a combo control inside the picker. Without such a child the result is
        // empty, and the check for the year below then fails, so two empty texts cannot pass as
        // equal.
        for (wxWindow* child : picker->GetChildren())
            if (auto* text = dynamic_cast<wxComboCtrl*>(child))
                return text->GetValue();
        return wxString();
    };
    // Cuts the value out between the quotes. For Till="5" found at position 0 the value starts at
    // 0 + 4 + 2 = 6, the closing quote is at 7, and the length is 7 - 0 - 4 - 2 = 1. A missing
    // attribute gives "none", which equals no day count.
    const auto attribute = [](const std::string& xml, const std::string& name) {
        const size_t at = xml.find(name + "=\"");
        return at == std::string::npos
                   ? std::string("none")
                   : xml.substr(at + name.size() + 2, xml.find('"', at + name.size() + 2) - at - name.size() - 2);
    };
    for (const wxDateTime& date : dates) {
        SCOPED_TRACE(date.FormatISODate().ToStdString());
        // Dates after today give negative counts, which the file has to carry just as well.
        const long days = std::lround(today.GetJDN() - date.GetJDN());
        // Both ends get the same day, so each date is tried in both pickers and a range of one day
        // has to pass validate() too. One symbol is included because the dialog is saved again
        // afterwards.
        std::ofstream(path.fn_str(), std::ios::binary)
            << "<Finder><Data System='Trend Pullback Long' From='" << days << "' Till='" << days
            << "' LookFor='1' Periodicity='86400'><Symbols><Symbol Category='US.NYSE.STOCK' DataProvider='test'"
               " Symbol='S001'/></Symbols></Data></Finder>";
        DlgStockIdeaFinder finder(wxTheApp->GetTopWindow());
        qtest::ModalAnswer answer(wxID_OK);
        ASSERT_EQ(finder.loadFrom(path), 0) << answer.last();
        EXPECT_TRUE(answer.texts().empty()) << answer.last();
        EXPECT_EQ(finder.tillPicker()->GetValue().FormatISODate(), date.FormatISODate());
        EXPECT_EQ(finder.fromPicker()->GetValue().FormatISODate(), date.FormatISODate());
        // Shown as a picker shows that date set by hand, the year in full.
        auto* byHand = new wxDatePickerCtrl(&finder, wxID_ANY, date);
        EXPECT_EQ(shown(finder.tillPicker()), shown(byHand));
        EXPECT_TRUE(shown(byHand).Contains(date.Format("%Y"))) << shown(byHand);
        // Removed before the dialog is checked and saved, so the extra picker takes no part in
        // either.
        byHand->Destroy();
        ASSERT_TRUE(finder.validate()) << answer.last();
        // Saved under a second name, so the values read next cannot be those of the input file.
        ASSERT_EQ(finder.saveTo(again), 0);
        const std::string xml = readFile(again);
        EXPECT_EQ(attribute(xml, "Till"), std::to_string(days));
        EXPECT_EQ(attribute(xml, "From"), std::to_string(days));
    }
}

// The remembered day range opens the start picker that many days back; a
// range past the program's years (a settings file edited by hand) opens it
// at the first start's 3 days.
TEST(IdeaFinderSetup, OpensOnTheRememberedDayRange)
{
    const wxDateTime today = wxDateTime::Today();
    const struct {
        long stored, shown;
    } cases[] = {{5, 5}, {0, 0}, {1000000000000000L, 3}, {-1000000000000000L, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written before the dialog is built, as the start picker gets its day while the dialog is
        // constructed.
        RvHost::settings()->Write("/dlg/stock_idea_finder/day_range", c.stored);
        DlgStockIdeaFinder finder(wxTheApp->GetTopWindow());
        // Zero is a valid range and opens on today; it must not be taken for a missing value. The
        // two huge counts, one in each direction, fall back to 3.
        EXPECT_EQ(RvCalendar::daysBetween(finder.fromPicker()->GetValue(), today), c.shown);
        EXPECT_EQ(finder.tillPicker()->GetValue().FormatISODate(), today.FormatISODate());
    }
}

TEST(SystemTesterSetup, ChecksAndRemembersTheStops)
{
    RvObjectSmartPtr<RvTradingSystem> shortOnly(crossSystem(100, Rv::eShortOnly));
    RvObjectSmartPtr<RvTradingSystem> longOnly(crossSystem(100, Rv::eLongOnly));
    {
        RvSimpleSystemTesterDlg tester(wxTheApp->GetTopWindow());
        // These are the values for settings without remembered stops. The settings are shared by
        // the whole run, so this holds only while no earlier test has confirmed a tester.
        EXPECT_EQ(tester.stopLossText()->GetValue(), "7.00");
        EXPECT_EQ(tester.stopErosionText()->GetValue(), "20.00");
        qtest::ModalAnswer answer(wxID_OK);
        EXPECT_FALSE(tester.chooseSystem(shortOnly));
        // The refused short-only system was not kept, so confirming still asks for a system. Both
        // messages are then compared in the order they came.
        EXPECT_FALSE(tester.confirm());
        EXPECT_EQ(answer.texts(), (std::vector<wxString>{"Selected Trading System does not support Long position.",
                                                         "Please select a system."}));
        EXPECT_TRUE(tester.chooseSystem(longOnly));
        // Security 0 is one of those stored without a name.
        tester.chooseSecurity(securityIds()[0]);
        EXPECT_EQ(tester.securityName()->GetValue(), "S000") << "a security without a name shows its ticker";
        // Zero, a negative number, a word and an empty field each have to give the one message.
        // The recorded texts are cleared each time, so a second message would show.
        for (const char* bad : {"0", "-3", "abc", ""}) {
            answer.clear();
            tester.stopLossText()->SetValue(bad);
            EXPECT_FALSE(tester.confirm()) << bad;
            EXPECT_EQ(answer.texts(), std::vector<wxString>{"Invalid 'stop loss' value."}) << bad;
        }
        tester.stopLossText()->SetValue("5");
        tester.stopErosionText()->SetValue("12.5");
        tester.fromPicker()->SetValue(wxDateTime::Today() + wxDateSpan::Day());
        answer.clear();
        EXPECT_FALSE(tester.confirm());
        EXPECT_EQ(answer.texts(), std::vector<wxString>{"'Start Date' should always be less than 'End Date'."});
        // Today is accepted as the start where tomorrow was refused, so the check is against the
        // end date and not against the stops entered just before.
        tester.fromPicker()->SetValue(wxDateTime::Today());
        ASSERT_TRUE(tester.confirm());
        // The fields hold percentages, the members fractions: 5 becomes 0.05 and 12.5 becomes
        // 0.125.
        EXPECT_EQ(tester.m_stopLoss, 0.05);
        EXPECT_EQ(tester.m_stopErosion, 0.125);
    }
    RvSimpleSystemTesterDlg again(wxTheApp->GetTopWindow());
    // A new dialog reads what the confirmed one stored, and writes it with two decimals: "12.5"
    // comes back as "12.50".
    EXPECT_EQ(again.stopLossText()->GetValue(), "5.00");
    EXPECT_EQ(again.stopErosionText()->GetValue(), "12.50");
}

TEST(BackTestReportView, LoadsInTheWebViewAndFollowsItsLinks)
{
    std::string html = "<html><body><h1>Report &amp; more</h1><a href='command:ExportHTML'>Export</a></body></html>";
    // A copy is needed for the comparisons below, because the view empties the string it is given.
    const std::string document = html;
    auto* view = new RvSimpleSystemTestReportView(html, securityIds()[0], Rv::eDaily);
    EXPECT_TRUE(html.empty()) << "the view takes the document over";
    view->Show();
    ASSERT_NE(view->webView(), nullptr);
    // The page loads: the document reaches the web view's content.
    ASSERT_TRUE(pumpUntil([&] { return view->webView()->GetPageSource().Find("Report") != wxNOT_FOUND; }, 60))
        << view->webView()->GetCurrentURL();

    const wxString path = wxString::FromUTF8(qtest::makeTempDir("report") + "/report.html");
    // The prompt is a replaceable function shared by the whole program. It is saved here and put
    // back at the end, since the replacement refers to this test's local path.
    RvSystemDialogs::FilePrompt saved = RvSystemDialogs::filePrompt();
    RvSystemDialogs::filePrompt() = [&](wxWindow*, const wxString&, const wxString&, const wxString& name, long) {
        EXPECT_EQ(name, "Test Report");
        return path;
    };
    // The main window takes the chart requests.
    std::vector<std::pair<unsigned int, Rv::RvPeriod>> charts;
    // Kept in a named variable because Unbind finds a handler by the same function object that was
    // bound. The event carries the security's id in its extra long and the period in its int.
    const auto openChart = [&](wxCommandEvent& request) {
        charts.emplace_back(unsigned(request.GetExtraLong()), Rv::RvPeriod(request.GetInt()));
    };
    wxTheApp->GetTopWindow()->Bind(RV_EVT_OPEN_SECURITY_CHART, openChart);
    EXPECT_TRUE(view->followLink("command:ExportHTML"));
    EXPECT_EQ(readFile(path), document);
    {
        // On a full disk the user is told, and the file written before stays whole.
        qtest::TinyFileLimit full;
        qtest::ModalAnswer answer(wxID_OK);
        // The result says that the link was one of the view's commands, not that the command
        // worked: a failed export returns true as well.
        EXPECT_TRUE(view->followLink("command:ExportHTML"));
        EXPECT_EQ(answer.texts(),
                  std::vector<wxString>{"An error occurred while opening file for write.\nFile too large"});
    }
    EXPECT_EQ(readFile(path), document);
    // Two clicks must give two requests, so the view may not drop a repeat of the same chart.
    EXPECT_TRUE(view->followLink("command:ShowChart"));
    EXPECT_TRUE(view->followLink("command:ShowChart"));
    const std::pair<unsigned int, Rv::RvPeriod> tested{securityIds()[0], Rv::eDaily};
    EXPECT_EQ(charts, (std::vector<std::pair<unsigned int, Rv::RvPeriod>>{tested, tested}));
    // Leaves the request without a taker for the next block, and must happen before the handler
    // and the list it fills go out of scope.
    wxTheApp->GetTopWindow()->Unbind(RV_EVT_OPEN_SECURITY_CHART, openChart);
    {
        // A request nobody takes is not lost in silence.
        qtest::ModalAnswer answer(wxID_OK);
        EXPECT_TRUE(view->followLink("command:ShowChart"));
        ASSERT_EQ(answer.count(), 1u);
        EXPECT_NE(answer.last().find("Operation Failed."), std::string::npos) << answer.last();
    }
    EXPECT_EQ(charts.size(), 2u);
    // An ordinary address is not a command, so the view reports it as not handled.
    EXPECT_FALSE(view->followLink("https://example.com/"));
    RvSystemDialogs::filePrompt() = saved;
    view->Destroy();
    pumpUntil([] { return false; }, 0);
}

// The prompt of the report exports and set-up files, answered in the real
// chooser: a name typed without an extension is saved as the chosen type, a
// file of that longer name is replaced only when the person says so.
TEST(SystemFilePrompt, ANameTypedWithoutExtensionGetsTheType)
{
    const wxString dir = wxString::FromUTF8(qtest::makeTempDir("prompt"));
    // Has the long name only. No file named just "old" exists, so the question can come up only if
    // the extension is added before the check.
    writeFile(dir + "/old.html", "kept");
    const struct {
        const char* typed;
        const char* wildcard;
        const char* chosen;    // empty: none
        const char* question;  // answered No
    } cases[] = {
        {"ideas", "HTML File (*.html)|*.html", "ideas.html", nullptr},
        {"setup", "XML Files (*.xml)|*.xml", "setup.xml", nullptr},
        {"old", "HTML File (*.html)|*.html", "",
         "A file named \"old.html\" already exists. Do you want to replace it?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> boxes;
        // Has to be in place before the prompt opens, as the call below blocks until the chooser
        // closes. It types the name, answers No to a question about replacing, and collects the
        // questions in boxes.
        qtest::StepsAnswer answer(qtest::typeRefusingReplace(dir, c.typed, boxes));
        // This is the real prompt, so a test that replaces it must have put it back. The suggested
        // name is empty, which leaves the typed text as the only source of the name.
        const wxString path = RvSystemDialogs::filePrompt()(wxTheApp->GetTopWindow(), "Export", c.wildcard, wxString(),
                                                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        EXPECT_TRUE(answer.finished());
        // A refused replacement gives an empty path, which tells callers that no file was chosen.
        EXPECT_EQ(path.utf8_string(), *c.chosen ? (dir + "/" + c.chosen).utf8_string() : std::string());
        EXPECT_EQ(boxes, c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
        // Checked in each case: the prompt only picks a name, and may not touch the file that is
        // already there.
        EXPECT_EQ(readFile(dir + "/old.html"), "kept");
    }
}
