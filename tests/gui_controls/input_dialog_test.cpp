#include "ui/rv_input_dialog.h"

#include "history_fixture.h"
#include "modal_answer.h"
#include "pixel_probe.h"
#include "real_input.h"
#include "wait_for.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <functional>
#include <vector>

namespace {

template <class T>
std::vector<T*> childrenOf(wxWindow* w)
{
    std::vector<T*> out;
    for (wxWindow* child : w->GetChildren())
        if (auto* t = dynamic_cast<T*>(child))
            out.push_back(t);
    return out;
}

wxTextCtrl* field(DlgInputTaker& d)
{
    return childrenOf<wxTextCtrl>(&d).at(0);
}

void click(DlgInputTaker& d, int id)
{
    auto* button = wxDynamicCast(d.FindWindow(id), wxButton);
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Runs the dialog modally; inside its loop, `steps` run one after another as
// a person would act, each after the previous one's events.
int runModal(DlgInputTaker& d, std::vector<std::function<void()>> steps)
{
    auto next = std::make_shared<std::function<void(size_t)>>();
    *next = [&d, steps, next](size_t i) {
        if (i >= steps.size())
            return;
        steps[i]();
        d.CallAfter([next, i] { (*next)(i + 1); });
    };
    d.CallAfter([next] { (*next)(0); });
    const int rc = d.ShowModal();
    *next = nullptr;  // breaks the cycle once the dialog has ended
    return rc;
}

// Message boxes are answered; the input dialog itself shows for real.
int answerMessageBoxes(wxDialog& d)
{
    return dynamic_cast<DlgInputTaker*>(&d) ? wxID_NONE : wxID_OK;
}

TEST(InputDialog, BuiltWithTheGivenTextsAndSizedToItsRows)
{
    DlgInputTaker d("System name", "Name the new trading system", "System:", nullptr);
    EXPECT_EQ(d.GetTitle(), "System name");
    std::vector<wxString> labels;
    for (wxStaticText* t : childrenOf<wxStaticText>(&d))
        labels.push_back(t->GetLabel());
    EXPECT_EQ(labels, (std::vector<wxString>{"Name the new trading system", "System:"}));
    EXPECT_GE(d.GetSize().x, 319);
    auto* ok = wxDynamicCast(d.FindWindow(wxID_OK), wxButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(d.GetDefaultItem(), ok);
    // On the screen it ends below its buttons: no empty band at its foot.
    d.Show();
    ASSERT_TRUE(qtest::waitFor(qtest::settled([&d] { return static_cast<wxWindow*>(&d); })));
    qtest::savePng(qtest::grabScreen(d.GetScreenRect()), qtest::pictureFolder() + "/input_dialog.png");
    const int below = d.GetClientSize().y - ok->GetRect().GetBottom() - 1;
    EXPECT_GE(below, 0);
    EXPECT_LE(below, 10) << "pixels below the buttons";
    EXPECT_EQ(d.GetClientSize().y, d.GetMinClientSize().y);
    d.Hide();
}

TEST(InputDialog, OkNeedsValidNonEmptyTextCancelAlwaysEnds)
{
    struct Case {
        const char* name;
        wxString typed;
        bool excludeSlash;
        int firstButton;
        std::vector<wxString> messages;  // shown after the first button
        int result;                      // Cancel follows when the dialog stayed open
    } cases[] = {
        {"empty", "", false, wxID_OK, {"Please provide a valid input."}, wxID_CANCEL},
        {"blanks", "   ", false, wxID_OK, {}, wxID_OK},
        {"text", "Momentum", false, wxID_OK, {}, wxID_OK},
        {"cancel", "kept", false, wxID_CANCEL, {}, wxID_CANCEL},
        {"refused by the validator", "a/b", true, wxID_OK, {"", "Please provide a valid input."}, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgInputTaker d("Title", "Prompt", "Name:", nullptr);
        if (c.excludeSlash) {
            wxTextValidator validator(wxFILTER_EXCLUDE_CHAR_LIST);
            validator.SetCharExcludes("/");
            d.setInputValidator(validator);
        }
        qtest::ModalAnswer answer(answerMessageBoxes);
        bool stayedOpen = false;
        const int rc = runModal(d, {
                                       [&] { field(d)->ChangeValue(c.typed); },
                                       [&] { click(d, c.firstButton); },
                                       [&] {
                                           stayedOpen = d.IsModal();
                                           if (stayedOpen)
                                               click(d, wxID_CANCEL);
                                       },
                                   });
        EXPECT_EQ(rc, c.result);
        EXPECT_EQ(stayedOpen, !c.messages.empty());
        EXPECT_EQ(d.getInput(), c.typed);
        // The dialog itself is recorded first.
        ASSERT_EQ(answer.shown().size(), c.messages.size() + 1);
        for (size_t i = 0; i < c.messages.size(); ++i) {
            const auto& shown = answer.shown()[i + 1];
            EXPECT_TRUE(shown.messageBox);
            if (!c.messages[i].empty()) {
                EXPECT_EQ(shown.message, c.messages[i]);
            }
        }
        if (!c.messages.empty()) {
            const auto& ours = answer.shown().back();
            EXPECT_EQ(ours.caption, "Tollivane Quarvel Pro 2012");
            EXPECT_EQ(ours.style & (wxOK | wxICON_ERROR | wxCENTRE), wxOK | wxICON_ERROR | wxCENTRE);
        }
    }
}

TEST(InputDialog, ReopeningSelectsThePreviousTextWhole)
{
    DlgInputTaker d("Title", "Prompt", "Name:", nullptr);
    qtest::ModalAnswer answer(answerMessageBoxes);
    ASSERT_EQ(runModal(d, {[&] { field(d)->ChangeValue("Crossing"); }, [&] { click(d, wxID_OK); }}), wxID_OK);

    // The dialog selects the text as it shows, before the window manager
    // gives the field the focus: a person types once the field has it, and
    // the selection must have lasted until then.
    long from = -1, to = -1;
    bool focused = false;
    const int rc = runModal(d, {[&] {
                                    focused = qtest::waitFor([&] { return wxWindow::FindFocus() == field(d); });
                                    field(d)->GetSelection(&from, &to);
                                    // Typing replaces the selected text.
                                    field(d)->WriteText("Breakout");
                                },
                                [&] { click(d, wxID_OK); }});
    EXPECT_EQ(rc, wxID_OK);
    EXPECT_TRUE(focused);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 8);
    EXPECT_EQ(d.getInput(), "Breakout");
}

}  // namespace
