#pragma once
// Answers modal dialogs and message boxes in tests instead of showing them,
// and records what each one said:
//
//     qtest::ModalAnswer answer(wxID_OK);
//     ...code that shows a message box...
//     EXPECT_EQ(answer.texts(), std::vector<wxString>{"Saved."});
//
// While the object lives, every modal dialog gets the answer (wxID_OK,
// wxID_YES, wxID_NO, wxID_CANCEL...). A function may choose the answer per
// dialog instead, or return wxID_NONE to let that dialog show for real.
#include <wx/modalhook.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxDialog;

namespace qtest {

class ModalAnswer : public wxModalDialogHook {
public:
    struct Shown {
        wxString message;  // a message box's text; a dialog's title otherwise
        wxString caption;  // the window title
        long style = 0;    // a message box's style; 0 otherwise
        bool messageBox = false;
    };

    explicit ModalAnswer(int answer);
    explicit ModalAnswer(std::function<int(wxDialog& dialog)> answer);
    ~ModalAnswer() override;
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    const std::vector<Shown>& shown() const { return m_shown; }
    // The message texts of everything shown, in order.
    std::vector<wxString> texts() const;
    void clear() { m_shown.clear(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::function<int(wxDialog&)> m_answer;
    std::vector<Shown> m_shown;
};

}  // namespace qtest
