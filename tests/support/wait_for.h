// Waits for a state the toolkit reaches some event loops later: a window
// manager answers a map, a maximise or a focus change with round trips of its
// own. Pumps events until `reached` holds; the deadline only ends a wait for a
// state that never comes, it is no measure of speed.
#pragma once

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace qtest {
template <class Reached>
bool waitFor(Reached reached, long deadlineMs = 20000)
{
    wxStopWatch watch;
    for (;;) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        if (reached())
            return true;
        if (watch.Time() > deadlineMs)
            return false;
        wxMilliSleep(5);
    }
}
}  // namespace qtest
