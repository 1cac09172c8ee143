/*
 * The wx modal hook calls Enter as each dialog is about to open; Enter records it, then takes the
 * answer from the function given at construction or, without one, from the queue, oldest first.
 * Registration in the constructors and removal in the destructor bound the time in which dialogs
 * are caught.
 */
#include "modal_answer.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace qtest {

ModalAnswer::ModalAnswer()
{
    Register();
}

ModalAnswer::ModalAnswer(int answer) : ModalAnswer([answer](wxDialog&) { return answer; })
{
}

ModalAnswer::ModalAnswer(std::function<int(wxDialog&)> answer) : m_answer(std::move(answer))
{
    Register();
}

ModalAnswer::~ModalAnswer()
{
    Unregister();
}

ModalAnswer& ModalAnswer::answer(int id)
{
    m_queue.push_back([id](wxDialog*) { return id; });
    return *this;
}

ModalAnswer& ModalAnswer::answer(Action action)
{
    m_queue.push_back(std::move(action));
    return *this;
}

std::vector<wxString> ModalAnswer::texts() const
{
    std::vector<wxString> out;
    for (const Shown& s : m_shown)
        out.push_back(s.message);
    return out;
}

int ModalAnswer::Enter(wxDialog* dialog)
{
    Shown shown;
    shown.caption = dialog->GetTitle();
    if (const auto* box = dynamic_cast<const wxMessageDialogBase*>(dialog)) {
        shown.messageBox = true;
        shown.message = box->GetMessage();
        shown.style = box->GetMessageDialogStyle();
    } else {
        shown.message = dialog->GetTitle();
    }
    // Recorded before the answer is chosen, so a dialog that gets wxID_NONE and shows for real is
    // listed too.
    m_shown.push_back(shown);
    if (m_answer)
        return m_answer(*dialog);
    if (m_queue.empty()) {
        ++unexpected;
        return wxID_CANCEL;
    }
    // The action leaves the queue before it runs: if it opens another dialog, the nested Enter
    // takes the next answer.
    Action action = std::move(m_queue.front());
    m_queue.pop_front();
    return action(dialog);
}

void ModalAnswer::Exit(wxDialog*)
{
}

}  // namespace qtest
