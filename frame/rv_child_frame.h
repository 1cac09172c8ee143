#pragma once
// Base of the program's document windows, and a child frame that keeps menus
// of its own and shows them in the main window's menu bar while it is active.

#include <wx/mdi.h>
#include <wx/menu.h>

#include <vector>

class RvChildFrame : public wxMDIChildFrame {
public:
    // A child of the application's top frame, any id, empty title. Coming to
    // the front makes it the main window's active child (GTK's tabbed windows
    // never call the main window's active-child setter themselves).
    RvChildFrame();
    // Leaves the main window's record of the active child; a derived window
    // that must be told it stops being active does so in its own destructor.
    ~RvChildFrame() override = 0;

    // The main window's active child changed: this one became active after
    // previous, or stops being active in favour of next (either may be null).
    virtual void activated(RvChildFrame* previous) = 0;
    virtual void deactivated(RvChildFrame* next) = 0;

private:
    void onActivate(wxActivateEvent& event);
};

class RvChildFrameForMenuTrick : public RvChildFrame {
public:
    RvChildFrameForMenuTrick() = default;
    // Deletes the menus unless the menu bar holds them.
    ~RvChildFrameForMenuTrick() override;

    // Keeps a menu under its title; the form's menu code appends here as it
    // would to a menu bar.
    void Append(wxMenu* menu, const wxString& title);
    // Shows the menus in the top frame's menu bar after its first menu.
    void insertMenus();
    // Takes the menus out of the top frame's menu bar again (looked up by title).
    void removeMenus();

    bool menusInMenuBar() const { return m_inMenuBar; }
    const std::vector<wxMenu*>& menus() const { return m_menus; }

protected:
    std::vector<wxMenu*> m_menus;
    std::vector<wxString> m_titles;
    bool m_inMenuBar = false;
};
