#pragma once
// Answers modal dialogs (message boxes included) without showing them, for as
// long as the object lives, and records what was asked.

#include <wx/modalhook.h>
#include <wx/string.h>

#include <vector>

namespace qtest {

class ModalAnswer : public wxModalDialogHook {
public:
    // Every modal dialog returns `answer` (wxID_OK, wxID_YES, ...).
    explicit ModalAnswer(int answer = wxID_OK);
    ~ModalAnswer() override;

    // Titles of the dialogs answered, in order; for message boxes also their
    // message after a line feed.
    const std::vector<wxString>& asked() const { return m_asked; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    int m_answer;
    std::vector<wxString> m_asked;
};

}  // namespace qtest
