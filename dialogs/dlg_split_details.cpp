/*
 * Finds probable splits in a daily history and lets the user edit the list and apply it.
 * detectSplits fills splits through scanForSplits, which turns each jump between neighbouring bars
 * into a ratio with toSplitRatio; onInitDialog then makes the rows. From there each handler
 * changes splits and the list control together, because a row number is used directly as an index
 * into splits. Applying hands an entry to the parent editor and drops it from the list.
 */
#include "dialogs/dlg_split_details.h"
#include "dialogs/rv_dialog_end.h"

#include "core/rv_xml_utils.h"
#include "dialogs/dlg_price_history.h"
#include "dialogs/dlg_quote.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <wx/artprov.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Open + high + low + close, or the net asset value of a fund; NaN when the
// history lacks the columns.
double level(const RvPriceHistory& h, unsigned int i)
{
    // Only the ratio of two levels is used, so a sum serves as well as an average. A NaN is not
    // greater than 0, which makes scanForSplits skip the pair.
    if (h.getSecurityType() >= Rv::eFund)
        return h.nav() ? h.nav()[i] : std::nan("");
    if (!h.open() || !h.high() || !h.low() || !h.close())
        return std::nan("");
    return h.open()[i] + h.high()[i] + h.low()[i] + h.close()[i];
}

// Gaps compare highs and lows; a fund's history holds only net asset
// values, so there the values themselves decide.
double highOf(const RvPriceHistory& h, unsigned int i)
{
    // Needs no null check: scanForSplits gets here only after level was positive for both bars,
    // which proves that the columns exist.
    return h.getSecurityType() >= Rv::eFund ? h.nav()[i] : h.high()[i];
}

double lowOf(const RvPriceHistory& h, unsigned int i)
{
    return h.getSecurityType() >= Rv::eFund ? h.nav()[i] : h.low()[i];
}

// Truncation toward zero of a value known to be in int range.
int truncInt(double v)
{
    return static_cast<int>(v);
}

bool fitsInt(double v)
{
    return std::isfinite(v) && std::fabs(v) < double(std::numeric_limits<int>::max());
}

DlgPriceHistory* editorOf(wxWindow* window)
{
    return dynamic_cast<DlgPriceHistory*>(window->GetParent());
}

}  // namespace

DlgSplitDetails::DlgSplitDetails(wxWindow* parent) : FBDlgSplitDetailsBase(parent, _("Split Details"), wxSize(396, 401))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &DlgSplitDetails::onInitDialog);
    m_handlers.selection(m_splitList, &DlgSplitDetails::onItemSelected, &DlgSplitDetails::onItemDeselected);
    m_handlers.clicks({{m_addButton, &DlgSplitDetails::onAdd},
                       {m_modifyButton, &DlgSplitDetails::onModify},
                       {m_deleteButton, &DlgSplitDetails::onDelete},
                       {m_applyButton, &DlgSplitDetails::onApply},
                       {m_applyAllButton, &DlgSplitDetails::onApplyAll},
                       {m_closeButton, &DlgSplitDetails::onClose}});
    rv::form::helpButton(m_helpButton, "topics/price_history.htm#split_details_dlg");
    rvGrowToSizer(this);
}

// Adds to the whole part the reciprocal of the fraction taken in tenths, rounds that to the
// numerator, and takes the whole number nearest to numerator / x as denominator. For 1.5: a = 1, t
// = 10 / 5 = 2, numerator 3, denominator 2, so 3:2. For 0.5: t = 2, numerator 2, denominator 4,
// reduced to 1:2.
boost::rational<int> DlgSplitDetails::toSplitRatio(double x)
{
    // The 11 leaves room for the numerator: t is at most 10 and the rounding adds 0.5.
    if (!(x > 0) || !fitsInt(x + 11))
        return boost::rational<int>(0, 1);
    const int a = truncInt(x);
    const double f = x - a;
    // A real division: 10 / k with integers would turn 0.6 into 1 : 2.
    const double t = f < 0.05 ? 0.0 : 10.0 / truncInt(10 * f + 0.5);
    const int numerator = truncInt(a + t + 0.5);
    const double d = numerator / x + 0.5;
    int denominator = fitsInt(d) ? truncInt(d) : 0;
    // Below 0.05 both a and t are 0, so numerator and denominator come out as 0. boost::rational
    // throws on a zero denominator; with 1 the result is 0:1.
    if (denominator == 0)
        denominator = 1;
    return boost::rational<int>(numerator, denominator);
}

