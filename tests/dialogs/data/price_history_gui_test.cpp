// The quote editor over a real history database: edits go to a copy and
// reach the database only through Save, all of them or none.
#include "dialog_fixture.h"
#include "history_fixture.h"
#include "modal_answer.h"
#include "pixel_probe.h"
#include "placed_frame.h"
#include "wait_for.h"

#include "dialogs/dlg_price_history.h"
#include "dialogs/dlg_quote.h"
#include "dialogs/wnd_hist_list_ctrl.h"

#include <cstdlib>
#include <sqlite3.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using namespace dlgtest;

namespace {

// Lifts protected controls of the generated base class into public view, so that the tests can
// press and read them without changes to the dialog.
struct Editor : DlgPriceHistory {
    using DlgPriceHistory::DlgPriceHistory;
    using FBDlgPriceHistoryBase::m_modifyButton;
    using FBDlgPriceHistoryBase::m_quoteList;
    using FBDlgPriceHistoryBase::m_saveButton;

    void press(wxButton* b) { click(b); }
    wxButton* button(wxWindowID id) { return dynamic_cast<wxButton*>(FindWindow(id)); }
    // Asks the list for its text directly, so the window need not be shown. The top row is the
    // newest bar. Column 4 is a price with four decimals; the bars used with this helper have four
    // equal prices.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (long r = 0; r < m_quoteList->GetItemCount(); ++r)
            out.push_back(m_quoteList->OnGetItemText(r, 4).utf8_string());
        return out;
    }
};

// Answers a quote dialog with a quote of its own (the date only when new).
qtest::ModalAnswer::Action quoteAnswer(int dayNumber, double close, double volume = 100)
{
    // Captures by value because the action runs later, when the dialog opens and this function has
    // long returned. A dialog of another kind is cancelled, so it cannot pass for an accepted
    // quote.
    return [=](wxDialog* d) {
        auto* dialog = dynamic_cast<DlgQuote*>(d);
        if (!dialog)
            return int(wxID_CANCEL);
        // A zero timestamp marks a new quote. For an existing bar the date is left alone and
        // dayNumber has no effect, which is why the modify test can pass 0.
        if (dialog->quote.timestamp == 0)
            dialog->quote.timestamp = day(dayNumber);
        dialog->quote.open = dialog->quote.high = dialog->quote.low = dialog->quote.close = close;
        dialog->quote.volume = volume;
        return int(wxID_OK);
    };
}

class PriceHistoryTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A skip in the base class does not end this function, and without plug-ins there is no
        // reader to open the file with.
        if (IsSkipped())
            return;
        file = dir + "/hist.vrkdb";
        ASSERT_TRUE(openHistoryDatabase(file));
        RvObjectSmartPtr<RvCategory> c(db->addCategory("US.NYSE.STOCK", kProvider));
        ASSERT_TRUE(c);
        RvObjectSmartPtr<RvSecurity> s(c->addSecurity("ZZTOP", "Top"));
        ASSERT_TRUE(s);
        // The id is kept instead of the object because stored() opens the file anew and must look
        // the security up again.
        id = s->getId();
        ASSERT_EQ(s->savePriceHistory(history({{1, 10, 10, 10, 10, 5},
                                               {2, 20, 20, 20, 20, 5},
                                               {3, 30, 30, 30, 30, 5},
                                               {4, 40, 40, 40, 40, 5},
                                               {5, 50, 50, 50, 50, 5}})
                                          .get()),
                  0);
    }
    // The bars as the database file holds them, read through a fresh opening.
    std::vector<std::string> stored()
    {
        // The fixture and the host each hold the database. Both references go first, so that the
        // bars are read from the file and not from an object still in memory.
        db.reset();
        host->changeDatabase(nullptr);
        // The function returns a value, so the fatal ASSERT form cannot be used here.
        EXPECT_TRUE(openHistoryDatabase(file));
        RvObjectSmartPtr<RvSecurity> s(db->getSecurity(id));
        // A security that is gone leaves a null history, which describe() turns into an empty
        // list.
        RvObjectSmartPtr<RvPriceHistory> h(s ? s->getPriceHistory(Rv::eDaily, 0, 0) : nullptr);
        return describe(h.get());
    }

    std::string file;
    unsigned int id = 0;
};

}  // namespace

