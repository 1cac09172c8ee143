// The shared security selection and the dialogs that add securities and
// categories, over a real history database.
#include "dialog_fixture.h"
#include "history_fixture.h"
#include "modal_answer.h"
#include "pixel_probe.h"

#include "core/rv_repositories.h"
#include "dialogs/rv_add_symbol_dlg.h"
#include "dialogs/rv_symbol_selection_dlg.h"

#include <wx/checklst.h>

using namespace dlgtest;

namespace {

// Runs the program's security selection dialog and the two dialogs that add a security and a
// category against a history database that each test fills afresh. Thin subclasses make the
// dialogs' protected controls public, and the selection's helper methods turn its lists into
// strings that a test can compare whole. The simpler tests never show the dialog modally: they set
// controls, send events and clicks to it and read the lists back. The layout tests run a real
// modal loop as steps, each a condition to wait for and an action, and check what the steps
// recorded once the loop has ended.
struct Selection : RvSymbolSelectionDlg {
    using FBSymbolSelectionDlg::m_addButton;
    using FBSymbolSelectionDlg::m_categoryList;
    using FBSymbolSelectionDlg::m_collapseButton;
    using FBSymbolSelectionDlg::m_providerList;
    using FBSymbolSelectionDlg::m_securityList;
    using RvSymbolSelectionDlg::RvSymbolSelectionDlg;

    // Reads the first column from top to bottom, so a comparison checks the sort order as well as
    // which securities are listed.
    std::vector<std::string> tickers() const
    {
        std::vector<std::string> out;
        for (long row = 0; row < m_securityList->GetItemCount(); ++row)
            out.push_back(m_securityList->GetItemText(row).utf8_string());
        return out;
    }
    // Puts the tick state in front of each name, so one comparison covers order, names and ticks:
    // a ticked US.NYSE.STOCK reads "+US.NYSE.STOCK", an unticked one "-US.NYSE.STOCK".
    std::vector<std::string> categories() const
    {
        std::vector<std::string> out;
        for (unsigned int i = 0; i < m_categoryList->GetCount(); ++i)
            out.push_back((m_categoryList->IsChecked(i) ? "+" : "-") + m_categoryList->GetString(i).utf8_string());
        return out;
    }
    // A toggle as the toolkit reports it, whatever the mouse pointer is over.
    void toggle(const char* name)
    {
        const int item = m_categoryList->FindString(name);
        // A failed assertion here returns from toggle() alone; the calling test goes on with the
        // list unchanged.
        ASSERT_NE(item, wxNOT_FOUND) << name;
        // Check() changes the box without sending an event, so the event the dialog reacts to is
        // built by hand below. The state must change first, because a handler that looks at the
        // boxes has to find the new one.
        m_categoryList->Check(unsigned(item), !m_categoryList->IsChecked(unsigned(item)));
        wxCommandEvent event(wxEVT_CHECKLISTBOX, m_categoryList->GetId());
        event.SetInt(item);
        event.SetEventObject(m_categoryList);
        m_categoryList->ProcessWindowEvent(event);
    }
};

// Making these fields public lets a test fill in the form directly and then press OK through the
// dialog's normal button handling.
struct AddSymbol : RvAddSymbolDlg {
    using FBAddSymbolDlg::m_categoryBox;
    using FBAddSymbolDlg::m_nameText;
    using FBAddSymbolDlg::m_symbolText;
    using RvAddSymbolDlg::RvAddSymbolDlg;
};

// The two radio buttons are reachable separately because the dialog starts with neither chosen, a
// state the test checks.
struct AddCategory : RvAddCategoryDlg {
    using FBAddCategoryDlg::m_countryChoice;
    using FBAddCategoryDlg::m_exchangeText;
    using FBAddCategoryDlg::m_indexRadio;
    using FBAddCategoryDlg::m_stockRadio;
    using RvAddCategoryDlg::RvAddCategoryDlg;
};

// Gives each test a database with three categories and five securities; the expected lists in the
// tests are built on exactly these rows.
class SecuritySelectionTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A skip in the base SetUp() returns from that function only, so it has to be looked at
        // again here before the database is opened.
        if (IsSkipped())
            return;
        ASSERT_TRUE(openHistoryDatabase(dir + "/hist.vrkdb"));
        // The tickers go in unsorted, so a list that reads AAPL, INTC, MSFT shows that the dialog
        // sorted it and did not merely keep the insertion order.
        add("US.NASDAQ.STOCK", {{"MSFT", "Microsoft"}, {"AAPL", "Apple"}, {"INTC", "Intel"}});
        add("US.NASDAQ.INDEX", {{"NDX", "Nasdaq 100"}});
        add("US.NYSE.STOCK", {{"IBM", "International"}});
    }
    // Creates the category and then its securities. The category must be new, since adding one
    // that exists is refused. In SetUp() a failed assertion in here also keeps the test body from
    // running, although it returns only from this method.
    void add(const char* category, std::vector<std::pair<const char*, const char*>> securities)
    {
        RvObjectSmartPtr<RvCategory> c(db->addCategory(category, kProvider));
        ASSERT_TRUE(c) << category;
        for (const auto& [ticker, name] : securities) {
            RvObjectSmartPtr<RvSecurity> s(c->addSecurity(ticker, name));
            ASSERT_TRUE(s) << ticker;
        }
    }
};

}  // namespace

