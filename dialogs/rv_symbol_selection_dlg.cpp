/*
 * Offers the securities of ticked categories for selection and hands back the ids of the chosen
 * rows. Data flows in one direction: selecting a provider appends its categories, ticking a
 * category inserts its securities as rows, and accepting turns the selected rows into selectedIds.
 * Programmatic selections and ticks send no control events, so the code calls selectProvider and
 * categoryToggled itself after making them. List box items own their client objects, whereas the
 * list control does not free its row data, so rows must go through deleteSecurityRow or
 * clearSecurityRows. One shared instance keeps its ticks and rows between showings, and its
 * destructor stores the window state that the next constructor reads back.
 */
#include "dialogs/rv_symbol_selection_dlg.h"
#include "dialogs/rv_dialog_end.h"

#include "analysis/rv_calculator.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_host.h"
#include "core/rv_repositories.h"
#include "dialogs/rv_add_symbol_dlg.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>

namespace {

// Ticked at construction when the settings hold no category names. It has the same
// semicolon-separated form that writeWindowState stores.
const char* const kDefaultCategories = "US.NASDAQ.INDEX;US.NASDAQ.STOCK";

// Keeps the store's current group while the dialog's keys are read or written.
class ConfigGroup {
public:
    // The current path is saved before it is changed, because the settings object is shared and
    // other code may rely on its group. A null config makes both constructor and destructor do
    // nothing.
    explicit ConfigGroup(wxConfigBase* config) : m_config(config)
    {
        if (m_config) {
            m_previous = m_config->GetPath();
            m_config->SetPath("/dlg/symbol_selection");
        }
    }
    ~ConfigGroup()
    {
        if (m_config)
            m_config->SetPath(m_previous);
    }

private:
    wxConfigBase* m_config;
    wxString m_previous;
};

// Passed by address through SortItems to compareRows, as the callback takes only one integer of
// context.
struct SortOrder {
    bool byTicker;
    bool ascending;
};

// Callback for SortItems, which passes the data of two rows and not their indexes. The data must
// therefore be the RvObjectAsClientData pointers that addSecurityRow stored. Case is ignored, and
// descending order just negates the result, so equal texts still compare as 0.
int wxCALLBACK compareRows(wxIntPtr a, wxIntPtr b, wxIntPtr data)
{
    const auto* order = reinterpret_cast<const SortOrder*>(data);
    auto* sa = static_cast<RvSecurity*>(reinterpret_cast<RvObjectAsClientData*>(a)->get());
    auto* sb = static_cast<RvSecurity*>(reinterpret_cast<RvObjectAsClientData*>(b)->get());
    const wxString ta = wxString::FromUTF8(order->byTicker ? sa->getTicker() : sa->getName());
    const wxString tb = wxString::FromUTF8(order->byTicker ? sb->getTicker() : sb->getName());
    const int c = ta.CmpNoCase(tb);
    return order->ascending ? c : -c;
}

}  // namespace

RvSymbolSelectionDlg* RvSymbolSelectionDlg::s_instance = nullptr;

