// The test programs' pictures of the screen: each shows the screen as it is
// when taken, not as it was at the first picture of the program.
#include "pixel_probe.h"
#include "wait_for.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

TEST(ScreenGrab, EachPictureShowsTheScreenAsItIsThen)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Screen grab", wxPoint(100, 100), wxSize(200, 200));
    auto* panel = new wxPanel(frame);
    frame->Show();
    ASSERT_TRUE(qtest::waitFor([&] { return frame->IsShownOnScreen(); }));
    for (const wxColour& colour : {*wxRED, *wxBLUE, *wxGREEN}) {
        SCOPED_TRACE(colour.GetAsString().utf8_string());
        panel->SetBackgroundColour(colour);
        panel->Refresh();
        const wxRect middle(panel->ClientToScreen(wxPoint(90, 90)), wxSize(10, 10));
        EXPECT_TRUE(
            qtest::waitFor([&] { return qtest::sameColour(qtest::pixelAt(qtest::grabScreen(middle), 5, 5), colour); }));
    }
    frame->Destroy();
}

}  // namespace
