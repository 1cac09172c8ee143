/*
 * Lets the user edit the daily bars of one security in a list, with nothing written to the
 * database until Save. The list first shows the calculator's history; the first edit clones the
 * shown bars into editedHistory, and the list shows that copy from then on. Edits change the copy,
 * deletions also collect their dates in deletedTimestamps, and save() carries both over in one
 * transaction. The enabled state of the Save button doubles as the mark of unsaved edits. Bars are
 * stored oldest first and shown newest first, so row and bar convert by n - 1 - index.
 */
#include "dialogs/dlg_price_history.h"
#include "dialogs/rv_dialog_end.h"

#include "analysis/rv_analysis_lock.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_host.h"
#include "dialogs/dlg_quote.h"
#include "dialogs/dlg_split_details.h"
#include "dialogs/wnd_hist_list_ctrl.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

const char* const kShortCaption = "Quarvel";

}  // namespace

DlgPriceHistory::DlgPriceHistory(unsigned int id, wxWindow* parent)
    : FBDlgPriceHistoryBase(parent, _("Price History"), wxSize(772, 467)),
      securityId(id)
{
    m_handlers.bind(this, wxEVT_CLOSE_WINDOW, &DlgPriceHistory::onClose);
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &DlgPriceHistory::onInitDialog);
    m_handlers.selection(m_quoteList, &DlgPriceHistory::onItemSelected, &DlgPriceHistory::onItemDeselected);
    m_handlers.clicks({{m_addButton, &DlgPriceHistory::onAdd},
                       {m_modifyButton, &DlgPriceHistory::onModify},
                       {m_deleteButton, &DlgPriceHistory::onDelete},
                       {m_detectSplitsButton, &DlgPriceHistory::onDetectSplits},
                       {m_splitButton, &DlgPriceHistory::onSplit},
                       {m_cancelButton, &DlgPriceHistory::onCancel},
                       {m_saveButton, &DlgPriceHistory::onApply}});
    rv::form::helpButton(m_helpButton, "topics/price_history.htm#price_history_dialog");
    RvDatabase* db = RvHost::database();
    readOnly = !db || db->isReadOnly();
    // Selecting a row would enable Modify and Delete again, so onItemSelected() tests readOnly as
    // well.
    if (readOnly) {
        for (wxButton* b : {m_addButton, m_modifyButton, m_deleteButton, m_splitButton, m_detectSplitsButton})
            b->Disable();
    }
    m_saveButton->Disable();
    rvGrowToSizer(this);
    Refresh();
}

DlgPriceHistory::~DlgPriceHistory()
{
    if (splitDetails)
        splitDetails->Destroy();
    // The list is a child window, destroyed only by the base class after this class's members are
    // gone, so its reference is dropped here.
    m_quoteList->history.reset();
}

int DlgPriceHistory::ShowModal()
{
    wxCHECK_MSG(!IsModal(), GetReturnCode(), "the price history editor is running already");
    // A registered modal hook may answer in the dialog's place; the macro then returns that code
    // from here before anything is shown.
    WX_HOOK_MODAL_DIALOG();
    wxBusyCursorSuspender noBusyCursor;
    // Disables the windows shown now; the split-details window, made later,
    // stays enabled.
    wxWindowDisabler others(this);
    // The loop lives in this stack frame. m_modalLoop points at it only while it runs, and that
    // pointer is what IsModal() tests.
    wxGUIEventLoop loop;
    m_modalLoop = &loop;
    Show();
    loop.Run();
    m_modalLoop = nullptr;
    return GetReturnCode();
}

void DlgPriceHistory::EndModal(int code)
{
    wxCHECK_RET(IsModal(), "the price history editor is not running");
    // The member is cleared before anything else happens, so a second call stops at the check
    // above; the local copy is still needed for the exit below.
    wxGUIEventLoop* const loop = m_modalLoop;
    m_modalLoop = nullptr;
    SetReturnCode(code);
    // The split-details window belongs to the editor: it closes with it.
    if (splitDetails)
        splitDetails->Hide();
    Hide();
    loop->ScheduleExit(code);
}

bool DlgPriceHistory::IsModal() const
{
    return m_modalLoop != nullptr;
}

RvPriceHistory* DlgPriceHistory::shownHistory() const
{
    return m_quoteList->history.get();
}

// Pointer and row count are set together because the list asks for its rows by number; null gives
// an empty list.
void DlgPriceHistory::setListHistory(RvPriceHistory* history)
{
    m_quoteList->history = history;
    m_quoteList->SetItemCount(history ? long(history->numBars()) : 0);
}