TEST_F(SecuritySelectionTest, ListsProvidersCategoriesAndTheSecuritiesOfTheTickedOnes)
{
    Selection dialog(nullptr);
    ASSERT_GE(dialog.m_providerList->GetCount(), 1u);
    EXPECT_NE(dialog.m_providerList->FindString(kProvider), wxNOT_FOUND);
    // The two default categories are ticked on first use.
    EXPECT_EQ(dialog.categories(),
              (std::vector<std::string>{"+US.NASDAQ.INDEX", "+US.NASDAQ.STOCK", "-US.NYSE.STOCK"}));
    // The rows of both ticked categories are merged and sorted by ticker: NDX comes from the index
    // category, the other three from the stock category, and IBM is absent because its category is
    // not ticked.
    EXPECT_EQ(dialog.tickers(), (std::vector<std::string>{"AAPL", "INTC", "MSFT", "NDX"}));

    dialog.toggle("US.NYSE.STOCK");
    EXPECT_EQ(dialog.tickers(), (std::vector<std::string>{"AAPL", "IBM", "INTC", "MSFT", "NDX"}));
    dialog.toggle("US.NASDAQ.STOCK");
    // Unticking removes just that category's rows: AAPL, INTC and MSFT go, IBM and NDX stay.
    EXPECT_EQ(dialog.tickers(), (std::vector<std::string>{"IBM", "NDX"}));
    // This leaves US.NYSE.STOCK as the single ticked category, which sets up the next toggle: it
    // would leave none ticked, so the dialog ticks the box again and IBM stays listed.
    dialog.toggle("US.NASDAQ.INDEX");
    dialog.toggle("US.NYSE.STOCK");  // the last ticked one stays ticked
    EXPECT_EQ(dialog.categories(),
              (std::vector<std::string>{"-US.NASDAQ.INDEX", "-US.NASDAQ.STOCK", "+US.NYSE.STOCK"}));
    EXPECT_EQ(dialog.tickers(), (std::vector<std::string>{"IBM"}));
}

