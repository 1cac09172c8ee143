#include "ui/rv_inplace_text_ctrl.h"

#include "chart/rv_annot_text.h"

#include <wx/dcclient.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(RvInplaceTextCtrl, wxTextCtrl) EVT_KILL_FOCUS(RvInplaceTextCtrl::onKillFocus)
    EVT_CHAR(RvInplaceTextCtrl::onChar) EVT_TEXT(wxID_ANY, RvInplaceTextCtrl::onText) wxEND_EVENT_TABLE()

        RvInplaceTextCtrl::RvInplaceTextCtrl(wxWindow* parent, const wxString& text, const wxPoint& pos,
                                             const wxSize& size, RvInplaceTextCtrlOwner* owner)
    : wxTextCtrl(parent, wxID_ANY, text, pos, size, wxTE_MULTILINE | wxTE_NO_VSCROLL),
      m_owner(owner)
{
}

RvInplaceTextCtrl::~RvInplaceTextCtrl() = default;

void RvInplaceTextCtrl::onKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (!IsBeingDeleted())
        commit();
}

void RvInplaceTextCtrl::commit()
{
    // Told once: the owner is forgotten before it hears of the text.
    RvInplaceTextCtrlOwner* owner = m_owner;
    m_owner = nullptr;
    if (owner)
        owner->inplaceTextCommitted(GetValue());
    if (!m_destroyScheduled) {
        m_destroyScheduled = true;
        // Hidden at once, so that the focus can go to the parent; destroyed
        // after the event under way: pending calls die with the control, so
        // a parent destroyed first takes this one along safely.
        Hide();
        CallAfter([this] {
            wxWindow* parent = GetParent();
            const bool focusParent = m_focusParent;
            Destroy();
            if (focusParent)
                parent->SetFocus();
        });
    }
}

void RvInplaceTextCtrl::commitAndFocusParent()
{
    m_focusParent = true;
    commit();
}

void RvInplaceTextCtrl::onChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        if (m_owner)
            m_owner->inplaceTextEscaped();
        return;
    }
    event.Skip();
}

void RvInplaceTextCtrl::onText(wxCommandEvent& event)
{
    event.Skip();
    growToFit();
}

int RvInplaceTextCtrl::linesNeeded() const
{
    wxClientDC dc(const_cast<RvInplaceTextCtrl*>(this));
    dc.SetFont(GetFont());
    // The native field keeps a small inset on each side.
    const int width = std::max(1, GetClientSize().x - 2 * dc.GetCharWidth());
    const std::vector<wxString> lines = wrapAnnotText(GetValue(), width,
                                                      [&dc](const wxString& s) { return dc.GetTextExtent(s).x; });
    return std::max<int>(1, static_cast<int>(lines.size()));
}

void RvInplaceTextCtrl::growToFit()
{
    const int needed = linesNeeded();
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const int lineHeight = std::max(1, dc.GetCharHeight());
    wxSize size = GetSize();
    for (int tries = 0; tries < needed && needed * lineHeight > GetClientSize().y; ++tries) {
        size.y += lineHeight;
        SetSize(size);
    }
}
