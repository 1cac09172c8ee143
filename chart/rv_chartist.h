#pragma once
// The chartist builds and owns the chart of one security: it makes the
// calculator for the security and period and the chart on it, puts
// indicators into the right zones, applies templates, keeps the chart's
// title and whether legends are drawn, and hands layout and drawing to the
// chart. A chart view owns one chartist; opening a chart, copying a chart
// window and reading a chart file all go through it.

#include "chart/rv_chart.h"
#include "core/rv_object.h"
#include "core/rv_types.h"

#include <wx/string.h>

#include <vector>

class RvIndicator;
class RvSecurity;
class RvTemplate;
class wxDC;

class RvChartist : public RvObject {
public:
    // A calculator for the security at `period` (daily for 0), the chart on
    // it, the title from the security, then the template's indicators.
    RvChartist(RvSecurity* security, Rv::RvPeriod period, const RvTemplate* chartTemplate);
    // Same title and legend flag, and a copy of the chart.
    RvChartist(const RvChartist& other);
    // Member by member: the chart is then shared.
    RvChartist& operator=(const RvChartist& other) = default;
    ~RvChartist() override;

    RvChart* getChart() const { return m_chart.get(); }
    // The security's name, or its ticker when it has none.
    const wxString& title() const { return m_title; }
    bool showLegend() const { return m_showLegend; }
    void showLegend(bool show) { m_showLegend = show; }

    // eInvalidObject without a chart or price graphic.
    int setPriceObjType(Rv::RvPriceObjType type);
    // Candles without a chart.
    Rv::RvPriceObjType getPriceObjType() const;

    // Into the main zone, or into a new zone at the bottom (titled with its
    // label) for an indicator that wants a zone of its own;
    // eInvalidInputObject for null.
    int addIndicator(const RvIndicator* indicator);
    // Each indicator of the template in order; what cannot be added is
    // skipped. The flag is not used.
    int addIndicsFromTemplate(const RvTemplate* chartTemplate, bool flag);
    // Appends clones of every zone's indicators but the price and volume
    // indicators; the size of `out` afterwards.
    unsigned int getDisplayedIndicators(std::vector<RvObjectSmartPtr<RvIndicator>>& out) const;

    // The chart shows the newest bars of the new period at its next layout; 0.
    int setPeriod(Rv::RvPeriod period);
    Rv::RvPeriod getPeriod() const;

    int setup(wxDC& dc);
    // eInvalidObject without a chart, else 0 (a chart that cannot be laid
    // out draws nothing).
    int display(wxDC& dc);

    // The template new charts start from: the global default template when
    // the settings ask for it, else null.
    static const RvTemplate* defaultTemplate();

private:
    void updateChartTitle();

    RvObjectSmartPtr<RvChart> m_chart;
    wxString m_title;
    bool m_showLegend = true;
};
