#pragma once
// Answers modal dialogs in GUI tests, so that no test blocks in ShowModal:
// while a ModalAnswer lives, every modal dialog is answered from its queue
// of answers (a button id, or a function that acts on the dialog and gives
// the id) and its message text (for message boxes) or title is recorded.
// A dialog shown with no answer left is answered wxID_CANCEL and recorded
// as unexpected.

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace qtest {

class ModalAnswer : public wxModalDialogHook {
public:
    using Action = std::function<int(wxDialog*)>;

    ModalAnswer();
    ~ModalAnswer() override;

    // Queues the answer to the next dialog.
    ModalAnswer& answer(int id);
    ModalAnswer& answer(Action action);

    // Message texts of the message boxes, titles of other dialogs, in order.
    std::vector<std::string> shown;
    // How many dialogs came when no answer was queued.
    int unexpected = 0;

    // The text of the last dialog shown, or empty.
    std::string last() const { return shown.empty() ? std::string() : shown.back(); }
    bool allAnswered() const { return m_answers.empty(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::deque<Action> m_answers;
};

}  // namespace qtest
