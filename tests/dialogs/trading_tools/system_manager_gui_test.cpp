// The trading-system manager, editor and condition editor: what they put
// into the store and the systems, what stays on disk after a restart.
#include "find_window.h"
#include "gui_fixture.h"
#include "modal_answer.h"

#include "analysis/rv_trading_system_mgr.h"
#include "dialogs/rv_condition_editor_dlg.h"
#include "dialogs/rv_system_editor_dlg.h"
#include "dialogs/rv_system_manager_dlg.h"
#include "ui/rv_input_dialog.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <functional>
#include <map>

using namespace guifx;

namespace {

// The first series of the conditions built in this document. The tests vary only the operator and
// the constant it is compared with.
const RvSeriesId kClose = RvSeriesId::priceField(RvSeriesId::eClose);

// The search starts from the top (-1) and matches the whole text of the first column, so
// "Breakout" does not find "Breakout copy". It returns -1 when there is no such row, which the
// tests also use to prove that a row is gone.
long rowOf(wxListCtrl* list, const wxString& name)
{
    return list->FindItem(-1, name);
}

// Leaves exactly the given rows selected, whatever was selected before, such as a row the dialog
// picked itself after adding a system.
void selectOnly(wxListCtrl* list, std::initializer_list<long> rows)
{
    // State 0 under the mask wxLIST_STATE_SELECTED clears the selection bit alone; the focus of
    // the row is not touched.
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    for (long row : rows)
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Presses the button of the label, as a click does.
void click(wxWindow* dialog, const wxString& label)
{
    // EXPECT rather than ASSERT: a missing button is reported under its label and the test runs
    // on.
    EXPECT_TRUE(qtest::pressButton(dialog, label)) << "no button " << label;
}

// Answers the name prompt with a text, the editor by filling and confirming
// it (after `whileEditing`, when given), and message boxes with OK.
class Answers {
public:
    // The hook captures `this`, so the object must stay where it was built while dialogs may open.
    // m_hook is declared last, hence built after the names and the callback it reads and destroyed
    // before them.
    explicit Answers(std::vector<wxString> names, std::function<void()> whileEditing = {})
        : m_names(std::move(names)),
          m_whileEditing(std::move(whileEditing)),
          m_hook([this](wxDialog& dialog) { return answer(dialog); })
    {
    }
    // Its texts() hold one entry for each modal dialog in the order shown, which is how the tests
    // check the course of a whole click.
    const qtest::ModalAnswer& hook() const { return m_hook; }

private:
    // Called by the hook for each dialog that opens; the return value stands for the button that
    // ended it. The type of the dialog decides the answer, so one object can serve a run of
    // prompts, editor and messages.
    int answer(wxDialog& dialog)
    {
        if (auto* prompt = dynamic_cast<DlgInputTaker*>(&dialog)) {
            // With the names used up the prompt is cancelled. Otherwise a dialog that keeps asking
            // for another name would never let the test end.
            if (m_names.empty())
                return wxID_CANCEL;
            for (wxWindow* child : prompt->GetChildren())
                if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                    text->SetValue(m_names.front());
            // Each name is given once, so a second prompt after a refusal gets the next one.
            m_names.erase(m_names.begin());
            return wxID_OK;
        }
        if (auto* editor = dynamic_cast<DlgSystemEditor*>(&dialog)) {
            // One condition for long entry and one for long exit. The counts of 1 that the tests
            // expect in the copied and reread systems come from here.
            editor->page(0)->addConditionRow(condition("Above", kClose, RvSeriesId::constant(10)));
            editor->page(1)->addConditionRow(condition("Below", kClose, RvSeriesId::constant(5)));
            editor->description()->SetValue("made in the editor");
            // Runs with the editor filled but not yet confirmed: the name has passed the first
            // check by then, and the system is not yet added.
            if (m_whileEditing)
                m_whileEditing();
            return editor->confirm() ? wxID_OK : wxID_CANCEL;
        }
        // OK on a message box only dismisses it; the dialog behind then goes on, for example by
        // asking for a name again.
        return wxID_OK;
    }

    std::vector<wxString> m_names;
    std::function<void()> m_whileEditing;
    qtest::ModalAnswer m_hook;
};

// Every test here starts from a store that has just been restarted, so nothing held in memory by
// an earlier test is carried over.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override { restartStore(); }
    // Fetches the instance on each call instead of keeping a pointer, so the same call works
    // before and after restartStore().
    RvTradingSystemMgr* store() { return RvTradingSystemMgr::instance(); }
};

}  // namespace

