/*
 * Shows the systems of the store in a two-column list sorted by name and runs the actions on them.
 * Each row carries the id of its system's name, and actions on a row go back to the store by that
 * name, so list order and store order are independent. New and Copy ask for a name, prepare a
 * system, hand it to addSystem and select the row it returns. In pick mode OK closes the dialog
 * only once a system has been taken from the selected row; the caller then reads it from the
 * dialog.
 */
#include "dialogs/rv_system_manager_dlg.h"

#include "analysis/rv_trading_system_mgr.h"
#include "core/rv_error.h"
#include "dialogs/rv_system_dialogs.h"
#include "dialogs/rv_system_editor_dlg.h"
#include "ui/rv_caption.h"
#include "ui/rv_form.h"
#include "ui/rv_input_dialog.h"

#include <wx/msgdlg.h>
#include <wx/valtext.h>

namespace {

// Rebuilds the name from the atom id that the constructor and addSystem put into the row's item
// data; a row needs that data before it can be used.
RvAtom rowName(const wxListCtrl* list, long row)
{
    return RvAtom(static_cast<unsigned int>(list->GetItemData(row)));
}

}  // namespace

DlgSystemManager::DlgSystemManager(wxWindow* parent, Mode mode)
    : FBDlgSystemManager(parent, _("Manage Trading Systems"), wxSize(778, 470)),
      m_pickMode(mode == Mode::Pick)
{
    m_handlers.bind(m_list, wxEVT_KEY_DOWN, &DlgSystemManager::onListKeyDown);
    m_handlers.bind(m_list, wxEVT_LEFT_DCLICK, &DlgSystemManager::onListDoubleClick);
    m_handlers.selection(m_list, &DlgSystemManager::onItemSelectionChanged, &DlgSystemManager::onItemSelectionChanged);
    m_handlers.clicks({{m_new, &DlgSystemManager::onNew},
                       {m_edit, &DlgSystemManager::onEdit},
                       {m_copy, &DlgSystemManager::onCopy},
                       {m_delete, &DlgSystemManager::onDelete},
                       {m_okButton, &DlgSystemManager::onOk}});
    rv::form::helpButton(m_helpButton, "topics/trading_systems.htm#trading_system_manager");
    if (m_pickMode) {
        SetTitle(_("Trading System"));
        m_header->SetLabel(_("Please select trading system(s)."));
        m_list->SetSingleStyle(wxLC_SINGLE_SEL, true);
    }
    rv::form::twoColumns(m_list, _("Name"), _("Description"));
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    for (unsigned int i = 0; i < store->getNumSystems(); ++i) {
        const RvTradingSystemInfo& info = store->getSystemInfoAt(i);
        // insertSorted returns where the row landed, which can differ from i; the calls that fill
        // the row must use that index.
        const long row = RvSystemDialogs::insertSorted(m_list, info.name.string());
        m_list->SetItem(row, 1, info.description);
        m_list->SetItemData(row, static_cast<long>(info.name.getId()));
    }
    m_okButton->SetDefault();
}

DlgSystemManager::~DlgSystemManager() = default;

// Adds the system under the first name the store accepts. The pointer is a copy, so after a
// renaming the caller's own pointer still leads to the system with the refused name; only the
// returned row stands for the one added.
long DlgSystemManager::addSystem(RvObjectSmartPtr<RvTradingSystem> system)
{
    // Another copy of the program may have taken the name since it was
    // asked: the system is then offered another name rather than lost.
    for (int rc; (rc = RvTradingSystemMgr::instance()->addSystem(system)) != Rv::eNoError;) {
        const bool taken = rc == Rv::eObjectWithSameNameAlreadyExists;
        wxString text = wxString::Format(_("The trading system '%s' could not be added: %s"),
                                         system->getName().string(), Rv::getErrorDesc(rc));
        if (taken)
            text += "\n" + _("Please give it another name.");
        wxMessageBox(text, kRvCaption, wxOK | wxCENTRE | wxICON_ERROR, this);
        if (!taken)
            return -1;
        const wxString name = askSystemName();
        if (name.empty())
            return -1;
        // A system is named once: the renamed one is a copy.
        system = RvObjectSmartPtr<RvTradingSystem>(system->clone());
        if (system->setName(RvAtom(name)) != Rv::eNoError)
            return -1;
    }
    const long row = RvSystemDialogs::insertSorted(m_list, system->getName().string());
    m_list->SetItem(row, 1, system->getDescription());
    m_list->SetItemData(row, static_cast<long>(system->getName().getId()));
    return row;
}

void DlgSystemManager::updateButtons()
{
    const int selected = m_list->GetSelectedItemCount();
    m_edit->Enable(selected == 1);
    m_copy->Enable(selected == 1);
    m_delete->Enable(selected >= 1);
}

void DlgSystemManager::onItemSelectionChanged(wxListEvent&)
{
    updateButtons();
}

// Enter and double-click do the mode's main action: OK in pick mode, Edit otherwise.
void DlgSystemManager::activate()
{
    wxCommandEvent none;
    if (m_pickMode)
        onOk(none);
    else
        onEdit(none);
}

void DlgSystemManager::onListKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN)
        activate();
    else
        event.Skip();
}

void DlgSystemManager::onListDoubleClick(wxMouseEvent&)
{
    activate();
}

