#pragma once
// The dialogs that the chart view (view/, below dialogs/ and frame/) reaches
// from its context menu through a handler. Each is installed explicitly at
// start-up from app/ (or by a test). A command whose handler is missing is
// disabled, never a silent success. The frames call their dialogs directly.

#include <functional>

class wxWindow;

struct RvUiSeams {
    // The price-history editor for one security (dialogs/), modal.
    std::function<void(wxWindow* parent, unsigned int securityId)> editPriceHistory;
    // The chart configuration dialog on a chart view (frame/; the window
    // given is the chart view), modal: true when it ended with OK.
    std::function<bool(wxWindow* chartView)> configureChart;

    // The one set of handlers of the program.
    static RvUiSeams& get()
    {
        static RvUiSeams seams;
        return seams;
    }
};
