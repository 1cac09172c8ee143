#pragma once
// Answers the modal dialogs and message boxes a test triggers, in place of a
// person: each one is closed at once with the next queued answer (the last
// answer repeats), and its message (or title) is recorded.

#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <vector>

namespace qtest {

class ModalAnswer : public wxModalDialogHook {
public:
    // Answers every dialog with answer (wxID_OK, wxID_YES, wxID_NO, wxID_CANCEL...).
    explicit ModalAnswer(int answer = wxID_OK);
    // Answers the dialogs in turn with these ids; the last one repeats.
    explicit ModalAnswer(std::initializer_list<int> answers);
    ~ModalAnswer() override;

    // The message of every message box shown (the title for other dialogs).
    const std::vector<wxString>& texts() const { return m_texts; }
    size_t count() const { return m_texts.size(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::deque<int> m_answers;
    std::vector<wxString> m_texts;
};

}  // namespace qtest