TEST_F(PriceHistoryTest, AddModifyDeleteAndSaveLeaveExactlyTheEditedHistory)
{
    // An answer is queued before the press that needs it, because the press does not return until
    // the modal dialog has been answered. Dialogs without a queued answer show up in the
    // unexpected count.
    qtest::ModalAnswer answers;
    {
        // The inner block destroys the editor before stored() closes and reopens the database.
        Editor editor(id, nullptr);
        // Fills the dialog without showing it.
        editor.InitDialog();
        EXPECT_EQ(editor.GetTitle(), "ZZTOP");
        EXPECT_EQ(editor.rows(), (std::vector<std::string>{"50.0000", "40.0000", "30.0000", "20.0000", "10.0000"}));
        EXPECT_FALSE(editor.m_saveButton->IsEnabled());

        answers.answer(quoteAnswer(9, 90));  // a new newest bar
        editor.press(editor.button(wxID_ADD));
        // The list keeps six rows: day 3 changes from 30 to 33 in its place.
        answers.answer(quoteAnswer(3, 33));  // the date of an existing bar replaces it
        editor.press(editor.button(wxID_ADD));
        EXPECT_EQ(editor.rows(),
                  (std::vector<std::string>{"90.0000", "50.0000", "40.0000", "33.0000", "20.0000", "10.0000"}));
        EXPECT_TRUE(editor.m_saveButton->IsEnabled());

        // The rows are now 90, 50, 40, 33, 20 and 10, so row 2 is the bar with 40.
        selectRow(editor.m_quoteList, 2);  // day 4
        answers.answer(quoteAnswer(0, 44));
        editor.press(editor.m_modifyButton);
        // Clears the selection, or the removal below would take this row as well.
        selectRow(editor.m_quoteList, 2, false);
        EXPECT_EQ(editor.rows()[2], "44.0000");

        // Rows 0 and 4 (days 9 and 2) after a Yes to the question.
        selectRow(editor.m_quoteList, 0);
        selectRow(editor.m_quoteList, 4);
        answers.answer(wxID_NO);
        editor.press(editor.button(wxID_REMOVE));
        EXPECT_EQ(editor.rows().size(), 6u) << "No deletes nothing";
        answers.answer(wxID_YES);
        editor.press(editor.button(wxID_REMOVE));
        // Without 90 in row 0 and 20 in row 4, the bars of days 5, 4, 3 and 1 remain.
        EXPECT_EQ(editor.rows(), (std::vector<std::string>{"50.0000", "44.0000", "33.0000", "10.0000"}));

        // Day 2 comes back: the save must not delete it again.
        answers.answer(quoteAnswer(2, 22));
        editor.press(editor.button(wxID_ADD));
        editor.press(editor.m_saveButton);
        // A successful save leaves nothing to write, so the button is disabled again. No message
        // was shown, as the unexpected count confirms.
        EXPECT_FALSE(editor.m_saveButton->IsEnabled());
        EXPECT_EQ(answers.unexpected, 0) << answers.last();
    }
    // Day 9 was added and deleted before the save, so it leaves no trace in the file. Day 2 has
    // its new value.
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:10", "2:22", "3:33", "4:44", "5:50"}));
}

