#pragma once
// The chart window: the document window that shows one chart view and
// carries out the chart commands of its menus and of the main toolbars.

#include "core/rv_types.h"
#include "frame/forms/fb_chart_frame.h"
#include "ui/rv_form.h"

class RvChart;
class RvChartView;
class RvTemplate;
class RvTopFrame;

class WndChartFrame : public FBChartFrame {
public:
    explicit WndChartFrame(RvTopFrame* mainFrame);
    ~WndChartFrame() override;

    // The chart view (the frame's first child when it is a scrolled window), or null.
    RvChartView* getChartView() const;
    // Candles 3, bars 2, line 1; the style shown already switches the price graphic off.
    void setPriceStyle(int style);
    static void showError(const wchar_t* message, int code);

    void activated(RvChildFrame* previous) override;
    void deactivated(RvChildFrame* next) override;

    // Shows the view (one without a window) in a new chart window of the
    // main window: 0, or eFailedToCreateWindow (no main window, or the view
    // could not be made there; no chart window is left).
    static int openWindow(RvChartView& view);
    // A chart of the security of the current database in a new chart window,
    // titled and with the keyboard focus; null on failure, which the user is
    // told (no daily history: "Failed to get price history.").
    static RvChartView* openChart(unsigned int securityId, Rv::RvPeriod period, Rv::RvPriceObjType type,
                                  const RvTemplate* tmpl);

    void onPeriodicity(wxCommandEvent& event);
    void onUpdatePeriodicity(wxUpdateUIEvent& event);
    void onAnnotTool(wxCommandEvent& event);
    void onUpdateAnnotTool(wxUpdateUIEvent& event);

protected:
    void onPriceCandle(wxCommandEvent& event);
    void onUpdatePriceCandle(wxUpdateUIEvent& event);
    void onPriceBar(wxCommandEvent& event);
    void onUpdatePriceBar(wxUpdateUIEvent& event);
    void onPriceLine(wxCommandEvent& event);
    void onUpdatePriceLine(wxUpdateUIEvent& event);
    void onLogScale(wxCommandEvent& event);
    void onUpdateLogScale(wxUpdateUIEvent& event);
    void onVolumeBars(wxCommandEvent& event);
    void onUpdateVolumeBars(wxUpdateUIEvent& event);
    void onAddIndicator(wxCommandEvent& event);
    void onAddFromTemplate(wxCommandEvent& event);
    void onSaveAsTemplate(wxCommandEvent& event);
    void onUpdateSaveAsTemplate(wxUpdateUIEvent& event);
    void onSignalMarkers(wxCommandEvent& event);
    void onCandlestick(wxCommandEvent& event);
    void onZigZag(wxCommandEvent& event);
    void onDoubleTop(wxCommandEvent& event);
    void onHeadAndShoulders(wxCommandEvent& event);
    void onCreateCopy(wxCommandEvent& event);
    void onShowTooltip(wxCommandEvent& event);
    void onUpdateShowTooltip(wxUpdateUIEvent& event);
    void onShowLegends(wxCommandEvent& event);
    void onUpdateShowLegends(wxUpdateUIEvent& event);
    void onExportChart(wxCommandEvent& event);
    void onChartConfiguration(wxCommandEvent& event);
    // From the chart view's context menu (which leaves them to this window).
    void onOpenQuoteEditor(wxCommandEvent& event);
    void onUpdateOpenQuoteEditor(wxUpdateUIEvent& event);
    void onUpdateHasChartView(wxUpdateUIEvent& event);
    void onSnapToPrice(wxCommandEvent& event);
    void onUpdateSnapToPrice(wxUpdateUIEvent& event);

private:
    // The price graphic's type (0 none), or -1 without a chart or graphic.
    int priceStyle() const;
    // Adds a pattern to the main zone and refreshes, or drops it.
    void addPattern(class RvPattern* pattern);

    rv::form::Handlers<WndChartFrame> m_handlers{this};

    wxDECLARE_CLASS(WndChartFrame);
};
