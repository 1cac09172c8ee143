#pragma once
// The record dialogs of the price-history editor: one daily bar (DlgQuote)
// and one stock split (DlgSplit). The caller presets the record, runs the
// dialog modally and reads the record after wxID_OK.

#include "core/rv_price_history.h"
#include "core/rv_types.h"
#include "dialogs/forms/fb_price_history_forms.h"
#include "ui/rv_form.h"

#include <boost/rational.hpp>

struct DlgQuoteData {
    RvQuote quote;
};

class DlgQuote : public FBDlgQuoteBase, public DlgQuoteData {
public:
    explicit DlgQuote(wxWindow* parent);

    bool TransferDataToWindow() override;
    // Refuses (with a message, the focus on the field at fault) a field that
    // is no number, a price of 0 or less, a negative volume, a high below
    // the low, and an open or close outside high-low.
    bool TransferDataFromWindow() override;

protected:
    void onInitDialog(wxInitDialogEvent& event);

private:
    bool m_newQuote = true;  // the timestamp was 0 when the dialog was initialised
    rv::form::Handlers<DlgQuote> m_handlers{this};
};

struct DlgSplitData {
    RvTimestamp timestamp = 0;
    // Old number of shares : new number of shares, reduced.
    boost::rational<int> ratio{0, 1};
};

class DlgSplit : public FBDlgSplitBase, public DlgSplitData {
public:
    explicit DlgSplit(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The date picker stays enabled also for a preset date.
    bool keepDateEditable = false;

protected:
    void onInitDialog(wxInitDialogEvent& event);

private:
    rv::form::Handlers<DlgSplit> m_handlers{this};
};

// The picker's value for a timestamp (today for 0), and the timestamp of the
// picked day at midnight.
wxDateTime rvPickerDate(RvTimestamp timestamp);
RvTimestamp rvPickedTimestamp(const wxDatePickerCtrl* picker);
