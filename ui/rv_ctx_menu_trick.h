#pragma once
// Bases that let a menu-bar form carry a context menu in a list control or
// an HTML window: the form's constructor builds its menu and hands it to
// Append as it would to a menu bar; here Append keeps nothing and the form
// keeps (and deletes) its menu, which its subclass pops up. No native window
// exists until the owner calls Create.

#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

template <class Control>
class RvContextMenuTrickBase : public Control {
public:
    RvContextMenuTrickBase() = default;
    ~RvContextMenuTrickBase() override = default;

protected:
    void Append(wxMenu*, const wxString&) {}
};

class RvCtxMenuTrickListCtrl : public RvContextMenuTrickBase<wxListCtrl> {
public:
    ~RvCtxMenuTrickListCtrl() override;

protected:
    // The style a menu-bar form passes to its base is not used.
    explicit RvCtxMenuTrickListCtrl(long style = 0);
};

class RvCtxMenuTrickHTMLWnd : public RvContextMenuTrickBase<wxHtmlWindow> {
public:
    ~RvCtxMenuTrickHTMLWnd() override;

protected:
    explicit RvCtxMenuTrickHTMLWnd(long style = 0);
};
