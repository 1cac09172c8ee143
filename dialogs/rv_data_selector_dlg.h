#pragma once
// Choice of the price-history data source, and the opening of the default
// database at start-up.
#include "core/rv_atom.h"
#include "core/rv_cab.h"
#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_object.h"
#include "dialogs/forms/fb_database_forms.h"
#include "ui/rv_form.h"

#include <wx/filename.h>

#include <vector>

// The dialog picks a data format (a registered reader) and a location, opens
// the database there and makes it the default for later starts.
class RvDataSelectorDlg : public FBDataSelectorDlg {
public:
    // Opens the database named by the "/app/db/" keys; else the history database
    // file "hist.vrkdb" in the "data" folder of the user data folder. Only a name
    // whose file is missing (and cannot be made), incompatible (another
    // version) or unreadable (damaged, eBadFormat) leads on to the next one
    // (hist1.vrkdb, hist2.vrkdb, ...); a file that exists but cannot be opened
    // now, such as one that another process keeps locked, ends the search.
    // Null when nothing could be opened; error (when not null) then receives the
    // reader's code for the name that ended the search, or is left alone when
    // there was no reader to ask. A damaged file is never changed: when one was
    // passed over, *notice (when given) receives what to tell the user (which
    // file could not be read, why, and which is used instead); else it is
    // left empty.
    static RvObjectSmartPtr<RvDatabase> openDefaultDatabase(int* error = nullptr, wxString* notice = nullptr);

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