// The order of the steps matters: providers fill the first list, selecting the first one fills the
// categories, and only then can the preferred categories be found and ticked, which in turn loads
// the rows. The window state comes after that because restoring it may collapse the dialog, and
// change notifications start last, when all the lists exist.
RvSymbolSelectionDlg::RvSymbolSelectionDlg(wxWindow* parent)
    : FBSymbolSelectionDlg(parent, _("Select Security"), wxSize(651, 636))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvSymbolSelectionDlg::onInitDialog);
    m_handlers.bind(m_providerList, wxEVT_LISTBOX, &RvSymbolSelectionDlg::onDataProviderSelected);
    m_handlers.bind(m_categoryList, wxEVT_CHECKLISTBOX, &RvSymbolSelectionDlg::onCategoryToggled);
    m_handlers.bind(m_categoryList, wxEVT_RIGHT_DOWN, &RvSymbolSelectionDlg::onCategoryRightDown);
    m_handlers.bind(m_securityList, wxEVT_KEY_DOWN, &RvSymbolSelectionDlg::onListKeyDown);
    m_handlers.bind(m_securityList, wxEVT_LEFT_DCLICK, &RvSymbolSelectionDlg::onListDoubleClick);
    m_handlers.bind(m_securityList, wxEVT_LIST_COL_CLICK, &RvSymbolSelectionDlg::onListColumnClick);
    m_handlers.bind(m_securityList, wxEVT_LIST_ITEM_RIGHT_CLICK, &RvSymbolSelectionDlg::onListItemRightClick);
    m_handlers.bind(m_securityList, wxEVT_SIZE, &RvSymbolSelectionDlg::onListSize);
    m_handlers.clicks({{m_addButton, &RvSymbolSelectionDlg::onAddSecurity},
                       {m_collapseButton, &RvSymbolSelectionDlg::onExpandCollapse},
                       {m_okButton, &RvSymbolSelectionDlg::onOk}});
    rv::form::helpButton(m_helpButton, "topics/creating_charts.htm#symbol_selection_dlg");
    m_okButton->SetDefault();
    rv::form::twoColumns(m_securityList, _("Symbol"), _("Name"));

    for (const RvAtom& id : RvDataProviderRepository::instance().getObjNames()) {
        const RvDataProvider* provider = RvDataProviderRepository::instance().getObj(id);
        if (provider)
            m_providerList->Append(provider->getId().string(),
                                   new RvObjectAsClientData(const_cast<RvDataProvider*>(provider)));
    }
    if (m_providerList->GetCount() > 0) {
        m_providerList->SetSelection(0);
        // SetSelection sends no event, so the categories of the first provider are loaded by this
        // direct call.
        selectProvider(0, true);
    }

    wxConfigBase* config = RvHost::settings();
    wxString preferred;
    if (config) {
        ConfigGroup group(config);
        preferred = config->Read("preferred_categories", wxString());
    }
    if (preferred.empty())
        preferred = kDefaultCategories;
    // The default text, for example, yields two names, US.NASDAQ.INDEX and US.NASDAQ.STOCK. Empty
    // pieces are skipped, and so are names that the selected provider does not list.
    wxStringTokenizer pieces(preferred, ";");
    while (pieces.HasMoreTokens()) {
        const wxString name = pieces.GetNextToken();
        if (name.empty())
            continue;
        const int item = findCategory(name);
        // A name that occurs twice is acted on once, since the second time its item is already
        // ticked.
        if (item != wxNOT_FOUND && !m_categoryList->IsChecked(unsigned(item))) {
            m_categoryList->Check(unsigned(item), true);
            categoryToggled(unsigned(item));
        }
    }

    RvDatabase* db = RvHost::database();
    // With a read-only database nothing can be added, so the button is disabled for the life of
    // this instance.
    if (db && db->isReadOnly())
        m_addButton->Disable();
    // Room for the providers' and categories' names beside the list.
    rvGrowToSizer(this);

    // The context menus are popped up on the dialog itself, so their commands arrive here and not
    // at the lists.
    Bind(wxEVT_MENU, &RvSymbolSelectionDlg::onRemoveSecurity, this, ID_REMOVE_SECURITY);
    Bind(wxEVT_MENU, &RvSymbolSelectionDlg::onDeletePriceHistory, this, ID_DELETE_PRICE_HISTORY);
    Bind(wxEVT_MENU, &RvSymbolSelectionDlg::onRemoveCategory, this, ID_REMOVE_CATEGORY);

    readWindowState();
    RvDataChangeReactorMgr::instance().addDatabaseChangeReactor(this);
}

RvSymbolSelectionDlg::~RvSymbolSelectionDlg()
{
    // Deregistering comes first so that no notification can reach a dialog that is being taken
    // apart. The child controls still exist while this body runs, which lets writeWindowState read
    // the ticks.
    RvDataChangeReactorMgr::instance().remDatabaseChangeReactor(this);
    clearSecurityRows();
    writeWindowState();
    // The dialog can also be destroyed as a child of the main window, without discardShared.
    // Clearing the pointer here makes the next getInstance build a new one, and the comparison
    // leaves the shared pointer alone when a separately made instance dies.
    if (s_instance == this)
        s_instance = nullptr;
}

