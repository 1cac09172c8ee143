#pragma once
// Shared pieces of the chart view tests: the application with its indicators,
// a security with a known history, and a real chart view in a plain frame
// that events are sent to.

#include "chart/rv_chartist.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "history_fixture.h"
#include "indicator_fixture.h"
#include "real_input.h"
#include "wait_for.h"
#include "view/rv_chart_view.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>

namespace qtest {

// Lets the toolkit handle what is pending (size, paint) until the view has
// painted at least once after the call; bounded.
void settle(RvChartView* view);

// The window's client pixels as its paint draws them (the screen itself may
// be shared with other tests' windows).
wxBitmap grabWindow(RvChartView* view);

// Mouse and key events as the toolkit sends them to the window.
void sendMouse(wxWindow* window, wxEventType type, const wxPoint& p, bool leftDown);
void sendKey(wxWindow* window, int keyCode);
void sendScroll(wxWindow* window, wxEventType type, int position = 0);

// Brings the window's frame to the front with the keyboard focus in the
// window; false when the window manager does not give it.
bool activate(wxWindow* window);

// A view of a step security in a plain frame whose client area is `client`.
class ViewTest : public ::testing::Test {
protected:
    void openView(unsigned int bars, const wxSize& client = wxSize(900, 700), const char* indicatorOverlay = nullptr,
                  const char* indicatorZone = nullptr);
    void TearDown() override;

    // A client point inside the body of zone z at the given fraction of its
    // width and height.
    wxPoint bodyPoint(unsigned int z, double fx, double fy) const;
    int maxScrollPos() const;

    // Set before openView: the frame gets a status line and is the top
    // window, where the program's status messages go.
    bool statusLine = false;
    wxFrame* frame = nullptr;
    RvChartView* view = nullptr;
    RvObjectSmartPtr<RvSecurity> security;
};

}  // namespace qtest
