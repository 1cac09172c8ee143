#pragma once
// The trading-system manager: lists the store's systems and creates, edits,
// copies and deletes them. In pick mode it lets the user choose one system.

#include "analysis/rv_trading_system.h"
#include "core/rv_object.h"
#include "dialogs/forms/fb_trading_forms.h"
#include "ui/rv_form.h"

class DlgSystemManager : public FBDlgSystemManager {
public:
    enum class Mode {
        Manage,  // edit the store's systems
        Pick,    // also choose one of them with OK
    };
    DlgSystemManager(wxWindow* parent, Mode mode);
    ~DlgSystemManager() override;

    // The store's own system chosen in pick mode, after OK; null otherwise.
    RvObjectSmartPtr<RvTradingSystem> getSelectedSystem() const { return m_selectedSystem; }

    wxListCtrl* list() const { return m_list; }
    // The check of OK in pick mode: true with the selected row's system taken.
    bool confirmPick();

protected:
    void onListKeyDown(wxKeyEvent& event);
    void onListDoubleClick(wxMouseEvent& event);
    void onItemSelectionChanged(wxListEvent& event);
    void onNew(wxCommandEvent& event);
    void onEdit(wxCommandEvent& event);
    void onCopy(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    // The name prompt of New and Copy; empty when cancelled.
    wxString askSystemName();
    // Adds the system to the store and its row to the list: the row, or -1
    // when the store refuses it (said in a message with the reason). A name
    // taken meanwhile is said, and another one asked for.
    long addSystem(RvObjectSmartPtr<RvTradingSystem> system);
    void updateButtons();
    void activate();
    // The system of a row, or null after telling the user; the row stays.
    RvTradingSystem* systemOfRow(long row);

    bool m_pickMode;
    RvObjectSmartPtr<RvTradingSystem> m_selectedSystem;
    rv::form::Handlers<DlgSystemManager> m_handlers{this};
};
