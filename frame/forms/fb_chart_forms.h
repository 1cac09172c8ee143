/*
 * Each class creates its controls in the constructor and keeps them in protected pointers, so a
 * derived class can fill them, read them and bind their events. The pointers have no initial value
 * of their own and are valid only once the base constructor has finished. They do not own
 * anything: the toolkit's parent windows and sizers destroy what they point to, so they must not
 * be deleted.
 */
#pragma once
// Form bases of the chart dialogs: image export, chart configuration with its
// four pages, and the preferences with its chart page.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>

#include "ui/rv_form.h"
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class FBChartExportDlg : public wxDialog {
public:
    FBChartExportDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    // Kept so that more items can be added below the preview label.
    wxBoxSizer* m_mainSizer;
    wxStaticText* m_startLabel;
    wxDatePickerCtrl* m_startDate;
    wxStaticText* m_endLabel;
    wxDatePickerCtrl* m_endDate;
    wxButton* m_updateButton;
    wxStaticText* m_previewLabel;
};

// Declared only by name, as pointers are all this header needs. Code that calls these controls has
// to include their own headers.
class wxPenPicker;
class wxeFontPickerCtrl;

class FBDlgChartConfigurationBase : public wxDialog {
public:
    FBDlgChartConfigurationBase(wxWindow* parent, const wxString& title);

protected:
    // Empty after construction; the configuration pages are added to it later.
    wxNotebook* m_notebook;
    wxCheckBox* m_saveAsDefault;
    wxButton* m_resetAllButton;
    // The sizer holding the four standard buttons below; Reset All is outside it.
    wxStdDialogButtonSizer* m_buttons;
    wxButton* m_okButton;
    wxButton* m_applyButton;
    wxButton* m_cancelButton;
    wxButton* m_helpButton;
};

class FBPanelPriceConfigurationBase : public wxPanel {
public:
    explicit FBPanelPriceConfigurationBase(wxWindow* parent);

protected:
    // Shown in a group of its own, next to the line colour.
    wxSpinCtrl* m_tickWidth;
    wxColourPickerCtrl* m_lineColor;
    wxColourPickerCtrl* m_candleUpColor;
    wxColourPickerCtrl* m_candleDownColor;
    wxColourPickerCtrl* m_barUpColor;
    wxColourPickerCtrl* m_barDownColor;
    wxColourPickerCtrl* m_volumeUpColor;
    wxColourPickerCtrl* m_volumeDownColor;
};

class FBPanelAxisConfigurationBase : public wxPanel {
public:
    explicit FBPanelAxisConfigurationBase(wxWindow* parent);

protected:
    wxeFontPickerCtrl* m_labelFont;
    wxColourPickerCtrl* m_tickColor;
    wxCheckBox* m_axisLeft;
    wxCheckBox* m_axisRight;
    wxCheckBox* m_axisBelowChart;
    wxCheckBox* m_axisBelowMainZone;
    wxCheckBox* m_axisBelowAllZones;
    // Set to its first entry at construction, unlike m_borderStyle of the chart page, which gets
    // no selection there.
    wxPenPicker* m_gridStyle;
    wxColourPickerCtrl* m_gridColor;
};

class FBPanelChartConfigurationBase : public wxPanel {
public:
    explicit FBPanelChartConfigurationBase(wxWindow* parent);

protected:
    wxPenPicker* m_borderStyle;
    wxColourPickerCtrl* m_borderColor;
    wxColourPickerCtrl* m_bgColor;
};

class FBPanelZoneConfigurationBase : public wxPanel {
public:
    explicit FBPanelZoneConfigurationBase(wxWindow* parent);

protected:
    // The controls of one zone's title group.
    struct TitleGroup {
        // All four pointers are written by addGroup, one call for each zone.
        wxeFontPickerCtrl* font;
        wxChoice* alignment;
        wxCheckBox* strip;
        wxColourPickerCtrl* background;
    };
    // Main, volume and indicator zones.
    TitleGroup m_groups[3];

private:
    // Meant for the constructor alone: a second call for the same group would overwrite its
    // pointers.
    wxStaticBoxSizer* addGroup(const wxString& label, TitleGroup& group);
};

class FBPreferencesDlg : public rv::form::BarDialog {
public:
    FBPreferencesDlg(wxWindow* parent, const wxString& title);

protected:
    // Has no pages after construction; FBChartPrefPanel is built as a panel of its own.
    wxNotebook* m_notebook;
};

class FBChartPrefPanel : public wxPanel {
public:
    explicit FBChartPrefPanel(wxWindow* parent);

protected:
    // Created with an empty bitmap at a fixed size.
    wxStaticBitmap* m_bitmap;
    wxRadioButton* m_candle;
    wxRadioButton* m_bar;
    wxRadioButton* m_line;
    // The three heights accept 0 to 99999999 and begin at 0.
    wxSpinCtrl* m_mainHeight;
    wxSpinCtrl* m_volumeHeight;
    wxSpinCtrl* m_indicatorHeight;
    wxTextCtrl* m_templateFile;
    wxButton* m_browseButton;
};