TEST_F(PriceHistoryTest, AFailedSaveIsReportedAndLeavesTheOldHistory)
{
    // A trigger refuses the bar of day 7, after the deletions were made.
    sqlite3* raw = nullptr;
    // A second connection straight to the file, beside the one that the fixture holds open.
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* find = nullptr;
    // The plug-in chooses the table name, so the test finds it by the ticker it contains.
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT name FROM sqlite_master WHERE type='table' AND name LIKE '%ZZTOP%'", -1,
                                 &find, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(find), SQLITE_ROW);
    // Copied into a string because the text belongs to the statement and is gone once that is
    // finalized.
    const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(find, 0));
    sqlite3_finalize(find);
    // RAISE(ABORT) makes the insert fail with a constraint error, which the editor has to report.
    // The trigger becomes part of the schema in the file, so it also acts on the fixture's
    // connection. For day 7 the compared number is 20200107000000000.
    const std::string trigger = "CREATE TRIGGER refuse BEFORE INSERT ON \"" + table +
                                "\" WHEN NEW.timestamp = " + std::to_string(day(7)) +
                                " BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    ASSERT_EQ(sqlite3_exec(raw, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);

    qtest::ModalAnswer answers;
    {
        Editor editor(id, nullptr);
        editor.InitDialog();
        selectRow(editor.m_quoteList, 4);  // day 1
        // No answer is queued: a single row is deleted without a question, unlike the two rows in
        // the test above.
        editor.press(editor.button(wxID_REMOVE));
        answers.answer(quoteAnswer(7, 70));
        editor.press(editor.button(wxID_ADD));
        // Closes the error message that the failing save will show.
        answers.answer(wxID_OK);
        editor.press(editor.m_saveButton);
        EXPECT_EQ(answers.last(), "The price history could not be saved:\nThe data breaks a rule of the database.");
        EXPECT_TRUE(editor.m_saveButton->IsEnabled()) << "the edits are still to be saved";
        // Leaving with unsaved edits asks first, and Yes discards them.
        answers.answer(wxID_YES);  // give them up
        editor.press(editor.button(wxID_CANCEL));
        EXPECT_EQ(answers.last(), "Changes have not been saved.\nAre you sure to close and loose the changes?");
    }
    // Day 1 is back although its deletion was part of the save: the failed insert undid the whole
    // save, not just its own bar.
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:10", "2:20", "3:30", "4:40", "5:50"}));
    EXPECT_EQ(answers.unexpected, 0);
}

TEST_F(PriceHistoryTest, EditsActOnTheBarsShownWhenTheDatabaseGainsABar)
{
    qtest::ModalAnswer answers;
    {
        Editor editor(id, nullptr);
        editor.InitDialog();
        // A download adds day 6 while the editor shows days 1 to 5.
        RvObjectSmartPtr<RvSecurity> s(db->getSecurity(id));
        // Saves one more bar beside the others: days 1 to 4 are still there at the end of the
        // test. The editor keeps showing the copy it took in InitDialog().
        ASSERT_EQ(s->savePriceHistory(history({{6, 60, 60, 60, 60, 5}}).get()), 0);

        // If row numbers were looked up in the database, row 0 would now be day 6 and the wrong
        // bar would go.
        selectRow(editor.m_quoteList, 0);  // day 5, the newest row shown
        editor.press(editor.button(wxID_REMOVE));
        EXPECT_EQ(editor.rows(), (std::vector<std::string>{"40.0000", "30.0000", "20.0000", "10.0000"}));
        editor.press(editor.m_saveButton);
        EXPECT_EQ(answers.unexpected, 0) << answers.last();
    }
    // Save wrote only the edits. Day 5 is gone, and day 6 survives although the editor did not
    // know of it.
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:10", "2:20", "3:30", "4:40", "6:60"}));
}

