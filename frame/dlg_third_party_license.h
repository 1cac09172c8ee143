#pragma once
// The "Third party licences" window: one page per text file in the folder
// "data/third_party_licenses" beside the program, read each time it opens.
#include "frame/forms/fb_dlg_third_party_license.h"

#include <wx/filename.h>

class DlgThirdPartyLicense : public FBDlgThirdPartyLicenseBase {
public:
    explicit DlgThirdPartyLicense(wxWindow* parent);
    // Lists the files of `folder` instead of the program's own.
    DlgThirdPartyLicense(wxWindow* parent, const wxString& folder);

    // The licence folder beside the program's executable (an absolute path;
    // never one relative to the working folder).
    static wxString licenseFolder();

private:
    void fillPages(const wxString& folder);
};

class PanelThirdPartyLicense : public PanelThirdPartyLicenseBase {
public:
    PanelThirdPartyLicense(wxWindow* parent, const wxFileName& file);

    // Files of this many bytes or more are shown cut short, with a note.
    static constexpr size_t kMaxBytes = 10240;

    // The file's text, its encoding found from a byte-order mark (UTF-8 or
    // Latin-1 without one). A file past the limit gives its first part, cut at
    // a character boundary, and a note; an unreadable file an empty text.
    static wxString loadText(const wxFileName& file);

    wxString text() const { return m_textCtrl->GetValue(); }
};