// Switches the shared list between the selection modes before handing it out. Going to single
// selection with several rows selected drops them all and selects row 0: with rows 2 and 5
// selected, the result is row 0 alone. With one row selected or none, the selection is not
// touched.
RvSymbolSelectionDlg* RvSymbolSelectionDlg::getInstance(bool singleSelection)
{
    if (!s_instance)
        s_instance = new RvSymbolSelectionDlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    wxListCtrl* list = s_instance->m_securityList;
    const bool wasSingle = list->HasFlag(wxLC_SINGLE_SEL);
    if (singleSelection != wasSingle) {
        const int selected = list->GetSelectedItemCount();
        list->SetSingleStyle(wxLC_SINGLE_SEL, singleSelection);
        if (singleSelection && selected > 1 && list->GetItemCount() > 0) {
            for (const long row : rv::form::selectedRows(list))
                list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
            list->EnsureVisible(0);
            list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        }
    }
    return s_instance;
}

// Ending the modal loop does not destroy the shared dialog, so the ids that onOk collected can
// still be copied from it afterwards.
std::vector<unsigned int> RvSymbolSelectionDlg::choose(bool singleSelection)
{
    RvSymbolSelectionDlg* dialog = getInstance(singleSelection);
    if (dialog->ShowModal() != wxID_OK)
        return {};
    return dialog->selectedIds;
}

// Pointers obtained earlier from getInstance dangle after this call. The destructor stores
// position, size and ticked categories, so the rebuilt dialog starts from them. Calling it with no
// instance is harmless.
void RvSymbolSelectionDlg::discardShared()
{
    delete s_instance;
    s_instance = nullptr;
}

// The pointer is borrowed from the item's counted reference. A caller that deletes the item must
// hold its own reference first, as onRemoveCategory does.
RvCategory* RvSymbolSelectionDlg::categoryAt(unsigned int item) const
{
    if (item >= m_categoryList->GetCount())
        return nullptr;
    auto* data = static_cast<RvObjectAsClientData*>(m_categoryList->GetClientObject(item));
    return data ? static_cast<RvCategory*>(data->get()) : nullptr;
}

// Reads back the pointer that addSecurityRow stored as the row's integer data. The result is
// borrowed from the row, and rows move on inserting, deleting and sorting, so a row number must
// not be kept across those.
RvSecurity* RvSymbolSelectionDlg::securityAt(long row) const
{
    if (row < 0 || row >= m_securityList->GetItemCount())
        return nullptr;
    auto* data = reinterpret_cast<RvObjectAsClientData*>(m_securityList->GetItemData(row));
    return data ? static_cast<RvSecurity*>(data->get()) : nullptr;
}

int RvSymbolSelectionDlg::findProvider(const wxString& id) const
{
    for (unsigned int i = 0; i < m_providerList->GetCount(); ++i) {
        if (m_providerList->GetString(i).CmpNoCase(id) == 0)
            return int(i);
    }
    return wxNOT_FOUND;
}

// Case is ignored and the first match wins, so callers treat names differing only in case as one
// category.
int RvSymbolSelectionDlg::findCategory(const wxString& name) const
{
    for (unsigned int i = 0; i < m_categoryList->GetCount(); ++i) {
        if (m_categoryList->GetString(i).CmpNoCase(name) == 0)
            return int(i);
    }
    return wxNOT_FOUND;
}

// ---- providers and categories ------------------------------------------------------------

void RvSymbolSelectionDlg::onDataProviderSelected(wxCommandEvent& event)
{
    // The event names the item whose state changed, whether by mouse or by keyboard.
    const int item = event.GetInt();
    if (item < 0 || unsigned(item) >= m_providerList->GetCount())
        return;
    selectProvider(unsigned(item), m_providerList->IsSelected(item));
}

