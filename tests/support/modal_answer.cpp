#include "modal_answer.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace qtest {

ModalAnswer::ModalAnswer(int answer)
    : m_answer(answer)
{
    Register();
}

ModalAnswer::~ModalAnswer()
{
    Unregister();
}

int ModalAnswer::Enter(wxDialog* dialog)
{
    wxString text = dialog->GetTitle();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        text += "\n" + box->GetMessage();
    m_asked.push_back(text);
    return m_answer;
}

void ModalAnswer::Exit(wxDialog*) {}

}  // namespace qtest
