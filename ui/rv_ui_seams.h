#pragma once
// The dialogs and windows that the chart view (and, for now, the main
// window) reach through a handler. Each is installed explicitly at start-up
// from app/ (or by a test). A command whose handler is missing is disabled,
// never a silent success.
//
// The chart view's context menu must reach up: the price-history editor
// (dialogs/) and the chart configuration (frame/) lie above the view. The
// main window's uses of the security selection, the database dialogs and the
// idea finder go through the same handlers because its tests and the
// end-to-end test put stand-ins in their place.

#include "core/rv_object.h"

#include <functional>
#include <vector>

class RvDatabase;
class wxWindow;

struct RvUiSeams {
    // The shared security selection (single or multiple selection), shown
    // modally: the chosen security ids in list order, empty when cancelled.
    std::function<std::vector<unsigned int>(bool singleSelection)> selectSecurities;
    // Drops the shared security selection so that its next use rebuilds it on
    // the current database (after a change of database).
    std::function<void()> discardSecuritySelection;
    // The price-history editor for one security, modal.
    std::function<void(wxWindow* parent, unsigned int securityId)> editPriceHistory;
    // The database information dialog, modal.
    std::function<void(wxWindow* parent)> showDatabaseInfo;
    // The data-source selection: the database it opened, or null.
    std::function<RvObjectSmartPtr<RvDatabase>(wxWindow* parent)> selectDatabase;
    // Opens an idea-finder report (set-up first): 0, or eCancelledByUser.
    std::function<int(wxWindow* parent)> findStockIdeas;
    // True while an idea-finding worker exists (one search at a time).
    std::function<bool()> ideaFinderRunning;
    // The chart configuration dialog on a chart view (the window given is
    // the chart view), modal: true when it ended with OK.
    std::function<bool(wxWindow* chartView)> configureChart;

    // The one set of handlers of the program.
    static RvUiSeams& get()
    {
        static RvUiSeams seams;
        return seams;
    }
};
