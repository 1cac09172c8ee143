#pragma once
// A multi-line text field laid over a window to type a text in place. It
// grows downwards by a line when the text no longer fits, tells its owner the
// text once when it loses the focus, and then removes itself.

#include <wx/textctrl.h>

class RvInplaceTextCtrlOwner {
public:
    // Once, with the control's text, when the editing ends.
    virtual void inplaceTextCommitted(const wxString& text) = 0;
    // The user typed Escape; the text is unchanged.
    virtual void inplaceTextEscaped() = 0;

protected:
    ~RvInplaceTextCtrlOwner() = default;
};

class RvInplaceTextCtrl : public wxTextCtrl {
public:
    RvInplaceTextCtrl(wxWindow* parent, const wxString& text, const wxPoint& pos, const wxSize& size,
                      RvInplaceTextCtrlOwner* owner);
    ~RvInplaceTextCtrl() override;

    // The owner goes away first: the control tells it nothing more.
    void detachOwner() { m_owner = nullptr; }
    // Ends the editing now, as losing the focus does: the owner hears of the
    // text (once), the control hides and removes itself. Owners call it where
    // the focus-out may not come (GTK: Escape, a click beside the control).
    void commit();
    // Ends the editing as commit() does, and gives the parent the keyboard
    // focus once the control is gone. Not before: while the control is its
    // child, the parent (a panel) passes the focus on to its children and
    // takes none itself, and the hidden control takes none either; the
    // toolkit then reports the parent as focused while no window has the keys.
    void commitAndFocusParent();
    RvInplaceTextCtrlOwner* owner() const { return m_owner; }

    // Lines the text takes at the control's width in its font.
    int linesNeeded() const;

private:
    void onKillFocus(wxFocusEvent& event);
    void onChar(wxKeyEvent& event);
    void onText(wxCommandEvent& event);
    // Grows by a line while the text needs more lines than fit; bounded by
    // the lines the text needs, so nothing grows without end.
    void growToFit();

    RvInplaceTextCtrlOwner* m_owner;
    bool m_destroyScheduled = false;
    bool m_focusParent = false;

    wxDECLARE_EVENT_TABLE();
};
