#pragma once
// The preferences dialog with its chart page: the price style, zone heights
// and default template new charts start from (RvGlobalVars). Charts already
// open do not change.

#include "frame/forms/fb_chart_forms.h"
#include "ui/rv_form.h"

// What the chart page holds.
struct RvChartPrefValues {
    int priceObjType = 0;  // 1 to 3; anything else keeps the stored style
    int mainHeight = 0;
    int volumeHeight = 0;
    int indicatorHeight = 0;
    wxString templateFile;
};

// The first value refused, in the order checked.
enum RvChartPrefField {
    ePrefAccepted = 0,
    ePrefMainHeight,
    ePrefVolumeHeight,
    ePrefIndicatorHeight,
    ePrefTemplateFile,  // named but missing, or not a readable template
};

// Checks the values and, when all pass, stores them in RvGlobalVars: a
// template file other than the stored one is read and becomes the default
// template (and turns its use on), the same file is not read again, an
// empty name drops the default template. Zone heights run from 1 to the
// zones' largest body height. On a refusal nothing is stored and *message
// says why.
RvChartPrefField applyChartPreferences(const RvChartPrefValues& values, wxString* message);

class RvChartPrefPanel : public FBChartPrefPanel {
public:
    explicit RvChartPrefPanel(wxWindow* parent);
    // Checks and stores the page (applyChartPreferences); a refusal is
    // shown and focuses the control at fault.
    bool Validate() override;
    RvChartPrefValues values() const;

protected:
    void onBrowse(wxCommandEvent& event);

private:
    rv::form::Handlers<RvChartPrefPanel> m_handlers{this};
};

class RvPreferencesDlg : public FBPreferencesDlg {
public:
    explicit RvPreferencesDlg(wxWindow* parent);
    bool Validate() override;
    RvChartPrefPanel* chartPage() const { return m_chartPage; }

protected:
    void onOk(wxCommandEvent& event);

private:
    RvChartPrefPanel* m_chartPage;
    rv::form::Handlers<RvPreferencesDlg> m_handlers{this};
};
