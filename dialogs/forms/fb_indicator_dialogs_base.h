#pragma once
// Forms of the indicator dialogs: configuration dialog and its two pages,
// drawable configuration dialog and its two pages, indicator selection.

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>

#include "ui/rv_form.h"
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

class FBDlgIndicConfigBase : public rv::form::BarDialog {
public:
    FBDlgIndicConfigBase(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxNotebook* m_notebook = nullptr;
    wxButton* m_resetButton = nullptr;
};

// A configuration page: a picture at the head with the page's heading beside it, and a grid of
// rows at the foot that the dialog fills. The page makes its heading and what lies between, then
// closes with finish().
class FBHeadedPageBase : public wxPanel {
protected:
    FBHeadedPageBase(wxWindow* parent, const wxSize& size, int gridRows);
    // The grid below what the page has added, taking `proportion` of the height; lays the page out.
    void finish(int proportion);

    wxBoxSizer* m_mainSizer;
    wxBoxSizer* m_head;
    wxStaticBitmap* m_bitmap;
    wxStaticText* m_heading = nullptr;
    wxFlexGridSizer* m_grid;
};

class FBPanalIndicOptParamConfiguratorBase : public FBHeadedPageBase {
public:
    FBPanalIndicOptParamConfiguratorBase(wxWindow* parent, const wxSize& size);

protected:
    wxStaticText* m_explanation = nullptr;
};

class FBPanelIndicGraphicsConfiguratorBase : public wxPanel {
public:
    FBPanelIndicGraphicsConfiguratorBase(wxWindow* parent, const wxSize& size);

protected:
    wxStaticText* m_heading = nullptr;
    wxStaticText* m_listLabel = nullptr;
    wxListCtrl* m_list = nullptr;
    wxButton* m_addButton = nullptr;
    wxButton* m_modifyButton = nullptr;
    wxButton* m_removeButton = nullptr;
    wxButton* m_upButton = nullptr;
    wxButton* m_downButton = nullptr;
};

class FBDlgGraphicConfiguratorBase : public rv::form::BarDialog {
public:
    FBDlgGraphicConfiguratorBase(wxWindow* parent, const wxString& title, const wxSize& size);

protected:
    wxNotebook* m_notebook = nullptr;
};

class FBPanelGraphicObjConfiguratorBase : public FBHeadedPageBase {
public:
    FBPanelGraphicObjConfiguratorBase(wxWindow* parent, const wxSize& size);
};

class FBPanelColorSchemeConfiguratorBase : public FBHeadedPageBase {
public:
    FBPanelColorSchemeConfiguratorBase(wxWindow* parent, const wxSize& size);

protected:
    wxChoice* m_schemeChoice = nullptr;
};

class FBDlgIndicatorSelector : public rv::form::BarDialog {
public:
    FBDlgIndicatorSelector(wxWindow* parent, const wxString& title);

protected:
    wxSearchCtrl* m_search = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_explainButton = nullptr;
};

class FBIndicatorSelectionPanel : public wxPanel {
public:
    FBIndicatorSelectionPanel(wxWindow* parent, const wxSize& size);

protected:
    wxListCtrl* m_list = nullptr;
};