// Selecting appends the provider's categories that are not listed yet. Deselecting leaves the
// category list as it is and only makes sure that one provider stays selected: if the last one was
// deselected, it is selected again.
void RvSymbolSelectionDlg::selectProvider(unsigned int item, bool selected)
{
    if (!selected) {
        wxArrayInt selections;
        if (m_providerList->GetSelections(selections) == 0)
            m_providerList->SetSelection(int(item));
        return;
    }
    RvDatabase* db = RvHost::database();
    auto* data = static_cast<RvObjectAsClientData*>(m_providerList->GetClientObject(item));
    if (!db || !data)
        return;
    const wxString id = static_cast<RvDataProvider*>(data->get())->getId().string();
    std::vector<RvObjectSmartPtr<RvCategory>> categories;
    db->getCategories(categories, id.utf8_str());
    for (const auto& category : categories) {
        // A provider chosen again must not list its categories twice.
        bool listed = false;
        // Compared by id, so a category counts as listed even when the database returns another
        // object for it.
        for (unsigned int i = 0; i < m_categoryList->GetCount() && !listed; ++i)
            listed = categoryAt(i) && categoryAt(i)->getId() == category->getId();
        // The new item data takes its own counted reference, which keeps the category after the
        // local vector is gone.
        if (!listed)
            m_categoryList->Append(wxString::FromUTF8(category->getName()), new RvObjectAsClientData(category.get()));
    }
}

void RvSymbolSelectionDlg::onCategoryToggled(wxCommandEvent& event)
{
    // The toggled item, not the one under the mouse pointer: a toggle from
    // the keyboard (space) acts on the focused item.
    const int item = event.GetInt();
    if (item < 0 || unsigned(item) >= m_categoryList->GetCount())
        return;
    categoryToggled(unsigned(item));
}

// A newly ticked category only adds its rows. After an unticking the list is rebuilt from the
// remaining ticks, because a row does not record which category brought it in: with A giving 3
// rows and B giving 2, unticking B clears all 5 and loads A's 3 again.
void RvSymbolSelectionDlg::categoryToggled(unsigned int item)
{
    wxBusyCursor busy;
    if (m_categoryList->IsChecked(item)) {
        addSecuritiesOf(categoryAt(item));
    } else {
        bool othersTicked = false;
        for (unsigned int i = 0; i < m_categoryList->GetCount() && !othersTicked; ++i)
            othersTicked = i != item && m_categoryList->IsChecked(i);
        if (!othersTicked) {
            // Setting the tick back sends no toggle event, so this does not call the method again.
            // The rows were not touched yet and still match the ticks.
            m_categoryList->Check(item, true);  // one category stays ticked
            return;
        }
        clearSecurityRows();
        for (unsigned int i = 0; i < m_categoryList->GetCount(); ++i) {
            if (m_categoryList->IsChecked(i))
                addSecuritiesOf(categoryAt(i));
        }
    }
    // Inserted rows shift those below them, so the alternating colours are set afresh for the
    // whole list.
    colourRows();
}

// Freezing suspends repainting while the rows go in one by one. Securities that another ticked
// category already listed are skipped by addSecurityRow.
void RvSymbolSelectionDlg::addSecuritiesOf(RvCategory* category)
{
    if (!category)
        return;
    std::vector<RvObjectSmartPtr<RvSecurity>> securities;
    category->getSecurities(securities);
    m_securityList->Freeze();
    for (const auto& security : securities)
        addSecurityRow(security.get());
    m_securityList->Thaw();
}

// Scans once for the same object or id, then once for the insertion point. With AAA and CCC
// listed, bbb passes AAA, stops at CCC and goes in at row 1. An equal ticker is passed too, so the
// newcomer lands after it.
long RvSymbolSelectionDlg::addSecurityRow(RvSecurity* security)
{
    if (!security)
        return -1;
    const long count = m_securityList->GetItemCount();
    for (long row = 0; row < count; ++row) {
        RvSecurity* listed = securityAt(row);
        if (listed == security || (listed && listed->getId() == security->getId()))
            return row;
    }
    const wxString ticker = wxString::FromUTF8(security->getTicker());
    long at = 0;
    while (at < count && m_securityList->GetItemText(at).CmpNoCase(ticker) <= 0)
        ++at;
    const long row = m_securityList->InsertItem(at, ticker);
    m_securityList->SetItem(row, 1, wxString::FromUTF8(security->getName()));
    // From here on the row owns this object, and with it one reference to the security.
    m_securityList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(new RvObjectAsClientData(security)));
    return row;
}

