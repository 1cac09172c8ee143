/*
 * Moves one daily bar or one stock split between a record and the fields of its dialog, and checks
 * what was typed on the way back. Opening a dialog runs its onInitDialog, which loads the fields
 * and decides whether the date can be changed. Accepting it runs TransferDataFromWindow, which
 * writes the record only after the last check, so a refused entry leaves it as it was.
 */
#include "dialogs/dlg_quote.h"

#include "core/rv_utils.h"
#include "ui/rv_dialog_size.h"

#include <wx/artprov.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <climits>

namespace {

const char* const kCaption = "Quarvel";

// Returns false in every case, so that a transfer method can report and fail in one statement;
// that false keeps the dialog open. A null field leaves the focus alone.
bool refuse(wxWindow* parent, const wxString& message, wxTextCtrl* field)
{
    wxMessageBox(message, kCaption, wxOK | wxICON_ERROR, parent);
    if (field) {
        field->SetFocus();
        field->SelectAll();
    }
    return false;
}

}  // namespace

wxDateTime rvPickerDate(RvTimestamp timestamp)
{
    if (timestamp == 0)
        timestamp = RvUtils::toTimestamp(wxDateTime::Today());
    const RvTimestampParts p = RvUtils::splitTimestamp(timestamp);
    // Months count from 1 in the parts but from 0 in wxDateTime: March goes from 3 to
    // wxDateTime::Mar, which is 2.
    return wxDateTime(p.day, static_cast<wxDateTime::Month>(p.month - 1), p.year, p.hour, p.minute, p.second, 0);
}

RvTimestamp rvPickedTimestamp(const wxDatePickerCtrl* picker)
{
    return RvUtils::toTimestamp(picker->GetValue().GetDateOnly());
}

// ---- quote ----------------------------------------------------------------------------

DlgQuote::DlgQuote(wxWindow* parent) : FBDlgQuoteBase(parent, _("Quote"), wxSize(208, 290))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &DlgQuote::onInitDialog);
    m_openInterestLabel->Hide();
    m_openInterestText->Hide();
    m_navLabel->Hide();
    m_navText->Hide();
    // Enter in a field presses OK.
    if (m_okButton)
        m_okButton->SetDefault();
    rvGrowToSizer(this);
}

bool DlgQuote::TransferDataToWindow()
{
    m_datePicker->SetValue(rvPickerDate(quote.timestamp));
    m_openText->SetValue(wxString::Format("%4.4lf", quote.open));
    m_highText->SetValue(wxString::Format("%4.4lf", quote.high));
    m_lowText->SetValue(wxString::Format("%4.4lf", quote.low));
    m_closeText->SetValue(wxString::Format("%4.4lf", quote.close));
    m_volumeText->SetValue(wxString::Format("%.0lf", quote.volume));
    return true;
}

void DlgQuote::onInitDialog(wxInitDialogEvent&)
{
    // TransferDataFromWindow relies on this flag: only a new quote takes its date from the picker,
    // an existing bar keeps its timestamp unchanged.
    m_newQuote = quote.timestamp == 0;
    TransferDataToWindow();
    m_datePicker->Enable(m_newQuote);
}

bool DlgQuote::TransferDataFromWindow()
{
    RvQuote q = quote;
    if (m_newQuote)
        q.timestamp = rvPickedTimestamp(m_datePicker);
    struct Field {
        wxTextCtrl* text;
        double* value;
        bool isVolume;
    } fields[] = {{m_openText, &q.open, false},
                  {m_highText, &q.high, false},
                  {m_lowText, &q.low, false},
                  {m_closeText, &q.close, false},
                  {m_volumeText, &q.volume, true}};
    // Both range tests are negated comparisons, so a NaN, which compares false with everything, is
    // refused along with a price of 0 or a volume of -1.
    for (const Field& f : fields) {
        double v = 0;
        // Index histories carry no volume: 0 is a valid volume, a price is not.
        if (!f.text->GetValue().ToDouble(&v) || !(f.isVolume ? v >= 0 : v > 0))
            return refuse(this, _("Invalid data in quote price"), f.text);
        *f.value = v;
    }
    if (q.high < q.low)
        return refuse(this, _("The high price must not be below the low price."), m_highText);
    if (q.open < q.low || q.open > q.high)
        return refuse(this, _("The open price must lie between the low and the high price."), m_openText);
    if (q.close < q.low || q.close > q.high)
        return refuse(this, _("The close price must lie between the low and the high price."), m_closeText);
    quote = q;
    return true;
}

// ---- split ----------------------------------------------------------------------------

DlgSplit::DlgSplit(wxWindow* parent) : FBDlgSplitBase(parent, _("Stock Split"), wxSize(276, 205))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &DlgSplit::onInitDialog);
    m_icon->SetBitmap(wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER));
    rvGrowToSizer(this);
}

bool DlgSplit::TransferDataToWindow()
{
    m_datePicker->SetValue(rvPickerDate(timestamp));
    // The default ratio 0:1 shows an old number of 0, which TransferDataFromWindow refuses, so a
    // new split needs a number typed here.
    m_oldSharesText->SetValue(wxString::Format("%d", ratio.numerator()));
    m_newSharesText->SetValue(wxString::Format("%d", ratio.denominator()));
    return true;
}

void DlgSplit::onInitDialog(wxInitDialogEvent&)
{
    TransferDataToWindow();
    m_icon->SetIcon(wxArtProvider::GetIcon(wxART_TIP, wxART_OTHER));
    m_datePicker->Enable(timestamp == 0 || keepDateEditable);
    Layout();
}

bool DlgSplit::TransferDataFromWindow()
{
    const RvTimestamp picked = rvPickedTimestamp(m_datePicker);
    long oldShares = 0, newShares = 0;
    if (!m_oldSharesText->GetValue().ToLong(&oldShares, 10) || oldShares < 1 || oldShares > INT_MAX)
        return refuse(this, _("Invalid value of 'Old number of shares'"), m_oldSharesText);
    if (!m_newSharesText->GetValue().ToLong(&newShares, 10) || newShares < 1 || newShares > INT_MAX)
        return refuse(this, _("Invalid value of 'New number of shares'"), m_newSharesText);
    if (oldShares == newShares)
        return refuse(this, _("'New number of shares' can not be same as 'Old number of shares'"), nullptr);
    timestamp = picked;
    // The ratio holds int while long can be wider, hence the INT_MAX limits above. The pair is
    // reduced, 2 and 4 become 1:2, and as both are at least 1, the zero denominator on which
    // boost::rational throws cannot occur.
    ratio.assign(int(oldShares), int(newShares));
    return true;
}
