// Split detection over small histories: each worked level ratio, and the
// ratio table's boundaries at their exact values.
#include "dialog_fixture.h"
#include "modal_answer.h"

#include "dialogs/dlg_price_history.h"
#include "dialogs/dlg_split_details.h"
#include "dialogs/wnd_hist_list_ctrl.h"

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
        {2.0, "2:1"}, {1.5, "3:2"}, {0.5, "1:2"}, {0.6, "2:3"}, {0.25, "1:4"}, {0.3, "3:10"},
        {0.4, "3:8"}, {0.8, "1:1"}, {1.2, "6:5"}, {1.6, "3:2"}, {2.2, "7:3"}, {2.8, "3:1"},
        {0.04, "0:1"},
        // The fraction 0.05 is the edge of "no fraction": just below it, 1 : 1.
        {1.0499, "1:1"}, {1.05, "11:10"},
        {1.0, "1:1"}, {0.7, "1:1"},
        // Not a ratio at all.
        {0.0, "0:1"}, {-2.0, "0:1"}, {std::nan(""), "0:1"}, {1e300, "0:1"},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(text(DlgSplitDetails::toSplitRatio(x)), expected) << x;
}

TEST(SplitScan, EntriesForEachLevelRatio)
{
    const std::pair<double, const char*> cases[] = {
        {0.25, "2=1:4"}, {0.3, "2=1:3"}, {0.4, "2=1:3"}, {0.5, "2=1:2"}, {0.6, "2=2:3"},
        {0.8, ""},  {1.2, ""}, {1.6, ""}, {2.2, "2=2:1"}, {2.8, "2=3:1"}, {0.04, "2=0:1"},
        // Boundaries: 3/2 is a rise below 2, 2 is the smallest rise taken,
        // 2/3 the largest fall taken.
        {1.5, ""}, {2.0, "2=2:1"}, {2.0 / 3.0, "2=1:2"}, {3.0, "2=3:1"}, {2.5, "2=2:1"},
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
    EXPECT_EQ(scan(*history({{1, 40, 40, 40, 40, 1}, {2, 20, 20, 20, 20, 1}, {3, 20, 20, 20, 20, 1},
                             {4, 60, 60, 60, 60, 1}})),
              (std::vector<std::string>{"2=1:2", "4=3:1"}));
}

namespace {

class SplitDetailsTest : public DialogTest {};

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
    ASSERT_TRUE(openHistoryDatabase(dir + "/hist.vrkdb"));
    RvObjectSmartPtr<RvCategory> c(db->addCategory("US.NYSE.STOCK", kProvider));
    RvObjectSmartPtr<RvSecurity> s(c->addSecurity("SPLT", "Splits"));
    ASSERT_EQ(s->savePriceHistory(history({{1, 40, 40, 40, 40, 10}, {2, 20, 20, 20, 20, 10}, {3, 20, 20, 20, 20, 10},
                                           {4, 60, 60, 60, 60, 10}})
                                      .get()),
              0);
    Editor editor(s->getId(), nullptr);
    // The windows show for real; message boxes get Yes.
    qtest::ModalAnswer answers([](wxDialog& d) {
        return dynamic_cast<DlgPriceHistory*>(&d) || dynamic_cast<DlgSplitDetails*>(&d) ? int(wxID_NONE)
                                                                                          : int(wxID_YES);
    });
    long editorRow = -1;
    std::vector<std::string> afterApply, afterApplyAll;
    const int rc = runModal(
        editor,
        {
            {settled([&] { return editor.m_detectSplitsButton; }),
             [&] { clickThrough(editor.m_detectSplitsButton); }},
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
