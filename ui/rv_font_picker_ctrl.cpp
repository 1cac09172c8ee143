/*
 * Keeps a font and a colour in step with what the button displays: the constructor and the dialog
 * both store them through the two setters. A left press opens the dialog on the kept values, and
 * only OK writes new ones back.
 */
#include "ui/rv_font_picker_ctrl.h"

#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

wxIMPLEMENT_CLASS(wxeFontPickerCtrl, wxButton);

wxBEGIN_EVENT_TABLE(wxeFontPickerCtrl, wxButton) EVT_LEFT_DOWN(wxeFontPickerCtrl::onLeftDown)
    EVT_KEY_DOWN(wxeFontPickerCtrl::onKeyDown) wxEND_EVENT_TABLE()

        wxeFontPickerCtrl::wxeFontPickerCtrl(wxWindow* parent, const wxFont& font, const wxPoint& pos,
                                             const wxSize& size)
    : wxButton(parent, wxID_ANY, wxEmptyString, pos, size, 0)
{
    setSelectedFont(font);
    setSelectedColour(*wxBLACK);
}

void wxeFontPickerCtrl::setSelectedFont(const wxFont& font)
{
    m_font = font;
    // An invalid font is still kept, but the button stays in its previous font and the window is
    // not refitted.
    if (!m_font.IsOk()) {
        SetLabelText(_("Null"));
        return;
    }
    SetFont(m_font);
    // Plain text: an ampersand in a face name is shown, not a mnemonic.
    SetLabelText(wxString::Format("%s, %d", m_font.GetFaceName(), m_font.GetPointSize()));
    fitTopLevelToSizer();
}

void wxeFontPickerCtrl::fitTopLevelToSizer()
{
    wxWindow* top = wxGetTopLevelParent(this);
    if (!top || !top->IsShown() || !top->GetSizer())
        return;
    // Either part may be negative, so the window also shrinks: a minimum of 300x200 against a
    // client area of 280x220 gives (20, -20). Adding the difference to the outer size leaves room
    // for the frame.
    const wxSize grow = top->GetSizer()->GetMinSize() - top->GetClientSize();
    top->SetSize(top->GetSize() + grow);
}

void wxeFontPickerCtrl::setSelectedColour(const wxColour& colour)
{
    m_colour = colour;
    SetForegroundColour(m_colour);
}

void wxeFontPickerCtrl::showFontDialog()
{
    wxFontData data;
    data.SetChosenFont(m_font);
    data.SetInitialFont(m_font);
    data.SetColour(m_colour);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    setSelectedColour(dialog.GetFontData().GetColour());
    setSelectedFont(dialog.GetFontData().GetChosenFont());
}

void wxeFontPickerCtrl::onLeftDown(wxMouseEvent& event)
{
    if (!event.LeftDown()) {
        event.Skip();
        return;
    }
    // Not skipped, so the button's own press handling does not follow.
    showFontDialog();
}

void wxeFontPickerCtrl::onKeyDown(wxKeyEvent& event)
{
    event.Skip();
}
