#pragma once
// Display settings that every new chart starts from, read from "/global/" at
// start-up and written back at exit.

#include "core/rv_object.h"

#include <cstddef>
#include <wx/string.h>

class RvTemplate;
class wxConfigBase;

struct RvGlobalVars {
    static bool showTooltip;
    static bool showLegends;
    static wxString defaultTemplateFileName;
    static bool useDefaultTemplate;
    static int priceObjType;  // Rv::RvPriceObjType
    static int mainZoneHeight;
    static int volmZoneHeight;
    static int indcZoneHeight;

    // The default template, or null. Defined as templates so that this module
    // need not know the template class.
    template <class T = RvTemplate>
    static T* defaultTemplate()
    {
        return static_cast<T*>(s_defaultTemplate.get());
    }
    // Holds the new template (one reference) and releases the previous one.
    template <class T>
    static void setDefaultTemplate(T* tmpl)
    {
        setDefaultTemplateObject(static_cast<RvObject*>(tmpl));
    }
    static void setDefaultTemplate(std::nullptr_t) { setDefaultTemplateObject(nullptr); }

    // Makes a new template (count 0) filled from a file, whatever the file
    // holds; installed by the chart module.
    typedef RvObject* (*TemplateLoader)(const wxString& fileName);
    static void setTemplateLoader(TemplateLoader loader);

    // Reads the settings under "/global/" with the current values as
    // defaults; a template file name loads the default template. The store's
    // path is restored afterwards.
    static void read(wxConfigBase& config);
    // Writes the eight settings (not the template itself) under "/global/".
    static void write(wxConfigBase& config);

    // Back to the values at program start (null template).
    static void resetToDefaults();

private:
    static void setDefaultTemplateObject(RvObject* tmpl);
    static RvObjectSmartPtr<RvObject> s_defaultTemplate;
};
