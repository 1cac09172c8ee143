#pragma once
// Runs a step now and then (inside modal loops too) until it says it is done:
// how a test acts in a modal dialog once the state it waits for holds.
//
//     qtest::Poller clicker;
//     clicker.start([&] { return dialog.IsShownOnScreen() && (clickOk(), true); });

#include <wx/timer.h>

#include <functional>

namespace qtest {

class Poller {
public:
    Poller()
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_step && m_step())
                m_timer.Stop();
        });
    }
    void start(std::function<bool()> step)
    {
        m_step = std::move(step);
        m_timer.Start(20);
    }

private:
    wxTimer m_timer;
    std::function<bool()> m_step;
};

}  // namespace qtest
