#pragma once
// Form bases of the chart dialogs: image export, chart configuration with its
// four pages, and the preferences with its chart page.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class FBChartExportDlg : public wxDialog {
public:
    FBChartExportDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~FBChartExportDlg() override;

protected:
    virtual void onInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void onUpdatePreview(wxCommandEvent& event) { event.Skip(); }

    wxBoxSizer* m_mainSizer;
    wxStaticText* m_startLabel;
    wxDatePickerCtrl* m_startDate;
    wxStaticText* m_endLabel;
    wxDatePickerCtrl* m_endDate;
    wxButton* m_updateButton;
    wxStaticText* m_previewLabel;

private:
    void initDialog(wxInitDialogEvent& event) { onInitDialog(event); }
    void updatePreview(wxCommandEvent& event) { onUpdatePreview(event); }
};
