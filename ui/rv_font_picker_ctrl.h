#pragma once
// A push button that shows a font as "face, size" and opens the font dialog
// on a left mouse press. It keeps a font and a text colour (the button's
// foreground colour), which the owner sets and reads back.
#include <wx/button.h>
#include <wx/font.h>

class wxeFontPickerCtrl : public wxButton {
public:
    wxeFontPickerCtrl(wxWindow* parent, const wxFont& font, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);

    // Keeps the font; a valid one becomes the label's font and text, and the
    // shown top-level window around the button is fitted to its sizer's
    // minimum. An invalid one reads "Null".
    void setSelectedFont(const wxFont& font);
    wxFont getSelectedFont() const { return m_font; }
    void setSelectedColour(const wxColour& colour);
    wxColour getSelectedColour() const { return m_colour; }

    // Modal font dialog over the kept font and colour; OK takes both.
    void showFontDialog();

protected:
    virtual void onLeftDown(wxMouseEvent& event);
    virtual void onKeyDown(wxKeyEvent& event);

private:
    void fitTopLevelToSizer();

    wxFont m_font;
    wxColour m_colour;

    wxDECLARE_CLASS(wxeFontPickerCtrl);
    wxDECLARE_EVENT_TABLE();
};
