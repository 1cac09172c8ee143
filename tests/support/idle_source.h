#pragma once
// The toolkit's idle source calls whichever application object is current,
// while each object keeps the id of the source it installed itself. Before
// an application object is made beside the test program's own, or deleted
// again, the current one takes its source away: otherwise the next object
// is called for it, lets it end, and the first removes it a second time at
// exit ("Source ID ... was not found when attempting to remove it").

#include <wx/app.h>

namespace qtest {

inline void dropIdleSource()
{
#ifdef __WXGTK__
    if (auto* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance()))
        app->EventsPending();  // removes the source the object installed
#endif
}

}  // namespace qtest
