#pragma once
// Drives the program's own modal dialogs: the action runs inside the dialog's
// modal loop and ends it (through its buttons); message boxes are answered
// and recorded by the ModalAnswer the driver holds.

#include "modal_answer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

namespace qtest {

class DialogDriver {
public:
    // action(dialog) for every modal dialog that is not a message box, in
    // the order they open; boxes get boxAnswer.
    DialogDriver(std::function<void(wxDialog&)> action, int boxAnswer = wxID_OK)
        : m_answer([this, boxAnswer](wxDialog& dialog) {
              if (dynamic_cast<wxMessageDialogBase*>(&dialog))
                  return boxAnswer;
              // A timer, not a queued call: a nested dialog opens while the
              // outer one's call is still being handled, and queued calls wait
              // until that one has returned.
              wxDialog* target = &dialog;
              m_timers.push_back(std::make_unique<wxTimer>());
              m_timers.back()->Bind(wxEVT_TIMER, [this, target](wxTimerEvent&) {
                  m_action(*target);
                  if (target->IsModal()) {
                      ADD_FAILURE() << "the action left " << target->GetTitle() << " open";
                      target->EndModal(wxID_CANCEL);
                  }
              });
              m_timers.back()->StartOnce(1);
              return static_cast<int>(wxID_NONE);
          }),
          m_action(std::move(action))
    {
    }

    std::vector<wxString> texts() const { return m_answer.texts(); }
    std::vector<wxString> boxTexts() const
    {
        std::vector<wxString> out;
        for (const auto& s : m_answer.shown())
            if (s.messageBox)
                out.push_back(s.message);
        return out;
    }

private:
    std::vector<std::unique_ptr<wxTimer>> m_timers;
    ModalAnswer m_answer;
    std::function<void(wxDialog&)> m_action;
};

// Clicks a button of a dialog as the user would.
inline void click(wxWindow* dialog, int id)
{
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    if (!button)
        return;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

}  // namespace qtest
