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
    using DlgPriceHistory::onDetectSplits;
    using FBDlgPriceHistoryBase::m_quoteList;
};

}  // namespace

TEST_F(SplitDetailsTest, DetectedSplitsAreAppliedThroughTheEditor)
{
    ASSERT_TRUE(openHistoryDatabase(dir + "/hist.vrkdb"));
    RvObjectSmartPtr<RvCategory> c(db->addCategory("US.NYSE.STOCK", kProvider));
    RvObjectSmartPtr<RvSecurity> s(c->addSecurity("SPLT", "Splits"));
    ASSERT_EQ(s->savePriceHistory(history({{1, 40, 40, 40, 40, 10}, {2, 20, 20, 20, 20, 10}, {3, 20, 20, 20, 20, 10},
                                           {4, 60, 60, 60, 60, 10}})
                                      .get()),
              0);
    Editor editor(s->getId(), nullptr);
    editor.InitDialog();
    wxCommandEvent press(wxEVT_BUTTON);
    editor.onDetectSplits(press);
    ASSERT_NE(editor.splitDetails, nullptr);
    EXPECT_TRUE(editor.splitDetails->IsShown());
    ASSERT_EQ(editor.splitDetails->splits.size(), 2u);

    // Apply All: earliest first, then the list is empty.
    wxButton* applyAll = nullptr;
    for (wxWindow* child : editor.splitDetails->GetChildren()) {
        auto* b = dynamic_cast<wxButton*>(child);
        if (b && b->GetLabelText() == "Apply All")
            applyAll = b;
    }
    ASSERT_NE(applyAll, nullptr);
    click(applyAll);
    EXPECT_TRUE(editor.splitDetails->splits.empty());
    std::vector<std::string> closes;
    for (long r = 0; r < editor.m_quoteList->GetItemCount(); ++r)
        closes.push_back(editor.m_quoteList->OnGetItemText(r, 4).utf8_string());
    // 1:2 on day 2 halves day 1; 3:1 on day 4 triples days 1 to 3.
    EXPECT_EQ(closes, (std::vector<std::string>{"60.0000", "60.0000", "60.0000", "60.0000"}));

    // A history without jumps: "No split detected".
    click(editor.splitDetails, wxID_CANCEL);
    EXPECT_FALSE(editor.splitDetails->IsShown());
    qtest::ModalAnswer answers;
    answers.answer(wxID_OK);
    editor.onDetectSplits(press);
    EXPECT_EQ(answers.last(), "No split detected");
}
