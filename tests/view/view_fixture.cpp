/*
 * Builds a real chart view in its own frame, feeds it synthetic input and reads back its pixels.
 * openView makes the security, chartist, frame and view in that order, then settles so that a test
 * starts from a painted chart. The send functions hand events straight to the window's handler, so
 * the handler has run when they return, but painting may still need settle. TearDown takes the
 * frame down and clears the shared pointers.
 */
#include "view_fixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace qtest {
namespace {

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

void settle(RvChartView* view)
{
    if (!view) {
        letInputArrive();
        return;
    }
    const unsigned int before = view->getChartGenIndex();
    for (int i = 0; i < 200; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        view->Update();
        // At least four passes run even if the first one renders, so late size events still get
        // handled. A hidden window stops there too, as it may never paint. A visible view that
        // renders nothing new uses all 200 passes, at least 2 seconds of sleep, and returns
        // without failing.
        if ((view->getChartGenIndex() != before || !view->IsShownOnScreen()) && i >= 3)
            break;
        wxMilliSleep(10);
    }
}

wxBitmap grabWindow(RvChartView* view)
{
    const wxSize size = view->GetClientSize();
    wxBitmap shot(size.x, size.y, 24);
    wxMemoryDC mem(shot);
    view->drawWindowContents(mem);
    // The bitmap must be deselected from the DC before it is used elsewhere.
    mem.SelectObject(wxNullBitmap);
    return shot;
}

void sendMouse(wxWindow* window, wxEventType type, const wxPoint& p, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetPosition(p);
    event.m_leftDown = leftDown;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

void sendKey(wxWindow* window, int keyCode)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

void sendScroll(wxWindow* window, wxEventType type, int position)
{
    wxScrollWinEvent event(type, position, wxHORIZONTAL);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

bool activate(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    if (!top)
        return false;
    top->Raise();
    window->SetFocus();
    return waitFor([top, window] { return top->IsActive() && wxWindow::FindFocus() == window; });
}

void ViewTest::openView(unsigned int bars, const wxSize& client, const char* overlay, const char* zoneIndicator)
{
    security = new StepSecurity(7, bars);
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security.get(), Rv::eDaily, nullptr));
    if (overlay) {
        RvObjectSmartPtr<RvIndicator> indicator(makeIndicator(overlay));
        // A failed ASSERT leaves only openView; the test body goes on, here with frame and view
        // still null.
        ASSERT_EQ(chartist->addIndicator(indicator.get()), 0);
    }
    if (zoneIndicator) {
        RvObjectSmartPtr<RvIndicator> indicator(makeIndicator(zoneIndicator));
        ASSERT_EQ(chartist->addIndicator(indicator.get()), 0);
    }
    chartist->showLegend(false);
    frame = new wxFrame(nullptr, wxID_ANY, "chart view");
    if (statusLine) {
        frame->CreateStatusBar();
        wxTheApp->SetTopWindow(frame);
    }
    frame->SetClientSize(client);
    view = new RvChartView(chartist.get());
    ASSERT_EQ(view->createWindowIn(frame), 0);
    frame->Show();
    frame->SetClientSize(client);
    view->SetSize(frame->GetClientSize());
    settle(view);
    ASSERT_EQ(view->GetClientSize().x, view->getChart()->getChartWidth());
}

void ViewTest::TearDown()
{
    // Destroy may delete the frame later, from the event loop, so the closing settle gives that a
    // chance to run. A test that deletes the frame itself must null the pointer first.
    if (frame)
        frame->Destroy();
    frame = nullptr;
    view = nullptr;
    settle(nullptr);
}

wxPoint ViewTest::bodyPoint(unsigned int z, double fx, double fy) const
{
    const RvZone* zone = view->getChart()->zoneAt(z);
    const int x = zone->getOrigin().x + static_cast<int>(zone->getWidth() * fx);
    const int y = zone->getBodyTop() + static_cast<int>(zone->getBodyHeight() * fy);
    // Zone coordinates are the chart's; with the view scrolled down 40 pixels, chart y 100 is
    // client y 60.
    return wxPoint(x, y - view->vertScrollPos());
}

int ViewTest::maxScrollPos() const
{
    // A range of 1000 with a thumb of 900 gives 100.
    return view->GetScrollRange(wxHORIZONTAL) - view->GetScrollThumb(wxHORIZONTAL);
}

}  // namespace qtest
