// The indicator configuration (parameters and graphics), the drawable dialog
// and the indicator selection, on real catalogue indicators.
#include "dialog_driver.h"
#include "history_fixture.h"
#include "modal_steps.h"
#include "pixel_probe.h"
#include "real_input.h"

#include "analysis/rv_color_scheme.h"
#include "analysis/rv_drawable.h"
#include "analysis/rv_drawable_registry.h"
#include "analysis/rv_indicator_registry.h"
#include "analysis/rv_talib_indicator.h"
#include "dialogs/rv_graphic_configurator_dlg.h"
#include "dialogs/rv_indic_config_dlg.h"
#include "dialogs/rv_indic_graphics_page.h"
#include "dialogs/rv_indicator_dialogs.h"
#include "dialogs/rv_indicator_selection_dlg.h"
#include "ui/rv_indic_series_selector.h"

#include <gtest/gtest.h>
#include <wx/clrpicker.h>
#include <wx/srchctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

using qtest::click;
using qtest::DialogDriver;

// Drives the indicator configuration, the dialog for a single drawable and the indicator selection
// through their own modal loops, on indicators cloned from a registry shared by the suite. A test
// first sets up a driver that acts inside each dialog as it opens, then makes the blocking call
// that opens it, and finally checks the indicator and the message boxes recorded. The driver has
// to exist before that call, since nothing else would end the dialog. The selection dialog is one
// shared instance, so its search text and selected rows carry over between tests, which clear them
// where they matter.
class IndicatorDialogs : public ::testing::Test {
protected:
    // Runs once for all tests here. The registry becomes the current one before the indicators are
    // registered, so that they land in it; the tests then look them up through s_registry.
    static void SetUpTestSuite()
    {
        s_registry = new RvIndicatorRegistry;
        RvIndicatorRegistry::setCurrent(s_registry);
        TaLibIndicator::registerAll();
        rvInstallIndicatorDialogs();
    }

    // A fresh instance as the selection makes it (nobody holds it yet).
    static RvObjectSmartPtr<RvIndicator> make(const char* name)
    {
        const RvIndicator* prototype = s_registry->getIndicator(RvAtom(name));
        // An EXPECT and not an ASSERT, because a function that returns a value cannot use the
        // fatal form. An unknown name therefore gives an empty pointer, which the caller has to
        // test before using it.
        EXPECT_NE(prototype, nullptr) << name;
        return RvObjectSmartPtr<RvIndicator>(prototype ? prototype->clone(7) : nullptr);
    }

    static RvIndicatorRegistry* s_registry;
};
RvIndicatorRegistry* IndicatorDialogs::s_registry = nullptr;

// Types text into the editor of one parameter row.
void typeInto(RvIndicOptParamConfiguratorPanal* page, size_t row, const wxString& text)
{
    // The editor is a spin control for whole-number ranges and a text field for real numbers. Text
    // goes to both as a string, so a test can enter values outside the range or no number at all.
    // An editor of another kind is left untouched.
    wxWindow* editor = page->editor(row);
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(editor))
        spin->SetValue(text);
    else if (auto* field = dynamic_cast<wxTextCtrl*>(editor))
        field->ChangeValue(text);
}

// How the user leaves the dialog after typing. The Apply variants switch to the graphics page
// first, which writes the parameters to the indicator before OK or Cancel is pressed;
// BadThenCancel tries OK and a page change with a bad value, then gives up.
enum class Ending { Ok, Cancel, ApplyThenCancel, BadThenCancel, ApplyThenOk };

struct ParamCase {
    const char* indicator;
    size_t row;
    const char* typed;
    Ending ending;
    // What configure() must return. It tells how the dialog ended and not whether the parameter
    // changed: ApplyThenCancel gives false although the new value stays.
    bool configured;
    double expected;  // parameter `row` afterwards
    // Messages for each refused attempt. BadThenCancel makes two attempts, so the total checked
    // below is twice this number.
    size_t messages;
};

