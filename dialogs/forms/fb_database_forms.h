/*
 * Declares classes that hold protected pointers to their controls for a derived dialog to use. The
 * pointers do not own anything: wxWidgets destroys child windows together with their dialog. They
 * have no initialisers and are set in the constructor bodies, so a derived constructor can use
 * them, but nothing that runs earlier can.
 */
#pragma once
// Form bases of the data-source, security and database dialogs: each builds
// its controls; the dialogs bind the handlers they need.

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/rv_form.h"

class FBDataSelectorDlg : public rv::form::GridDialog {
public:
    FBDataSelectorDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxStaticText* m_formatLabel;
    wxChoice* m_formatChoice;
    // Starts hidden; a dialog that offers details has to show it and lay out again.
    wxButton* m_detailsButton;
    wxStaticText* m_locationLabel;
    wxTextCtrl* m_locationText;
    wxButton* m_browseButton;
};

class FBSymbolSelectionDlg : public rv::form::BarDialog {
public:
    FBSymbolSelectionDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxStaticText* m_providersLabel;
    wxListBox* m_providerList;
    wxStaticText* m_categoriesLabel;
    wxCheckListBox* m_categoryList;
    wxButton* m_addButton;
    // In report mode and still without columns after construction.
    wxListCtrl* m_securityList;
    wxButton* m_collapseButton;
};

class FBAddSymbolDlg : public rv::form::GridDialog {
public:
    FBAddSymbolDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxTextCtrl* m_nameText;
    wxChoice* m_providerChoice;
    wxTextCtrl* m_symbolText;
    wxComboBox* m_categoryBox;
    wxButton* m_addCategoryButton;
};

class FBAddCategoryDlg : public rv::form::GridDialog {
public:
    FBAddCategoryDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxChoice* m_countryChoice;
    wxTextCtrl* m_exchangeText;
    // Neither type is selected after construction, so test both radio buttons rather than take one
    // as the opposite of the other.
    wxRadioButton* m_stockRadio;
    wxRadioButton* m_indexRadio;
};

class FBDatabaseInfoDlg : public rv::form::GridDialog {
public:
    FBDatabaseInfoDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxTextCtrl* m_formatText;
    wxTextCtrl* m_locationText;
};