TEST_F(PriceHistoryTest, SplitsAndRowLookupsStayInsideTheHistory)
{
    Editor editor(id, nullptr);
    editor.InitDialog();
    // 1 old for 2 new on day 3: days 1 and 2 halve, their volume doubles.
    editor.applySplit(day(3), 1, 2);
    // Bars before the split date are scaled by old / new: 20 becomes 10 and 10 becomes 5, while
    // day 3 itself keeps 30.
    EXPECT_EQ(editor.rows(), (std::vector<std::string>{"50.0000", "40.0000", "30.0000", "10.0000", "5.0000"}));
    // Column 5 is the volume. Day 1 in the last row goes from 5 to 10, so price times volume stays
    // the same.
    EXPECT_EQ(editor.m_quoteList->OnGetItemText(4, 5), "10");
    EXPECT_TRUE(editor.m_saveButton->IsEnabled());

    // Dates past the newest bar and before the oldest name no row beyond the list.
    editor.applySplit(day(30), 1, 2);
    // No bar lies before day 1, so there is nothing to scale. The next two calls have a ratio of 1
    // and an old share count of 0, and must change nothing either.
    editor.applySplit(day(1), 1, 2);
    editor.applySplit(day(2), 2, 2);
    editor.applySplit(day(2), 0, 2);
    EXPECT_EQ(editor.rows(), (std::vector<std::string>{"50.0000", "40.0000", "30.0000", "10.0000", "5.0000"}));
    // A date newer than the bars selects the newest row, and a date of 0 selects the oldest.
    editor.selectQuoteAt(day(30));
    EXPECT_EQ(editor.m_quoteList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    editor.selectQuoteAt(0);
    // The search starts after row 0, so it finds row 4 whether or not row 0 is still selected.
    EXPECT_EQ(editor.m_quoteList->GetNextItem(0, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 4);

    // Every bar deleted: the list is empty and Save writes the deletions.
    qtest::ModalAnswer answers;
    for (long r = 0; r < 5; ++r)
        selectRow(editor.m_quoteList, r);
    answers.answer(wxID_YES);
    editor.press(editor.button(wxID_REMOVE));
    EXPECT_EQ(editor.m_quoteList->GetItemCount(), 0);
    // Row 0 no longer exists, and its text must come back empty instead of being read from a
    // missing bar.
    EXPECT_EQ(editor.m_quoteList->OnGetItemText(0, 0), "");
    // With no bars left, selecting a date and applying a split must both cope with an empty
    // history.
    editor.selectQuoteAt(day(3));
    editor.applySplit(day(3), 1, 2);
    // Called directly, so that the result code can be checked: 0 means that the deletions were
    // written.
    EXPECT_EQ(editor.save(), 0);
}

namespace {

// Opens the protected text fields to the tests, which type into them as a user would.
struct Quote : DlgQuote {
    using DlgQuote::DlgQuote;
    using FBDlgQuoteBase::m_closeText;
    using FBDlgQuoteBase::m_highText;
    using FBDlgQuoteBase::m_lowText;
    using FBDlgQuoteBase::m_openText;
    using FBDlgQuoteBase::m_volumeText;
};

struct Split : DlgSplit {
    using DlgSplit::DlgSplit;
    using FBDlgSplitBase::m_newSharesText;
    using FBDlgSplitBase::m_oldSharesText;
};

}  // namespace

TEST(QuoteDialog, RefusesInconsistentBarsAndAcceptsAZeroVolume)
{
    // The order of the checks matters in some rows. With high 8, low 9 and open 10 the open price
    // is out of range too, but the message must be the one about high and low. An empty or
    // negative volume gets the same message as a bad price.
    struct Case {
        const char *open, *high, *low, *close, *volume;
        const char* message;  // empty: accepted
    } cases[] = {
        {"10", "12", "9", "11", "1000", ""},
        {"10", "12", "9", "11", "0", ""},  // index histories have no volume
        {"10", "10", "10", "10", "0", ""},
        {"0", "12", "9", "11", "1000", "Invalid data in quote price"},
        {"abc", "12", "9", "11", "1000", "Invalid data in quote price"},
        {"10", "12", "9", "11", "", "Invalid data in quote price"},
        {"10", "12", "9", "11", "-1", "Invalid data in quote price"},
        {"10", "8", "9", "8.5", "1000", "The high price must not be below the low price."},
        {"13", "12", "9", "11", "1000", "The open price must lie between the low and the high price."},
        {"8.99", "12", "9", "11", "1000", "The open price must lie between the low and the high price."},
        {"10", "12", "9", "12.01", "1000", "The close price must lie between the low and the high price."},
        {"10", "12", "9", "8", "1000", "The close price must lie between the low and the high price."},
    };
    qtest::ModalAnswer answers;
    for (const Case& c : cases) {
        Quote dialog(nullptr);
        dialog.quote.timestamp = day(3);
        dialog.InitDialog();
        dialog.m_openText->SetValue(c.open);
        dialog.m_highText->SetValue(c.high);
        dialog.m_lowText->SetValue(c.low);
        dialog.m_closeText->SetValue(c.close);
        dialog.m_volumeText->SetValue(c.volume);
        // The messages add up over all cases, so the count from before shows whether this case
        // added exactly one.
        const size_t before = answers.shown().size();
        // Queued for refused bars only. An accepted bar must show no message, and one that did
        // would count as unexpected.
        if (*c.message)
            answers.answer(wxID_OK);
        // Runs the checks that OK would run, without showing the dialog.
        const bool accepted = dialog.TransferDataFromWindow();
        EXPECT_EQ(accepted, !*c.message) << c.open << " " << c.high << " " << c.low << " " << c.close;
        if (*c.message) {
            ASSERT_EQ(answers.shown().size(), before + 1);
            EXPECT_EQ(answers.last(), c.message);
            // The quote starts with a high of 0, so any other value would mean that a field was
            // copied before the checks were finished.
            EXPECT_EQ(dialog.quote.high, 0) << "a refused bar changes nothing";
        } else {
            EXPECT_EQ(dialog.quote.timestamp, day(3)) << "an existing bar keeps its date";
        }
    }
    EXPECT_EQ(answers.unexpected, 0);
}

// Enter typed in a field presses OK: the bar is taken and the dialog ends.
TEST(QuoteDialog, EnterPressesOk)
{
    // The prices already form a valid bar, and 11.5 lies between 9 and 12, so Enter is not held
    // back by the checks.
    Quote dialog(nullptr);
    dialog.quote.timestamp = day(3);
    dialog.quote.open = 10;
    dialog.quote.high = 12;
    dialog.quote.low = 9;
    dialog.quote.close = 11;
    dialog.quote.volume = 1000;
    // A dialog that Enter left open is closed once the steps are long done:
    // the answer Cancel fails the test.
    wxTimer deadline;
    // The steps are done after the key press, so the runner alone would not end a dialog that
    // ignored Enter. IsModal() guards the call because EndModal() is only valid while the dialog
    // is shown modally.
    deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    deadline.StartOnce(20000);
    // Two steps, because the click is handled by the dialog's own loop. The second waits until the
    // field has the focus, or the key press could go to another window.
    const int rc = runModal(dialog, {
                                        {settled([&] { return dialog.m_closeText; }),
                                         [&] { clickThrough(dialog.m_closeText); }},
                                        {[&] { return wxWindow::FindFocus() == dialog.m_closeText; },
                                         [&] {
                                             // Sets the text directly, so only Enter is a real key
                                             // press.
                                             dialog.m_closeText->SetValue("11.5");
                                             wxUIActionSimulator().Char(WXK_RETURN);
                                         }},
                                    });
    EXPECT_EQ(rc, wxID_OK);
    EXPECT_EQ(dialog.quote.close, 11.5);
}

TEST(SplitDialog, GivesTheReducedRatioAndRefusesBadShareNumbers)
{
    // The ratio is old to new in lowest terms: 10 old for 5 new gives 2 and 1. A numerator of 0
    // marks a refused case, which no accepted ratio can have because the old number must be
    // positive.
    struct Case {
        const char *oldShares, *newShares;
        int numerator, denominator;  // 0: refused
        const char* message;
    } cases[] = {
        {"3", "2", 3, 2, ""},
        {"10", "5", 2, 1, ""},
        {"2", "4", 1, 2, ""},
        {"2", "2", 0, 0, "'New number of shares' can not be same as 'Old number of shares'"},
        {"0", "1", 0, 0, "Invalid value of 'Old number of shares'"},
        {"-1", "1", 0, 0, "Invalid value of 'Old number of shares'"},
        {"x", "1", 0, 0, "Invalid value of 'Old number of shares'"},
        {"1", "0", 0, 0, "Invalid value of 'New number of shares'"},
    };
    qtest::ModalAnswer answers;
    {
        // A new dialog starts with 0 old shares, a value that the cases below show to be refused.
        // Pressing OK without typing therefore cannot apply a split.
        Split fresh(nullptr);
        fresh.InitDialog();
        EXPECT_EQ(fresh.m_oldSharesText->GetValue(), "0");
        EXPECT_EQ(fresh.m_newSharesText->GetValue(), "1");
    }
    for (const Case& c : cases) {
        Split dialog(nullptr);
        dialog.InitDialog();
        dialog.m_oldSharesText->SetValue(c.oldShares);
        dialog.m_newSharesText->SetValue(c.newShares);
        // Only a refused input shows a message that has to be closed.
        if (c.numerator == 0)
            answers.answer(wxID_OK);
        const bool accepted = dialog.TransferDataFromWindow();
        EXPECT_EQ(accepted, c.numerator != 0) << c.oldShares << ":" << c.newShares;
        if (accepted) {
            EXPECT_EQ(dialog.ratio.numerator(), c.numerator);
            EXPECT_EQ(dialog.ratio.denominator(), c.denominator);
        } else {
            EXPECT_EQ(answers.last(), c.message);
        }
    }
    EXPECT_EQ(answers.unexpected, 0);
}

// The editor opens centred over the window it is opened from, as the other
// dialogs do, wherever that window is.
TEST_F(PriceHistoryTest, OpensCentredOverItsParent)
{
    // Away from the screen's top-left corner, where a dialog left unplaced lands.
    const wxRect placed(420, 230, 900, 620);
    wxFrame main(nullptr, wxID_ANY, "Main", wxDefaultPosition, placed.GetSize());
    // showPlaced() may fail fatally inside, which would end only the helper. The macro ends this
    // test as well, since the positions below mean nothing without a placed parent.
    ASSERT_NO_FATAL_FAILURE(qtest::showPlaced(main, placed));
    Editor editor(id, &main);
    wxRect parent, shown;
    // Both rectangles are taken inside the modal loop, while the editor is on screen and has
    // stopped moving. Escape then closes it with Cancel; nothing was edited, so no question comes
    // up.
    const int rc = runModal(editor, {{settled([&] { return editor.m_quoteList; }), [&] {
                                          parent = main.GetScreenRect();
                                          shown = editor.GetScreenRect();
                                          // Keeps a picture of the whole screen, so that a failure
                                          // of the position checks can be looked at.
                                          qtest::savePng(qtest::grabScreen(wxRect(wxGetDisplaySize())),
                                                         qtest::pictureFolder() + "/quote_editor_over_parent.png");
                                          wxUIActionSimulator().Char(WXK_ESCAPE);
                                      }}});
    EXPECT_EQ(rc, wxID_CANCEL);
    const auto text = [](const wxRect& r) { return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height); };
    // The parent stayed where it was put: the editor was centred over it there.
    EXPECT_EQ(parent, placed) << "the parent moved to " << text(parent) << " while the editor was open";
    // Compares centres, not corners, so the result does not depend on the editor's size. The
    // parent's centre is at 420 + 450 = 870 across and 230 + 310 = 540 down.
    const wxPoint offset = (shown.GetPosition() + shown.GetSize() / 2) - (parent.GetPosition() + parent.GetSize() / 2);
    // Allows 20 pixels each way, so small shifts pass. An editor left in the top-left corner would
    // be off by far more unless it were nearly as large as the screen.
    EXPECT_LE(std::abs(offset.x), 20) << text(shown) << " over " << text(parent);
    EXPECT_LE(std::abs(offset.y), 20) << text(shown) << " over " << text(parent);
}