TEST_F(IndicatorDialogs, ParametersAfterOkApplyAndCancel)
{
    const ParamCase cases[] = {
        {"SMA", 0, "20", Ending::Ok, true, 20, 0},
        {"SMA", 0, "20", Ending::Cancel, false, 30, 0},
        // Leaving the page applies: Cancel afterwards keeps it.
        {"SMA", 0, "20", Ending::ApplyThenCancel, false, 20, 0},
        // Typed past the catalogue's range: the field holds the nearest limit.
        {"SMA", 0, "0", Ending::Ok, true, 1, 0},
        // Not a number: refused with a message, nothing applied.
        {"BBANDS", 1, "3.5", Ending::Ok, true, 3.5, 0},
        {"BBANDS", 1, "abc", Ending::BadThenCancel, false, 2, 1},
        {"MACD", 2, "7", Ending::ApplyThenOk, true, 7, 0},
        {"ADX", 0, "10", Ending::Ok, true, 10, 0},
        {"ADX", 0, "100001", Ending::Ok, true, 100000, 0},
    };
    for (const ParamCase& c : cases) {
        SCOPED_TRACE(std::string(c.indicator) + " " + c.typed);
        // Each case gets its own clone, so a value typed in one case cannot become the starting
        // value of another; SMA starts from 30 every time.
        RvObjectSmartPtr<RvIndicator> indicator = make(c.indicator);
        ASSERT_TRUE(indicator);
        // The assertions in this action return from the action alone. The driver then finds the
        // dialog still open, reports it and cancels it, so a failure does not leave the test
        // hanging in the modal loop.
        DialogDriver driver([&c](wxDialog& dialog) {
            auto* dlg = dynamic_cast<RvIndicConfigDlg*>(&dialog);
            ASSERT_NE(dlg, nullptr);
            ASSERT_NE(dlg->getParametersPage(), nullptr);
            ASSERT_NE(dlg->getGraphicsPage(), nullptr);
            typeInto(dlg->getParametersPage(), c.row, c.typed);
            switch (c.ending) {
            case Ending::Ok:
                click(dlg, wxID_OK);
                break;
            case Ending::Cancel:
                click(dlg, wxID_CANCEL);
                break;
            case Ending::ApplyThenCancel:
            case Ending::ApplyThenOk:
                // ChangeSelection() sends no page events, so it places the notebook on the
                // parameters page quietly. SetSelection() below does send them, and that is what
                // makes leaving the page apply the typed value.
                dlg->notebook()->ChangeSelection(0);
                dlg->notebook()->SetSelection(1);
                // Had the page refused to be left, the notebook would still stand on page 0.
                EXPECT_EQ(dlg->notebook()->GetSelection(), 1);
                click(dlg, c.ending == Ending::ApplyThenOk ? wxID_OK : wxID_CANCEL);
                break;
            case Ending::BadThenCancel:
                // This OK is the first refused attempt and brings up the first message, which the
                // driver answers while the click is still being handled.
                click(dlg, wxID_OK);
                EXPECT_TRUE(dlg->IsModal()) << "a bad value keeps the dialog open";
                {
                    // A change from page 0 to page 1, announced by hand so that the event can be
                    // examined afterwards. The refusal shows as a veto on it, and it brings up the
                    // second message.
                    wxBookCtrlEvent leave(wxEVT_NOTEBOOK_PAGE_CHANGING, dlg->notebook()->GetId(), 1, 0);
                    leave.SetEventObject(dlg->notebook());
                    dlg->notebook()->ProcessWindowEvent(leave);
                    EXPECT_FALSE(leave.IsAllowed()) << "nor can the page be left";
                }
                // The bad text must not block Cancel; the parameter keeps its old value, 2 for
                // this BBANDS row.
                click(dlg, wxID_CANCEL);
                break;
            }
        });
        // Blocks until the action above has ended the dialog, so the checks that follow see the
        // final state.
        EXPECT_EQ(indicator->configure(RvIndicator::ePagesAll), c.configured);
        EXPECT_DOUBLE_EQ(indicator->getParams().at(c.row).value.toDouble(), c.expected);
        // For "abc" this is 2 times 1, one message from OK and one from the page change; the other
        // endings must show no message at all.
        EXPECT_EQ(driver.boxTexts().size(), c.ending == Ending::BadThenCancel ? 2u * c.messages : 0u);
        for (const wxString& text : driver.boxTexts())
            EXPECT_TRUE(text.Contains("Allowed range") || text.Contains("real number")) << text;
    }
}

