#pragma once
// Choice of the price-history data source.
#include "core/rv_atom.h"
#include "core/rv_cab.h"
#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_default_database.h"
#include "core/rv_object.h"
#include "dialogs/forms/fb_database_forms.h"
#include "ui/rv_form.h"

#include <wx/filename.h>

#include <vector>

// The dialog picks a data format (a registered reader) and a location, opens
// the database there and makes it the default for later starts.
class RvDataSelectorDlg : public FBDataSelectorDlg {
public:
    explicit RvDataSelectorDlg(wxWindow* parent);
    ~RvDataSelectorDlg() override;

    // Runs the dialog modally: the database that OK opened, or null when
    // cancelled. The caller makes it current.
    RvObjectSmartPtr<RvDatabase> selectDatabase();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxFileName location;
    RvObjectSmartPtr<RvDataReader> reader;
    RvObjectSmartPtr<RvCab> extraParams;
    std::vector<RvAtom> readerIds;
    RvObjectSmartPtr<RvDatabase> database;

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onFormatSelected(wxCommandEvent& event);
    void onDetails(wxCommandEvent& event);
    void onBrowse(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    void updateButtons();
    rv::form::Handlers<RvDataSelectorDlg> m_handlers{this};
};