TEST_F(ManagerTest, AddsCopiesAndDeletesSystemsThatOutliveARestart)
{
    // The count at the start is the yardstick for the dialog's list, so the test does not depend
    // on how many systems there are.
    const unsigned int shipped = store()->getNumSystems();
    ASSERT_GT(shipped, 0u);
    {
        // The dialog lives in its own block and is gone before the store is restarted below.
        DlgSystemManager manager(wxTheApp->GetTopWindow(), DlgSystemManager::Mode::Manage);
        wxListCtrl* list = manager.list();
        EXPECT_EQ(static_cast<unsigned int>(list->GetItemCount()), shipped);

        // New: a name already in use is asked again; then the editor fills the system.
        Answers answers({"SMA Crossover 20-50", "Breakout", "Breakout copy"});
        // Uses up two of the three names: "SMA Crossover 20-50" is refused, "Breakout" is
        // accepted. "Breakout copy" stays in the queue for the Copy prompt further down, so the
        // same Answers object must still be alive there.
        click(&manager, "&New...");
        EXPECT_EQ(answers.hook().texts(), (std::vector<wxString>{"Trading system name", "System name already in use.",
                                                                 "Trading system name", "Trading System Editor"}));
        const long added = rowOf(list, "Breakout");
        ASSERT_NE(added, -1);
        EXPECT_EQ(list->GetItemText(added, 1), "made in the editor");

        // Copy keeps type, description and conditions under the new name.
        selectOnly(list, {added});
        // Copy works on the selected row and asks for a name only; the editor is not needed, and
        // the prompt gets the last name in the queue.
        click(&manager, "&Copy...");
        ASSERT_NE(rowOf(list, "Breakout copy"), -1);
        RvTradingSystem* copy = store()->getSystem(RvAtom("Breakout copy"));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getDescription(), "made in the editor");
        EXPECT_EQ(copy->getLongEntrySignal()->getNumConditions(), 1u);

        // Delete takes every selected row, without a prompt.
        selectOnly(list, {rowOf(list, "Breakout"), rowOf(list, "RSI Reversal 30-70")});
        click(&manager, "&Delete");
        EXPECT_EQ(rowOf(list, "Breakout"), -1);
        EXPECT_EQ(rowOf(list, "RSI Reversal 30-70"), -1);
        // Back at the first count: New and Copy added two systems, Delete removed two.
        EXPECT_EQ(static_cast<unsigned int>(list->GetItemCount()), shipped);
    }
    // From here on the store answers from what was written to disk, not from the objects the
    // dialog worked with.
    restartStore();
    std::vector<wxString> names;
    for (unsigned int i = 0; i < store()->getNumSystems(); ++i)
        names.push_back(store()->getSystemInfoAt(i).name.string());
    EXPECT_NE(std::find(names.begin(), names.end(), "Breakout copy"), names.end());
    // Whole names are compared, so the surviving "Breakout copy" cannot be mistaken for the
    // deleted "Breakout".
    EXPECT_EQ(std::find(names.begin(), names.end(), "Breakout"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "RSI Reversal 30-70"), names.end());
    // The index alone supplies the names above; fetching the system with its conditions shows that
    // its definition can be read back too.
    RvTradingSystem* reread = store()->getSystem(RvAtom("Breakout copy"));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->getLongExitSignal()->getNumConditions(), 1u);
    EXPECT_TRUE(wxFileName(store()->definitionsDir().GetPath(), "Breakout copy.xml").FileExists());
}

