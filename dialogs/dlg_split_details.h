#pragma once
// Split detection: a scan of a daily history for price jumps by a simple
// ratio, and the window that lists them for the price-history editor (its
// parent), which applies them. The window is modeless: the editor takes
// input while it is shown.

#include "core/rv_object.h"
#include "core/rv_price_history.h"
#include "core/rv_types.h"
#include "dialogs/forms/fb_price_history_forms.h"
#include "ui/rv_form.h"

#include <boost/rational.hpp>

#include <vector>

struct SplitEntry {
    RvTimestamp timestamp;  // first bar at the new price level
    int numerator;          // old number of shares
    int denominator;        // new number of shares
};

struct DlgSplitDetailsData {
    RvObjectSmartPtr<RvPriceHistory> history;
    std::vector<SplitEntry> splits;  // ascending timestamps, entry k is row k
};

class DlgSplitDetails : public FBDlgSplitDetailsBase, public DlgSplitDetailsData {
public:
    explicit DlgSplitDetails(wxWindow* parent);

    // Scans the history again: the number of entries found. The rows are made
    // when the window is next shown.
    int detectSplits(const RvPriceHistory* history);

    // Appends one entry per detected jump, in bar order.
    static void scanForSplits(const RvPriceHistory& history, std::vector<SplitEntry>& splits);
    // The small ratio taken for a level ratio x > 0 (0 : 1 for any other x).
    static boost::rational<int> toSplitRatio(double x);

    void insertRow(const SplitEntry& entry, long row);
    void colourRows(long from);

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onItemDeselected(wxListEvent& event);
    void onItemSelected(wxListEvent& event);
    void onAdd(wxCommandEvent& event);
    void onModify(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onApply(wxCommandEvent& event);
    void onApplyAll(wxCommandEvent& event);
    void onClose(wxCommandEvent& event);

private:
    long selectedRow() const;
    void enableRowButtons(bool enable);
    rv::form::Handlers<DlgSplitDetails> m_handlers{this};
};
