#pragma once
// The quote editor: the daily history of one security, newest bar first.
// Every change goes to a private copy; Save writes the changes to the
// database in one transaction.

#include "analysis/rv_calculator.h"
#include "core/rv_object.h"
#include "core/rv_price_history.h"
#include "core/rv_types.h"
#include "dialogs/forms/fb_price_history_forms.h"
#include "ui/rv_form.h"

#include <vector>

class DlgSplitDetails;
class WndHistListCtrl;
class wxGUIEventLoop;

class DlgPriceHistory : public FBDlgPriceHistoryBase {
public:
    DlgPriceHistory(unsigned int securityId, wxWindow* parent);
    ~DlgPriceHistory() override;

    // Modal to the rest of the program without a toolkit grab: every window
    // shown before is disabled while the editor runs its own loop, so the
    // split-details window it opens takes input beside it. The result is the
    // code the editor ended with, as from any modal dialog.
    int ShowModal() override;
    void EndModal(int code) override;
    bool IsModal() const override;

    // Scales the bars before timestamp for a split of oldShares for
    // newShares; nothing for equal or non-positive numbers.
    void applySplit(RvTimestamp timestamp, int oldShares, int newShares);
    // Shows and selects the row of the first bar not before timestamp.
    void selectQuoteAt(const RvTimestamp& timestamp);

    // Writes the changes: 0, or the error of the step that failed, after
    // which the database holds what it held before.
    int save();

    unsigned int securityId = 0;
    RvObjectSmartPtr<RvCalculator> calculator;
    RvObjectSmartPtr<RvPriceHistory> editedHistory;
    std::vector<RvTimestamp> deletedTimestamps;  // ascending, no duplicates
    DlgSplitDetails* splitDetails = nullptr;
    bool readOnly = false;

protected:
    void onClose(wxCloseEvent& event);
    void onInitDialog(wxInitDialogEvent& event);
    void onItemDeselected(wxListEvent& event);
    void onItemSelected(wxListEvent& event);
    void onAdd(wxCommandEvent& event);
    void onModify(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onDetectSplits(wxCommandEvent& event);
    void onSplit(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void onApply(wxCommandEvent& event);

private:
    RvObjectSmartPtr<RvPriceHistory> getEditableHistory();
    // The history the list shows: the copy, else the calculator's.
    RvPriceHistory* shownHistory() const;
    void setListHistory(RvPriceHistory* history);
    void changed();
    // Redraws rows from..to, both clamped to the list.
    void refreshRows(long from, long to);
    std::vector<long> selectedRows() const;
    bool confirmDiscard();
    wxGUIEventLoop* m_modalLoop = nullptr;  // while ShowModal runs
    rv::form::Handlers<DlgPriceHistory> m_handlers{this};
};
