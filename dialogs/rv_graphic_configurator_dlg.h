#pragma once
// Edits one drawable of an indicator: the series or constants that feed its
// data parameters, and the colour scheme that paints it.

#include "analysis/rv_color_scheme.h"
#include "analysis/rv_drawable.h"
#include "analysis/rv_indicator.h"
#include "dialogs/forms/fb_indicator_dialogs_base.h"
#include "ui/rv_form.h"

#include <map>
#include <vector>

class RvIndicSeriesSelector;
class wxColourPickerCtrl;
class wxTextCtrl;

class PanelGraphicObjConfigurator : public FBPanelGraphicObjConfiguratorBase {
public:
    PanelGraphicObjConfigurator(wxWindow* parent, RvDrawable* drawable, RvIndicator* indicator);
    // Checks every row, then binds the drawable's parameters; false with a
    // message (nothing written) for a missing source or a text not a number.
    bool Validate() override;

    struct Row {
        RvDataInfo info;
        RvIndicSeriesSelector* selector = nullptr;  // series parameters
        wxTextCtrl* text = nullptr;                 // constant parameters
    };
    const std::vector<Row>& rows() const { return m_rows; }

private:
    RvObjectSmartPtr<RvDrawable> m_drawable;
    RvObjectSmartPtr<RvIndicator> m_indicator;
    std::vector<Row> m_rows;
};

class PanelColorSchemeConfigurator : public FBPanelColorSchemeConfiguratorBase {
public:
    PanelColorSchemeConfigurator(wxWindow* parent, RvIndicator* indicator, RvDrawable* drawable);
    void rebuildEditors();
    // A new scheme (a clone of the chosen prototype) with the rows' sources
    // and colours replaces the drawable's; false with a message otherwise.
    bool Validate() override;

    wxChoice* schemeChoice() const { return m_schemeChoice; }
    // Selects the scheme of a name and rebuilds the editors; false when unknown.
    bool selectScheme(RvAtom name);
    const std::vector<std::pair<RvDataInfo, RvIndicSeriesSelector*>>& seriesRows() const { return m_seriesRows; }
    const std::vector<std::pair<RvColorInfo, wxColourPickerCtrl*>>& colourRows() const { return m_colourRows; }

protected:
    void onSchemeSelected(wxCommandEvent& event);

private:
    RvAtom selectedName() const;

    RvObjectSmartPtr<RvIndicator> m_indicator;
    RvObjectSmartPtr<RvDrawable> m_drawable;
    std::map<int, RvAtom> m_positionToName;
    std::map<RvAtom, int> m_nameToPosition;
    std::vector<std::pair<RvDataInfo, RvIndicSeriesSelector*>> m_seriesRows;
    std::vector<std::pair<RvColorInfo, wxColourPickerCtrl*>> m_colourRows;
    rv::form::Handlers<PanelColorSchemeConfigurator> m_handlers{this};
};

class DlgGraphicConfigurator : public FBDlgGraphicConfiguratorBase {
public:
    DlgGraphicConfigurator(RvDrawable* drawable, RvIndicator* indicator, wxWindow* parent);

    PanelGraphicObjConfigurator* dataPage() const { return m_dataPage; }
    PanelColorSchemeConfigurator* schemePage() const { return m_schemePage; }
    wxNotebook* notebook() const { return m_notebook; }

protected:
    void onOk(wxCommandEvent& event);

private:
    PanelGraphicObjConfigurator* m_dataPage = nullptr;
    PanelColorSchemeConfigurator* m_schemePage = nullptr;
    rv::form::Handlers<DlgGraphicConfigurator> m_handlers{this};
};