TEST_F(ManagerTest, ADeleteTheStoreRefusesEndsWithAMessage)
{
    DlgSystemManager manager(wxTheApp->GetTopWindow(), DlgSystemManager::Mode::Manage);
    wxListCtrl* list = manager.list();
    const long row = rowOf(list, "MACD Signal Cross");
    ASSERT_NE(row, -1);
    // The system goes from the store behind the dialog's back.
    ASSERT_EQ(store()->removeSystem(RvAtom("MACD Signal Cross")), 0);
    selectOnly(list, {row});
    qtest::ModalAnswer answer(wxID_OK);
    click(&manager, "&Delete");  // before: taken again and again, for ever
    // Exactly one message, and an ASSERT because the next line reads the first element.
    ASSERT_EQ(answer.texts().size(), 1u);
    EXPECT_TRUE(answer.texts()[0].Contains("MACD Signal Cross"));
    // A row whose delete was refused is kept in the list.
    EXPECT_NE(rowOf(list, "MACD Signal Cross"), -1);
}

// Another copy of the program lists a system of the name, as its own.
void listElsewhere(const wxString& name)
{
    const wxString indexPath = RvTradingSystemMgr::instance()->indexFile().GetFullPath();
    wxString index;
    // The temporary file object closes at the end of the statement, before the same path is opened
    // again for writing.
    ASSERT_TRUE(wxFFile(indexPath).ReadAll(&index));
    // Replace returns the number of replacements. An index without the closing tag gives 0 and
    // stops here, instead of being written back unchanged.
    ASSERT_TRUE(index.Replace("</Systems>", "<TradingSystem Name=\"" + name + "\" Desc=\"theirs\"/></Systems>"));
    ASSERT_TRUE(wxFFile(indexPath, "w").Write(index));
}