// Repeats the prompt until the name is valid and free or the user cancels. A free name is not
// reserved, which is why addSystem handles a name taken later.
wxString DlgSystemManager::askSystemName()
{
    DlgInputTaker prompt(_("Trading system name"), _("Please provide name of new system"), _("System &name:"), this);
    wxTextValidator validator(wxFILTER_EXCLUDE_CHAR_LIST);
    validator.SetCharExcludes("/\\^;:\"?*");
    prompt.setInputValidator(validator);
    while (prompt.ShowModal() != wxID_CANCEL) {
        const wxString name = prompt.getInput();
        // The name becomes a file name: the store's rules, beyond the characters refused above.
        if (!RvTradingSystemMgr::isValidName(name)) {
            wxMessageBox(_("Please provide a valid input."), kRvCaption, wxOK | wxCENTRE | wxICON_ERROR, this);
            continue;
        }
        // Another copy of the program may have listed it since this list was filled.
        if (!RvTradingSystemMgr::instance()->isNameTaken(RvAtom(name)))
            return name;
        wxMessageBox(_("System name already in use."), kRvCaption, wxOK | wxCENTRE | wxICON_ERROR, this);
    }
    return wxString();
}

void DlgSystemManager::onNew(wxCommandEvent&)
{
    // The name comes first because the editor needs a named system. The new system is handed to
    // the store only after the editor's OK, so a cancel adds nothing to the store or the list.
    const wxString name = askSystemName();
    if (name.empty())
        return;
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    if (system->setName(RvAtom(name)) != Rv::eNoError)
        return;
    DlgSystemEditor editor(this, system);
    if (editor.ShowModal() != wxID_OK)
        return;
    const long row = addSystem(system);
    if (row == -1)
        return;
    m_list->SetFocus();
    m_list->EnsureVisible(row);
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Finds the system in the store by the row's name. When that fails, the store is told to remove
// the name and the row leaves the list, so on null the caller must drop its row index: later rows
// have moved up by one.
RvTradingSystem* DlgSystemManager::systemOfRow(long row)
{
    const RvAtom name = rowName(m_list, row);
    if (RvTradingSystem* system = RvTradingSystemMgr::instance()->getSystem(name))
        return system;
    wxMessageBox(_("There was an error is accessing selected Trading System, it will now be deleted from this list."),
                 kRvCaption, wxOK | wxCENTRE);
    RvTradingSystemMgr::instance()->removeSystem(name);
    m_list->DeleteItem(row);
    updateButtons();
    return nullptr;
}

void DlgSystemManager::onEdit(wxCommandEvent&)
{
    const std::vector<long> rows = rv::form::selectedRows(m_list);
    if (rows.empty())
        return;
    RvTradingSystem* system = systemOfRow(rows.front());
    if (!system)
        return;
    // The editor works on the object the store returned. It does not change the name, so only the
    // description cell is refreshed and the row keeps its sorted place.
    DlgSystemEditor editor(this, RvObjectSmartPtr<RvTradingSystem>(system));
    if (editor.ShowModal() == wxID_OK)
        m_list->SetItem(rows.front(), 1, system->getDescription());
}

void DlgSystemManager::onCopy(wxCommandEvent&)
{
    const std::vector<long> rows = rv::form::selectedRows(m_list);
    if (rows.empty())
        return;
    const wxString name = askSystemName();
    if (name.empty())
        return;
    RvTradingSystem* source = systemOfRow(rows.front());
    if (!source)
        return;
    // A separate object, so that giving it the new name leaves the source's name alone.
    RvObjectSmartPtr<RvTradingSystem> copy(new RvTradingSystem(*source));
    if (copy->setName(RvAtom(name)) != Rv::eNoError)
        return;
    const long row = addSystem(copy);
    if (row == -1)
        return;
    m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void DlgSystemManager::onDelete(wxCommandEvent&)
{
    // The search starts from the top each time because deleting moves the later rows up. With rows
    // 1 and 2 selected, deleting 1 turns 2 into 1, and a search after 1 would miss it.
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        const RvAtom name = rowName(m_list, row);
        const int rc = RvTradingSystemMgr::instance()->removeSystem(name);
        if (rc != Rv::eNoError) {
            // The row stays; the loop ends here rather than taking it again forever.
            wxMessageBox(wxString::Format(_("The trading system '%s' could not be deleted: %s"), name.string(),
                                          Rv::getErrorDesc(rc)),
                         kRvCaption, wxOK | wxCENTRE | wxICON_ERROR, this);
            break;
        }
        // The row goes only after the store has reported success, so a system that could not be
        // removed stays visible.
        m_list->DeleteItem(row);
    }
    updateButtons();
}

void DlgSystemManager::onOk(wxCommandEvent&)
{
    if (!m_pickMode || confirmPick())
        EndModal(wxID_OK);
}

bool DlgSystemManager::confirmPick()
{
    const std::vector<long> rows = rv::form::selectedRows(m_list);
    if (rows.empty()) {
        wxMessageBox(_("Please select at-least one system."), kRvCaption, wxOK | wxCENTRE | wxICON_ERROR, this);
        return false;
    }
    // If the system cannot be had, its row is gone and false keeps the dialog open for another
    // choice.
    RvTradingSystem* system = systemOfRow(rows.front());
    if (!system)
        return false;
    m_selectedSystem = RvObjectSmartPtr<RvTradingSystem>(system);
    return true;
}
