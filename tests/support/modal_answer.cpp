#include "modal_answer.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace qtest {

ModalAnswer::ModalAnswer(int answer) : m_answers{answer}
{
    Register();
}

ModalAnswer::ModalAnswer(std::initializer_list<int> answers) : m_answers(answers)
{
    if (m_answers.empty())
        m_answers.push_back(wxID_OK);
    Register();
}

ModalAnswer::~ModalAnswer()
{
    Unregister();
}

int ModalAnswer::Enter(wxDialog* dialog)
{
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        m_texts.push_back(box->GetMessage());
    else
        m_texts.push_back(dialog ? dialog->GetTitle() : wxString());
    const int answer = m_answers.front();
    if (m_answers.size() > 1)
        m_answers.pop_front();
    return answer;
}

void ModalAnswer::Exit(wxDialog*) {}

}  // namespace qtest