// Checks that the pages match the indicator: an editor for each parameter, a list row for each
// drawable, and no dialog at all when there is nothing to set.
TEST_F(IndicatorDialogs, PagesByIndicatorAndRequest)
{
    struct Case {
        const char* indicator;
        int pages;
        size_t rows;       // parameter editors
        size_t drawables;  // graphics rows
    };
    const Case cases[] = {
        {"SMA", 7, 1, 1}, {"BBANDS", 7, 4, 4}, {"MACD", 7, 3, 3}, {"ADX", 7, 1, 5}, {"AD", 7, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indicator);
        RvObjectSmartPtr<RvIndicator> indicator = make(c.indicator);
        DialogDriver driver([&c, &indicator](wxDialog& dialog) {
            auto* dlg = dynamic_cast<RvIndicConfigDlg*>(&dialog);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->GetTitle(), c.indicator);
            // An indicator without parameters, such as AD, may have no parameters page at all; a
            // null page counts as zero rows.
            EXPECT_EQ(dlg->getParametersPage() ? dlg->getParametersPage()->rowCount() : 0u, c.rows);
            // The spin arrows stop at the catalogue's range of the parameter.
            const TA_FuncInfo* function = static_cast<TaLibIndicator*>(indicator.get())->getFuncInfo();
            for (size_t row = 0; row < c.rows; ++row) {
                // The editor's row number doubles as TA-Lib's parameter index, so this also relies
                // on the page keeping the catalogue's order.
                const TA_OptInputParameterInfo* info = nullptr;
                ASSERT_EQ(TA_GetOptInputParameterInfo(function->handle, unsigned(row), &info), TA_SUCCESS);
                auto* spin = dynamic_cast<wxSpinCtrl*>(dlg->getParametersPage()->editor(row));
                // A spin control must appear exactly where TA-Lib declares an integer range.
                // BBANDS has both kinds: its period is a whole number, its deviations are real
                // numbers and get another editor. The loop skips the range check for those.
                ASSERT_EQ(spin != nullptr, info->type == TA_OptInput_IntegerRange) << row;
                if (!spin)
                    continue;
                // The type check above is what makes this cast valid: dataSet points to a
                // different structure for each parameter type.
                const auto* range = static_cast<const TA_IntegerRange*>(info->dataSet);
                EXPECT_EQ(spin->GetMin(), range->min) << row;
                EXPECT_EQ(spin->GetMax(), range->max) << row;
            }
            EXPECT_EQ(static_cast<size_t>(dlg->getGraphicsPage()->list()->GetItemCount()), c.drawables);
            click(dlg, wxID_OK);
        });
        EXPECT_TRUE(indicator->configure(c.pages));
        EXPECT_EQ(indicator->getDrawables(false).size(), c.drawables);
    }
    // Without parameters and without the graphics page nothing is shown.
    RvObjectSmartPtr<RvIndicator> ad = make("AD");
    // The action fails the test if it is reached, so a dialog that opens by mistake is reported
    // and then closed by the driver.
    DialogDriver none([](wxDialog&) { ADD_FAILURE() << "no dialog expected"; });
    // Nothing to configure counts as success, so a caller goes on as if OK had been pressed.
    EXPECT_TRUE(ad->configure(RvIndicator::ePagesWithoutGraphics));
    EXPECT_TRUE(none.texts().empty());
}

