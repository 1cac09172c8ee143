#include "app/rv_application.h"

#include "analysis/rv_condition.h"           // trading systems: condition registry
#include "analysis/rv_trading_system_mgr.h"  // trading systems: the store
#include "chart/rv_model_seams.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_error.h"
#include "core/rv_global_vars.h"
#include "core/rv_repositories.h"
#include "core/rv_default_database.h"
#include "dialogs/rv_indicator_dialogs.h"
#include "dialogs/rv_system_dialogs.h"
#include "ui/art_provider.h"
#include "ui/rv_caption.h"
#include "frame/top_frame.h"
#include "core/wxe_standard_paths.h"
#include "view/rv_view.h"

#include <wx/dir.h>
#include <wx/dynlib.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>
#include <wx/socket.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <iostream>
#include <malloc.h>

namespace {
RvApplication* g_app = nullptr;
}

RvApplication::RvApplication()
{
    g_app = this;
    rvInstallModelSeams();
    RvIndicatorRegistry::setCurrent(this);
    // Settings or plug-in data must never bring up the toolkit's assertion dialogs.
    wxSetAssertHandler(nullptr);
    configureHeap();
}

void RvApplication::configureHeap()
{
    // The heap keeps up to this much free memory at its top instead of
    // giving it back to the system and faulting it in again page by page.
    // Closing a chart of a million bars frees about 130 MB at once (its
    // columns, indicators and their caches, 8 MB each): with less kept, every
    // chart of that length opened after another chart faulted all of its
    // memory in afresh, which doubled the time to its first frame. A search
    // that reads, computes and frees a few hundred kilobytes per security
    // keeps its memory too.
    constexpr int kTrimThreshold = 256 << 20;
    // Blocks up to this size come from the heap and are used again. Setting
    // the trim threshold fixes the threshold above which blocks are mapped of
    // their own at 128 KiB: every pixel buffer of a new chart window (about
    // 5 MB) would be a fresh mapping, faulted in page by page and zeroed by
    // the system before it is drawn.
    constexpr int kMmapThreshold = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
}

RvApplication::~RvApplication()
{
    // The database closes while its plug-in is still loaded, so it can report
    // the closing through the change hub.
    m_database.reset();
    unloadPlugins();
    RvDataReaderRepository::destroy();
    RvDataProviderRepository::destroy();
    RvDataChangeReactorMgr::destroy();
    // Trading systems: the condition registry, and the store if OnExit did not run.
    RvConditionRegistry::destroy();
    RvTradingSystemMgr::destroy();
    RvGlobalVars::setDefaultTemplate(nullptr);
    wxTranslations::Set(nullptr);  // deletes the toolkit's translations
    if (RvIndicatorRegistry::current() == this)
        RvIndicatorRegistry::setCurrent(nullptr);
    if (g_app == this)
        g_app = nullptr;
}

bool RvApplication::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    wxArtProvider::Push(new ArtProvider);
    SetExitOnFrameDelete(true);
    m_socketsInitialized = wxSocketBase::Initialize();
    SetVendorName("Tollivane");
    SetAppName("Quarvel");
    wxeStandardPaths paths;
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);

    m_instanceChecker = std::make_unique<wxSingleInstanceChecker>();
    switch (checkOtherCopy(*m_instanceChecker)) {
    case OtherCopy::eQuit:
        return false;
    case OtherCopy::eGoOn:
        // Both copies would write the settings whole at exit: this one
        // leaves them to the other. Trading systems, charts and templates
        // are written with what each copy changed.
        m_config.keepFileUnchanged();
        break;
    case OtherCopy::eNone:
        break;
    }

    // The dialogs and windows that lower layers reach through their handlers.
    rvInstallIndicatorDialogs();
    rvInstallSystemDialogs();
    m_topFrame = new RvTopFrame(wxGetTranslation("Tollivane Quarvel Pro 2012"));
    if (!m_topFrame->restoreAndShow()) {
        wxMessageBox(wxGetTranslation("Failed to launch main window."), kRvCaption, wxOK | wxICON_ERROR);
        return false;
    }

    if (!m_config.readProblem().empty()) {
        std::cerr << "Quarvel Pro: " << m_config.readProblem().utf8_string() << std::endl;
        wxMessageBox(m_config.readProblem(), kRvCaption, wxOK | wxICON_WARNING, m_topFrame);
    }
    loadPlugins(paths.GetPluginsDir());

    {
        wxBusyCursor busy;
        int error = Rv::eNoError;
        wxString notice;
        RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase(&error, &notice);
        if (!notice.empty()) {
            // A damaged database file was passed over: the user must know
            // why the program starts with other data.
            std::cerr << "Quarvel Pro: " << notice.utf8_string() << std::endl;
            wxMessageBox(notice, kRvCaption, wxOK | wxICON_WARNING, m_topFrame);
        }
        if (!db) {
            // Start-up ends without a message box, but the reason is not lost.
            std::cerr << "Quarvel Pro: no price-history database could be opened";
            if (error != Rv::eNoError)
                std::cerr << ": " << getErrorDesc(error).utf8_string() << " (" << error << ")";
            std::cerr << " (plug-ins folder: " << paths.GetPluginsDir().utf8_string() << ")" << std::endl;
            return false;
        }
        changeDatabase(db);
    }

    if (updateCheckDue(wxDateTime::Now()) && !m_updateCheckQueued) {
        m_updateCheckQueued = true;
        wxCommandEvent check(wxEVT_MENU, RvTopFrame::ID_CHECK_FOR_UPDATE);
        wxQueueEvent(m_topFrame, check.Clone());
    }
    addBuiltInIndicators();
    readGlobalVars();
    return true;
}

