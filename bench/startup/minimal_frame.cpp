// The floor of the start-up benchmark: a wxWidgets program that opens one
// frame and nothing else, linked with the toolkit's core and base only.
#include <wx/app.h>
#include <wx/frame.h>

class MinimalApp : public wxApp {
public:
    bool OnInit() override
    {
        (new wxFrame(nullptr, wxID_ANY, "Minimal frame", wxDefaultPosition, wxSize(800, 600)))->Show();
        return true;
    }
};

wxIMPLEMENT_APP(MinimalApp);
