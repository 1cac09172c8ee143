#pragma once
// The application object: settings store, indicator registry, error texts
// and global settings. The program's entry creates the one instance.

#include "core/rv_atom.h"
#include "core/rv_indicator.h"
#include "core/rv_object.h"

#include <map>
#include <vector>
#include <wx/app.h>
#include <wx/fileconf.h>

// The program's settings store: vendor "Tollivane", application
// "Quarvel Pro 2012", kept in a local file.
class wxConfigEx : public wxFileConfig {
public:
    wxConfigEx();
    ~wxConfigEx() override;
};

class RvApplication : public wxApp {
public:
    RvApplication();
    ~RvApplication() override;

    // The application instance, or null when none exists.
    static RvApplication* getApp();

    wxConfigEx& getConfig() { return m_config; }

    // The translated enumerator name of an error code, "No Error" for 0 and
    // "UNKNOWN ERROR" for anything outside 0 to 68.
    wxString getErrorDesc(int code) const;

    // Registers a prototype (one reference): eInvalidIndicatorName,
    // eIndicatorNameAlreadyExists or eInvalidIndicatorGroupName, storing
    // nothing, else 0. Callers clone prototypes; they never use them.
    int addIndicator(RvIndicator* indicator);
    RvIndicator* getIndicator(RvAtom name);
    const RvIndicator* getIndicator(RvAtom name) const;
    // eIndicatorNotFound, else 0; the group stays listed even when empty.
    int removeIndicator(RvAtom name);
    // Appends every group name in registry order; 0.
    int getIndicatorGroups(std::vector<RvAtom>& groups) const;
    // Replaces names by the group's names in registration order; an unknown
    // group leaves names as they are; 0.
    int getIndicatorNames(RvAtom group, std::vector<RvAtom>& names) const;

protected:
    // Start-up and exit steps.
    void readGlobalVars();
    void writeGlobalVars();

private:
    // Destroyed in reverse order: the store first, then the registry.
    std::map<RvAtom, std::vector<RvAtom>> m_indicatorGroups;
    std::map<RvAtom, RvObjectSmartPtr<RvIndicator>> m_indicators;
    wxConfigEx m_config;
};
