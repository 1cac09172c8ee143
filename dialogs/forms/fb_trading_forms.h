/*
 * Hands derived dialogs protected pointers to ready-made controls, so a subclass constructor,
 * which runs after the form's own, can bind handlers and fill lists straight away.
 * DlgConditionEditor works this way on top of FBDlgConditionEditor: it fills the three choices
 * once and reads the selections back on OK. The pointers have no initialisers here, so each form's
 * constructor must set them before a subclass uses them.
 */
#pragma once
// Forms of the trading-system dialogs: the controls and their texts; the
// dialogs bind their own handlers.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>

#include "ui/rv_form.h"
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class RvPeriodicityChoice;

// The choice of a data periodicity: daily to yearly.
class RvPeriodicityChoice : public wxChoice {
public:
    RvPeriodicityChoice(wxWindow* parent, wxWindowID id = wxID_ANY);
    // Selects the item of that period; any other value selects "Daily".
    void setPeriod(int seconds);
    // The seconds of the selected item; a day when nothing is selected.
    int getPeriod() const;
};

class FBDlgSystemManager : public rv::form::BarDialog {
public:
    FBDlgSystemManager(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxStaticBitmap* m_image;
    wxStaticText* m_header;
    wxListCtrl* m_list;
    wxButton* m_new;
    wxButton* m_edit;
    wxButton* m_copy;
    wxButton* m_delete;
};

class FBDlgSystemEditor : public rv::form::BarDialog {
public:
    FBDlgSystemEditor(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxTextCtrl* m_name;
    wxTextCtrl* m_description;
    // wxWidgets groups radio buttons by creation order, so these three exclude each other only if
    // no other radio button is created between them.
    wxRadioButton* m_longOnly;
    wxRadioButton* m_shortOnly;
    wxRadioButton* m_both;
    wxNotebook* m_notebook;
};

class FBPanelSystemSignal : public wxPanel {
public:
    FBPanelSystemSignal(wxWindow* parent, const wxSize& size);

protected:
    wxBoxSizer* m_mainSizer;
    wxCheckBox* m_sameAs;
    wxStaticText* m_ruleLabel;
    wxRadioButton* m_any;
    wxRadioButton* m_all;
    wxListCtrl* m_list;
    wxButton* m_add;
    wxButton* m_modify;
    wxButton* m_delete;
};

class FBDlgConditionEditor : public rv::form::BarDialog {
public:
    FBDlgConditionEditor(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    // DlgConditionEditor stores a numeric code as the client data of each item in the three
    // choices; an item added without one would read back as code 0, which stands for no series.
    wxChoice* m_first;
    wxChoice* m_operator;
    wxChoice* m_second;
    wxStaticBitmap* m_image;
};

class FBDlgStockIdeaFinder : public rv::form::BarDialog {
public:
    FBDlgStockIdeaFinder(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxStaticBitmap* m_image;
    wxTextCtrl* m_systemName;
    wxButton* m_selectSystem;
    // Works in seconds, not item indexes: a daily selection reads as 86400.
    RvPeriodicityChoice* m_periodicity;
    wxCheckBox* m_longEntry;
    wxCheckBox* m_longExit;
    wxCheckBox* m_shortEntry;
    wxCheckBox* m_shortExit;
    wxDatePickerCtrl* m_fromPicker;
    wxDatePickerCtrl* m_tillPicker;
    wxListCtrl* m_symbols;
    wxButton* m_addSymbols;
    wxButton* m_addFromLast;
    wxButton* m_removeSymbols;
    wxButton* m_save;
    wxButton* m_load;
};

class FBSimpleSystemTesterDlg : public rv::form::BarDialog {
public:
    // Unlike the other dialog forms here, it takes no size, so a subclass cannot pass one in.
    FBSimpleSystemTesterDlg(wxWindow* parent, const wxString& title);

protected:
    wxTextCtrl* m_systemName;
    wxButton* m_selectSystem;
    wxTextCtrl* m_securityName;
    wxButton* m_selectSecurity;
    wxTextCtrl* m_stopLossText;
    wxTextCtrl* m_stopErosionText;
    wxDatePickerCtrl* m_fromPicker;
    wxDatePickerCtrl* m_tillPicker;
    RvPeriodicityChoice* m_periodicity;
};
