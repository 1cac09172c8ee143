#pragma once
// The trading-system editor: description, positions and the four signals,
// each on a page listing its conditions. Writes into the system only when
// the user confirms.

#include "analysis/rv_condition.h"
#include "analysis/rv_signal.h"
#include "analysis/rv_trading_system.h"
#include "core/rv_object.h"
#include "dialogs/forms/fb_trading_forms.h"
#include "ui/rv_form.h"

#include <vector>

class DlgConditionEditor;
class DlgSystemEditor;

class PanelSystemSignal : public FBPanelSystemSignal {
public:
    // Pages 0 to 3: long entry, long exit, short entry, short exit.
    PanelSystemSignal(wxNotebook* parent, int pageIndex, RvTradingSystem* system, DlgSystemEditor* editor);

    // A new signal of the listed conditions (shared), null without rows.
    RvObjectSmartPtr<RvSignal> buildSignal() const;
    void loadSignal(const RvSignal* signal);
    void addConditionRow(RvObjectSmartPtr<RvCondition> condition);
    // Neither "same as" nor any row.
    bool isUndefined() const;
    bool sameAsTicked() const { return m_sameAs->IsChecked(); }

    wxCheckBox* sameAsBox() const { return m_sameAs; }
    wxListCtrl* list() const { return m_list; }
    wxRadioButton* anyRadio() const { return m_any; }
    // Applies the state of the same-as box to the page.
    void applySameAs();

    void onSameAsClicked(wxCommandEvent& event);
    void onAddCondition(wxCommandEvent& event);
    void onModifyCondition(wxCommandEvent& event);
    void onDeleteConditions(wxCommandEvent& event);

protected:
    void onListKeyDown(wxKeyEvent& event);
    void onListDoubleClick(wxMouseEvent& event);
    void onItemSelectionChanged(wxListEvent& event);

private:
    void colourRow(long row);
    void updateButtons();

    int m_pageIndex;
    RvObjectSmartPtr<RvTradingSystem> m_system;
    DlgSystemEditor* m_editor;
    // Entries are only appended; a row names its entry by its item data.
    std::vector<RvObjectSmartPtr<RvCondition>> m_conditions;
    Rv::RvTradingSystemType m_systemType;
    rv::form::Handlers<PanelSystemSignal> m_handlers{this};
};

class DlgSystemEditor : public FBDlgSystemEditor {
public:
    // The system must be named.
    DlgSystemEditor(wxWindow* parent, RvObjectSmartPtr<RvTradingSystem> system);
    ~DlgSystemEditor() override;

    // Runs the condition editor on a slot (empty: a new condition); true when
    // confirmed, the slot then holding the new condition.
    bool editCondition(RvObjectSmartPtr<RvCondition>& slot);

    // The checks of OK and, when they pass, the system written; false (with
    // the message shown) otherwise.
    bool confirm();

    PanelSystemSignal* page(int index) const { return m_pages[index]; }
    int currentType() const { return m_type; }
    wxNotebook* notebook() const { return m_notebook; }
    wxTextCtrl* description() const { return m_description; }
    DlgConditionEditor* conditionEditor() const { return m_conditionEditor; }
    // Selects a position type as its radio button does.
    void chooseType(Rv::RvTradingSystemType type);

protected:
    // Any of the three position radio buttons.
    void onTypeChosen(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    // Puts the pages of the sides the type has into the notebook and takes
    // those of the sides it lacks out (hidden), from the current type's pages.
    void showSides(Rv::RvTradingSystemType type);
    // The two pages of a side, `first` 0 (long) or 2 (short); the long pages
    // stand first.
    void addPages(size_t first);
    void removePages(size_t first);
    bool fail(const wxString& message, PanelSystemSignal* page);

    PanelSystemSignal* m_pages[4];
    int m_type;
    RvObjectSmartPtr<RvTradingSystem> m_system;
    DlgConditionEditor* m_conditionEditor = nullptr;
    rv::form::Handlers<DlgSystemEditor> m_handlers{this};
};
