#pragma once
// Choice of the price-history data source, and the opening of the default
// database at start-up.
#include "core/rv_atom.h"
#include "core/rv_cab.h"
#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_object.h"
#include "dialogs/forms/fb_database_forms.h"

#include <wx/filename.h>

#include <vector>

// The dialog picks a data format (a registered reader) and a location, opens
// the database there and makes it the default for later starts.
class RvDataSelectorDlg : public FBDataSelectorDlg {
public:
    // Opens the database named by the "/app/db/" keys; else the history database
    // file "hist.vrkdb" (then hist1.vrkdb, hist2.vrkdb, ...) in the "data" folder of
    // the user data folder. Null when nothing could be opened.
    static RvObjectSmartPtr<RvDatabase> openDefaultDatabase();

    // Reader of the history database plug-in, the fallback.
    static const char* const kHistoryReaderId;
    // How many fallback file names are tried before giving up.
    static const int kMaxFallbackFiles = 100;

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
    void onInitDialog(wxInitDialogEvent& event) override;
    void onFormatSelected(wxCommandEvent& event) override;
    void onDetails(wxCommandEvent& event) override;
    void onBrowse(wxCommandEvent& event) override;
    void onCancel(wxCommandEvent& event) override;
    void onHelp(wxCommandEvent& event) override;
    void onOk(wxCommandEvent& event) override;

private:
    void updateButtons();
};