// Another copy of the program adds a system after this dialog filled its
// list: New with that name is refused in words, before the editor opens or,
// when the name was taken while it was open, with another name asked for the
// edited system. The other copy's system stays.
TEST_F(ManagerTest, ANameAnotherCopyAddedMeanwhileIsRefusedWithTheReason)
{
    const wxString inUse = "System name already in use.",
                   notAdded =
                       "could not be added: An object with the same name already exists.\nPlease give it "
                       "another name.";
    // The two rows differ in the moment the foreign entry appears, and so in the order of dialogs:
    // the refusal comes before the editor in the first row and after it in the second.
    struct {
        const char* when;
        wxString theirs;
        bool whileEditing;
        std::vector<wxString> texts;
    } rows[] = {
        {"before the name is asked",
         "Theirs first",
         false,
         {"Trading system name", inUse, "Trading system name", "Trading System Editor"}},
        {"while the editor is open",
         "Theirs later",
         true,
         {"Trading system name", "Trading System Editor", "The trading system 'Theirs later' " + notAdded,
          "Trading system name"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.when);
        // A second name derived from the first, free in both rows; "Theirs first" gives "Theirs
        // first, mine".
        const wxString mine = row.theirs + ", mine";
        {
            DlgSystemManager manager(wxTheApp->GetTopWindow(), DlgSystemManager::Mode::Manage);
            // Placed after the dialog is built, so its list was filled without the foreign system.
            if (!row.whileEditing)
                listElsewhere(row.theirs);
            // The callback is passed for both rows but acts only in the second. It holds
            // references to the loop's variables, which outlive `answers`.
            Answers answers({row.theirs, mine}, [&] {
                if (row.whileEditing)
                    listElsewhere(row.theirs);
            });
            click(&manager, "&New...");
            EXPECT_EQ(answers.hook().texts(), row.texts);
            // The foreign system is respected but not shown: the open dialog does not add it to
            // its list.
            EXPECT_EQ(rowOf(manager.list(), row.theirs), -1);
            const long added = rowOf(manager.list(), mine);
            ASSERT_NE(added, -1);
            // The text typed in the editor survives the refusal, so the second name is given to
            // the system already edited.
            EXPECT_EQ(manager.list()->GetItemText(added, 1), "made in the editor");
        }
        // Both entries must be read from the index on disk: saving ours must not have overwritten
        // theirs.
        restartStore();
        std::map<wxString, wxString> descriptions;
        for (unsigned int i = 0; i < store()->getNumSystems(); ++i)
            descriptions[store()->getSystemInfoAt(i).name.string()] = store()->getSystemInfoAt(i).description;
        // Looking up a missing name in the map yields an empty description, so a lost system fails
        // here as a mismatch. "theirs" is the text listElsewhere wrote.
        EXPECT_EQ(descriptions[row.theirs], "theirs");
        EXPECT_EQ(descriptions[mine], "made in the editor");
    }
}

// A listed system whose definition cannot be read is said when it is
// picked, and taken off the list and the index.
TEST_F(ManagerTest, ASystemWithoutItsFileIsSaidAndUnlisted)
{
    // The entry has no definition file. Here the restart follows at once so that the store, and
    // then the dialog, do list it.
    listElsewhere("Gone");
    restartStore();
    DlgSystemManager manager(wxTheApp->GetTopWindow(), DlgSystemManager::Mode::Manage);
    const long row = rowOf(manager.list(), "Gone");
    ASSERT_NE(row, -1);
    selectOnly(manager.list(), {row});
    qtest::ModalAnswer answer(wxID_OK);
    click(&manager, "&Edit...");
    EXPECT_EQ(answer.texts(),
              std::vector<wxString>{
                  "There was an error is accessing selected Trading System, it will now be deleted from this list."});
    EXPECT_EQ(rowOf(manager.list(), "Gone"), -1);
    // Shows that the entry was also removed from the index on disk, not just from the open list.
    restartStore();
    for (unsigned int i = 0; i < store()->getNumSystems(); ++i)
        EXPECT_NE(store()->getSystemInfoAt(i).name, RvAtom("Gone"));
}

TEST_F(ManagerTest, PickModeNeedsOneSystem)
{
    DlgSystemManager manager(wxTheApp->GetTopWindow(), DlgSystemManager::Mode::Pick);
    qtest::ModalAnswer answer(wxID_OK);
    // Nothing is selected yet, so the pick is refused with a message and the dialog can be used
    // again below.
    EXPECT_FALSE(manager.confirmPick());
    EXPECT_EQ(answer.texts(), std::vector<wxString>{"Please select at-least one system."});
    selectOnly(manager.list(), {rowOf(manager.list(), "Trend Pullback Long")});
    EXPECT_TRUE(manager.confirmPick());
    ASSERT_TRUE(manager.getSelectedSystem());
    // Compares addresses: the caller gets the object the store holds, not a copy of it.
    EXPECT_EQ(manager.getSelectedSystem().get(), store()->getSystem(RvAtom("Trend Pullback Long")))
        << "the store's own object";
}

// Uses no store: the editor works directly on the system it is given, and one system passes
// through three editors in turn. Each block relies on what the one before it saved.
TEST(SystemEditor, PagesTransferIntoTheSystem)
{
    // A new system: both sides, the short pages "same as" their long partner.
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    {
        DlgSystemEditor editor(wxTheApp->GetTopWindow(), system);
        EXPECT_EQ(editor.notebook()->GetPageCount(), 4u);
        // Pages 0 and 1 are long entry and long exit, 2 and 3 short entry and short exit.
        EXPECT_TRUE(editor.page(2)->sameAsTicked());
        EXPECT_TRUE(editor.page(3)->sameAsTicked());
        EXPECT_FALSE(editor.page(2)->list()->IsEnabled());
        editor.page(0)->addConditionRow(condition("Above", kClose, RvSeriesId::constant(10)));
        editor.page(1)->addConditionRow(condition("Below", kClose, RvSeriesId::constant(5)));
        editor.page(1)->addConditionRow(condition("MovesDown", kClose));
        // Set on the long exit page only, to be found again on the short entry signal that follows
        // it.
        editor.page(1)->anyRadio()->SetValue(true);
        {
            qtest::ModalAnswer answer(wxID_OK);
            // The conditions are complete at this point; the empty description alone holds the
            // confirmation back.
            EXPECT_FALSE(editor.confirm());
            EXPECT_EQ(answer.texts(), std::vector<wxString>{"Please provide system description"});
        }
        editor.description()->SetValue("described");
        ASSERT_TRUE(editor.confirm());
    }
    EXPECT_EQ(system->getDescription(), "described");
    ASSERT_NE(system->getShortEntrySignal(), nullptr);
    // The pairing is crosswise: short entry takes over the two conditions and the "any" rule of
    // long exit, and short exit those of long entry.
    EXPECT_EQ(system->getShortEntrySignal()->getNumConditions(), 2u) << "same as long exit";
    EXPECT_EQ(system->getShortEntrySignal()->getSignalEvalRule(), Rv::eEvalRuleAny);
    // Compares the conditions themselves, not their contents: both signals refer to the same
    // condition.
    EXPECT_EQ(system->getShortExitSignal()->getConditionAt(0), system->getLongEntrySignal()->getConditionAt(0));

    // Opened again: the saved short signals are separate objects, listed.
    {
        DlgSystemEditor editor(wxTheApp->GetTopWindow(), system);
        // "Same as" is not restored on opening. Once saved, the short side shows its own two
        // conditions, even though they equal those of long exit.
        EXPECT_FALSE(editor.page(2)->sameAsTicked());
        EXPECT_EQ(editor.page(2)->list()->GetItemCount(), 2);
        // Long only: the short pages leave and are not checked; the short signals go.
        editor.chooseType(Rv::eLongOnly);
        EXPECT_EQ(editor.notebook()->GetPageCount(), 2u);
        // Delete the first condition of the long exit page.
        wxListCtrl* exitList = editor.page(1)->list();
        exitList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // The handler is called directly, so it needs an event to be passed; this one is empty.
        wxCommandEvent none;
        editor.page(1)->onDeleteConditions(none);
        EXPECT_EQ(exitList->GetItemCount(), 1);
        EXPECT_EQ(exitList->GetItemBackgroundColour(0), wxColour(204, 220, 238)) << "recoloured as the first row";
        ASSERT_TRUE(editor.confirm());
    }
    EXPECT_EQ(system->getType(), Rv::eLongOnly);
    EXPECT_EQ(system->getShortEntrySignal(), nullptr);
    ASSERT_EQ(system->getLongExitSignal()->getNumConditions(), 1u);
    // The page held "Below" and "MovesDown" in that order, so deleting row 0 leaves "MovesDown".
    EXPECT_EQ(system->getLongExitSignal()->getConditionAt(0)->getName(), RvAtom("MovesDown"));

    // A short-only switch needs conditions of the short pages' own; Cancel leaves all as it was.
    {
        DlgSystemEditor editor(wxTheApp->GetTopWindow(), system);
        editor.chooseType(Rv::eLongAndShort);
        // The short pages have just come in behind the two long ones, so their first is at index
        // 2.
        EXPECT_EQ(editor.notebook()->GetSelection(), 2) << "short entry selected";
        editor.chooseType(Rv::eShortOnly);
        // Without long pages there is no partner to follow, so the box cannot be used and the
        // page's own empty list counts.
        EXPECT_FALSE(editor.page(2)->sameAsBox()->IsEnabled());
        qtest::ModalAnswer answer(wxID_OK);
        EXPECT_FALSE(editor.confirm());
        EXPECT_EQ(answer.texts(), std::vector<wxString>{"Conditions for short entry is not defined."});
    }
    // The type was changed twice in the editor, but the system takes it over only with a
    // successful confirm().
    EXPECT_EQ(system->getType(), Rv::eLongOnly);
}

// Whatever type the editor opens with and whichever it changes to, the
// notebook holds the pages of the new type's sides, long pages first, shows
// the first page of the side that came in, and the pages left out are hidden.
TEST(SystemEditor, EveryTypeChangeLeavesTheSidesPagesInOrder)
{
    const std::vector<wxString> longPages{"Long Entry", "Long Exit"}, shortPages{"Short Entry", "Short Exit"},
        bothSides{"Long Entry", "Long Exit", "Short Entry", "Short Exit"};
    // `selection` is an index into the notebook as it is after the change, not a page number:
    // short entry is 2 with both sides present and 0 when only the short side is.
    struct Case {
        Rv::RvTradingSystemType from, to;
        std::vector<wxString> titles;
        int selection;
    };
    const Case cases[] = {
        {Rv::eLongOnly, Rv::eShortOnly, shortPages, 0},       {Rv::eLongOnly, Rv::eLongAndShort, bothSides, 2},
        {Rv::eShortOnly, Rv::eLongOnly, longPages, 0},        {Rv::eShortOnly, Rv::eLongAndShort, bothSides, 0},
        {Rv::eLongAndShort, Rv::eLongOnly, longPages, 0},     {Rv::eLongAndShort, Rv::eShortOnly, shortPages, 0},
        {Rv::eLongAndShort, Rv::eLongAndShort, bothSides, 0},
    };
    for (const Case& c : cases) {
        RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
        system->setType(c.from);
        DlgSystemEditor editor(wxTheApp->GetTopWindow(), system);
        // Before the change the first page is shown for each starting type, so a selection of 2
        // afterwards comes from the change itself.
        EXPECT_EQ(editor.notebook()->GetSelection(), 0) << c.from;
        editor.chooseType(c.to);
        std::vector<wxString> titles;
        for (size_t i = 0; i < editor.notebook()->GetPageCount(); ++i)
            titles.push_back(editor.notebook()->GetPageText(i));
        EXPECT_EQ(titles, c.titles) << c.from << " to " << c.to;
        EXPECT_EQ(editor.notebook()->GetSelection(), c.selection) << c.from << " to " << c.to;
        EXPECT_EQ(editor.currentType(), int(c.to));
        // page(i) reaches all four pages even when the notebook holds two. A page taken out still
        // exists as a window and must not stay visible.
        for (int i = 0; i < 4; ++i) {
            const bool out = editor.notebook()->FindPage(editor.page(i)) == wxNOT_FOUND;
            EXPECT_FALSE(out && editor.page(i)->IsShown()) << c.from << " to " << c.to << ", page " << i;
        }
    }
}

TEST(ConditionEditor, ChoiceCodesRoundTrip)
{
    namespace code = RvSeriesChoiceCode;
    // Values on both sides of 128, where a signed byte would turn negative, up to 255, the largest
    // in a byte. Unequal pairs such as 200 and 1 would also expose swapped parts.
    for (unsigned int k : {0u, 1u, 127u, 128u, 200u, 255u})
        for (unsigned int j : {0u, 1u, 128u, 255u}) {
            const std::uint32_t value = code::indicatorOutput(k, j);
            EXPECT_EQ(code::kind(value), code::kIndicatorOutput);
            EXPECT_EQ(code::indicatorOf(value), k);
            EXPECT_EQ(code::outputOf(value), j);
        }
    EXPECT_EQ(code::kind(code::fixedValue(200)), code::kFixedValue);
    EXPECT_EQ(code::kind(code::kAddIndicator), 0u);
}

// "Other fixed value" takes the number a typed text starts with.
TEST(ConditionEditor, OtherFixedValueTakesTheLeadingNumber)
{
    RvObjectSmartPtr<RvTradingSystem> system(crossSystem(100));
    DlgConditionEditor editor(wxTheApp->GetTopWindow(), system.get());
    const int other = editor.secondChoice()->FindString("Other fixed value");
    ASSERT_NE(other, wxNOT_FOUND);
    const std::pair<const char*, const char*> cases[] = {
        {"12abc", "12"}, {"7.5", "7.5"}, {"50", "50"}, {"  3x", "3"}, {"-4.25 units", "-4.25"}, {"abc", "0"},
    };
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        // Looked up anew in each round, because taking a value can add an item and shift the
        // positions.
        editor.secondChoice()->SetSelection(editor.secondChoice()->FindString("Other fixed value"));
        // The init-capture makes a copy of `typed`; C++17 does not let a lambda capture a
        // structured binding by its name.
        qtest::ModalAnswer answer([typed = typed](wxDialog& d) {
            for (wxWindow* child : d.GetChildren())
                if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                    field->ChangeValue(typed);
            return int(wxID_OK);
        });
        // SetSelection sends no event, so the handler is called by hand, as a user's choice would
        // do it.
        editor.secondSeriesSelected();
        const int item = editor.secondChoice()->GetSelection();
        ASSERT_NE(item, wxNOT_FOUND);
        // The chosen item shows the number that was understood, not the text typed: "12abc" ends
        // as "12", and "abc", with no number in front, as "0".
        EXPECT_EQ(editor.secondChoice()->GetString(unsigned(item)), shown);
    }
}

