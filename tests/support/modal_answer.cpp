#include "modal_answer.h"

#include <wx/msgdlg.h>

namespace qtest {

ModalAnswer::ModalAnswer()
{
    Register();
}

ModalAnswer::~ModalAnswer()
{
    Unregister();
}

ModalAnswer& ModalAnswer::answer(int id)
{
    m_answers.push_back([id](wxDialog*) { return id; });
    return *this;
}

ModalAnswer& ModalAnswer::answer(Action action)
{
    m_answers.push_back(std::move(action));
    return *this;
}

int ModalAnswer::Enter(wxDialog* dialog)
{
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        shown.push_back(box->GetMessage().utf8_string());
    else
        shown.push_back(dialog->GetTitle().utf8_string());
    if (m_answers.empty()) {
        ++unexpected;
        return wxID_CANCEL;
    }
    Action action = std::move(m_answers.front());
    m_answers.pop_front();
    return action(dialog);
}

void ModalAnswer::Exit(wxDialog*)
{
}

}  // namespace qtest
