#pragma once
// The program's main window: the multi-document parent of the chart and
// report windows, with the main menus, the toolbars as dockable panes and a
// status bar for the menu help.

#include "core/rv_types.h"
#include "frame/forms/fb_top_frame_base.h"
#include "ui/rv_command_ids.h"
#include "ui/rv_form.h"

#include <wx/aui/framemanager.h>
#include <wx/timer.h>

#include <optional>
#include <vector>

class RvChildFrame;
class wxAuiToolBar;

// The request of a window that lists securities for a candle chart of one of
// them at a period (the event's extra long is the security id, its int the
// period): the main window opens it with the default template's indicators.
wxDECLARE_EVENT(RV_EVT_OPEN_SECURITY_CHART, wxCommandEvent);
// Sends that request to the application's main window and waits for it to be
// carried out; a request no window takes is reported to the user.
void rvRequestSecurityChart(unsigned int securityId, Rv::RvPeriod period);

class RvTopFrame : public FBTopFrameBase {
public:
    RvTopFrame(const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~RvTopFrame() override;

    // The command the application posts for the update check at start-up.
    enum { ID_CHECK_FOR_UPDATE = ::ID_CHECK_FOR_UPDATE };

    // Restores the saved position, size and maximised state ("/frame/..."), shows the window.
    // A window that was maximised is maximised once shown at its normal
    // size, which the window manager's restore then gives back.
    bool restoreAndShow();
    // Shown the first time at its real size (see ui/rv_toolkit_window.h).
    bool Show(bool show = true) override;

    // The main window's record of the active child changed: tells the child
    // that was active and the new one (either may be null).
    void SetActiveChild(wxMDIChildFrame* child) override;
    // The child whose activation was last told, or null.
    RvChildFrame* notifiedChild() const { return m_notifiedChild; }
    // A child going away is no longer the one told (it is not told again).
    void forgetChild(const RvChildFrame* child)
    {
        if (m_notifiedChild == child)
            m_notifiedChild = nullptr;
    }
    void AddChild(wxWindowBase* child) override;

    // True while the active child is a chart window.
    bool chartWindowActive() const;

    wxAuiManager& auiManager() { return m_aui; }
    // The document windows, in creation order.
    std::vector<wxMDIChildFrame*> childFrames() const;

protected:
    void onCloseWindow(wxCloseEvent& event);
    // Keeps the place and size the window has while neither maximised nor iconised.
    void onGeometry(wxEvent& event);
    // The shortcuts with Shift, which the menus' accelerators never match:
    // their items are given here as the menus give them.
    void onCharHook(wxKeyEvent& event);
    void onNewChart(wxCommandEvent& event);
    void onOpenChart(wxCommandEvent& event);
    void onOpenSecurityChart(wxCommandEvent& event);
    void onSaveChart(wxCommandEvent& event);
    void onUpdateSaveChart(wxUpdateUIEvent& event);
    void onUseDefaultTemplate(wxCommandEvent& event);
    void onUpdateUseDefaultTemplate(wxUpdateUIEvent& event);
    void onPreferences(wxCommandEvent& event);
    void onCloseView(wxCommandEvent& event);
    void onUpdateCloseView(wxUpdateUIEvent& event);
    void onExit(wxCommandEvent& event);
    void onQuoteEditor(wxCommandEvent& event);
    void onUpdateQuoteEditor(wxUpdateUIEvent& event);
    void onDatabaseInfo(wxCommandEvent& event);
    void onChangeDatabase(wxCommandEvent& event);
    void onFindStockIdeas(wxCommandEvent& event);
    void onUpdateFindStockIdeas(wxUpdateUIEvent& event);
    void onSimpleSystemTester(wxCommandEvent& event);
    void onManageTradingSystems(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    void onIndicatorsHelp(wxCommandEvent& event);
    void onCheckForUpdate(wxCommandEvent& event);
    void onAbout(wxCommandEvent& event);
    virtual void onPeriodicity(wxCommandEvent& event);
    virtual void onUpdatePeriodicity(wxUpdateUIEvent& event);

private:
    // The window first shown has been placed by the window manager (`moved`)
    // or given no move for a while: its size is given again when the window
    // manager's place lost it, else it is maximised when it is to be.
    void placed(bool moved);
    void addToolbars();
    // Loads the saved pane layout; the floating panes wait, hidden, for the
    // main window to be placed, each tool bar among them in its saved orientation.
    void restoreLayout();
    // Marks the floating panes that wait as shown; false when none waited.
    // The layout's update makes their frames.
    bool showFloatingPanes();

    wxAuiManager m_aui;
    // The normal (not maximised) place and size, written at exit.
    wxRect m_normalRect;
    // Until the window manager has placed the window first shown: whether
    // it is to be maximised then, and how often its size may be given again.
    struct Placing {
        bool maximize;
        int attempts;
    };
    std::optional<Placing> m_placing;
    wxTimer m_placingTimer;
    static constexpr int kPlacingWaitMs = 1000;
    // The names of the floating panes shown once the window is placed.
    std::vector<wxString> m_floatingPanes;
    RvChildFrame* m_notifiedChild = nullptr;
    wxEvtHandler* m_zoomHandler = nullptr;
    wxAuiToolBar* m_generalToolbar = nullptr;
    wxAuiToolBar* m_periodicityToolbar = nullptr;
    wxAuiToolBar* m_optionsToolbar = nullptr;
    wxAuiToolBar* m_operationsToolbar = nullptr;
    wxAuiToolBar* m_patternToolbar = nullptr;
    wxAuiToolBar* m_proToolsToolbar = nullptr;
    wxAuiToolBar* m_zoomToolbar = nullptr;
    wxAuiToolBar* m_graphicsToolbar = nullptr;
    wxAuiToolBar* m_annotToolbar = nullptr;
    rv::form::Handlers<RvTopFrame> m_handlers{this};
};
