#include "frame/dlg_third_party_license.h"

#include "core/wxe_standard_paths.h"

#include <wx/convauto.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/log.h>

#include <vector>

namespace {

// Length of the longest prefix of `data` that ends on a character boundary
// of the encoding the byte-order mark names.
size_t wholeCharacters(const std::vector<char>& data, wxBOM bom)
{
    size_t n = data.size();
    switch (bom) {
    case wxBOM_UTF32BE:
    case wxBOM_UTF32LE:
        return n - n % 4;
    case wxBOM_UTF16BE:
    case wxBOM_UTF16LE: {
        n -= n % 2;
        if (n >= 4) {
            // A lone leading surrogate at the end belongs to a cut pair.
            const unsigned char hi = static_cast<unsigned char>(data[bom == wxBOM_UTF16LE ? n - 1 : n - 2]);
            if (hi >= 0xD8 && hi <= 0xDB)
                n -= 2;
        }
        return n;
    }
    default: {
        // UTF-8: step back over continuation bytes to the sequence's lead byte
        // and keep the sequence only when it is complete.
        size_t lead = n;
        while (lead > 0 && (static_cast<unsigned char>(data[lead - 1]) & 0xC0) == 0x80 && n - lead < 3)
            --lead;
        if (lead == 0)
            return n;
        const unsigned char c = static_cast<unsigned char>(data[lead - 1]);
        const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return n - (lead - 1) >= need ? n : lead - 1;
    }
    }
}

}  // namespace

DlgThirdPartyLicense::DlgThirdPartyLicense(wxWindow* parent) : DlgThirdPartyLicense(parent, licenseFolder())
{
}

DlgThirdPartyLicense::DlgThirdPartyLicense(wxWindow* parent, const wxString& folder)
    : FBDlgThirdPartyLicenseBase(parent, wxID_ANY, "Third party licences", wxDefaultPosition, wxSize(650, 563))
{
    fillPages(folder);
}

wxString DlgThirdPartyLicense::licenseFolder()
{
    wxeStandardPaths paths;
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
    wxFileName dir = wxFileName::DirName(wxFileName(paths.GetExecutablePath()).GetPath(wxPATH_GET_VOLUME));
    dir.AppendDir("data");
    dir.AppendDir("third_party_licenses");
    dir.MakeAbsolute();
    return dir.GetPath(wxPATH_GET_VOLUME);
}

void DlgThirdPartyLicense::fillPages(const wxString& folder)
{
    if (!wxDir::Exists(folder))
        return;  // an empty list; the window still opens
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, "*.txt", wxDIR_FILES); more && !name.empty(); more = dir.GetNext(&name)) {
        const wxFileName file(folder, name);
        if (!file.FileExists())
            continue;
        m_listbook->AddPage(new PanelThirdPartyLicense(m_listbook, file), file.GetName());
    }
}

PanelThirdPartyLicense::PanelThirdPartyLicense(wxWindow* parent, const wxFileName& file)
    : PanelThirdPartyLicenseBase(parent, wxID_ANY, wxDefaultPosition, wxSize(639, 581))
{
    // The designed size is where the page starts; the text scrolls, so the
    // page may be smaller.
    SetMinSize(wxDefaultSize);
    m_textCtrl->SetValue(loadText(file));
}

wxString PanelThirdPartyLicense::loadText(const wxFileName& file)
{
    wxLogNull quiet;
    wxFile in;
    if (!in.Open(file.GetFullPath(), wxFile::read))
        return wxString();
    const wxFileOffset length = in.Length();
    if (length < 0)
        return wxString();
    const bool cut = static_cast<size_t>(length) >= kMaxBytes;
    std::vector<char> data(cut ? kMaxBytes : static_cast<size_t>(length));
    if (!data.empty() && in.Read(data.data(), data.size()) != static_cast<ssize_t>(data.size()))
        return wxString();
    if (cut)
        data.resize(wholeCharacters(data, wxConvAuto::DetectBOM(data.data(), data.size())));
    wxString text(data.data(), wxConvAuto(), data.size());
    if (cut) {
        text += "\n\n";
        text += wxString::Format(_("[The file is longer than %zu bytes: only its beginning is shown here. "
                                   "The whole text is in %s]"),
                                 kMaxBytes, file.GetFullPath());
    }
    return text;
}