// Works on two drawables of one indicator: a level line added through a nested dialog, and the
// existing curve recoloured in place. Both changes must be in the indicator after OK.
TEST_F(IndicatorDialogs, GraphicsPageAddsModifiesAndSwapsDrawables)
{
    // An average over an RSI: its drawables may bind either indicator.
    RvObjectSmartPtr<RvIndicator> rsi = make("RSI");
    RvObjectSmartPtr<RvIndicator> sma = make("SMA");
    // Feeds the first output of the RSI into the first input of the average; a return value of 0
    // means the input was accepted.
    ASSERT_EQ(sma->setInput(0, RvSeriesId(rsi.get(), 0)), 0);
    const wxColour picked(12, 34, 56);

    // Runs once for each dialog that opens. The configuration dialog comes first; adding a kind
    // from inside its action opens the drawable dialog, so this lambda is entered a second time
    // while the first call is still waiting. The type of the dialog decides which part runs.
    DialogDriver driver([&](wxDialog& dialog) {
        if (auto* drawableDlg = dynamic_cast<DlgGraphicConfigurator*>(&dialog)) {
            // A level line: type its level and give it a colour scheme (a new
            // one has none); a curve: pick its colour.
            if (drawableDlg->schemePage()->schemeChoice()->GetSelection() == wxNOT_FOUND) {
                EXPECT_TRUE(drawableDlg->schemePage()->selectScheme(RvAtom("UniColorScheme")));
            }
            // A row has a text field where a constant can be typed; rows that choose a series from
            // a list have none and are passed over.
            for (const auto& row : drawableDlg->dataPage()->rows())
                if (row.text)
                    row.text->ChangeValue("70");
            for (const auto& [info, picker] : drawableDlg->schemePage()->colourRows())
                picker->SetColour(picked);
            click(drawableDlg, wxID_OK);
            // The nested dialog is finished here; going on would fail the assertion below, since
            // it is not the configuration dialog.
            return;
        }
        auto* dlg = dynamic_cast<RvIndicConfigDlg*>(&dialog);
        ASSERT_NE(dlg, nullptr);
        RvIndicGraphicsConfiguratorPanel* page = dlg->getGraphicsPage();
        // The kinds offered depend on the indicator's outputs: with a single output a level line
        // is possible, while a band is not.
        const std::vector<RvAtom> kinds = page->addableKinds();
        EXPECT_TRUE(std::count(kinds.begin(), kinds.end(), RvAtom("HORZLINE")));
        EXPECT_FALSE(std::count(kinds.begin(), kinds.end(), RvAtom("MOUNTAINBAND"))) << "one output cannot feed a band";
        // Returns after the nested dialog has closed, so the list can be checked on the next line.
        // It is true here because that dialog was left with OK.
        ASSERT_TRUE(page->addKind(RvAtom("HORZLINE")));
        EXPECT_EQ(page->list()->GetItemCount(), 2);
        // Row 1 is the new line behind the curve in row 0. The 70 typed in the nested dialog shows
        // up with two decimals.
        EXPECT_TRUE(page->list()->GetItemText(1, 1).EndsWith("= 70.00")) << page->list()->GetItemText(1, 1);
        // Modify the curve (row 0) as "Modify..." does: the dialog writes into
        // the indicator's own drawable.
        DlgGraphicConfigurator curve(page->getWorkingDrawables()[0].get(), sma.get(), dlg);
        for (const auto& [info, picker] : curve.schemePage()->colourRows())
            picker->SetColour(picked);
        // With no OK button pressed, these two calls are what writes the pages' values into the
        // drawable; without them the picked colour would stay in the picker.
        EXPECT_TRUE(curve.dataPage()->Validate());
        EXPECT_TRUE(curve.schemePage()->Validate());
        click(dlg, wxID_OK);
    });
    // The address is kept to compare identity later: the curve must be the same object after
    // configure(), not an equal copy.
    const RvDrawable* before = sma->getDrawables(true)[0].get();
    EXPECT_TRUE(sma->configure(RvIndicator::ePagesAll));
    const RvDrawableList& after = sma->getDrawables(false);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].get(), before) << "the working list holds the indicator's own drawable";
    EXPECT_EQ(after[1]->getName(), RvAtom("HORZLINE"));
    // The level is a constant stored under the series name YOffset, so its number is read from the
    // value and not from an indicator.
    EXPECT_DOUBLE_EQ(after[1]->getSeries(RvAtom("YOffset")).value, 70.0);
    wxColour colour;
    // Stops the test before the next line would call through a null pointer.
    ASSERT_NE(after[0]->getColorScheme(false), nullptr);
    // A result of 0 means that the scheme knows this colour; the colour itself comes back through
    // the second argument.
    EXPECT_EQ(after[0]->getColorScheme(false)->getColor(RvAtom("COLOR"), colour), 0);
    EXPECT_EQ(colour, picked);
}

