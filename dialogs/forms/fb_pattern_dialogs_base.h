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

#include <vector>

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

// The form of the dialogs of the patterns built on the zigzag: a prompt beside the information
// picture where one is given, the noise filter in percent and, per pen, a pen picker with a colour
// picker beside it.
class FBFilterAndPensDlg : public rv::form::GridDialog {
public:
    FBFilterAndPensDlg(wxWindow* parent, const wxString& title, const wxSize& size, const wxString& promptText,
                       const wxString& filterLabel, const std::vector<wxString>& penLabels);

protected:
    // One pen's row.
    struct PenControls {
        wxPenPicker* pen;
        wxColourPickerCtrl* colour;
    };

    wxSpinCtrlDouble* m_filter = nullptr;
    std::vector<PenControls> m_pens;  // in the order of the labels given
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
