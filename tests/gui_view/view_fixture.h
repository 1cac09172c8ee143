#pragma once
// Shared pieces of the chart view tests: the application with its indicators,
// a security with a known history, and a real chart view in a plain frame
// that events are sent to.

#include "chart/rv_chartist.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "indicator_fixture.h"
#include "view/rv_chart_view.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>

namespace qtest {

// Daily bars from 2020-01-01: bar i opens at 100 + i and closes 2 higher
// when i is even, 2 lower when odd; high = max + 1, low = min - 1; volume
// 1000 + 10 i. `bars` 0 gives no history at all (null).
RvPriceHistory* makeStepHistory(unsigned int bars);

class StepSecurity : public RvSecurity {
public:
    StepSecurity(unsigned int id, unsigned int bars) : m_id(id), m_bars(bars) {}
    unsigned int getId() override { return m_id; }
    RvCategory* getCategory() override { return nullptr; }
    const char* getTicker() override { return "STEP"; }
    const char* getName() override { return "Steps"; }
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        return makeStepHistory(m_bars);
    }
    int getQuote(const RvTimestamp&, RvQuote&) override { return Rv::eNotImplemented; }
    int savePriceHistory(const RvPriceHistory*) override { return Rv::eNotImplemented; }
    int deleteQuotes(const RvTimestamp&, const RvTimestamp&) override { return Rv::eNotImplemented; }
    int remove() override { return Rv::eNotImplemented; }

private:
    unsigned int m_id;
    unsigned int m_bars;
};

// Lets the toolkit handle what is pending (size, paint) until the view has
// painted at least once after the call; bounded.
void settle(RvChartView* view);

// Where the tests write pictures to look at: the build's test folder.
std::string pictureFolderForTests();

// The window's client pixels as its paint draws them (the screen itself may
// be shared with other tests' windows).
wxBitmap grabWindow(RvChartView* view);

// Mouse and key events as the toolkit sends them to the window.
void sendMouse(wxWindow* window, wxEventType type, const wxPoint& p, bool leftDown);
void sendKey(wxWindow* window, int keyCode);
void sendScroll(wxWindow* window, wxEventType type, int position = 0);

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

    wxFrame* frame = nullptr;
    RvChartView* view = nullptr;
    RvObjectSmartPtr<RvSecurity> security;
};

}  // namespace qtest
