#include "modal_answer.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace qtest {

ModalAnswer::ModalAnswer(int answer) : ModalAnswer([answer](wxDialog&) { return answer; }) {}

ModalAnswer::ModalAnswer(std::function<int(wxDialog&)> answer) : m_answer(std::move(answer)) { Register(); }

ModalAnswer::~ModalAnswer() { Unregister(); }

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
    m_shown.push_back(shown);
    return m_answer(*dialog);
}

void ModalAnswer::Exit(wxDialog*) {}

}  // namespace qtest