void DlgSplitDetails::scanForSplits(const RvPriceHistory& history, std::vector<SplitEntry>& splits)
{
    const unsigned int n = history.numBars();
    if (n < 2)
        return;
    const boost::rational<int> one(1), threeHalves(3, 2), twoThirds(2, 3), half(1, 2);
    for (unsigned int i = 1; i < n; ++i) {
        const double before = level(history, i - 1);
        const double now = level(history, i);
        // A zero (or missing) level gives no ratio: no division by it.
        if (!(before > 0) || !(now > 0))
            continue;
        // New level over old level equals old shares over new shares: a price that halves means
        // that one old share became two, 1:2.
        const double x = now / before;
        boost::rational<int> r = toSplitRatio(x);
        // A ratio just below 1 can round to 1:1, so the inverse is tried as well. For x = 0.67 the
        // first call gives 1:1, but 1 / x = 1.4925 gives 3:2, and r becomes 2:3, which still
        // counts as a split.
        if (r == one) {
            const boost::rational<int> back = toSplitRatio(1 / x);
            if (back.numerator() == 0)
                continue;
            r = 1 / back;
            if (r == one)
                continue;
        }
        const int whole = boost::rational_cast<int>(r);  // the ratio is positive: truncation is floor
        if (whole >= 1 && r < threeHalves)
            continue;
        if (whole < 1 && r > twoThirds)
            continue;
        if (whole >= 1) {
            // A rise counts only from a factor of 2, and only if the bar lies wholly above the
            // previous one. A fraction is rounded to whole old shares for one new: 5:2 becomes
            // 3:1.
            if (!(lowOf(history, i) > highOf(history, i - 1)) || whole < 2)
                continue;
            if (r.denominator() > 1)
                r = boost::rational<int>(truncInt(double(r.numerator()) / r.denominator() + 0.5), 1);
        } else {
            if (!(highOf(history, i) < lowOf(history, i - 1)))
                continue;
            // Below 1:2 the ratio becomes one old share for a whole number of new ones: 2:5 gives
            // 1:3. From 1:2 up to 2:3 it is kept, so 3:5 stays.
            if (r < half && r.numerator() != 0)
                r = boost::rational<int>(1, truncInt(double(r.denominator()) / r.numerator() + 0.5));
        }
        splits.push_back(SplitEntry{history.timestamp()[i], r.numerator(), r.denominator()});
    }
}

int DlgSplitDetails::detectSplits(const RvPriceHistory* h)
{
    splits.clear();
    m_splitList->DeleteAllItems();
    history = const_cast<RvPriceHistory*>(h);
    if (h)
        scanForSplits(*h, splits);
    return int(splits.size());
}

// Starts at the first row that moved: an insertion or deletion changes the parity of the rows
// below it, not of those above.
void DlgSplitDetails::colourRows(long from)
{
    static const wxColour even(127, 204, 204), odd(204, 127, 204);
    for (long row = std::max(0L, from); row < m_splitList->GetItemCount(); ++row)
        m_splitList->SetItemBackgroundColour(row, row % 2 == 0 ? even : odd);
}

void DlgSplitDetails::insertRow(const SplitEntry& entry, long row)
{
    const long at = m_splitList->InsertItem(row, formatTimestamp(entry.timestamp, "%x"));
    m_splitList->SetItem(at, 1, wxString::Format("%d:%d", entry.numerator, entry.denominator));
    colourRows(at);
}

long DlgSplitDetails::selectedRow() const
{
    return m_splitList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void DlgSplitDetails::enableRowButtons(bool enable)
{
    m_modifyButton->Enable(enable);
    m_deleteButton->Enable(enable);
    m_applyButton->Enable(enable);
}

void DlgSplitDetails::onInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    m_icon->SetIcon(wxArtProvider::GetIcon("RvArt_bulb", wxART_OTHER));
    // The window can be shown repeatedly: the columns are made once, the rows afresh from splits
    // each time.
    if (m_splitList->GetColumnCount() == 0) {
        const int w = m_splitList->GetClientSize().x;
        m_splitList->InsertColumn(0, _("Date"), wxLIST_FORMAT_LEFT, w / 2);
        m_splitList->InsertColumn(1, _("Split Ratio"), wxLIST_FORMAT_CENTRE, w / 2);
    }
    m_splitList->DeleteAllItems();
    for (size_t k = 0; k < splits.size(); ++k)
        insertRow(splits[k], long(k));
    enableRowButtons(false);
}

