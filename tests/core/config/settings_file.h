#pragma once
// A settings store on a fresh file in the test's temporary HOME, reopened
// from disk to stand for a restart of the program.

#include <memory>
#include <string>

#include <wx/fileconf.h>

#include "test_home.h"

class SettingsFile {
public:
    SettingsFile() : m_path(qtest::makeTempDir("settings") + "/quarvel.ini") { reopen(); }

    wxFileConfig& config() { return *m_config; }

    // Flushes and reads the file again.
    void reopen()
    {
        m_config.reset();
        m_config = std::make_unique<wxFileConfig>("Quarvel Pro 2012", "Tollivane", wxString::FromUTF8(m_path),
                                                  wxString(), wxCONFIG_USE_LOCAL_FILE);
    }

    // Raw text of an entry as stored, or "<none>".
    wxString raw(const wxString& key)
    {
        if (!m_config->HasEntry(key))
            return "<none>";
        const bool expanding = m_config->IsExpandingEnvVars();
        m_config->SetExpandEnvVars(false);
        wxString text = m_config->Read(key, wxString());
        m_config->SetExpandEnvVars(expanding);
        return text;
    }

private:
    std::string m_path;
    std::unique_ptr<wxFileConfig> m_config;
};
