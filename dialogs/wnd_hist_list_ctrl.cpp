/*
 * Answers the toolkit's requests for cell text and row colours straight from the shared price
 * history, so no row is stored in the control. Both callbacks first turn the row into a bar index
 * through barOfRow and give a neutral answer when there is no such bar.
 */
#include "dialogs/wnd_hist_list_ctrl.h"

#include "core/rv_xml_utils.h"

#include <wx/gdicmn.h>
#include <wx/settings.h>

WndHistListCtrl::WndHistListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style)
{
}

long WndHistListCtrl::barOfRow(long row) const
{
    const long n = history ? long(history->numBars()) : 0;
    // With 5 bars, row 0 gives bar 4 and row 4 gives bar 0. Without a history n is 0, so any row
    // gives -1.
    return row >= 0 && row < n ? n - 1 - row : -1;
}

long WndHistListCtrl::rowOfBar(long bar) const
{
    const long n = history ? long(history->numBars()) : 0;
    return bar >= 0 && bar < n ? n - 1 - bar : -1;
}

wxString WndHistListCtrl::OnGetItemText(long item, long column) const
{
    const long bar = barOfRow(item);
    if (bar < 0)
        return wxString();
    const RvPriceHistory& h = *history;
    if (column == 0)
        return formatTimestamp(h.timestamp()[bar], "%x");
    // A fund's history holds no prices: its columns stay empty.
    const double* columns[5] = {h.open(), h.high(), h.low(), h.close(), h.volume()};
    // The range test comes first, because column - 1 indexes the array of five.
    if (column < 1 || column > 5 || !columns[column - 1])
        return wxString();
    return wxString::Format(column == 5 ? "%.0lf" : "%4.4lf", columns[column - 1][bar]);
}

wxListItemAttr* WndHistListCtrl::OnGetItemAttr(long item) const
{
    // Made once and kept for the program's life: never destroyed after the toolkit.
    static wxListItemAttr* const rising = new wxListItemAttr(*wxBLACK, wxColour(170, 255, 170),
                                                             wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    static wxListItemAttr* const other = new wxListItemAttr(*wxBLACK, wxColour(255, 170, 170),
                                                            wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const long bar = barOfRow(item);
    // Rows without open or close prices share the colour of falling bars, as do bars that close
    // exactly where they opened.
    if (bar < 0 || !history->open() || !history->close())
        return other;
    return history->close()[bar] > history->open()[bar] ? rising : other;
}
