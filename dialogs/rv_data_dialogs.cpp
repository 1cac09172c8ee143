#include "dialogs/rv_data_dialogs.h"

#include "dialogs/dlg_price_history.h"
#include "dialogs/rv_data_selector_dlg.h"
#include "dialogs/rv_database_info_dlg.h"
#include "dialogs/rv_symbol_selection_dlg.h"
#include "ui/rv_ui_seams.h"

void rvInstallDataDialogs()
{
    RvUiSeams& seams = RvUiSeams::get();
    seams.selectSecurities = [](bool singleSelection) {
        RvSymbolSelectionDlg* dialog = RvSymbolSelectionDlg::getInstance(singleSelection);
        if (dialog->ShowModal() != wxID_OK)
            return std::vector<unsigned int>();
        return dialog->selectedIds;
    };
    seams.discardSecuritySelection = [] {
        delete RvSymbolSelectionDlg::s_instance;
        RvSymbolSelectionDlg::s_instance = nullptr;
    };
    seams.editPriceHistory = [](wxWindow* parent, unsigned int securityId) {
        DlgPriceHistory dialog(securityId, parent);
        dialog.ShowModal();
    };
    seams.showDatabaseInfo = [](wxWindow* parent) {
        RvDatabaseInfoDlg dialog(parent);
        dialog.ShowModal();
    };
    seams.selectDatabase = [](wxWindow* parent) {
        RvDataSelectorDlg dialog(parent);
        return dialog.selectDatabase();
    };
}
