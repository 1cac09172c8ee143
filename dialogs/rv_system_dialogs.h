#pragma once
// The trading-system tools as the main window reaches them: the manager,
// the idea finder and the simple system tester, installed into the user
// interface's handlers at start-up.

#include "core/rv_types.h"

#include <functional>
#include <wx/string.h>

class wxListCtrl;
class wxWindow;

// Fills the idea-finder, system-tester and manager handlers of RvUiSeams.
void rvInstallSystemDialogs();

namespace RvSystemDialogs {

// The file prompt of saving and loading (set-ups, reports): the chosen path,
// empty when cancelled. Tests replace it; the default shows wxFileDialog.
using FilePrompt = std::function<wxString(wxWindow* parent, const wxString& title, const wxString& wildcard,
                                          const wxString& defaultName, long style)>;
FilePrompt& filePrompt();

// Opens a candle chart of a security at a period (tests replace it).
std::function<void(unsigned int securityId, Rv::RvPeriod period)>& chartOpener();

// Inserts a row in a report list kept in ascending order of its first
// column (the toolkit's generic list does not keep the order itself); an
// equal text goes before the rows it equals. The row's index.
long insertSorted(wxListCtrl* list, const wxString& text);

}  // namespace RvSystemDialogs