void RvSymbolSelectionDlg::deleteSecurityRow(long row)
{
    // The data is freed before the row goes, since afterwards the same index would name the next
    // row.
    delete reinterpret_cast<RvObjectAsClientData*>(m_securityList->GetItemData(row));
    m_securityList->DeleteItem(row);
}

// Between the loop and DeleteAllItems the rows hold freed pointers, so nothing may call securityAt
// in between.
void RvSymbolSelectionDlg::clearSecurityRows()
{
    for (long row = 0; row < m_securityList->GetItemCount(); ++row)
        delete reinterpret_cast<RvObjectAsClientData*>(m_securityList->GetItemData(row));
    m_securityList->DeleteAllItems();
}

void RvSymbolSelectionDlg::colourRows()
{
    const wxColour even(255, 225, 185);
    for (long row = 0; row < m_securityList->GetItemCount(); ++row)
        m_securityList->SetItemBackgroundColour(row, row % 2 == 0 ? even : *wxWHITE);
}

void RvSymbolSelectionDlg::onCategoryRightDown(wxMouseEvent& event)
{
    const int item = m_categoryList->HitTest(event.GetPosition());
    if (item == wxNOT_FOUND)
        return;
    // The menu command carries no item, so the item under the pointer is made the selection, which
    // onRemoveCategory then reads.
    m_categoryList->SetSelection(item);
    wxMenu menu;
    menu.Append(ID_REMOVE_CATEGORY, _("&Remove category"));
    PopupMenu(&menu);
}

void RvSymbolSelectionDlg::onRemoveCategory(wxCommandEvent&)
{
    const int item = m_categoryList->GetSelection();
    // This reference keeps the category alive when deleting its item below frees the item's own
    // reference.
    RvObjectSmartPtr<RvCategory> category(item == wxNOT_FOUND ? nullptr : categoryAt(unsigned(item)));
    if (!category)
        return;
    std::vector<RvObjectSmartPtr<RvSecurity>> securities;
    category->getSecurities(securities);
    if (!securities.empty()) {
        wxMessageBox(wxString::FromUTF8(category->getName()) + " is not empty.", kRvCaption, wxOK | wxICON_ERROR, this);
        return;
    }
    // A result of 0 from remove is taken as success, and only then does the item disappear.
    if (category->remove() == 0)
        m_categoryList->Delete(unsigned(item));
}

// ---- the security list ---------------------------------------------------------------------

void RvSymbolSelectionDlg::onAddSecurity(wxCommandEvent&)
{
    RvAddSymbolDlg dialog(this);
    // securityAdded inserts rows without colouring them, so the stripes are redone here once the
    // add dialog is accepted.
    if (dialog.ShowModal() == wxID_OK)
        colourRows();
}

// Return accepts the dialog when a row is selected and is swallowed otherwise, so it never reaches
// the list's own handling. Ctrl+A selects every row in multiple-selection mode. All other keys,
// and Ctrl+A itself, are passed on by Skip so that navigation keeps working.
void RvSymbolSelectionDlg::onListKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        if (m_securityList->GetSelectedItemCount() > 0) {
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            // onOk ignores its event, so a locally built one is enough.
            onOk(ok);
        }
        return;
    }
    if ((key == 'A' || key == 'a') && event.ControlDown() && !m_securityList->HasFlag(wxLC_SINGLE_SEL)) {
        for (long row = 0; row < m_securityList->GetItemCount(); ++row)
            m_securityList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    event.Skip();
}

void RvSymbolSelectionDlg::onListDoubleClick(wxMouseEvent& event)
{
    if (m_securityList->GetSelectedItemCount() > 0) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        onOk(ok);
        return;
    }
    event.Skip();
}

