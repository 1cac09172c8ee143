#pragma once
// The application object: settings store, indicator registry, error texts
// and global settings. The program's entry creates the one instance.

#include "analysis/rv_indicator.h"
#include "analysis/rv_indicator_registry.h"
#include "core/rv_atom.h"
#include "core/rv_database.h"
#include "core/rv_host.h"
#include "core/rv_object.h"
#include "core/rv_settings.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/datetime.h>

class RvTopFrame;
class RvView;
class wxDynamicLibrary;
class wxSingleInstanceChecker;

class RvApplication : public wxApp, public RvHost, private RvIndicatorRegistry {
public:
    RvApplication();
    ~RvApplication() override;

    // The application instance, or null when none exists.
    static RvApplication* getApp();
    // The heap's settings of the program (made by the constructor; a
    // benchmark that runs without the application makes them too).
    static void configureHeap();

    wxConfigEx& getConfig() { return m_config; }
    wxConfigBase& getSettingsStore() override { return m_config; }
    // The application's store, or the toolkit's global one when no application
    // object exists (tools and tests).
    static wxConfigBase* settings();

    // What start-up does when another copy of the program runs on this home.
    enum class OtherCopy { eNone, eGoOn, eQuit };
    // Takes the lock by which later copies see this one running (a lock file
    // beside the settings in the home folder); when another copy holds it,
    // asks the person whether to go on beside it or quit.
    static OtherCopy checkOtherCopy(wxSingleInstanceChecker& checker);

    // Start-up: the check for another copy (going on beside one, the
    // settings are kept as that one saves them), main window, plug-ins,
    // default database, update-check timing, indicators and global
    // settings, in that order.
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void CleanUp() override;
    // The window set as top window, or null; no fallback to other windows.
    wxWindow* GetTopWindow() const override;

    RvDatabase* currentDatabase() override;
    const RvDatabase* currentDatabase() const;
    // eInvalidInputObject for null, eDatabaseAlreadyInUse when one is current, else 0.
    int setCurrentDatabase(RvDatabase* database) override;
    // Replaces the current database unconditionally (null allowed).
    void changeDatabase(RvObjectSmartPtr<RvDatabase> database) override;

    RvTopFrame* topFrame() { return m_topFrame; }
    // The view of the active chart window, or null.
    RvView* activeView() const;
    wxWindow* topWindow();
    void onFrameClosed() {}

    // Loads one plug-in file: 0, eFailedToLoadPlugin or eNotInvalidPlugin.
    int loadPlugin(const wxString& path);
    // Passes every "*.vrkx" file under the folder (subfolders and hidden files
    // included) to loadPlugin; a bad file never stops the others.
    void loadPlugins(const wxString& folder);
    // Unregisters and unloads every plug-in, in loading order.
    void unloadPlugins();
    size_t pluginCount() const { return m_plugins.size(); }

    // Records the time of the last update check under "/last_update_check" and
    // tells whether a check is due now (more than 10 whole days since the last
    // one). The first start only records the time.
    bool updateCheckDue(const wxDateTime& now);

    // Registers the indicators of the catalogue and the price and volume indicators.
    void addBuiltInIndicators();

    // Rv::getErrorDesc.
    wxString getErrorDesc(int code) const;

    // The operations of the application's indicator registry, as
    // RvIndicatorRegistry describes them.
    using RvIndicatorRegistry::addIndicator;
    using RvIndicatorRegistry::getIndicator;
    using RvIndicatorRegistry::getIndicatorGroups;
    using RvIndicatorRegistry::getIndicatorNames;
    using RvIndicatorRegistry::removeIndicator;

protected:
    // Start-up and exit steps.
    void readGlobalVars();
    void writeGlobalVars();

private:
    typedef bool (*PluginEntry)(int);
    RvObjectSmartPtr<RvDatabase> m_database;
    RvTopFrame* m_topFrame = nullptr;
    bool m_updateCheckQueued = false;
    bool m_socketsInitialized = false;
    // Loaded plug-ins with their entries, in loading order.
    std::vector<std::pair<wxDynamicLibrary*, PluginEntry>> m_plugins;
    // Destroyed before the indicator registry (a base).
    wxConfigEx m_config;
    // Held while the program runs: tells a later copy that this one runs.
    std::unique_ptr<wxSingleInstanceChecker> m_instanceChecker;
};