TEST_F(IndicatorDialogs, DrawableDialogRefusesMissingSourcesAndBadNumbers)
{
    RvObjectSmartPtr<RvIndicator> sma = make("SMA");
    RvObjectSmartPtr<RvDrawable> line(sma->getDrawables(true)[0]);
    // The action is empty because no dialog is shown modally here. The driver serves to answer the
    // message boxes from Validate() and to record their texts.
    DialogDriver driver([](wxDialog&) {});
    {
        DlgGraphicConfigurator dlg(line.get(), sma.get(), nullptr);
        ASSERT_EQ(dlg.dataPage()->rows().size(), 1u);
        // Clears the chosen source, the state of a curve that is bound to nothing.
        dlg.dataPage()->rows()[0].selector->SetSelection(wxNOT_FOUND);
        EXPECT_FALSE(dlg.dataPage()->Validate());
    }
    // The registry's prototype is shared, so a clone is edited; otherwise the level typed below
    // would become part of later lines.
    RvObjectSmartPtr<RvDrawable> level(RvDrawableRegistry::instance()->getPrototype(RvAtom("HORZLINE"))->clone());
    {
        DlgGraphicConfigurator dlg(level.get(), sma.get(), nullptr);
        ASSERT_EQ(dlg.dataPage()->rows().size(), 1u);
        // Every number the program reads from the user is finite.
        for (const char* bad : {"30x", "inf", "-infinity", "nan", "1e999"}) {
            // The values cover trailing letters, the words for infinity and not-a-number that
            // common parsers accept, and 1e999, which is too large for a double.
            dlg.dataPage()->rows()[0].text->ChangeValue(bad);
            EXPECT_FALSE(dlg.dataPage()->Validate()) << bad;
        }
        // Blanks around a number are accepted. The successful Validate() also stores it, which is
        // why the drawable holds 30 once the dialog is gone.
        dlg.dataPage()->rows()[0].text->ChangeValue(" 30 ");
        EXPECT_TRUE(dlg.dataPage()->Validate());
    }
    EXPECT_DOUBLE_EQ(level->getSeries(RvAtom("YOffset")).value, 30.0);
    const std::vector<wxString> texts = driver.boxTexts();
    // One message for the missing source and five for the bad numbers; the accepted " 30 " adds
    // none. The count is asserted first because the lines below index into the list.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_TRUE(texts[0].EndsWith(":No data source is selected.")) << texts[0];
    for (size_t i = 1; i < texts.size(); ++i)
        EXPECT_TRUE(texts[i].EndsWith(":Value can only be a number.")) << texts[i];
}

TEST_F(IndicatorDialogs, SelectionGroupsSearchAndConfiguredInstance)
{
    // The same dialog object is returned to the other tests too, so whatever is left in its search
    // or selection is still there for them.
    RvIndicatorSelectionDlg* dlg = RvIndicatorSelectionDlg::getInstance();
    std::vector<RvAtom> groups;
    s_registry->getIndicatorGroups(groups);
    // One page for each group plus the "All" page in front, which is why group i is found on page
    // i + 1.
    ASSERT_EQ(dlg->notebook()->GetPageCount(), groups.size() + 1);
    EXPECT_EQ(dlg->notebook()->GetPageText(0), "All");
    for (size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(dlg->notebook()->GetPageText(i + 1), groups[i].string());
    auto* all = dynamic_cast<RvIndicatorSelectionPanel*>(dlg->notebook()->GetPage(0));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->list()->GetItemCount(), 59);
    // Every page lists its rows by name, "All" too, not group after group.
    for (size_t page = 0; page < dlg->notebook()->GetPageCount(); ++page) {
        wxListCtrl* list = dynamic_cast<RvIndicatorSelectionPanel*>(dlg->notebook()->GetPage(page))->list();
        // Starts at row 1 and compares each row with the one above it, ignoring case. Equal names
        // pass, and a page with one row has nothing to compare.
        for (long row = 1; row < list->GetItemCount(); ++row) {
            EXPECT_LE(list->GetItemText(row - 1).CmpNoCase(list->GetItemText(row)), 0)
                << dlg->notebook()->GetPageText(page) << " row " << row << ": " << list->GetItemText(row);
        }
    }

    // The search looks in names and descriptions, on every page.
    dlg->searchCtrl()->SetValue("bollinger");
    ASSERT_EQ(all->list()->GetItemCount(), 1);
    EXPECT_EQ(all->list()->GetItemText(0), "BBANDS");
    dlg->searchCtrl()->SetValue("");
    EXPECT_EQ(all->list()->GetItemCount(), 59);

    // Pick STOCH, configure it (OK): a fresh instance, not the prototype.
    DialogDriver driver([&](wxDialog& dialog) {
        if (&dialog == dlg) {
            dlg->notebook()->SetSelection(0);
            dlg->searchCtrl()->SetValue("STOCH");
            // FindItem() matches the whole text here, so it finds STOCH even with STOCHRSI in the
            // same catalogue.
            const long row = all->list()->FindItem(-1, "STOCH");
            ASSERT_GE(row, 0);
            // Selecting the row enables the explain button and gives OK an indicator to return.
            all->list()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            EXPECT_TRUE(dlg->explainButton()->IsEnabled());
            click(dlg, wxID_OK);
            return;
        }
        click(&dialog, wxID_OK);
    });
    RvObjectSmartPtr<RvIndicator> chosen(RvIndicatorSelectionDlg::selectIndicator(RvIndicator::ePagesAll));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->getName(), RvAtom("STOCH"));
    // The registry's object must stay untouched, so the selection has to hand out a different one.
    EXPECT_NE(chosen.get(), s_registry->getIndicator(RvAtom("STOCH")));
    EXPECT_EQ(chosen->getDrawables(false).size(), 2u);
    // Empties the search so that the next test to use the shared dialog starts with the full list.
    dlg->searchCtrl()->SetValue("");
}