void RvSymbolSelectionDlg::onListColumnClick(wxListEvent& event)
{
    const bool byTicker = event.GetColumn() == 0;
    // A click on another column starts ascending, and a click on the current one reverses it.
    // Sorted by ticker ascending, a click on the first column gives descending, and a click on the
    // second then gives names ascending.
    const bool ascending = byTicker != sortByTicker ? true : !sortAscending;
    sortRows(byTicker, ascending);
}

void RvSymbolSelectionDlg::sortRows(bool byTicker, bool ascending)
{
    SortOrder order{byTicker, ascending};
    // SortItems finishes before it returns, so passing the address of a local is valid.
    m_securityList->SortItems(compareRows, reinterpret_cast<wxIntPtr>(&order));
    sortByTicker = byTicker;
    sortAscending = ascending;
    // Background colours belong to the items and move with them, so the stripes have to be set
    // again by row number.
    colourRows();
}

void RvSymbolSelectionDlg::onListSize(wxSizeEvent& event)
{
    // The list lays out its rows and header on the same event.
    event.Skip();
    if (m_securityList->GetColumnCount() < 2)
        return;
    // The columns keep their proportions as the list is resized. Widths of 100 and 300 in a new
    // client width of 800 give 800 / 400 * 100 = 200 for the first column and 600 for the second.
    const int c0 = m_securityList->GetColumnWidth(0);
    const int c1 = m_securityList->GetColumnWidth(1);
    const int w = m_securityList->GetClientSize().x;
    // The list has no width before its first layout, and neither have the
    // columns made then: they get the shares they are made with.
    const int first = c0 + c1 > 0 ? int(double(w) / double(c0 + c1) * c0 + 0.5) : w / 3;
    m_securityList->SetColumnWidth(0, first);
    // The second column takes the remainder, so the two add up to the client width whatever the
    // rounding did.
    m_securityList->SetColumnWidth(1, w - first);
    // A scroll bar the list shows for a moment narrows its client area with
    // no size event when it goes again: the rows and the header laid out in
    // that moment are laid out again, once per width.
    CallAfter([this] {
        const int width = m_securityList->GetClientSize().x;
        for (wxWindow* part : m_securityList->GetChildren()) {
            if (part->GetSize().x != width && width != m_rowsRelaidAt) {
                // The width is recorded before the size event is sent, because that event runs
                // onListSize again and queues another check. Finding the same width recorded, that
                // check stops instead of repeating without end.
                m_rowsRelaidAt = width;
                m_securityList->SendSizeEvent();
                return;
            }
        }
    });
}

void RvSymbolSelectionDlg::onListItemRightClick(wxListEvent& event)
{
    wxMenu menu;
    menu.Append(ID_DELETE_PRICE_HISTORY, _("&Delete price history"));
    menu.Append(ID_REMOVE_SECURITY, _("&Remove security"));
    // The event's point is relative to the list, while PopupMenu expects coordinates of the
    // dialog, hence the detour over screen coordinates.
    PopupMenu(&menu, ScreenToClient(m_securityList->ClientToScreen(event.GetPoint())));
}

void RvSymbolSelectionDlg::onDeletePriceHistory(wxCommandEvent&)
{
    if (wxMessageBox(_("Are you sure you want to delete the price history of selected securities?"), kRvCaption,
                     wxYES_NO | wxICON_EXCLAMATION, this) != wxYES)
        return;
    // Each security is handled on its own: one in use is reported and skipped, and the others
    // still lose their history.
    for (const auto& security : selectedSecurities()) {
        if (security && !refuseInUse(security.get(), "' is in use, and it's price history cannot be deleted."))
            security->deleteQuotes(0, 0);
    }
}

