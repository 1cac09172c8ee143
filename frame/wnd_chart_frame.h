#pragma once
// The chart window: the document window that shows one chart view and
// carries out the chart commands of its menus and of the main toolbars.

#include "core/rv_types.h"
#include "frame/forms/fb_chart_frame.h"

class RvChart;
class RvChartView;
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

    // Chart windows are made for new chart views from here on.
    static void install();

    void onPeriodicity(wxCommandEvent& event);
    void onUpdatePeriodicity(wxUpdateUIEvent& event);
    void onAnnotTool(wxCommandEvent& event);
    void onUpdateAnnotTool(wxUpdateUIEvent& event);

protected:
    void onPriceCandle(wxCommandEvent& event) override;
    void onUpdatePriceCandle(wxUpdateUIEvent& event) override;
    void onPriceBar(wxCommandEvent& event) override;
    void onUpdatePriceBar(wxUpdateUIEvent& event) override;
    void onPriceLine(wxCommandEvent& event) override;
    void onUpdatePriceLine(wxUpdateUIEvent& event) override;
    void onLogScale(wxCommandEvent& event) override;
    void onUpdateLogScale(wxUpdateUIEvent& event) override;
    void onVolumeBars(wxCommandEvent& event) override;
    void onUpdateVolumeBars(wxUpdateUIEvent& event) override;
    void onAddIndicator(wxCommandEvent& event) override;
    void onAddFromTemplate(wxCommandEvent& event) override;
    void onSaveAsTemplate(wxCommandEvent& event) override;
    void onUpdateSaveAsTemplate(wxUpdateUIEvent& event) override;
    void onSignalMarkers(wxCommandEvent& event) override;
    void onCandlestick(wxCommandEvent& event) override;
    void onZigZag(wxCommandEvent& event) override;
    void onDoubleTop(wxCommandEvent& event) override;
    void onHeadAndShoulders(wxCommandEvent& event) override;
    void onCreateCopy(wxCommandEvent& event) override;
    void onShowTooltip(wxCommandEvent& event) override;
    void onUpdateShowTooltip(wxUpdateUIEvent& event) override;
    void onShowLegends(wxCommandEvent& event) override;
    void onUpdateShowLegends(wxUpdateUIEvent& event) override;
    void onExportChart(wxCommandEvent& event) override;
    void onChartConfiguration(wxCommandEvent& event) override;
    void onSnapToPrice(wxCommandEvent& event) override;
    void onUpdateSnapToPrice(wxUpdateUIEvent& event) override;

private:
    // The price graphic's type (0 none), or -1 without a chart or graphic.
    int priceStyle() const;
    // Adds a pattern to the main zone and refreshes, or drops it.
    void addPattern(class RvPattern* pattern);

    wxDECLARE_CLASS(WndChartFrame);
};
