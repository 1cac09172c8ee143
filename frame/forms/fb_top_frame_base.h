#pragma once
// Form of the main window: status bar, the four menus and the connections of
// their commands to virtual handlers that skip the event by default.

#include <wx/menu.h>
#include <wx/mdi.h>

class FBTopFrameBase : public wxMDIParentFrame {
public:
    FBTopFrameBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style = wxDEFAULT_FRAME_STYLE);
    ~FBTopFrameBase() override;

    // The two items made with id -1 get their ids from the toolkit.
    int useDefaultTemplateId() const { return m_useDefaultTemplateId; }
    int quoteEditorId() const { return m_quoteEditorId; }

protected:
    wxMenuBar* m_menubar = nullptr;
    wxMenu* m_productMenu = nullptr;
    wxMenu* m_dataMenu = nullptr;
    wxMenu* m_toolsMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;

    virtual void onCloseWindow(wxCloseEvent& event) { event.Skip(); }
    virtual void onNewChart(wxCommandEvent& event) { event.Skip(); }
    virtual void onOpenChart(wxCommandEvent& event) { event.Skip(); }
    virtual void onSaveChart(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateSaveChart(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onUseDefaultTemplate(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateUseDefaultTemplate(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onPreferences(wxCommandEvent& event) { event.Skip(); }
    virtual void onCloseView(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateCloseView(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onExit(wxCommandEvent& event) { event.Skip(); }
    virtual void onQuoteEditor(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateQuoteEditor(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onDatabaseInfo(wxCommandEvent& event) { event.Skip(); }
    virtual void onChangeDatabase(wxCommandEvent& event) { event.Skip(); }
    virtual void onFindStockIdeas(wxCommandEvent& event) { event.Skip(); }
    virtual void onUpdateFindStockIdeas(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void onSimpleSystemTester(wxCommandEvent& event) { event.Skip(); }
    virtual void onManageTradingSystems(wxCommandEvent& event) { event.Skip(); }
    virtual void onHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void onIndicatorsHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void onCheckForUpdate(wxCommandEvent& event) { event.Skip(); }
    virtual void onAbout(wxCommandEvent& event) { event.Skip(); }

private:
    void connectAll(bool on);

    int m_useDefaultTemplateId = wxID_ANY;
    int m_quoteEditorId = wxID_ANY;
};
