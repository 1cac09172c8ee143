/*
 * Holds the chart display settings as static values and moves them between memory and the
 * "/global/" group of a settings store. Reading keeps the present value for a missing key, and may
 * also load the default template through an installed function. That function must therefore be
 * set before read is called.
 */
#include "core/rv_global_vars.h"

#include <wx/confbase.h>

bool RvGlobalVars::showTooltip = true;
bool RvGlobalVars::showLegends = true;
wxString RvGlobalVars::defaultTemplateFileName;
bool RvGlobalVars::useDefaultTemplate = true;
int RvGlobalVars::priceObjType = 3;
int RvGlobalVars::mainZoneHeight = 400;
int RvGlobalVars::volmZoneHeight = 100;
int RvGlobalVars::indcZoneHeight = 100;
RvObjectSmartPtr<RvObject> RvGlobalVars::s_defaultTemplate;

namespace {
RvGlobalVars::TemplateLoader g_templateLoader = nullptr;

// Saves the store's path, sets another and puts the saved one back.
class PathGuard {
public:
    // The old path is saved in the initialiser list, before the body changes it.
    PathGuard(wxConfigBase& config, const wxString& path) : m_config(config), m_saved(config.GetPath())
    {
        m_config.SetPath(path);
    }
    ~PathGuard() { m_config.SetPath(m_saved); }

private:
    // Only a reference is kept, so the store must outlive the guard.
    wxConfigBase& m_config;
    wxString m_saved;
};

void readInt(wxConfigBase& config, const char* key, int& value)
{
    // The store reads a long, so the int goes through one; a missing key leaves value untouched.
    long v = value;
    if (config.Read(key, &v, v))
        value = static_cast<int>(v);
}
}  // namespace

void RvGlobalVars::setDefaultTemplateObject(RvObject* tmpl)
{
    s_defaultTemplate = tmpl;
}

void RvGlobalVars::setTemplateLoader(TemplateLoader loader)
{
    g_templateLoader = loader;
}

void RvGlobalVars::read(wxConfigBase& config)
{
    PathGuard guard(config, "/global/");
    config.Read("showTooltip", &showTooltip, showTooltip);
    config.Read("showLegends", &showLegends, showLegends);
    config.Read("defaultTemplateFileName", &defaultTemplateFileName, defaultTemplateFileName);
    // With no file name or no loader, the template held before stays in place.
    if (!defaultTemplateFileName.empty() && g_templateLoader)
        setDefaultTemplateObject(g_templateLoader(defaultTemplateFileName));
    config.Read("useDefaultTemplate", &useDefaultTemplate, useDefaultTemplate);
    readInt(config, "priceObjType", priceObjType);
    readInt(config, "mainZoneHeight", mainZoneHeight);
    readInt(config, "volmZoneHeight", volmZoneHeight);
    readInt(config, "indcZoneHeight", indcZoneHeight);
}

void RvGlobalVars::write(wxConfigBase& config)
{
    {
        // The inner block ends the guard, so the path is restored before the store is flushed.
        PathGuard guard(config, "/global/");
        config.Write("showTooltip", showTooltip);
        config.Write("showLegends", showLegends);
        config.Write("defaultTemplateFileName", defaultTemplateFileName);
        config.Write("useDefaultTemplate", useDefaultTemplate);
        config.Write("priceObjType", static_cast<long>(priceObjType));
        config.Write("mainZoneHeight", static_cast<long>(mainZoneHeight));
        config.Write("volmZoneHeight", static_cast<long>(volmZoneHeight));
        config.Write("indcZoneHeight", static_cast<long>(indcZoneHeight));
    }
    config.Flush();
}

// Repeats the initial values given at the top, so a default must be changed in both places. The
// template loader stays installed, and the store is not written.
void RvGlobalVars::resetToDefaults()
{
    showTooltip = true;
    showLegends = true;
    defaultTemplateFileName.clear();
    useDefaultTemplate = true;
    priceObjType = 3;
    mainZoneHeight = 400;
    volmZoneHeight = 100;
    indcZoneHeight = 100;
    setDefaultTemplateObject(nullptr);
}
