// Split detection over small histories: each worked level ratio, and the
// ratio table's boundaries at their exact values.
#include "dialog_fixture.h"
#include "modal_answer.h"
#include "pixel_probe.h"
#include "wait_for.h"

#include "dialogs/dlg_price_history.h"
#include "dialogs/dlg_split_details.h"
#include "dialogs/wnd_hist_list_ctrl.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>

#include <cmath>

using namespace dlgtest;

namespace {

std::string text(const boost::rational<int>& r)
{
    return std::to_string(r.numerator()) + ":" + std::to_string(r.denominator());
}

std::vector<std::string> scan(const RvPriceHistory& h)
{
    std::vector<SplitEntry> splits;
    DlgSplitDetails::scanForSplits(h, splits);
    std::vector<std::string> out;
    for (const SplitEntry& e : splits)
        out.push_back(std::to_string(RvUtils::splitTimestamp(e.timestamp).day) + "=" + std::to_string(e.numerator) +
                      ":" + std::to_string(e.denominator));
    return out;
}

// Two flat bars whose levels are 100 and 100 * x: a strict gap either way.
RvObjectSmartPtr<RvPriceHistory> jump(double x)
{
    const double p = 25 * x;
    return history({{1, 25, 25, 25, 25, 1}, {2, p, p, p, p, 1}});
}

}  // namespace