void DlgSplitDetails::onItemSelected(wxListEvent& event)
{
    enableRowButtons(true);
    const long row = event.GetIndex();
    if (row >= 0 && size_t(row) < splits.size()) {
        if (DlgPriceHistory* editor = editorOf(this))
            editor->selectQuoteAt(splits[size_t(row)].timestamp);
    }
}

void DlgSplitDetails::onItemDeselected(wxListEvent&)
{
    enableRowButtons(false);
}

void DlgSplitDetails::onAdd(wxCommandEvent&)
{
    DlgSplit dialog(this);
    while (dialog.ShowModal() == wxID_OK) {
        // The first entry not before the picked date is both the place to insert and the only
        // possible duplicate. The row number is computed before the insertion, which invalidates
        // p.
        const auto p = std::lower_bound(splits.begin(), splits.end(), dialog.timestamp,
                                        [](const SplitEntry& e, RvTimestamp t) { return e.timestamp < t; });
        if (p == splits.end() || p->timestamp != dialog.timestamp) {
            const SplitEntry entry{dialog.timestamp, dialog.ratio.numerator(), dialog.ratio.denominator()};
            const long row = long(p - splits.begin());
            splits.insert(p, entry);
            insertRow(entry, row);
            return;
        }
        wxMessageBox(_("There is already an entry for split on date ") + formatTimestamp(dialog.timestamp, "%x"),
                     "Quarvel", wxOK | wxICON_ERROR, this);
        // Shown again with the date it holds; the date stays editable, so
        // that another date can end the loop.
        dialog.keepDateEditable = true;
    }
}

void DlgSplitDetails::onModify(wxCommandEvent&)
{
    const long row = selectedRow();
    if (row < 0 || size_t(row) >= splits.size())
        return;
    // The preset timestamp locks the date in DlgSplit, so the entry keeps its place in the order
    // and only the ratio column needs an update.
    SplitEntry& entry = splits[size_t(row)];
    DlgSplit dialog(this);
    dialog.timestamp = entry.timestamp;
    dialog.ratio.assign(entry.numerator, entry.denominator);
    if (dialog.ShowModal() != wxID_OK)
        return;
    entry.numerator = dialog.ratio.numerator();
    entry.denominator = dialog.ratio.denominator();
    m_splitList->SetItem(row, 1, wxString::Format("%d:%d", entry.numerator, entry.denominator));
}

void DlgSplitDetails::onDelete(wxCommandEvent&)
{
    const long row = selectedRow();
    if (row < 0 || size_t(row) >= splits.size())
        return;
    splits.erase(splits.begin() + row);
    m_splitList->DeleteItem(row);
    colourRows(row);
    if (selectedRow() < 0)
        enableRowButtons(false);
}

void DlgSplitDetails::onApply(wxCommandEvent&)
{
    const long row = selectedRow();
    if (row < 0 || size_t(row) >= splits.size())
        return;
    const SplitEntry entry = splits[size_t(row)];
    if (DlgPriceHistory* editor = editorOf(this))
        editor->applySplit(entry.timestamp, entry.numerator, entry.denominator);
    // Once applied, the entry must go, or a second click would scale the same bars again.
    splits.erase(splits.begin() + row);
    m_splitList->DeleteItem(row);
    if (selectedRow() < 0)
        enableRowButtons(false);
}

void DlgSplitDetails::onApplyAll(wxCommandEvent&)
{
    DlgPriceHistory* editor = editorOf(this);
    // Each split scales the bars before its own date, so the effects add up on older bars: with
    // 1:2 in March and 1:3 in June, bars before March are scaled for both, 1:6 in all.
    for (const SplitEntry& entry : splits) {
        if (editor)
            editor->applySplit(entry.timestamp, entry.numerator, entry.denominator);
        // There can be fewer rows than entries, since detectSplits fills splits without making
        // rows.
        if (m_splitList->GetItemCount() > 0)
            m_splitList->DeleteItem(0);
    }
    splits.clear();
    enableRowButtons(false);
}

void DlgSplitDetails::onClose(wxCommandEvent&)
{
    // Shown modally it ends; shown any other way it hides.
    if (IsModal())
        rvEndDialog(this, wxID_OK);
    else
        Hide();
}