void RvSymbolSelectionDlg::onRemoveSecurity(wxCommandEvent&)
{
    if (wxMessageBox(_("Are you sure you want to delete selected securities?"), kRvCaption,
                     wxYES_NO | wxICON_EXCLAMATION, this) != wxYES)
        return;
    // The selection is collected as counted references before anything is deleted. Row numbers
    // would shift with each removal, and the references also keep a security valid after its row
    // has freed its own.
    for (const auto& security : selectedSecurities()) {
        if (!security || refuseInUse(security.get(), "' is in use, and it cannot be deleted.") ||
            security->remove() != 0)
            continue;
        for (long row = 0; row < m_securityList->GetItemCount(); ++row) {
            // The reference was taken from a row of this list, so comparing pointers finds that
            // row again. A security whose removal failed never gets here and stays listed.
            if (securityAt(row) == security.get()) {
                deleteSecurityRow(row);
                break;
            }
        }
    }
    colourRows();
}

// A row without a security yields a null entry, which both callers check for.
std::vector<RvObjectSmartPtr<RvSecurity>> RvSymbolSelectionDlg::selectedSecurities() const
{
    std::vector<RvObjectSmartPtr<RvSecurity>> chosen;
    for (const long row : rv::form::selectedRows(m_securityList))
        chosen.emplace_back(securityAt(row));
    return chosen;
}

// A security counts as in use while RvCalculator holds a cache for it. The refusal text must begin
// with the closing quote of the ticker, because the message opens it: "Security '" + ticker + "'
// is in use...".
bool RvSymbolSelectionDlg::refuseInUse(RvSecurity* security, const char* refusal)
{
    if (!RvCalculator::hasCacheForSecurity(security->getId()))
        return false;
    wxMessageBox(wxString("Security '") + wxString::FromUTF8(security->getTicker()) + refusal, kRvCaption,
                 wxOK | wxICON_ERROR, this);
    return true;
}

// ---- the dialog ----------------------------------------------------------------------------

void RvSymbolSelectionDlg::onInitDialog(wxInitDialogEvent&)
{
    // The dialog is shared, so ids from an earlier showing are dropped here. Otherwise they would
    // still be there after this one is cancelled.
    selectedIds.clear();
    m_securityList->SetFocus();
}

