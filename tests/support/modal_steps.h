#pragma once
// What a person does in a modal dialog, step by step: each step acts once the
// state it waits for holds (settled() from real_input.h for a click). The
// steps are polled from a timer, which fires inside whatever modal loop runs
// at the time, so they may start before the dialog's loop does:
//
//     qtest::ModalSteps steps({{qtest::settled(cancel), [&] { qtest::clickThrough(cancel()); }}});
//     steps.start();
//     dialog.ShowModal();
//     EXPECT_TRUE(steps.finished());
//
// A step whose state never comes fails the test and ends every modal window,
// the newest first, so that the test cannot hang.
//
// Dialogs that code under test opens are answered with StepsAnswer: each
// gets an answer at once, or shows and gets steps made for it as it opens.

#include "modal_answer.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <memory>
#include <vector>

namespace qtest {

struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

class ModalSteps : public wxTimer {
public:
    explicit ModalSteps(std::vector<Step> steps) : m_steps(std::move(steps)) {}
    void start() { Start(10); }
    size_t done() const { return m_next; }
    bool finished() const { return m_next == m_steps.size(); }

    void Notify() override
    {
        if (!m_aborting && finished()) {
            Stop();
            return;
        }
        if (!m_aborting && m_steps[m_next].ready()) {
            const size_t now = m_next++;
            m_polls = 0;
            m_steps[now].act();
            return;
        }
        // A bound against a hang, not a measure of speed.
        if (!m_aborting && ++m_polls > 3000) {
            ADD_FAILURE() << "step " << m_next << " waited in vain for its state";
            m_aborting = true;
        }
        if (m_aborting && !endInnermostModal())
            Stop();
    }

private:
    // Modal loops nest: the newest one ends first, one a tick. False when
    // none is left.
    static bool endInnermostModal()
    {
        for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
            auto* dialog = dynamic_cast<wxDialog*>(*it);
            if (dialog && !dialog->IsModal() && dialog->IsShown())
                dialog->Hide();
        }
        for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
            auto* dialog = dynamic_cast<wxDialog*>(*it);
            if (dialog && dialog->IsModal()) {
                dialog->EndModal(wxID_ABORT);
                return true;
            }
        }
        return false;
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_polls = 0;
    bool m_aborting = false;
};

// How a dialog is answered: at once with `id`, or, with wxID_NONE, shown
// for real and answered by the steps.
struct DialogAnswer {
    int id = wxID_NONE;
    std::vector<Step> steps;
};

// Answers every modal dialog that comes while it lives, as the function
// given says, and records what came (ModalAnswer::texts()).
class StepsAnswer {
public:
    explicit StepsAnswer(std::function<DialogAnswer(wxDialog&)> answer)
        : m_answer([this, answer = std::move(answer)](wxDialog& dialog) {
              DialogAnswer chosen = answer(dialog);
              if (chosen.id == wxID_NONE) {
                  m_runs.push_back(std::make_unique<ModalSteps>(std::move(chosen.steps)));
                  m_runs.back()->start();
              }
              return chosen.id;
          })
    {
    }
    std::vector<wxString> texts() const { return m_answer.texts(); }
    // Every dialog shown ended after its last step.
    bool finished() const
    {
        for (const auto& run : m_runs)
            if (!run->finished())
                return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<ModalSteps>> m_runs;
    ModalAnswer m_answer;
};

}  // namespace qtest
