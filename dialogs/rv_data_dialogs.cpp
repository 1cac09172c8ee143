/*
 * Fills the editPriceHistory hook with a lambda that runs DlgPriceHistory modally and ignores its
 * return code.
 */
#include "dialogs/rv_data_dialogs.h"

#include "dialogs/dlg_price_history.h"
#include "ui/rv_ui_seams.h"

void rvInstallDataDialogs()
{
    RvUiSeams::get().editPriceHistory = [](wxWindow* parent, unsigned int securityId) {
        DlgPriceHistory dialog(securityId, parent);
        dialog.ShowModal();
    };
}