// Also called directly for Return and for a double click in the list. Without any usable row it
// shows a message and leaves the dialog open, so accepting implies at least one id in selectedIds,
// each of them once.
void RvSymbolSelectionDlg::onOk(wxCommandEvent&)
{
    selectedIds.clear();
    for (const long row : rv::form::selectedRows(m_securityList)) {
        RvSecurity* security = securityAt(row);
        if (!security)
            continue;
        const unsigned int id = security->getId();
        if (std::find(selectedIds.begin(), selectedIds.end(), id) == selectedIds.end())
            selectedIds.push_back(id);
    }
    if (selectedIds.empty()) {
        wxMessageBox(_("Please select at-least one symbol."), kRvCaption, wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    rvEndDialog(this, wxID_OK);
}

// The right edge stays in place while the left one moves. At x 100 and width 800 with a column 200
// wide, collapsing gives d = -200, so x becomes 300 and the width 600, with the right edge at 900
// both times.
void RvSymbolSelectionDlg::onExpandCollapse(wxCommandEvent&)
{
    wxWindowUpdateLocker noUpdates(this);
    expanded = !expanded;
    // The providers' column comes or goes on the left, and the dialog grows
    // or shrinks by the column's whole width there, never below the least
    // size of what it then shows: squeezed, the list's buttons would get less
    // than their least width, which GTK reports.
    wxSizer* column = m_providersLabel->GetContainingSizer();
    // The width must be read while the column is still laid out in its old state, and the
    // rectangle before rvGrowToSizer can change it.
    const int columnWidth = column->GetSize().x;
    const wxRect r = GetRect();
    for (wxWindow* w : {static_cast<wxWindow*>(m_providersLabel), static_cast<wxWindow*>(m_providerList),
                        static_cast<wxWindow*>(m_categoriesLabel), static_cast<wxWindow*>(m_categoryList),
                        static_cast<wxWindow*>(m_addButton)})
        w->Show(expanded);
    m_collapseButton->SetLabel(expanded ? _(">> Colla&pse") : _("<< Ex&pand"));
    // CalcMin leaves hidden controls out, so the width for expanding is only right after the Show
    // calls above.
    const int d = expanded ? column->CalcMin().x : -columnWidth;
    rvGrowToSizer(this);
    SetSize(r.x - d, r.y, r.width + d, r.height);
    Layout();
}

// ---- change notifications --------------------------------------------------------------------

bool RvSymbolSelectionDlg::providerSelected(RvCategory* category) const
{
    const char* provider = category->getDataProvider();
    const int p = findProvider(wxString::FromUTF8(provider ? provider : ""));
    return p != wxNOT_FOUND && m_providerList->IsSelected(p);
}

// A new category of a selected provider is listed once by name. If the dialog is on screen it is
// also ticked and its securities loaded, while a hidden dialog only gains an unticked item.
void RvSymbolSelectionDlg::categoryAdded(RvCategory* category)
{
    if (!category || !providerSelected(category))
        return;
    int item = findCategory(wxString::FromUTF8(category->getName()));
    if (item == wxNOT_FOUND)
        item = m_categoryList->Append(wxString::FromUTF8(category->getName()), new RvObjectAsClientData(category));
    if (IsShown() && item != wxNOT_FOUND && !m_categoryList->IsChecked(unsigned(item))) {
        m_categoryList->Check(unsigned(item), true);
        categoryToggled(unsigned(item));
    }
}

// Ignored unless the category is listed and ticked. For an unticked one nothing is lost, since
// ticking it later loads its securities from the category.
void RvSymbolSelectionDlg::securityAdded(RvSecurity* security)
{
    RvCategory* category = security ? security->getCategory() : nullptr;
    if (!category || !providerSelected(category))
        return;
    const int item = findCategory(wxString::FromUTF8(category->getName()));
    if (item == wxNOT_FOUND || !m_categoryList->IsChecked(unsigned(item)))
        return;
    addSecurityRow(security);
}

// ---- window state ----------------------------------------------------------------------------

void RvSymbolSelectionDlg::readWindowState()
{
    wxConfigBase* config = RvHost::settings();
    if (!config)
        return;
    long x = -1, y = -1, w = -1, h = -1;
    bool wasExpanded = true;
    {
        ConfigGroup group(config);
        // Client sizes both ways: the outer size counts a frame that the
        // window manager adds when the dialog is shown and may take off again
        // once it is hidden, so it does not read back the same.
        const wxSize size = GetClientSize();
        x = config->ReadLong("pos_x", -1);
        y = config->ReadLong("pos_y", -1);
        w = config->ReadLong("size_x", size.x);
        h = config->ReadLong("size_y", size.y);
        wasExpanded = config->ReadBool("expanded", true);
    }
    if (!wasExpanded) {
        wxCommandEvent collapse(wxEVT_BUTTON);
        onExpandCollapse(collapse);
    }
    // A coordinate of -1 stands for not stored, and if either one is missing the dialog stays
    // where it is.
    if (x != -1 && y != -1)
        Move(int(x), int(y));
    // Set last, because collapsing changes the size and the stored one was taken in the collapsed
    // state.
    SetClientSize(int(w), int(h));
}

void RvSymbolSelectionDlg::writeWindowState()
{
    wxConfigBase* config = RvHost::settings();
    if (!config)
        return;
    // Builds a text such as "A;B;", which the constructor splits again to restore the ticks.
    wxString ticked;
    for (unsigned int i = 0; i < m_categoryList->GetCount(); ++i) {
        if (m_categoryList->IsChecked(i))
            ticked += m_categoryList->GetString(i) + ";";
    }
    ConfigGroup group(config);
    const wxPoint pos = GetPosition();
    const wxSize size = GetClientSize();
    config->Write("pos_x", long(pos.x));
    config->Write("pos_y", long(pos.y));
    config->Write("size_x", long(size.x));
    config->Write("size_y", long(size.y));
    config->Write("expanded", expanded);
    config->Write("preferred_categories", ticked);
    // Writes the values through to permanent storage now instead of leaving that to the end of the
    // program.
    config->Flush();
}
