#pragma once
// Small file helpers for the provider's tests.
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qtest {

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool fileExists(const std::string& path)
{
    return wxFileName::FileExists(path);
}

// Sets the modification time to now moved by the given seconds.
inline void setModified(const std::string& path, long secondsFromNow)
{
    wxDateTime when = wxDateTime::Now() + wxTimeSpan::Seconds(secondsFromNow);
    wxFileName(path).SetTimes(nullptr, &when, nullptr);
}

// Names of the files in a folder, hidden ones included, sorted.
inline std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        names.push_back(name.ToStdString());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qtest

#include <wx/config.h>
#include <wx/fileconf.h>
#include "test_home.h"

namespace qtest {

// The toolkit's global settings in a file of their own, apart from the user
// data folder (whose default name is the same as the default settings file's).
inline void useOwnSettingsFile()
{
    const wxString path = temporaryHome() + "/quote_fetcher_settings.ini";
    auto* current = dynamic_cast<wxFileConfig*>(wxConfigBase::Get(false));
    if (current && current->GetAppName() == "quote_fetcher_tests")
        return;
    delete wxConfigBase::Set(
        new wxFileConfig("quote_fetcher_tests", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
}

}  // namespace qtest
