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
// Made without an answer, it answers from a queue filled with answer(): a
// dialog that comes when the queue is empty gets wxID_CANCEL and counts as
// unexpected.
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <string>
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
    using Action = std::function<int(wxDialog*)>;

    ModalAnswer();
    explicit ModalAnswer(int answer);
    explicit ModalAnswer(std::function<int(wxDialog& dialog)> answer);
    ~ModalAnswer() override;
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // Queues the answer to the next dialog (queue mode).
    ModalAnswer& answer(int id);
    ModalAnswer& answer(Action action);
    bool allAnswered() const { return m_queue.empty(); }
    // Dialogs that came when no answer was queued.
    int unexpected = 0;

    const std::vector<Shown>& shown() const { return m_shown; }
    // The message texts of everything shown, in order.
    std::vector<wxString> texts() const;
    size_t count() const { return m_shown.size(); }
    // The text of the last dialog shown, or empty.
    std::string last() const { return m_shown.empty() ? std::string() : m_shown.back().message.utf8_string(); }
    void clear() { m_shown.clear(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::function<int(wxDialog&)> m_answer;
    std::deque<Action> m_queue;
    std::vector<Shown> m_shown;
};

}  // namespace qtest
