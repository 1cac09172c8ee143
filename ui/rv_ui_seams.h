#pragma once
// The dialogs and windows of the higher user-interface layers, as the lower
// ones reach them. Each is one handler, installed at start-up by the layer
// that builds it (or by a test). A command whose handler is missing is
// disabled, never a silent success.

#include "core/rv_object.h"

#include <functional>
#include <vector>

class RvDatabase;
class RvIndicator;
class wxWindow;
struct RvZigZagPatternConfig;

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
    // The simple system tester (set-up, back test and report).
    std::function<void(wxWindow* parent)> runSystemTest;
    // The trading-system manager, modal, pick mode off.
    std::function<void(wxWindow* parent)> manageTradingSystems;
    // The indicator selection: a new configured indicator, or null when
    // cancelled; pages go on to RvIndicator::configure.
    std::function<RvIndicator*(wxWindow* parent, int pages)> selectIndicator;
    // The chart configuration dialog on a chart view (the window given is
    // the chart view), modal: true when it ended with OK.
    std::function<bool(wxWindow* chartView)> configureChart;
    // The zigzag configuration dialog: true when confirmed (config changed).
    std::function<bool(wxWindow* parent, RvZigZagPatternConfig& config)> configureZigzag;

    // The one set of handlers of the program.
    static RvUiSeams& get()
    {
        static RvUiSeams seams;
        return seams;
    }
};
