/*
 * Drives a button that shows the chosen font as its label and opens the font dialog on a left
 * press. Each test gets a fresh picker inside a plain dialog, changes it through its setters or a
 * made-up mouse event, and reads back font, colour and label. Where the font dialog opens, a
 * ModalAnswer stands in for the user, so it must exist before the press.
 */
#include "ui/rv_font_picker_ctrl.h"

#include "modal_answer.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>

namespace {

class FontPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog stays hidden here; tests that need it on the screen show it themselves.
        dialog = new wxDialog(nullptr, wxID_ANY, "font picker", wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        picker = new wxeFontPickerCtrl(dialog, font(8));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(picker, 0, wxALL, 5);
        dialog->SetSizerAndFit(sizer);
    }
    // Top-level windows are released with Destroy, not delete, and the picker goes with its
    // parent.
    void TearDown() override { dialog->Destroy(); }

    // The system may give another face than the one asked for, so the tests compare with the
    // font's own GetFaceName and not with the text passed here.
    static wxFont font(int points, const wxString& face = "Sans") { return wxFont(wxFontInfo(points).FaceName(face)); }

    // Hands the event straight to the picker's handler, so the test depends on neither pointer
    // position nor focus.
    void press(wxEventType type)
    {
        wxMouseEvent mouse(type);
        mouse.SetEventObject(picker);
        picker->GetEventHandler()->ProcessEvent(mouse);
    }

    wxDialog* dialog = nullptr;
    wxeFontPickerCtrl* picker = nullptr;
};

TEST_F(FontPicker, LabelShowsFaceAndSizeOrNull)
{
    EXPECT_EQ(picker->GetLabelText(), picker->getSelectedFont().GetFaceName() + ", 8");
    EXPECT_EQ(picker->getSelectedFont().GetPointSize(), 8);
    EXPECT_EQ(picker->GetFont(), picker->getSelectedFont());
    EXPECT_EQ(picker->getSelectedColour(), *wxBLACK);
    EXPECT_EQ(picker->GetForegroundColour(), *wxBLACK);
    EXPECT_TRUE(picker->IsKindOf(wxCLASSINFO(wxButton)));
    EXPECT_EQ(wxString(picker->GetClassInfo()->GetClassName()), "wxeFontPickerCtrl");

    const wxFont before = picker->GetFont();
    picker->setSelectedFont(wxNullFont);
    EXPECT_EQ(picker->GetLabelText(), "Null");
    EXPECT_FALSE(picker->getSelectedFont().IsOk());
    // A null font cannot be drawn with, so the button keeps its last good font while its label
    // says Null.
    EXPECT_EQ(picker->GetFont(), before);
}

// GetLabelText strips mnemonic markers, so the ampersand comes back only if the picker doubled it
// when setting the label.
TEST_F(FontPicker, AmpersandInFaceNameIsShownNotAMnemonic)
{
    const wxFont odd = font(9, "Fish & Chips");
    // Makes sure the font object keeps this face name; otherwise the label check would prove
    // nothing.
    ASSERT_EQ(odd.GetFaceName(), "Fish & Chips");
    picker->setSelectedFont(odd);
    EXPECT_EQ(picker->GetLabelText(), "Fish & Chips, 9");
}

// A new label changes the width the button needs. A hidden dialog is left alone, while a shown one
// must be refitted at once.
TEST_F(FontPicker, HiddenDialogKeepsItsSizeShownOneFitsItsSizer)
{
    const wxSize hiddenSize = dialog->GetSize();
    picker->setSelectedFont(font(28));
    EXPECT_EQ(dialog->GetSize(), hiddenSize);
    EXPECT_EQ(picker->GetLabelText(), picker->getSelectedFont().GetFaceName() + ", 28");

    dialog->Show();
    // Showing made the dialog's size then its minimum; lifted, shrinking shows too.
    dialog->SetMinSize(wxDefaultSize);
    // Goes up to 36, down to 8 and up again, so both growing and shrinking are covered.
    for (int points : {30, 36, 8, 20}) {
        picker->setSelectedFont(font(points));
        EXPECT_EQ(dialog->GetClientSize(), dialog->GetSizer()->GetMinSize()) << points;
    }
}

// Only a left press opens the font dialog: keys and click events do not.
TEST_F(FontPicker, OnlyLeftPressOpensTheDialog)
{
    qtest::ModalAnswer answer(wxID_CANCEL);
    for (int code : {int(WXK_SPACE), int(WXK_RETURN)}) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(picker);
        picker->GetEventHandler()->ProcessEvent(key);
    }
    wxCommandEvent click(wxEVT_BUTTON, picker->GetId());
    click.SetEventObject(picker);
    picker->GetEventHandler()->ProcessEvent(click);
    press(wxEVT_RIGHT_DOWN);
    EXPECT_TRUE(answer.shown().empty());

    press(wxEVT_LEFT_DOWN);
    EXPECT_EQ(answer.shown().size(), 1u);
}

TEST_F(FontPicker, CancelKeepsFontColourAndLabel)
{
    picker->setSelectedColour(*wxBLUE);
    const wxFont kept = picker->getSelectedFont();
    const wxString label = picker->GetLabelText();
    // Starts false, so the test also fails if the font dialog never opens.
    bool sawKeptState = false;
    qtest::ModalAnswer answer([&](wxDialog& d) {
        auto& data = dynamic_cast<wxFontDialog&>(d).GetFontData();
        sawKeptState = data.GetInitialFont() == kept && data.GetChosenFont() == kept && data.GetColour() == *wxBLUE;
        // Both values are changed before cancelling, to prove that the picker ignores the dialog's
        // data unless OK is returned.
        data.SetChosenFont(font(20));
        data.SetColour(*wxRED);
        return wxID_CANCEL;
    });
    press(wxEVT_LEFT_DOWN);
    EXPECT_TRUE(sawKeptState);
    EXPECT_EQ(picker->getSelectedFont(), kept);
    EXPECT_EQ(picker->getSelectedColour(), *wxBLUE);
    EXPECT_EQ(picker->GetLabelText(), label);
}

// Counterpart of the cancel test: the same edits, ended with OK, must reach font, text colour and
// label together.
TEST_F(FontPicker, OkTakesChosenFontAndColour)
{
    const wxFont chosen = font(14, "Serif");
    qtest::ModalAnswer answer([&](wxDialog& d) {
        auto& data = dynamic_cast<wxFontDialog&>(d).GetFontData();
        data.SetChosenFont(chosen);
        data.SetColour(*wxRED);
        return wxID_OK;
    });
    press(wxEVT_LEFT_DOWN);
    EXPECT_EQ(picker->getSelectedFont(), chosen);
    EXPECT_EQ(picker->getSelectedColour(), *wxRED);
    EXPECT_EQ(picker->GetForegroundColour(), *wxRED);
    EXPECT_EQ(picker->GetLabelText(), chosen.GetFaceName() + ", 14");
}

}  // namespace
