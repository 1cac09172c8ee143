#pragma once
// Forms of the pattern dialogs: candlestick pattern selection, price-pattern
// and zigzag configuration, signal marker configuration.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/clrpicker.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/rv_form.h"

class wxPenPicker;

class FBCdlPatternSelectorDlg : public rv::form::BarDialog {
public:
    FBCdlPatternSelectorDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxStaticText* m_prompt = nullptr;
    wxCheckListBox* m_patternList = nullptr;
    wxStaticBitmap* m_image = nullptr;
    wxStaticText* m_hint = nullptr;
};

class FBPricePatternDetectionDlg : public rv::form::GridDialog {
public:
    FBPricePatternDetectionDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxSpinCtrlDouble* m_filter = nullptr;
    wxPenPicker* m_topPen = nullptr;
    wxColourPickerCtrl* m_topColour = nullptr;
    wxPenPicker* m_bottomPen = nullptr;
    wxColourPickerCtrl* m_bottomColour = nullptr;
};

class FBZiagzagConfigDlg : public rv::form::GridDialog {
public:
    FBZiagzagConfigDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxSpinCtrlDouble* m_filter = nullptr;
    wxPenPicker* m_pen = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
};

class FBSignalMarkerConfigDlg : public rv::form::BarDialog {
public:
    FBSignalMarkerConfigDlg(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxTextCtrl* m_systemName = nullptr;
    wxButton* m_selectSystem = nullptr;
    wxCheckBox* m_longBox = nullptr;
    wxCheckBox* m_shortBox = nullptr;
    wxColourPickerCtrl* m_longEntryColour = nullptr;
    wxColourPickerCtrl* m_longExitColour = nullptr;
    wxColourPickerCtrl* m_shortEntryColour = nullptr;
    wxColourPickerCtrl* m_shortExitColour = nullptr;
};