TEST_F(IndicatorDialogs, SelectionOkWithoutRowAsksForOne)
{
    RvIndicatorSelectionDlg* dlg = RvIndicatorSelectionDlg::getInstance();
    DialogDriver driver([&](wxDialog& dialog) {
        ASSERT_EQ(&dialog, dlg);
        auto* all = dynamic_cast<RvIndicatorSelectionPanel*>(dlg->notebook()->GetPage(0));
        dlg->notebook()->SetSelection(0);
        // An earlier test may have left a row selected in the shared dialog, and OK would then
        // accept it. Clearing every row makes the outcome independent of the order of the tests.
        for (long i = 0; i < all->list()->GetItemCount(); ++i)
            all->list()->SetItemState(i, 0, wxLIST_STATE_SELECTED);
        // The message box opens inside this call and the driver answers it, so on return the
        // selection dialog must still be in its modal loop.
        dlg->runOk();
        EXPECT_TRUE(dlg->IsModal());
        click(dlg, wxID_CANCEL);
    });
    // Cancel gives a null pointer, which callers have to expect.
    EXPECT_EQ(RvIndicatorSelectionDlg::selectIndicator(RvIndicator::ePagesAll), nullptr);
    EXPECT_EQ(driver.boxTexts(), std::vector<wxString>{"Please select an indicator to continue"});
}

// A person searches, leaves, and opens the selection again to search for
// another indicator: the text typed replaces the one left in the search (a
// remembered search is selected when the dialog opens), and the list shows
// what the new text finds.
TEST_F(IndicatorDialogs, SelectionSearchTypedAgainReplacesTheLastText)
{
    RvIndicatorSelectionDlg* dlg = RvIndicatorSelectionDlg::getInstance();
    dlg->notebook()->SetSelection(0);
    auto* all = dynamic_cast<RvIndicatorSelectionPanel*>(dlg->notebook()->GetPage(0));
    ASSERT_NE(all, nullptr);
    wxSearchCtrl* search = dlg->searchCtrl();
    // Reads the names in the order shown. It serves both as the condition the second step waits
    // for and as the result checked at the end.
    auto rows = [all] {
        std::vector<std::string> names;
        for (long row = 0; row < all->list()->GetItemCount(); ++row)
            names.push_back(all->list()->GetItemText(row).utf8_string());
        return names;
    };
    // The second round depends on the first: its text is typed over "bollinger", which is still in
    // the search when the dialog opens again.
    const struct {
        const char* typed;
        bool clickSearch;  // the first time the search is clicked into
        std::vector<std::string> found;
    } rounds[] = {{"bollinger", true, {"BBANDS"}}, {"STOCHRSI", false, {"STOCHRSI"}}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.typed);
        std::string shown;
        std::vector<std::string> listed;
        qtest::ModalSteps steps({
            {qtest::settled([search] { return search; }),
             [&] {
                 // Typed keys go to whatever has the focus. The second round does not click, so it
                 // works only if the dialog itself puts the focus into the search and selects the
                 // old text. If it did not, the search could read "bollingerSTOCHRSI" and the
                 // expected row would not appear.
                 if (round.clickSearch)
                     qtest::clickAt(search, qtest::middle(search));
                 qtest::typeText(round.typed);
             }},
            {[&] { return rows() == round.found; },
             [&] {
                 // Text and rows are copied while the dialog is open, after the list has come to
                 // match, and are compared once the loop has ended.
                 shown = search->GetValue().utf8_string();
                 listed = rows();
                 qtest::savePng(qtest::grabScreen(dlg->GetScreenRect()),
                                qtest::pictureFolder() + "/indicator_search_" + round.typed + ".png");
                 qtest::clickThrough(dlg->FindWindow(wxID_CANCEL));
             }},
        });
        // The steps must be started first, because ShowModal() does not return until the last of
        // them has clicked Cancel.
        steps.start();
        dlg->ShowModal();
        // Not finished means that some step's condition did not come true; the text left in the
        // search then shows what was actually typed.
        EXPECT_TRUE(steps.finished()) << "search reads \"" << search->GetValue() << "\"";
        EXPECT_EQ(shown, round.typed);
        EXPECT_EQ(listed, round.found);
    }
    // Leaves the shared dialog without a filter for whatever test uses it next.
    search->SetValue("");
}

}  // namespace
