#pragma once
// The shared "Select Indicator" dialog: one page per indicator group (and
// "All"), a search over names and descriptions, then the configuration of a
// fresh instance of the chosen indicator.

#include "analysis/rv_indicator.h"
#include "core/rv_atom.h"
#include "dialogs/forms/fb_indicator_dialogs_base.h"
#include "ui/rv_form.h"

class RvIndicatorSelectionDlg;

class RvIndicatorSelectionPanel : public FBIndicatorSelectionPanel {
public:
    // The null group lists every group.
    RvIndicatorSelectionPanel(wxWindow* parent, RvAtom group);

    // The registry prototype of the selected row, or null.
    RvObjectSmartPtr<RvIndicator> getSelectedIndicator() const;
    // Lists the rows whose name or description holds text (case ignored);
    // the empty text lists all. The selection is kept when its row stays.
    void filter(const wxString& text);
    wxListCtrl* list() const { return m_list; }
    RvAtom group() const { return m_group; }

    void onInitDialog(wxInitDialogEvent& event);

protected:
    void onKeyDown(wxListEvent& event);
    void onDoubleClick(wxMouseEvent& event);

private:
    void onSelectionChanged(wxListEvent& event);
    RvIndicatorSelectionDlg* dialog() const;

    RvAtom m_group;
    // Every row of the page: name and description.
    std::vector<std::pair<wxString, wxString>> m_rows;
    rv::form::Handlers<RvIndicatorSelectionPanel> m_handlers{this};
};

class RvIndicatorSelectionDlg : public FBDlgIndicatorSelector {
public:
    // A new configured indicator (count 0), or null when cancelled.
    static RvIndicator* selectIndicator(int pages);
    static RvIndicatorSelectionDlg* getInstance();

    explicit RvIndicatorSelectionDlg(wxWindow* parent);

    wxNotebook* notebook() const { return m_notebook; }
    wxSearchCtrl* searchCtrl() const { return m_search; }
    wxButton* explainButton() const { return m_explainButton; }
    RvIndicatorSelectionPanel* currentPanel() const;
    const RvObjectSmartPtr<RvIndicator>& chosen() const { return m_chosen; }

    // Runs OK as the button does (Enter and double click in a page).
    void runOk() { onOk(m_okEvent); }
    void updateExplain();

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onPageChanged(wxBookCtrlEvent& event);
    void onSearch(wxCommandEvent& event);
    void onExplain(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    RvObjectSmartPtr<RvIndicator> m_chosen;
    wxCommandEvent m_okEvent;
    rv::form::Handlers<RvIndicatorSelectionDlg> m_handlers{this};
};

// Sets a window's size to the fitting size of its sizer.
void fitWindowToSizer(wxWindow* window);