void DlgPriceHistory::onInitDialog(wxInitDialogEvent&)
{
    RvDatabase* db = RvHost::database();
    RvObjectSmartPtr<RvSecurity> security(db ? db->getSecurity(securityId) : nullptr);
    calculator = new RvCalculator(security.get(), Rv::eDaily);
    if (security)
        SetTitle(wxString::FromUTF8(security->getTicker()));

    // With this many rows a vertical scroll bar can take its share of the client width before the
    // columns divide it. It is a placeholder: setListHistory() below sets the real count.
    m_quoteList->SetItemCount(65535);
    if (m_quoteList->GetColumnCount() == 0) {
        const int w = m_quoteList->GetClientSize().x / 6;
        m_quoteList->InsertColumn(0, _("Date"), wxLIST_FORMAT_LEFT, w);
        m_quoteList->InsertColumn(1, _("Open"), wxLIST_FORMAT_RIGHT, w);
        m_quoteList->InsertColumn(2, _("High"), wxLIST_FORMAT_RIGHT, w);
        m_quoteList->InsertColumn(3, _("Low"), wxLIST_FORMAT_RIGHT, w);
        m_quoteList->InsertColumn(4, _("Close"), wxLIST_FORMAT_RIGHT, w);
        m_quoteList->InsertColumn(5, _("Volume"), wxLIST_FORMAT_RIGHT, w);
    }
    // The list holds its own reference: a later change reported for the
    // security may drop the calculator's cache without pulling the rows away.
    RvAnalysisGuard guard;
    // The cast only fits the list's non-const pointer: the edits made in this class go to the
    // clone from getEditableHistory(), not to the calculator's bars.
    setListHistory(editedHistory ? editedHistory.get() : const_cast<RvPriceHistory*>(calculator->prices(Rv::eDaily)));
}

// Makes the working copy on the first call and returns the same one afterwards. The result is null
// when the list shows no history: onAdd() then starts an empty one, the other callers stop.
RvObjectSmartPtr<RvPriceHistory> DlgPriceHistory::getEditableHistory()
{
    // The copy is made of the bars the list shows: the database may have
    // gained bars since, and rows name the bars the user sees.
    if (!editedHistory) {
        // The shown bars may still be the calculator's, so they are copied under the same guard
        // that onInitDialog() takes to fetch them.
        RvAnalysisGuard guard;
        if (const RvPriceHistory* shown = shownHistory()) {
            editedHistory = shown->clone();
            setListHistory(editedHistory.get());
        }
    }
    return editedHistory;
}

void DlgPriceHistory::changed()
{
    if (!readOnly)
        m_saveButton->Enable();
}

// Limits the range to existing rows: with 10 rows, -2 to 12 becomes 0 to 9. In an empty list the
// upper end becomes -1 and nothing is redrawn.
void DlgPriceHistory::refreshRows(long from, long to)
{
    const long count = m_quoteList->GetItemCount();
    from = std::max(0L, from);
    to = std::min(count - 1, to);
    if (from <= to)
        m_quoteList->RefreshItems(from, to);
}

