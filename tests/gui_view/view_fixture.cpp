/*
 * Builds the data and window the chart view tests work on and hands that window its events.
 * openView joins security, chartist, frame and view in that order and ends in settle, which runs
 * the event loop until the view has drawn. TearDown destroys the frame and settles once more, so
 * that the deferred deletion happens before the next test. bodyPoint and maxScrollPos read the
 * laid-out chart and need an opened view.
 */
#include "view_fixture.h"

#include "core/rv_utils.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/datetime.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace qtest {
namespace {

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

// Bar 2 opens at 102 and closes at 104, high 105, low 101; bar 3 opens at 103 and closes at 101,
// high 104, low 100. A call with bars above 0 allocates a new history.
RvPriceHistory* makeStepHistory(unsigned int bars)
{
    if (bars == 0)
        return nullptr;
    auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    history->resize(bars);
    wxDateTime day(1, wxDateTime::Jan, 2020);
    for (unsigned int i = 0; i < bars; ++i, day += wxDateSpan::Day()) {
        const double open = 100.0 + i;
        const double close = (i % 2 == 0) ? open + 2 : open - 2;
        // wxDateTime counts months from 0, the timestamp from 1.
        history->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
        history->open()[i] = open;
        history->close()[i] = close;
        history->high()[i] = std::max(open, close) + 1;
        history->low()[i] = std::min(open, close) - 1;
        history->volume()[i] = 1000 + 10 * i;
    }
    return history;
}

void settle(RvChartView* view)
{
    const unsigned int before = view ? view->getChartGenIndex() : 0;
    for (int i = 0; i < 200; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        if (view) {
            view->Update();
            // At least four rounds run even after an early paint, so that events it sets off are
            // handled too. A view not on screen leaves after those rounds instead of waiting for a
            // paint; a shown one that stays unpainted is given up after 200 rounds.
            if ((view->getChartGenIndex() != before || !view->IsShownOnScreen()) && i >= 3)
                break;
        } else if (i >= 3) {
            break;
        }
        wxMilliSleep(10);
    }
}

std::string pictureFolderForTests()
{
    const char* bin = std::getenv("QUARVEL_BIN_DIR");
    return bin ? std::string(bin) + "/../tests" : wxFileName::GetTempDir().ToStdString();
}

wxBitmap grabWindow(RvChartView* view)
{
    const wxSize size = view->GetClientSize();
    wxBitmap shot(size.x, size.y, 24);
    wxMemoryDC mem(shot);
    view->drawWindowContents(mem);
    // The bitmap has to leave the DC before others use it.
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

void ViewTest::openView(unsigned int bars, const wxSize& client, const char* overlay, const char* zoneIndicator)
{
    security = new StepSecurity(7, bars);
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security.get(), Rv::eDaily, nullptr));
    if (overlay) {
        RvObjectSmartPtr<RvIndicator> indicator(makeIndicator(overlay));
        // A failed assertion leaves only this function; a caller that must stop too wraps the call
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(chartist->addIndicator(indicator.get()), 0);
    }
    if (zoneIndicator) {
        RvObjectSmartPtr<RvIndicator> indicator(makeIndicator(zoneIndicator));
        ASSERT_EQ(chartist->addIndicator(indicator.get()), 0);
    }
    chartist->showLegend(false);
    frame = new wxFrame(nullptr, wxID_ANY, "chart view");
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
    // Null when the test destroyed the frame itself. The view is the frame's child and goes with
    // it.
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
    // Zones are placed in chart coordinates: body top 700, height 100 and fy 0.5 give 750, which a
    // scroll of 200 turns into client y 550.
    return wxPoint(x, y - view->vertScrollPos());
}

int ViewTest::maxScrollPos() const
{
    return view->GetScrollRange(wxHORIZONTAL) - view->GetScrollThumb(wxHORIZONTAL);
}

}  // namespace qtest
