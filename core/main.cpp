// The program's entry: the toolkit's main creates the application object.
#include <wx/app.h>

#include "frame/top_frame.h"

namespace {
class RvBootApp : public wxApp {
public:
    bool OnInit() override
    {
        if (!wxApp::OnInit())
            return false;
        auto* frame = new RvTopFrame("Tollivane Quarvel Pro 2012");
        return frame->restoreAndShow();
    }
};
}  // namespace

wxIMPLEMENT_APP(RvBootApp);
