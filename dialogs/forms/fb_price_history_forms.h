/*
 * Declares dialogs whose constructors create every control and leave it to derived classes through
 * protected pointers. The pointers have no initial value, so a new member must be set in its
 * constructor before anything reads it. The controls belong to their dialog and are destroyed with
 * it; never delete them through these members.
 */
#pragma once
// Form bases of the price-history editor, the quote and split dialogs and
// the split-details window.

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/rv_form.h"

// A forward declaration is enough for the pointer below; code that calls the list's methods must
// include its own header.
class WndHistListCtrl;

class FBDlgPriceHistoryBase : public wxDialog {
public:
    FBDlgPriceHistoryBase(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    WndHistListCtrl* m_quoteList;
    wxButton* m_addButton;
    wxButton* m_modifyButton;
    wxButton* m_deleteButton;
    wxButton* m_detectSplitsButton;
    wxButton* m_splitButton;
    wxButton* m_saveButton;
    wxButton* m_cancelButton;
    wxButton* m_helpButton;
};

class FBDlgQuoteBase : public rv::form::GridDialog {
public:
    FBDlgQuoteBase(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxDatePickerCtrl* m_datePicker;
    wxTextCtrl* m_openText;
    wxTextCtrl* m_highText;
    wxTextCtrl* m_lowText;
    wxTextCtrl* m_closeText;
    wxTextCtrl* m_volumeText;
    // Kept beside its field, as is the Nav label, so that both halves of a row can be changed
    // together.
    wxStaticText* m_openInterestLabel;
    wxTextCtrl* m_openInterestText;
    wxStaticText* m_navLabel;
    wxTextCtrl* m_navText;
};

class FBDlgSplitBase : public rv::form::GridDialog {
public:
    FBDlgSplitBase(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxDatePickerCtrl* m_datePicker;
    wxTextCtrl* m_oldSharesText;
    wxTextCtrl* m_newSharesText;
};

class FBDlgSplitDetailsBase : public wxDialog {
public:
    FBDlgSplitDetailsBase(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxListCtrl* m_splitList;
    wxButton* m_addButton;
    wxButton* m_modifyButton;
    wxButton* m_deleteButton;
    wxButton* m_applyButton;
    wxButton* m_applyAllButton;
    wxButton* m_helpButton;
    wxButton* m_closeButton;
    wxStaticBitmap* m_icon;
    wxStaticText* m_warning;
};
