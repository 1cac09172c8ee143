/*
 * Resolves the plug-in folder at each call; an override variable that is set but empty counts as
 * unset.
 */
#include "core/wxe_standard_paths.h"

#include <wx/filename.h>
#include <wx/utils.h>

wxString wxeStandardPaths::GetPluginsDir() const
{
    wxString dir;
    if (wxGetEnv("QUARVEL_PLUGINS_DIR", &dir) && !dir.empty())
        return dir;
    wxFileName path(GetExecutablePath());
    path.AppendDir("plugins");
    return path.GetPath();
}
