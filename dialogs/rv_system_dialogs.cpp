/*
 * Holds small helpers that the trading-system dialogs share: a replaceable file prompt, a sorted
 * insert for report lists, and the hook through which the signal markers open the system manager
 * to pick a system.
 */
#include "dialogs/rv_system_dialogs.h"

#include "dialogs/rv_pattern_dialogs.h"
#include "dialogs/rv_system_manager_dlg.h"
#include "ui/rv_caption.h"
#include "ui/rv_save_path.h"

#include <wx/filedlg.h>
#include <wx/listctrl.h>

namespace RvSystemDialogs {

FilePrompt& filePrompt()
{
    static FilePrompt prompt = [](wxWindow* parent, const wxString& title, const wxString& wildcard,
                                  const wxString& defaultName, long style) {
        wxFileDialog dialog(parent, title, wxString(), defaultName, wildcard, style);
        if (dialog.ShowModal() != wxID_OK)
            return wxString();
        // A saved report or set-up gets the extension of its type when the
        // name typed has none.
        return (style & wxFD_SAVE) ? rvChosenSavePath(dialog) : dialog.GetPath();
    };
    return prompt;
}

long insertSorted(wxListCtrl* list, const wxString& text)
{
    // True when the text belongs at or above the row; letter case decides only between texts that
    // are otherwise equal. Inserting "beta" into "alpha", "Beta", "gamma" goes past "Beta", since
    // 'b' sorts after 'B', and lands at index 2.
    auto before = [&](long row) {
        const wxString other = list->GetItemText(row);
        const int order = text.CmpNoCase(other);
        return order < 0 || (order == 0 && text.Cmp(other) <= 0);
    };
    long low = 0, high = list->GetItemCount();
    // Rows below low sort before the text and rows from high on do not; the search relies on the
    // list being sorted already.
    while (low < high) {
        const long middle = low + (high - low) / 2;
        if (before(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return list->InsertItem(low, text);
}

}  // namespace RvSystemDialogs

void rvInstallSystemDialogs()
{
    // The signal markers pick their system in the manager's pick mode.
    RvSignalMarkerConfigDlg::setSystemPicker([](wxWindow* parent) {
        DlgSystemManager manager(parent, DlgSystemManager::Mode::Pick);
        return manager.ShowModal() == wxID_OK ? manager.getSelectedSystem() : RvObjectSmartPtr<RvTradingSystem>();
    });
}