TEST(ConditionEditor, BuildsConditionsFromTheChoices)
{
    RvObjectSmartPtr<RvTradingSystem> system(crossSystem(100));
    DlgConditionEditor editor(wxTheApp->GetTopWindow(), system.get());
    // A new condition starts with no first series chosen, which is what makes the confirm() below
    // fail.
    EXPECT_EQ(editor.firstChoice()->GetSelection(), wxNOT_FOUND);
    {
        qtest::ModalAnswer answer(wxID_OK);
        EXPECT_FALSE(editor.confirm());
        EXPECT_EQ(answer.texts(), std::vector<wxString>{"Please select valid value for first series."});
    }
    // Modify a condition whose constant is not offered: an item is added behind 200.
    RvObjectSmartPtr<RvCondition> above(condition("Above", kClose, RvSeriesId::constant(12.5)));
    editor.setCondition(above.get());
    const int item = editor.secondChoice()->GetSelection();
    ASSERT_NE(item, wxNOT_FOUND);
    EXPECT_EQ(editor.secondChoice()->GetString(static_cast<unsigned int>(item)), "12.5");
    // The added item stands directly behind the "200" entry.
    EXPECT_EQ(editor.secondChoice()->GetString(static_cast<unsigned int>(item - 1)), "200");
    // For a given constant, findOrAddFixedValue returns the same item that findSeriesItem finds.
    EXPECT_EQ(editor.findOrAddFixedValue(50), editor.findSeriesItem(editor.secondChoice(), RvSeriesId::constant(50)));
    ASSERT_TRUE(editor.confirm());
    RvObjectSmartPtr<RvCondition> made = editor.getCondition();
    ASSERT_TRUE(made);
    // Modifying builds a new condition; the one passed to setCondition is not handed back.
    EXPECT_NE(made.get(), above.get());
    EXPECT_EQ(made->getName(), RvAtom("Above"));
    EXPECT_TRUE(made->getFirstSeries() == kClose);
    EXPECT_EQ(made->getSecondSeries().value, 12.5);

    // A single-series operator disables the second series; back to two asks for it.
    const int movesUp = editor.operatorChoice()->FindString("MovesUp");
    ASSERT_NE(movesUp, wxNOT_FOUND);
    editor.operatorChoice()->SetSelection(movesUp);
    // Setting the choice from code sends no event, so the reaction to the operator must be
    // triggered here and again after "Below".
    editor.operatorSelected();
    EXPECT_FALSE(editor.secondChoice()->IsEnabled());
    editor.operatorChoice()->SetSelection(editor.operatorChoice()->FindString("Below"));
    editor.operatorSelected();
    EXPECT_TRUE(editor.secondChoice()->IsEnabled());
    qtest::ModalAnswer answer(wxID_OK);
    // The first series is still accepted, but the earlier 12.5 does not return with the two-series
    // operator: the second must be chosen afresh.
    EXPECT_FALSE(editor.confirm());
    EXPECT_EQ(answer.texts(), std::vector<wxString>{"Please select valid value for second series."});
}
