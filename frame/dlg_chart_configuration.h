#pragma once
// The chart configuration dialog of one chart: one working record of the
// chart's look, edited by four pages, written into the chart by Apply and OK
// and, on request, kept as the default for new charts.

#include "chart/rv_chart_configuration.h"
#include "core/rv_object.h"
#include "frame/forms/fb_chart_forms.h"
#include "ui/rv_form.h"

#include <functional>

class RvChartView;

class RvChart;

// The choice entry (0 to 8) of a zone-title alignment: bottom wins over
// centre-vertical, right over centre-horizontal; other bits are ignored.
int zoneTitleAlignmentToIndex(int flags);
// The alignment flags of a choice entry; centred both ways for any other.
int zoneTitleAlignmentFromIndex(int index);

class PanelPriceConfiguration : public FBPanelPriceConfigurationBase {
public:
    PanelPriceConfiguration(wxWindow* parent, RvChartAllConfiguration* record);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    RvChartAllConfiguration* m_record;
};

class PanelAxisConfiguration : public FBPanelAxisConfigurationBase {
public:
    PanelAxisConfiguration(wxWindow* parent, RvChartAllConfiguration* record);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    RvChartAllConfiguration* m_record;
};

class PanelChartConfiguration : public FBPanelChartConfigurationBase {
public:
    PanelChartConfiguration(wxWindow* parent, RvChartAllConfiguration* record);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    RvChartAllConfiguration* m_record;
};

class PanelZoneConfiguration : public FBPanelZoneConfigurationBase {
public:
    PanelZoneConfiguration(wxWindow* parent, RvChartAllConfiguration* record);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    RvZoneConfiguration* zoneRecord(int group) const;

    RvChartAllConfiguration* m_record;
};

class DlgChartConfiguration : public FBDlgChartConfigurationBase {
public:
    // `refresh` redraws the chart's window after the chart has changed.
    DlgChartConfiguration(RvChart& chart, std::function<void()> refresh, wxWindow* parent);
    ~DlgChartConfiguration() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Writes the record into the chart and refreshes its window.
    void applyToChart();
    RvChartAllConfiguration& record() { return m_record; }

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onResetAll(wxCommandEvent& event);
    void onApply(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    RvObjectSmartPtr<RvChart> m_chart;
    std::function<void()> m_refresh;
    RvChartAllConfiguration m_record;
    PanelChartConfiguration* m_generalPage;
    PanelPriceConfiguration* m_pricePage;
    PanelZoneConfiguration* m_zonePage;
    PanelAxisConfiguration* m_axisPage;
    rv::form::Handlers<DlgChartConfiguration> m_handlers{this};
};

// The modal dialog on the view's chart, applied to the view as the user
// applies it: true when it ended with OK.
bool rvConfigureChart(RvChartView& view);