RvApplication::OtherCopy RvApplication::checkOtherCopy(wxSingleInstanceChecker& checker)
{
    // Named after the settings file it stands beside; without a lock (a
    // home that cannot be written) the program starts as it would alone.
    if (!checker.Create(".Quarvel Pro 2012.lock", wxGetHomeDir()) || !checker.IsAnotherRunning())
        return OtherCopy::eNone;
    wxMessageDialog ask(nullptr,
                        wxGetTranslation("Another copy of Quarvel Pro is running.\n"
                                         "This copy can go on beside it: trading systems, charts and templates "
                                         "keep what either copy saves, but the settings of this copy are not "
                                         "saved, so that those of the other copy are kept."),
                        kRvCaption, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    ask.SetYesNoLabels(wxGetTranslation("&Go On"), wxGetTranslation("&Quit"));
    return ask.ShowModal() == wxID_YES ? OtherCopy::eGoOn : OtherCopy::eQuit;
}

int RvApplication::OnRun()
{
    return wxApp::OnRun();
}

int RvApplication::OnExit()
{
    writeGlobalVars();
    m_config.Flush();
    // Trading systems: deleting the store saves the changed ones. A write that
    // fails now is shown before the toolkit goes: no event loop runs any more.
    RvTradingSystemMgr::destroy();
    wxLog::FlushActive();
    return wxApp::OnExit();
}

void RvApplication::CleanUp()
{
    if (m_socketsInitialized) {
        wxSocketBase::Shutdown();
        m_socketsInitialized = false;
    }
    wxApp::CleanUp();
}

wxWindow* RvApplication::GetTopWindow() const
{
    return m_topWindow;
}

RvDatabase* RvApplication::currentDatabase()
{
    return m_database.get();
}

const RvDatabase* RvApplication::currentDatabase() const
{
    return m_database.get();
}

int RvApplication::setCurrentDatabase(RvDatabase* database)
{
    if (!database)
        return Rv::eInvalidInputObject;
    if (m_database)
        return Rv::eDatabaseAlreadyInUse;
    m_database = database;
    return Rv::eNoError;
}

void RvApplication::changeDatabase(RvObjectSmartPtr<RvDatabase> database)
{
    m_database = std::move(database);
}

wxWindow* RvApplication::topWindow()
{
    return m_topFrame;
}

int RvApplication::loadPlugin(const wxString& path)
{
    // Quietly: a file that is no library must not show a message box.
    wxLogNull quiet;
    auto* lib = new wxDynamicLibrary;
    if (!lib->Load(path, wxDL_NOW | wxDL_VERBATIM | wxDL_QUIET)) {
        delete lib;
        return Rv::eFailedToLoadPlugin;
    }
    auto entry = reinterpret_cast<PluginEntry>(lib->GetSymbol("vrkxMain"));
    if (!entry) {
        lib->Unload();
        delete lib;
        return Rv::eNotInvalidPlugin;
    }
    entry(1);
    m_plugins.emplace_back(lib, entry);
    return Rv::eNoError;
}

void RvApplication::loadPlugins(const wxString& folder)
{
    if (!wxDir::Exists(folder))
        return;
    wxArrayString files;
    {
        wxLogNull quiet;
        wxDir::GetAllFiles(folder, &files, "*.vrkx", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    }
    for (const wxString& file : files)
        loadPlugin(file);
}

void RvApplication::unloadPlugins()
{
    for (auto& plugin : m_plugins) {
        plugin.second(2);
        plugin.first->Unload();
        delete plugin.first;
    }
    m_plugins.clear();
}

bool RvApplication::updateCheckDue(const wxDateTime& now)
{
    const wxString oldPath = m_config.GetPath();
    m_config.SetPath("/last_update_check");
    bool due = false;
    wxString stored;
    if (!m_config.Read("timestamp", &stored)) {
        m_config.Write("timestamp", now.FormatISOCombined('T'));
    } else {
        wxDateTime last = now;
        // An empty value counts as now; a value that cannot be parsed is treated
        // as "now" too, and rewritten, so it cannot block every later check.
        const bool parsed = stored.empty() || last.ParseISOCombined(stored, 'T');
        if (!parsed) {
            m_config.Write("timestamp", now.FormatISOCombined('T'));
        } else if ((now - last).GetDays() > 10) {
            due = true;
            m_config.Write("timestamp", now.FormatISOCombined('T'));
        }
    }
    m_config.Flush();
    m_config.SetPath(oldPath);
    return due;
}

RvApplication* RvApplication::getApp()
{
    return g_app;
}

wxConfigBase* RvApplication::settings()
{
    return RvHost::settings();
}

wxString RvApplication::getErrorDesc(int code) const
{
    return Rv::getErrorDesc(code);
}

void RvApplication::readGlobalVars()
{
    RvGlobalVars::read(m_config);
}

void RvApplication::writeGlobalVars()
{
    RvGlobalVars::write(m_config);
}

RvView* RvApplication::activeView() const
{
    return RvView::activeView();
}
