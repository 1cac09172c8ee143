#pragma once
// Form of the chart window: the "&Chart" and "&Annotation" menus, kept by the
// frame and shown in the main menu bar while it is active, and the
// connections of their commands to virtual handlers that skip the event.

#include "frame/rv_child_frame.h"

class FBChartFrame : public RvChildFrameForMenuTrick {
public:
    FBChartFrame();
    ~FBChartFrame() override;

protected:
    wxMenu* m_chartMenu = nullptr;
    wxMenu* m_optionsMenu = nullptr;
    wxMenu* m_periodicityMenu = nullptr;
    wxMenu* m_patternMenu = nullptr;
    wxMenu* m_zoomMenu = nullptr;
    wxMenu* m_annotMenu = nullptr;

    virtual void onPriceCandle(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdatePriceCandle(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onPriceBar(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdatePriceBar(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onPriceLine(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdatePriceLine(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onLogScale(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateLogScale(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onVolumeBars(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateVolumeBars(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onAddIndicator(wxCommandEvent& event) { event.Skip(); }
    virtual void onAddFromTemplate(wxCommandEvent& event) { event.Skip(); }
    virtual void onSaveAsTemplate(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateSaveAsTemplate(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onSignalMarkers(wxCommandEvent& event) { event.Skip(); }
    virtual void onCandlestick(wxCommandEvent& event) { event.Skip(); }
    virtual void onZigZag(wxCommandEvent& event) { event.Skip(); }
    virtual void onDoubleTop(wxCommandEvent& event) { event.Skip(); }
    virtual void onHeadAndShoulders(wxCommandEvent& event) { event.Skip(); }
    virtual void onCreateCopy(wxCommandEvent& event) { event.Skip(); }
    virtual void onShowTooltip(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateShowTooltip(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onShowLegends(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateShowLegends(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onExportChart(wxCommandEvent& event) { event.Skip(); }
    virtual void onChartConfiguration(wxCommandEvent& event) { event.Skip(); }
    virtual void onSnapToPrice(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateSnapToPrice(wxUpdateUIEvent& event) { event.Skip(); }

private:
    void connectAll(bool on);
};
