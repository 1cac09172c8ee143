#pragma once
// The quote list of the price-history editor: a virtual report list that
// draws its rows from a price history, newest bar first.

#include "core/rv_object.h"
#include "core/rv_price_history.h"

#include <wx/listctrl.h>

struct WndHistListCtrlData {
    RvObjectSmartPtr<RvPriceHistory> history;
};

class WndHistListCtrl : public wxListCtrl, public WndHistListCtrlData {
public:
    WndHistListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Row r shows bar N - 1 - r; -1 for a row outside the history.
    long barOfRow(long row) const;
    // The row of bar i; -1 for a bar outside the history.
    long rowOfBar(long bar) const;

    wxString OnGetItemText(long item, long column) const override;
    wxListItemAttr* OnGetItemAttr(long item) const override;
};