TEST_F(SecuritySelectionTest, MultipleSelectionGivesEachChosenSecurityOnce)
{
    Selection dialog(nullptr);
    qtest::ModalAnswer answers;
    // The answer is queued before the click because the message box opens inside the click's
    // handler, and the click does not return until the box is answered.
    answers.answer(wxID_OK);
    click(&dialog, wxID_OK);
    EXPECT_EQ(answers.last(), "Please select at-least one symbol.");
    EXPECT_TRUE(dialog.selectedIds.empty());

    // A provider chosen again lists no category twice, so no security twice.
    wxCommandEvent again(wxEVT_LISTBOX, dialog.m_providerList->GetId());
    // The event carries the first provider's index. Sending it again makes the dialog handle the
    // same choice a second time, which must leave three categories and not six.
    again.SetInt(0);
    dialog.m_providerList->ProcessWindowEvent(again);
    EXPECT_EQ(dialog.m_categoryList->GetCount(), 3u);
    dialog.toggle("US.NYSE.STOCK");
    EXPECT_EQ(dialog.tickers(), (std::vector<std::string>{"AAPL", "IBM", "INTC", "MSFT", "NDX"}));

    // The rows are AAPL, IBM, INTC, MSFT, NDX, so rows 0 and 3 are AAPL and MSFT. They belong to
    // the same category but are not neighbours, so a range selection would give a different
    // result.
    selectRow(dialog.m_securityList, 0);
    selectRow(dialog.m_securityList, 3);
    click(&dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // The ids are looked up in the database and not written as numbers, so the check does not
    // depend on how the database hands them out.
    RvObjectSmartPtr<RvSecurity> aapl(security("US.NASDAQ.STOCK", "AAPL"));
    RvObjectSmartPtr<RvSecurity> msft(security("US.NASDAQ.STOCK", "MSFT"));
    EXPECT_EQ(dialog.selectedIds, (std::vector<unsigned int>{aapl->getId(), msft->getId()}));

    // The column sort: Symbol twice reverses, then Name ascends.
    wxListEvent column(wxEVT_LIST_COL_CLICK, dialog.m_securityList->GetId());
    // The list already stands in ascending Symbol order, so a single click on that column is
    // enough to turn it round.
    column.m_col = 0;
    dialog.m_securityList->ProcessWindowEvent(column);
    EXPECT_EQ(dialog.tickers(), (std::vector<std::string>{"NDX", "MSFT", "INTC", "IBM", "AAPL"}));
    column.m_col = 1;
    dialog.m_securityList->ProcessWindowEvent(column);
    // The order follows the names and not the tickers: Apple, Intel, International, Microsoft,
    // Nasdaq 100. INTC therefore comes before IBM, since "Intel" sorts before "International".
    EXPECT_EQ(dialog.tickers(), (std::vector<std::string>{"AAPL", "INTC", "IBM", "MSFT", "NDX"}));
    EXPECT_EQ(answers.unexpected, 0);
}

TEST_F(SecuritySelectionTest, TickedCategoriesAreRememberedForTheNextDialog)
{
    {
        // The block destroys this dialog before the settings are read and before the next dialog
        // is built, so the second one can learn the ticks only from what was stored.
        Selection dialog(nullptr);
        dialog.toggle("US.NYSE.STOCK");
        dialog.toggle("US.NASDAQ.INDEX");
    }
    // Each ticked name is followed by a semicolon, the last one included. From the two default
    // ticks the toggles added US.NYSE.STOCK and removed US.NASDAQ.INDEX, which leaves these two in
    // list order.
    EXPECT_EQ(host->getSettingsStore().Read("/dlg/symbol_selection/preferred_categories", ""),
              "US.NASDAQ.STOCK;US.NYSE.STOCK;");
    Selection dialog(nullptr);
    EXPECT_EQ(dialog.categories(),
              (std::vector<std::string>{"-US.NASDAQ.INDEX", "+US.NASDAQ.STOCK", "+US.NYSE.STOCK"}));
}

TEST_F(SecuritySelectionTest, AddSecurityChecksItsInputAndTheNewRowShowsUp)
{
    Selection selection(nullptr);
    selection.Show();
    qtest::ModalAnswer answers;
    // The selection is the parent of this dialog; the test relies on that link when it expects the
    // new security to appear in the selection's list without reopening it.
    AddSymbol dialog(&selection);
    // Showing a dialog normally triggers its initialisation. This one is not shown, so the call is
    // made by hand, and the category box is searched only afterwards.
    dialog.InitDialog();
    const int nasdaq = dialog.m_categoryBox->FindString("US.NASDAQ.STOCK");
    ASSERT_NE(nasdaq, wxNOT_FOUND);

    // One refused input and the message it must produce. Each row is wrong in one respect, so the
    // message tells which check refused it.
    struct Case {
        int category;
        const char* symbol;
        const char* name;
        const char* message;
    } cases[] = {
        {wxNOT_FOUND, "AMZN", "Amazon", "Please select a category where you want to add security."},
        {nasdaq, "", "Amazon", "Please provider symbol of security."},
        {nasdaq, " AMZN", "Amazon", "Symbol of security must not contain any space or tab character."},
        {nasdaq, "AM\tZN", "Amazon", "Symbol of security must not contain any space or tab character."},
        {nasdaq, "AMZN", "", "Please provider name of security."},
        {nasdaq, "MSFT", "Again", "The security could not be added to the category."},  // a duplicate
    };
    for (const Case& c : cases) {
        // All three fields are set on every pass because the same dialog serves all cases;
        // otherwise a value from the previous case could cause the refusal. wxNOT_FOUND clears the
        // category choice.
        dialog.m_categoryBox->SetSelection(c.category);
        dialog.m_symbolText->SetValue(c.symbol);
        dialog.m_nameText->SetValue(c.name);
        answers.answer(wxID_OK);
        click(&dialog, wxID_OK);
        EXPECT_EQ(answers.last(), c.message) << c.symbol;
        // A refused input must not end the dialog with OK, as a caller would take that to mean
        // that the security exists.
        EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
    }
    // Five inputs failed the form's checks and one failed in the database; none of them may leave
    // a row behind, and MSFT is still listed once.
    EXPECT_EQ(selection.tickers(), (std::vector<std::string>{"AAPL", "INTC", "MSFT", "NDX"}));

    // The category is not set again: the last refused case left US.NASDAQ.STOCK selected.
    dialog.m_symbolText->SetValue("AMZN");
    dialog.m_nameText->SetValue("Amazon");
    click(&dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(selection.tickers(), (std::vector<std::string>{"AAPL", "AMZN", "INTC", "MSFT", "NDX"}));
    // Reading the security back from the database shows that it was stored and not just added to
    // the visible list.
    RvObjectSmartPtr<RvSecurity> added(security("US.NASDAQ.STOCK", "AMZN"));
    ASSERT_TRUE(added);
    EXPECT_STREQ(added->getName(), "Amazon");
    EXPECT_EQ(answers.unexpected, 0);
}

TEST_F(SecuritySelectionTest, AddCategoryChecksItsInputAndTheNewCategoryIsTickedAndSelected)
{
    Selection selection(nullptr);
    selection.Show();
    // The three dialogs form a chain: the selection is the parent of the security dialog, which is
    // the parent of the category dialog. One accepted category has to reach both dialogs above it.
    AddSymbol addSymbol(&selection);
    addSymbol.InitDialog();
    addSymbol.Show();
    qtest::ModalAnswer answers;
    AddCategory dialog(&addSymbol);
    // The repository hands out a const pointer while the dialog's field is not const, hence the
    // cast. The provider is set before InitDialog() so that it is in place when the dialog
    // initialises, and it is the one the new category is looked up under later.
    dialog.dataProvider = const_cast<RvDataProvider*>(RvDataProviderRepository::instance().getObj(RvAtom(kProvider)));
    dialog.InitDialog();
    EXPECT_EQ(dialog.m_countryChoice->GetCount(), 239u) << "NO COUNTRY cannot be chosen";
    EXPECT_FALSE(dialog.m_stockRadio->GetValue());
    EXPECT_FALSE(dialog.m_indexRadio->GetValue());
    const int us = dialog.m_countryChoice->FindString("UNITED STATES");
    ASSERT_NE(us, wxNOT_FOUND);

    // One refused input and its message. The order of the rows matters, because the chosen type
    // carries over from one row to the next.
    struct Case {
        int country;
        const char* exchange;
        int type;  // 0 none, 1 stock, 2 index
        const char* message;
    } cases[] = {
        {us, "AMEX", 0, "Please select type."},  // first: a type once chosen cannot be unchosen
        {wxNOT_FOUND, "AMEX", 1, "Please select country."},
        {us, "", 1, "Please provide short name of exchange."},
        {us, "AM3X", 1, "Exchange name should contain only alphabets."},
        {us, "AM.X", 1, "Exchange name should contain only alphabets."},
        {us, "NYSE", 1, "The category could not be added to the database."},  // exists already
    };
    for (const Case& c : cases) {
        dialog.m_countryChoice->SetSelection(c.country);
        dialog.m_exchangeText->SetValue(c.exchange);
        // Type 0 touches neither button, so the first case runs with both still unset, as the
        // dialog opened.
        if (c.type == 1)
            dialog.m_stockRadio->SetValue(true);
        else if (c.type == 2)
            dialog.m_indexRadio->SetValue(true);
        answers.answer(wxID_OK);
        click(&dialog, wxID_OK);
        EXPECT_EQ(answers.last(), c.message) << c.exchange;
        EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
    }
    // The country is still the one from the last refused case. With "amex" and the index type the
    // parts join to US.amex.INDEX; the lower case letters pass the alphabet check and are not
    // raised.
    dialog.m_exchangeText->SetValue("amex");
    dialog.m_indexRadio->SetValue(true);
    click(&dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    RvObjectSmartPtr<RvCategory> added(db->getCategory("US.amex.INDEX", kProvider));
    ASSERT_TRUE(added) << "the exchange keeps its case";
    EXPECT_EQ(addSymbol.m_categoryBox->GetStringSelection(), "US.amex.INDEX");
    const auto ticked = selection.categories();
    // The leading plus makes this search prove two things at once: the selection lists the new
    // category, and it is ticked.
    EXPECT_NE(std::find(ticked.begin(), ticked.end(), "+US.amex.INDEX"), ticked.end());
    EXPECT_EQ(answers.unexpected, 0);
}

// The list lays out its rows whenever it changes size: at first show and
// when a person enlarges the dialog, rows fill the list and take clicks.
TEST_F(SecuritySelectionTest, RowsFillTheListAfterTheDialogGrowsAndTakeClicks)
{
    // Forty securities, T100 to T139, give the list rows to show in the space it gains when the
    // dialog grows.
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({"T" + std::to_string(100 + i), "Security " + std::to_string(i)});
    {
        // The category exists since SetUp(), so it is fetched here; add() would fail on it.
        RvObjectSmartPtr<RvCategory> c(db->getCategory("US.NASDAQ.STOCK", kProvider));
        for (const auto& [ticker, name] : many)
            RvObjectSmartPtr<RvSecurity>(c->addSecurity(ticker.c_str(), name.c_str()));
    }
    Selection dialog(nullptr);
    // wxID_NONE lets the dialog under test really open and run its modal loop; any other dialog is
    // closed at once with OK.
    qtest::ModalAnswer answers([&](wxDialog& d) { return &d == &dialog ? int(wxID_NONE) : int(wxID_OK); });
    wxListCtrl* list = dialog.m_securityList;
    // The rows' window beside the header: as wide as the list's client area,
    // and as high as what the header leaves; the columns share the width.
    auto rowsFill = [list] {
        wxSize rows, header;
        // The list is built from child windows. The one at the top edge is taken as the header and
        // the other as the rows' window.
        for (wxWindow* child : list->GetChildren())
            (child->GetPosition().y == 0 ? header : rows) = child->GetSize();
        const wxSize client = list->GetClientSize();
        // The width must match exactly, while the height may fall short by two pixels. With a
        // client height of 300 and a header of 24, the rows' window must be at least 274 high.
        return rows.x == client.x && rows.y >= client.y - header.y - 2 &&
               list->GetColumnWidth(0) + list->GetColumnWidth(1) == client.x;
    };
    // The steps store their findings here and the test checks them after the modal loop, so a
    // wrong layout does not keep the steps from reaching Cancel.
    bool filledAtFirst = false, filledWhenGrown = false;
    wxSize before;
    long clicked = -1;
    runModal(dialog,
             {
                 {settled([&] { return list; }),
                  [&] {
                      filledAtFirst = rowsFill();
                      before = list->GetSize();
                      // The dialog grows by 200 pixels in height, and the next step waits until
                      // the list itself is over 100 pixels higher and has settled. Measuring
                      // straight away could still see the old layout.
                      dialog.SetSize(dialog.GetSize() + wxSize(120, 200));
                  }},
                 {[&, grown = settled([&] { return list; })] { return list->GetSize().y > before.y + 100 && grown(); },
                  [&] {
                      filledWhenGrown = rowsFill();
                      // The lowest whole row, in the part the dialog gained.
                      clicked = list->GetTopItem() + list->GetCountPerPage() - 1;
                      realClickRow(list, clicked);
                  }},
                 {[&] { return list->GetSelectedItemCount() > 0; },
                  [&] { clickThrough(dialog.FindWindow(wxID_CANCEL)); }},
             });
    EXPECT_TRUE(filledAtFirst);
    EXPECT_TRUE(filledWhenGrown);
    EXPECT_GT(clicked, 10);
    // The selected row must be the very one that was clicked, which shows that the drawn rows and
    // the click positions agree after the resize.
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), clicked);
}

// A person collapses the dialog to the list and closes it; the next one
// opens collapsed, as it was left, and the person expands it: the providers,
// categories and Add button come back whole beside the list, and the toolkit
// has nothing to say about their layout (a warning fails the test program).
TEST_F(SecuritySelectionTest, ExpandingAgainBringsTheProvidersBackWhole)
{
    // A category whose name takes much of the dialog's width.
    add("US.NASDAQ-GLOBAL-SELECT.STOCK", {{"ADBE", "Adobe"}});
    const wxString collapse = ">> Collapse";
    const wxString expand = "<< Expand";
    // Builds a condition for one label that holds once the button shows it and has settled in its
    // place. Both parts matter: the label can change while the button is still moving, and a real
    // click would then miss it.
    auto shows = [](wxButton* toggle, const wxString& label) {
        return [toggle, label, placed = settled([toggle] { return toggle; })] {
            return toggle->GetLabelText() == label && placed();
        };
    };
    {
        // The block ends the first dialog's life before the second is built, so the collapsed
        // state has to come from what was remembered.
        Selection dialog(nullptr);
        wxButton* toggle = dialog.m_collapseButton;
        bool addHidden = false;
        runModal(dialog, {{shows(toggle, collapse), [toggle] { clickThrough(toggle); }},
                          {shows(toggle, expand), [&] {
                               addHidden = !dialog.m_addButton->IsShownOnScreen();
                               clickThrough(dialog.FindWindow(wxID_CANCEL));
                           }}});
        EXPECT_TRUE(addHidden);
    }
    Selection dialog(nullptr);
    wxButton* toggle = dialog.m_collapseButton;
    wxButton* add = dialog.m_addButton;
    // Checked before the dialog is shown: the remembered state is already applied by the
    // constructor.
    EXPECT_EQ(toggle->GetLabelText(), expand);
    bool categoriesShown = false;
    wxRect addRect;
    wxRect listRect;
    std::vector<std::string> squeezed;  // buttons narrower than their text needs
    runModal(dialog, {{shows(toggle, expand), [toggle] { clickThrough(toggle); }},
                      {[&, placed = settled([add] { return add; })] {
                           return toggle->GetLabelText() == collapse && add->IsShownOnScreen() && placed();
                       },
                       [&] {
                           categoriesShown = dialog.m_categoryList->IsShownOnScreen();
                           // Looks at the dialog's direct children. The cast picks out the
                           // buttons, and the labels of those too narrow are collected so that a
                           // failure names them.
                           for (wxWindow* child : dialog.GetChildren())
                               if (auto* button = dynamic_cast<wxButton*>(child);
                                   button && button->GetSize().x < button->GetBestSize().x)
                                   squeezed.push_back(button->GetLabelText().utf8_string());
                           // Screen coordinates let the two rectangles be compared even if the
                           // controls sit in different parent windows.
                           addRect = add->GetScreenRect();
                           listRect = dialog.m_securityList->GetScreenRect();
                           // The picture is taken before Cancel is clicked, while the expanded
                           // dialog is still on the screen.
                           qtest::savePng(qtest::grabScreen(dialog.GetScreenRect()),
                                          qtest::pictureFolder() + "/security_selection_expanded.png");
                           clickThrough(dialog.FindWindow(wxID_CANCEL));
                       }}});
    EXPECT_TRUE(categoriesShown);
    EXPECT_EQ(squeezed, std::vector<std::string>{});
    // GetRight() is the last pixel column inside the button. For a button at x 10 and 80 wide it
    // is 89, so the list has to start at 90 or further right.
    EXPECT_GT(listRect.x, addRect.GetRight()) << "the list beside the providers";
}

// A person collapses the dialog and expands it again: only its width
// changes, never through a smaller size on the way (a request the window
// manager may answer late, after the dialog grew again, which lays the
// contents out squeezed).
TEST_F(SecuritySelectionTest, CollapsingAndExpandingChangeOnlyTheWidth)
{
    Selection dialog(nullptr);
    wxButton* toggle = dialog.m_collapseButton;
    std::vector<wxSize> sizes;  // every size the dialog took
    dialog.Bind(wxEVT_SIZE, [&](wxSizeEvent& event) {
        sizes.push_back(dialog.GetClientSize());
        // Without Skip() the event would stop at this handler and the dialog would not lay out its
        // contents on a resize.
        event.Skip();
    });
    wxSize opened;
    auto shows = [toggle](const wxString& label) {
        return [toggle, label, placed = settled([toggle] { return toggle; })] {
            return toggle->GetLabelText() == label && placed();
        };
    };
    runModal(dialog, {{settled([toggle] { return toggle; }),
                       [&] {
                           opened = dialog.GetClientSize();
                           // Drops the sizes the dialog went through while opening; from here on
                           // the record holds what collapsing and expanding cause.
                           sizes.clear();
                           clickThrough(toggle);
                       }},
                      {shows("<< Expand"), [toggle] { clickThrough(toggle); }},
                      {shows(">> Collapse"), [&] { clickThrough(dialog.FindWindow(wxID_CANCEL)); }}});
    // An empty record would let the loop below pass without checking anything.
    ASSERT_FALSE(sizes.empty());
    // Every recorded step is compared, not just the last one, because a brief smaller height in
    // between would not show in the final size.
    for (const wxSize& size : sizes)
        EXPECT_EQ(size.y, opened.y) << size.x << "x" << size.y;
    EXPECT_EQ(dialog.GetClientSize(), opened);
}
