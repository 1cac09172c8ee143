#pragma once
// Configuration of one catalogue indicator: its optional parameters and the
// drawables that show its outputs, on two notebook pages.

#include "analysis/rv_indicator.h"
#include "dialogs/forms/fb_indicator_dialogs_base.h"

#include "ta_libc.h"
#include "ui/rv_form.h"

#include <vector>

class RvIndicOptParamConfiguratorPanal;
class RvIndicGraphicsConfiguratorPanel;

// The "Parameters" page: one editor per optional parameter, by the
// parameter's type in the catalogue (text for a real range, spin control
// for an integer range, drop-down choice for a list).
class RvIndicOptParamConfiguratorPanal : public FBPanalIndicOptParamConfiguratorBase {
public:
    RvIndicOptParamConfiguratorPanal(wxWindow* parent, RvIndicator* indicator);

    // One row; called once per optional parameter, in the catalogue's order.
    void addParameter(const TA_OptInputParameterInfo* info);
    // Shows the working values (the indicator's at first); false when they
    // do not pair with the rows.
    bool TransferDataToWindow() override;
    // Checks every editor and writes the values read into values (a scratch
    // copy when null). A bad value shows its message, focuses its editor and
    // gives false.
    bool readValues(std::vector<RvParamInfo>* values);
    // Checks, then sets every value on the indicator.
    bool TransferDataFromWindow() override;
    // The working values become the indicator's defaults (shown on the next
    // TransferDataToWindow; the indicator changes only when applied).
    void resetToDefaults();

    wxWindow* editor(size_t row) const { return row < m_rows.size() ? m_rows[row].editor : nullptr; }
    size_t rowCount() const { return m_rows.size(); }

private:
    struct Row {
        const TA_OptInputParameterInfo* info = nullptr;
        wxWindow* editor = nullptr;
    };

    RvIndicator* m_indicator;
    std::vector<Row> m_rows;
    std::vector<RvParamInfo> m_working;
};

class RvIndicConfigDlg : public FBDlgIndicConfigBase {
public:
    RvIndicConfigDlg(RvIndicator* indicator, int pages, wxWindow* parent);

    // wxID_OK at once, showing nothing, when there is no page.
    int ShowModal() override;

    RvIndicOptParamConfiguratorPanal* getParametersPage() const { return m_parameters; }
    RvIndicGraphicsConfiguratorPanel* getGraphicsPage() const { return m_graphics; }
    wxNotebook* notebook() const { return m_notebook; }

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onPageChanged(wxBookCtrlEvent& event);
    void onPageChanging(wxBookCtrlEvent& event);
    void onReset(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    void fitToSizer();

    RvIndicator* m_indicator;
    RvIndicOptParamConfiguratorPanal* m_parameters = nullptr;
    RvIndicGraphicsConfiguratorPanel* m_graphics = nullptr;
    rv::form::Handlers<RvIndicConfigDlg> m_handlers{this};
};

// The configure operation of the catalogue indicators: the dialog over the
// indicator, parameters applied by the dialog, drawables swapped after OK.
bool rvConfigureIndicator(RvIndicator& indicator, int pages);
