#pragma once
// Form bases of the data-source, security and database dialogs: each builds
// its controls and hands every event to a virtual handler that only passes
// it on; the dialogs override the handlers they need.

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

class FBDataSelectorDlg : public wxDialog {
public:
    FBDataSelectorDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(556, 166),
                      long style = wxDEFAULT_DIALOG_STYLE);
    ~FBDataSelectorDlg() override;

protected:
    wxStaticBitmap* m_icon;
    wxStaticText* m_prompt;
    wxStaticText* m_formatLabel;
    wxChoice* m_formatChoice;
    wxButton* m_detailsButton;
    wxStaticText* m_locationLabel;
    wxTextCtrl* m_locationText;
    wxButton* m_browseButton;
    wxButton* m_okButton;
    wxButton* m_cancelButton;
    wxButton* m_helpButton;

    virtual void onInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void onFormatSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void onDetails(wxCommandEvent& event) { event.Skip(); }
    virtual void onBrowse(wxCommandEvent& event) { event.Skip(); }
    virtual void onCancel(wxCommandEvent& event) { event.Skip(); }
    virtual void onHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void onOk(wxCommandEvent& event) { event.Skip(); }

private:
    void connectEvents(bool connect);
};

class FBSymbolSelectionDlg : public wxDialog {
public:
    FBSymbolSelectionDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(651, 636),
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~FBSymbolSelectionDlg() override;

protected:
    wxStaticText* m_providersLabel;
    wxListBox* m_providerList;
    wxStaticText* m_categoriesLabel;
    wxCheckListBox* m_categoryList;
    wxButton* m_addButton;
    wxListCtrl* m_securityList;
    wxButton* m_collapseButton;
    wxButton* m_okButton;
    wxButton* m_cancelButton;
    wxButton* m_helpButton;

    virtual void onInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void onDataProviderSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void onCategoryToggled(wxCommandEvent& event) { event.Skip(); }
    virtual void onCategoryRightDown(wxMouseEvent& event) { event.Skip(); }
    virtual void onAddSecurity(wxCommandEvent& event) { event.Skip(); }
    virtual void onListKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void onListDoubleClick(wxMouseEvent& event) { event.Skip(); }
    virtual void onListColumnClick(wxListEvent& event) { event.Skip(); }
    virtual void onListItemRightClick(wxListEvent& event) { event.Skip(); }
    virtual void onListSize(wxSizeEvent& event) { event.Skip(); }
    virtual void onExpandCollapse(wxCommandEvent& event) { event.Skip(); }
    virtual void onHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void onOk(wxCommandEvent& event) { event.Skip(); }

private:
    void connectEvents(bool connect);
};

class FBAddSymbolDlg : public wxDialog {
public:
    FBAddSymbolDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(377, 194),
                   long style = wxDEFAULT_DIALOG_STYLE);
    ~FBAddSymbolDlg() override;

protected:
    wxStaticText* m_prompt;
    wxTextCtrl* m_nameText;
    wxChoice* m_providerChoice;
    wxTextCtrl* m_symbolText;
    wxComboBox* m_categoryBox;
    wxButton* m_addCategoryButton;
    wxButton* m_okButton;
    wxButton* m_cancelButton;
    wxButton* m_helpButton;

    virtual void onInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void onAddCategory(wxCommandEvent& event) { event.Skip(); }
    virtual void onHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void onOk(wxCommandEvent& event) { event.Skip(); }

private:
    void connectEvents(bool connect);
};

class FBAddCategoryDlg : public wxDialog {
public:
    FBAddCategoryDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(263, 175),
                     long style = wxDEFAULT_DIALOG_STYLE);
    ~FBAddCategoryDlg() override;

protected:
    wxStaticText* m_prompt;
    wxChoice* m_countryChoice;
    wxTextCtrl* m_exchangeText;
    wxRadioButton* m_stockRadio;
    wxRadioButton* m_indexRadio;
    wxButton* m_okButton;
    wxButton* m_cancelButton;
    wxButton* m_helpButton;

    virtual void onInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void onHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void onOk(wxCommandEvent& event) { event.Skip(); }

private:
    void connectEvents(bool connect);
};

class FBDatabaseInfoDlg : public wxDialog {
public:
    FBDatabaseInfoDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(579, 154),
                      long style = wxDEFAULT_DIALOG_STYLE);
    ~FBDatabaseInfoDlg() override;

protected:
    wxStaticText* m_heading;
    wxTextCtrl* m_formatText;
    wxTextCtrl* m_locationText;
    wxButton* m_okButton;
    wxButton* m_helpButton;

    virtual void onHelp(wxCommandEvent& event) { event.Skip(); }
};