TEST(SplitRatio, WorkedValuesAndBoundaries)
{
    const std::pair<double, const char*> cases[] = {
        {2.0, "2:1"},
        {1.5, "3:2"},
        {0.5, "1:2"},
        {0.6, "2:3"},
        {0.25, "1:4"},
        {0.3, "3:10"},
        {0.4, "3:8"},
        {0.8, "1:1"},
        {1.2, "6:5"},
        {1.6, "3:2"},
        {2.2, "7:3"},
        {2.8, "3:1"},
        {0.04, "0:1"},
        // The fraction 0.05 is the edge of "no fraction": just below it, 1 : 1.
        {1.0499, "1:1"},
        {1.05, "11:10"},
        {1.0, "1:1"},
        {0.7, "1:1"},
        // Not a ratio at all.
        {0.0, "0:1"},
        {-2.0, "0:1"},
        {std::nan(""), "0:1"},
        {1e300, "0:1"},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(text(DlgSplitDetails::toSplitRatio(x)), expected) << x;
}

TEST(SplitScan, EntriesForEachLevelRatio)
{
    const std::pair<double, const char*> cases[] = {
        {0.25, "2=1:4"},
        {0.3, "2=1:3"},
        {0.4, "2=1:3"},
        {0.5, "2=1:2"},
        {0.6, "2=2:3"},
        {0.8, ""},
        {1.2, ""},
        {1.6, ""},
        {2.2, "2=2:1"},
        {2.8, "2=3:1"},
        {0.04, "2=0:1"},
        // Boundaries: 3/2 is a rise below 2, 2 is the smallest rise taken,
        // 2/3 the largest fall taken.
        {1.5, ""},
        {2.0, "2=2:1"},
        {2.0 / 3.0, "2=1:2"},
        {3.0, "2=3:1"},
        {2.5, "2=2:1"},
        // 5 : 2 rounds to 3 : 1 only by a real division.
        {2.4, "2=3:1"},
    };
    for (const auto& [x, expected] : cases) {
        const std::vector<std::string> found = scan(*jump(x));
        EXPECT_EQ(found, *expected ? std::vector<std::string>{expected} : std::vector<std::string>{}) << x;
    }
}

TEST(SplitScan, GapsZeroLevelsAndShortHistories)
{
    // Half the level, but the lower bar's high reaches the previous low: no gap.
    EXPECT_TRUE(scan(*history({{1, 25, 25, 25, 25, 1}, {2, 5, 25, 5, 15, 1}})).empty());
    // Double the level, but the higher bar's low equals the previous high.
    EXPECT_TRUE(scan(*history({{1, 25, 25, 25, 25, 1}, {2, 25, 75, 25, 75, 1}})).empty());
    // A bar of zero prices: no ratio is taken from or to it.
    EXPECT_TRUE(scan(*history({{1, 25, 25, 25, 25, 1}, {2, 0, 0, 0, 0, 0}, {3, 25, 25, 25, 25, 1}})).empty());
    EXPECT_TRUE(scan(*history({{1, 25, 25, 25, 25, 1}})).empty());
    EXPECT_TRUE(scan(RvPriceHistory()).empty());
    // Two jumps, in date order.
    EXPECT_EQ(scan(*history(
                  {{1, 40, 40, 40, 40, 1}, {2, 20, 20, 20, 20, 1}, {3, 20, 20, 20, 20, 1}, {4, 60, 60, 60, 60, 1}})),
              (std::vector<std::string>{"2=1:2", "4=3:1"}));
}

namespace {

class SplitDetailsTest : public DialogTest {
protected:
    // A security whose history has a 1:2 split on day 2 and a 3:1 split on
    // day 4; its id, 0 when it cannot be made.
    unsigned int twoSplits()
    {
        if (!openHistoryDatabase(dir + "/hist.vrkdb"))
            return 0;
        RvObjectSmartPtr<RvCategory> c(db->addCategory("US.NYSE.STOCK", kProvider));
        RvObjectSmartPtr<RvSecurity> s(c ? c->addSecurity("SPLT", "Splits") : nullptr);
        if (!s || s->savePriceHistory(history({{1, 40, 40, 40, 40, 10},
                                               {2, 20, 20, 20, 20, 10},
                                               {3, 20, 20, 20, 20, 10},
                                               {4, 60, 60, 60, 60, 10}})
                                          .get()) != 0)
            return 0;
        return s->getId();
    }
};

// The editor and the details window show for real; message boxes get Yes.
int showEditorsAnswerYes(wxDialog& d)
{
    return dynamic_cast<DlgPriceHistory*>(&d) || dynamic_cast<DlgSplitDetails*>(&d) ? int(wxID_NONE) : int(wxID_YES);
}

struct Editor : DlgPriceHistory {
    using DlgPriceHistory::DlgPriceHistory;
    using FBDlgPriceHistoryBase::m_cancelButton;
    using FBDlgPriceHistoryBase::m_detectSplitsButton;
    using FBDlgPriceHistoryBase::m_quoteList;

    std::vector<std::string> closes() const
    {
        std::vector<std::string> out;
        for (long r = 0; r < m_quoteList->GetItemCount(); ++r)
            out.push_back(m_quoteList->OnGetItemText(r, 4).utf8_string());
        return out;
    }
};

// The details window's pieces, found as a person finds them.
wxButton* button(wxWindow* window, const char* label)
{
    for (wxWindow* child : window->GetChildren()) {
        auto* b = dynamic_cast<wxButton*>(child);
        if (b && b->GetLabelText() == label)
            return b;
    }
    ADD_FAILURE() << "no button " << label;
    return nullptr;
}

wxListCtrl* listOf(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        if (auto* list = dynamic_cast<wxListCtrl*>(child))
            return list;
    return nullptr;
}

}  // namespace

// The editor runs modally, as in the program; the details window it opens
// must take the clicks of a person while the editor's loop runs.
TEST_F(SplitDetailsTest, TheDetailsWindowTakesInputBesideTheModalEditor)
{
    const unsigned int id = twoSplits();
    ASSERT_NE(id, 0u);
    Editor editor(id, nullptr);
    qtest::ModalAnswer answers(showEditorsAnswerYes);
    long editorRow = -1;
    std::vector<std::string> afterApply, afterApplyAll;
    const int rc = runModal(
        editor,
        {
            {settled([&] { return editor.m_detectSplitsButton; }), [&] { clickThrough(editor.m_detectSplitsButton); }},
            // 1:2 on day 2 and 3:1 on day 4; the second row is clicked.
            {settled([&] { return editor.splitDetails ? listOf(editor.splitDetails) : nullptr; }),
             [&] {
                 ASSERT_EQ(listOf(editor.splitDetails)->GetItemCount(), 2);
                 realClickRow(listOf(editor.splitDetails), 1);
             }},
            {[&] { return button(editor.splitDetails, "Apply")->IsEnabled(); },
             [&] {
                 editorRow = editor.m_quoteList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
                 clickThrough(button(editor.splitDetails, "Apply"));
             }},
            {[&] { return editor.splitDetails->splits.size() == 1; },
             [&] {
                 afterApply = editor.closes();
                 clickThrough(button(editor.splitDetails, "Apply All"));
             }},
            {[&] { return editor.splitDetails->splits.empty(); },
             [&] {
                 afterApplyAll = editor.closes();
                 clickThrough(button(editor.splitDetails, "Close"));
             }},
            // No jumps are left.
            {settled([&] { return editor.splitDetails->IsShown() ? nullptr : editor.m_detectSplitsButton; }),
             [&] { clickThrough(editor.m_detectSplitsButton); }},
            {[&, cancel = settled([&] { return editor.m_cancelButton; })] {
                 return answers.last() == "No split detected" && cancel();
             },
             [&] { clickThrough(editor.m_cancelButton); }},
        });
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_EQ(editorRow, 0) << "the clicked split shows its bar in the editor";
    // 3:1 on day 4 triples days 1 to 3; then 1:2 on day 2 halves day 1.
    EXPECT_EQ(afterApply, (std::vector<std::string>{"60.0000", "60.0000", "60.0000", "120.0000"}));
    EXPECT_EQ(afterApplyAll, (std::vector<std::string>{"60.0000", "60.0000", "60.0000", "60.0000"}));
    EXPECT_EQ(answers.texts().back(), "Changes have not been saved.\nAre you sure to close and loose the changes?");
}

namespace {

std::vector<long> selectedRows(const wxListCtrl* list)
{
    std::vector<long> rows;
    for (long r = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); r != -1;
         r = list->GetNextItem(r, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(r);
    return rows;
}

// A row of a list clicked near its start, where the window over the middle
// of the list leaves it visible.
void clickRowBeside(wxListCtrl* list, long row, wxWindow* over)
{
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(row, rect)) << "row " << row;
    const wxPoint at(rect.x + 20, rect.y + rect.height / 2);
    ASSERT_FALSE(over->GetScreenRect().Contains(list->ClientToScreen(at))) << "row " << row << " is covered";
    clickThrough(list, at);
}

// The whole screen, saved beside the test program for people to look at.
void saveScreen(const char* name)
{
    wxFileName file(wxStandardPaths::Get().GetExecutablePath());
    file.SetFullName(name);
    EXPECT_TRUE(qtest::savePng(qtest::grabScreen(wxRect(wxGetDisplaySize())), file.GetFullPath()));
}

}  // namespace

// The details window does not hold the editor up: while it lists its
// entries the editor takes clicks and keys, and the main window behind both
// takes none. Closing the editor closes the details window.
TEST_F(SplitDetailsTest, EditorAndDetailsWindowBothTakeInputWhileTheMainWindowWaits)
{
    const unsigned int id = twoSplits();
    ASSERT_NE(id, 0u);
    wxFrame main(nullptr, wxID_ANY, "Main", wxPoint(0, 0), wxSize(1300, 850));
    auto* mainButton = new wxButton(new wxPanel(&main), wxID_ANY, "Main window", wxPoint(1000, 700), wxSize(200, 60));
    int mainClicks = 0;
    mainButton->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++mainClicks; });
    main.Show();
    ASSERT_TRUE(qtest::waitFor([&] { return main.IsActive(); }));
    Editor editor(id, &main);
    qtest::ModalAnswer answers(showEditorsAnswerYes);
    // The main window's button, where neither dialog covers it.
    const wxPoint corner(10, 10);
    bool cornerFree = false;
    std::vector<long> splitRowsClicked, editorRowsClicked, editorRowsTyped;
    int waited = 0;
    const int rc = runModal(
        editor,
        {
            {settled([&] { return editor.m_detectSplitsButton; }), [&] { clickThrough(editor.m_detectSplitsButton); }},
            {settled([&] { return editor.splitDetails ? listOf(editor.splitDetails) : nullptr; }),
             [&] { realClickRow(listOf(editor.splitDetails), 1); }},
            // The clicked split shows its bar (row 0) in the editor; then a
            // click on another row of the editor, beside the open window.
            {[&] { return selectedRows(listOf(editor.splitDetails)) == std::vector<long>{1}; },
             [&] {
                 splitRowsClicked = selectedRows(listOf(editor.splitDetails));
                 clickRowBeside(editor.m_quoteList, 2, editor.splitDetails);
             }},
            {[&] { return selectedRows(editor.m_quoteList) == std::vector<long>{2}; },
             [&] {
                 editorRowsClicked = selectedRows(editor.m_quoteList);
                 wxUIActionSimulator().Char(WXK_DOWN);
             }},
            {[&] { return selectedRows(editor.m_quoteList) == std::vector<long>{3}; },
             [&] {
                 editorRowsTyped = selectedRows(editor.m_quoteList);
                 saveScreen("split_details_beside_editor.png");
                 const wxPoint at = mainButton->ClientToScreen(corner);
                 cornerFree = !editor.GetScreenRect().Contains(at) &&
                              !editor.splitDetails->GetScreenRect().Contains(at);
                 clickThrough(mainButton, corner);
             }},
            // Half a second for a click the main window should never see;
            // then back to the editor, as a person does.
            {[&] { return ++waited > 50; }, [&] { clickRowBeside(editor.m_quoteList, 3, editor.splitDetails); }},
            // Escape closes the editor (its Cancel lies under the details window).
            {settled([&] { return editor.m_quoteList; }), [&] { wxUIActionSimulator().Char(WXK_ESCAPE); }},
        });
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_EQ(splitRowsClicked, std::vector<long>{1});
    EXPECT_EQ(editorRowsClicked, std::vector<long>{2});
    EXPECT_EQ(editorRowsTyped, std::vector<long>{3}) << "Down moves the editor's selection";
    EXPECT_TRUE(cornerFree) << "the click meant for the main window landed on a dialog";
    EXPECT_EQ(mainClicks, 0) << "the main window took a click while the editor ran";
    for (const qtest::ModalAnswer::Shown& shown : answers.shown())
        EXPECT_FALSE(shown.messageBox) << shown.message;
    ASSERT_TRUE(editor.splitDetails);
    EXPECT_FALSE(editor.splitDetails->IsShown()) << "the details window outlived its editor";
    EXPECT_TRUE(main.IsEnabled());
}
