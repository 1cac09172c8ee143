#pragma once
// The program's main window: the multi-document parent of the chart and
// report windows, with the main menus, the toolbars as dockable panes and a
// status bar for the menu help.

#include "frame/forms/fb_top_frame_base.h"
#include "frame/rv_command_ids.h"

#include <wx/aui/framemanager.h>

#include <vector>

class RvChildFrame;
class wxAuiToolBar;

class RvTopFrame : public FBTopFrameBase {
public:
    RvTopFrame(const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
    ~RvTopFrame() override;

    // The command the application posts for the update check at start-up.
    enum { ID_CHECK_FOR_UPDATE = ::ID_CHECK_FOR_UPDATE };

    // Restores the saved position, size and maximised state ("/frame/..."), shows the window.
    bool restoreAndShow();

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
    void onCloseWindow(wxCloseEvent& event) override;
    void onNewChart(wxCommandEvent& event) override;
    void onOpenChart(wxCommandEvent& event) override;
    void onSaveChart(wxCommandEvent& event) override;
    void onUpdateSaveChart(wxUpdateUIEvent& event) override;
    void onUseDefaultTemplate(wxCommandEvent& event) override;
    void onUpdateUseDefaultTemplate(wxUpdateUIEvent& event) override;
    void onPreferences(wxCommandEvent& event) override;
    void onCloseView(wxCommandEvent& event) override;
    void onUpdateCloseView(wxUpdateUIEvent& event) override;
    void onExit(wxCommandEvent& event) override;
    void onQuoteEditor(wxCommandEvent& event) override;
    void onUpdateQuoteEditor(wxUpdateUIEvent& event) override;
    void onDatabaseInfo(wxCommandEvent& event) override;
    void onChangeDatabase(wxCommandEvent& event) override;
    void onFindStockIdeas(wxCommandEvent& event) override;
    void onUpdateFindStockIdeas(wxUpdateUIEvent& event) override;
    void onSimpleSystemTester(wxCommandEvent& event) override;
    void onManageTradingSystems(wxCommandEvent& event) override;
    void onHelp(wxCommandEvent& event) override;
    void onIndicatorsHelp(wxCommandEvent& event) override;
    void onCheckForUpdate(wxCommandEvent& event) override;
    void onAbout(wxCommandEvent& event) override;
    virtual void onPeriodicity(wxCommandEvent& event);
    virtual void onUpdatePeriodicity(wxUpdateUIEvent& event);

private:
    // Enables an item while the dialog or window its command opens exists.
    void onUpdateNeeds(wxUpdateUIEvent& event);
    bool commandAvailable(int id) const;
    void addToolbars();

    wxAuiManager m_aui;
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
};
