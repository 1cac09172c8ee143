#pragma once
// The program's standard folders, constructible as a local object. Callers set
// the application-info use to vendor and application name (value 3).
#include <wx/stdpaths.h>

class wxeStandardPaths : public wxStandardPaths {
public:
    wxeStandardPaths() = default;
    ~wxeStandardPaths() override = default;

    // Plug-ins live in "plugins" beside the executable; QUARVEL_PLUGINS_DIR overrides it.
    wxString GetPluginsDir() const override;
};