std::vector<long> DlgPriceHistory::selectedRows() const
{
    std::vector<long> rows;
    // Each search starts below the row found last, so the rows come out ascending, which
    // onDelete() depends on.
    for (long row = m_quoteList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_quoteList->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

void DlgPriceHistory::onItemSelected(wxListEvent&)
{
    if (readOnly)
        return;
    m_modifyButton->Enable();
    m_deleteButton->Enable();
}

void DlgPriceHistory::onItemDeselected(wxListEvent&)
{
    if (m_quoteList->GetSelectedItemCount() == 0) {
        m_modifyButton->Disable();
        m_deleteButton->Disable();
    }
}

void DlgPriceHistory::onAdd(wxCommandEvent&)
{
    DlgQuote dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    RvObjectSmartPtr<RvPriceHistory> h = getEditableHistory();
    if (!h) {
        h = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
        editedHistory = h;
        setListHistory(h.get());
    }
    RvQuote quote = dialog.quote;
    quote.type = h->getSecurityType();
    const long i = long(h->insertOrReplaceQuote(quote));
    const long n = long(h->numBars());
    m_quoteList->SetItemCount(n);
    // A new bar pushes down only the older ones. If a sixth bar goes in at index 3 it gets row 2;
    // rows 0 and 1 stay as they are, rows 2 to 5 are redrawn.
    refreshRows(n - 1 - i, n - 1);
    m_quoteList->EnsureVisible(n - 1 - i);
    changed();
    // A date entered again is no longer a deletion. The binary search works because onDelete()
    // keeps the timestamps sorted and free of duplicates.
    const auto at = std::lower_bound(deletedTimestamps.begin(), deletedTimestamps.end(), quote.timestamp);
    if (at != deletedTimestamps.end() && *at == quote.timestamp)
        deletedTimestamps.erase(at);
}

void DlgPriceHistory::onModify(wxCommandEvent&)
{
    const std::vector<long> rows = selectedRows();
    if (rows.size() > 1) {
        wxMessageBox(_("More than one quote is selected.\nYou can modify only one record at a time."), kShortCaption,
                     wxOK | wxICON_ERROR, this);
        return;
    }
    if (rows.empty()) {
        wxMessageBox(_("No quote is selected.\nPlease select the quote you want to modify."), kShortCaption,
                     wxOK | wxICON_ERROR, this);
        return;
    }
    const long row = rows.front();
    const long bar = m_quoteList->barOfRow(row);
    if (bar < 0)
        return;
    DlgQuote dialog(this);
    if (shownHistory()->getQuote(unsigned(bar), dialog.quote) != 0)
        return;
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The copy is requested only after OK, so cancelling leaves the list on the history it had.
    RvObjectSmartPtr<RvPriceHistory> h = getEditableHistory();
    if (!h)
        return;
    h->insertOrReplaceQuote(dialog.quote);
    refreshRows(row, row);
    changed();
}

void DlgPriceHistory::onDelete(wxCommandEvent&)
{
    const std::vector<long> rows = selectedRows();
    if (rows.size() > 1) {
        if (wxMessageBox(_("More than one quote is selected.\nAre you sure you want to delete each of them?"),
                         kShortCaption, wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
    } else if (rows.empty()) {
        wxMessageBox(_("No quote is selected.\nPlease select the quote you want to delete."), kShortCaption,
                     wxOK | wxICON_ERROR, this);
        return;
    }
    RvObjectSmartPtr<RvPriceHistory> h = getEditableHistory();
    if (!h)
        return;
    // Counted once, before the first deletion, because the row numbers refer to this count. With
    // 10 bars, rows 2 and 5 mean bars 7 and 4, and removing bar 7 leaves bar 4 in place.
    const long n = long(h->numBars());
    // Rows ascend, so their bars descend: deleting from the highest index
    // down keeps the others valid.
    for (long row : rows) {
        const long bar = n - 1 - row;
        if (bar < 0 || bar >= long(h->numBars()))
            continue;
        // Read before deleteQuote() removes the bar, since save() needs the date to delete it from
        // the database too.
        const RvTimestamp t = h->timestamp()[bar];
        const auto at = std::lower_bound(deletedTimestamps.begin(), deletedTimestamps.end(), t);
        if (at == deletedTimestamps.end() || *at != t)
            deletedTimestamps.insert(at, t);
        h->deleteQuote(unsigned(bar));
        changed();
    }
    // Selection goes by row number, so it is cleared while the old numbers still hold; afterwards
    // they would name other bars.
    for (long row : rows)
        m_quoteList->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    setListHistory(h.get());
    refreshRows(rows.front(), long(h->numBars()) - 1);
    m_modifyButton->Enable(false);
    m_deleteButton->Enable(false);
}

void DlgPriceHistory::onSplit(wxCommandEvent&)
{
    // Cancelling the dialog below leaves this copy in use, but Save keeps its state because only
    // changed() enables it.
    if (!getEditableHistory())
        return;
    DlgSplit dialog(this);
    if (dialog.ShowModal() == wxID_OK)
        applySplit(dialog.timestamp, dialog.ratio.numerator(), dialog.ratio.denominator());
}

// Equal or non-positive share counts are ignored before a copy is made, so they do not mark the
// history as changed.
void DlgPriceHistory::applySplit(RvTimestamp timestamp, int oldShares, int newShares)
{
    if (oldShares == newShares || oldShares <= 0 || newShares <= 0)
        return;
    RvObjectSmartPtr<RvPriceHistory> h = getEditableHistory();
    if (!h)
        return;
    h->updateForSplit(timestamp, oldShares, newShares);
    const long n = long(h->numBars());
    const RvTimestamp* first = h->timestamp();
    // Index of the first bar not older than the split. With 10 bars and d = 7 the row is 2, and
    // rows 2 to 9 are redrawn, covering every older bar. An empty history yields row 0 and an
    // empty range.
    const long d = first ? long(std::lower_bound(first, first + n, timestamp) - first) : 0;
    // A date after the newest bar has no row of its own: the newest row shows.
    const long row = n - 1 - std::min(d, n - 1);
    refreshRows(row, n - 1);
    if (n > 0)
        m_quoteList->EnsureVisible(row);
    changed();
}

void DlgPriceHistory::selectQuoteAt(const RvTimestamp& timestamp)
{
    RvPriceHistory* h = shownHistory();
    const long n = h ? long(h->numBars()) : 0;
    if (n == 0)
        return;
    const RvTimestamp* first = h->timestamp();
    // A date without a bar selects the next newer one; a date past the newest gives d = n, which
    // is cut to n - 1 and so selects row 0.
    const long d = long(std::lower_bound(first, first + n, timestamp) - first);
    const long row = n - 1 - std::min(d, n - 1);
    m_quoteList->EnsureVisible(row);
    m_quoteList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void DlgPriceHistory::onDetectSplits(wxCommandEvent&)
{
    RvPriceHistory* h = shownHistory();
    if (!h)
        return;
    // The window is made once and reused: a click while it is hidden scans again, a click while it
    // is visible only brings it forward.
    if (!splitDetails) {
        splitDetails = new DlgSplitDetails(this);
    } else if (splitDetails->IsShown()) {
        splitDetails->Raise();
        splitDetails->SetFocus();
        return;
    }
    // Modeless: the user goes on editing while the entries are listed; its
    // Apply and Apply All reach this editor, which shows the result at once.
    if (splitDetails->detectSplits(h) > 0)
        splitDetails->Show();
    else
        wxMessageBox(_("No split detected"), kShortCaption, wxOK | wxICON_INFORMATION, this);
}

int DlgPriceHistory::save()
{
    if (!editedHistory)
        return 0;
    RvDatabase* db = RvHost::database();
    RvObjectSmartPtr<RvSecurity> security(db ? db->getSecurity(securityId) : nullptr);
    if (!security)
        return Rv::eObjectNotFound;
    // All or nothing: the deletions and the bars go in one transaction.
    const int token = db->beginTransaction();
    // A negative token is itself the error code, and there is no transaction to roll back.
    if (token < 0)
        return token;
    int rc = 0;
    // The edited copy merely lacks the deleted bars, so their dates are passed on one by one, each
    // as a range of a single timestamp.
    for (const RvTimestamp t : deletedTimestamps) {
        rc = security->deleteQuotes(t, t);
        if (rc != 0)
            break;
    }
    // A history emptied by deletions has no bars left to write.
    if (rc == 0 && editedHistory->numBars() > 0)
        rc = security->savePriceHistory(editedHistory.get());
    if (rc != 0) {
        db->rollbackTransaction(token);
        return rc;
    }
    // The result of the commit is returned, so a failure at this last step also reaches onApply()
    // and leaves Save enabled.
    return db->commitTransaction(token);
}

void DlgPriceHistory::onApply(wxCommandEvent&)
{
    if (!editedHistory)
        return;
    const int rc = save();
    if (rc != 0) {
        // The edits stay, and so does Save: nothing of them reached the database.
        wxMessageBox(_("The price history could not be saved:\n") + Rv::getErrorDesc(rc), kRvCaption,
                     wxOK | wxICON_ERROR, this);
        return;
    }
    // The copy and the deletion list stay in use: later edits build on them, and the next save
    // goes through both in full again.
    m_saveButton->Disable();
}

bool DlgPriceHistory::confirmDiscard()
{
    return wxMessageBox(_("Changes have not been saved.\nAre you sure to close and loose the changes?"), kRvCaption,
                        wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

void DlgPriceHistory::onCancel(wxCommandEvent&)
{
    if (m_saveButton->IsEnabled() && !confirmDiscard())
        return;
    rvEndDialog(this, wxID_CANCEL);
}

void DlgPriceHistory::onClose(wxCloseEvent& event)
{
    // The question comes last in the test, so it is asked only when there are unsaved edits and
    // the close can still be refused.
    if (m_saveButton->IsEnabled() && event.CanVeto() && !confirmDiscard()) {
        event.Veto();
        return;
    }
    // Asked once is enough: the edits are given up.
    m_saveButton->Disable();
    // Passes the event on to the toolkit's own close handling, which for a dialog acts like
    // Cancel; with Save disabled, onCancel() then does not ask again.
    event.Skip();
}
