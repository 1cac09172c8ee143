#pragma once
// Shared pieces of the trading-system dialogs, and the manager's pick mode
// as the signal markers' configuration reaches it.

#include "core/rv_types.h"

#include <functional>
#include <wx/string.h>

class wxListCtrl;
class wxWindow;

// Gives the signal markers' configuration the manager's pick mode.
void rvInstallSystemDialogs();

namespace RvSystemDialogs {

// The file prompt of saving and loading (set-ups, reports): the chosen path,
// empty when cancelled; a save's path is rvChosenSavePath's. Tests replace
// it; the default shows wxFileDialog.
using FilePrompt = std::function<wxString(wxWindow* parent, const wxString& title, const wxString& wildcard,
                                          const wxString& defaultName, long style)>;
FilePrompt& filePrompt();

// Inserts a row in a report list kept in ascending order of its first
// column (the toolkit's generic list does not keep the order itself); an
// equal text goes before the rows it equals. The row's index.
long insertSorted(wxListCtrl* list, const wxString& text);

}  // namespace RvSystemDialogs
