#include "ui/rv_form.h"

#include "ui/rv_help.h"

namespace rv::form {

wxStdDialogButtonSizer* buttonBar(wxWindow* parent, std::initializer_list<BarButton> buttons)
{
    auto* sizer = new wxStdDialogButtonSizer;
    for (const BarButton& b : buttons) {
        *b.button = new wxButton(parent, b.id, b.label);
        sizer->AddButton(*b.button);
    }
    sizer->Realize();
    return sizer;
}

wxStdDialogButtonSizer* okCancelHelp(wxWindow* parent, wxButton*& ok, wxButton*& cancel, wxButton*& help)
{
    return buttonBar(parent, {{wxID_OK, &ok}, {wxID_CANCEL, &cancel}, {wxID_HELP, &help}});
}

wxStaticBoxSizer* group(wxWindow* parent, const wxString& title, int orient)
{
    return new wxStaticBoxSizer(orient, parent, title);
}

wxStaticText* label(wxSizer* sizer, wxWindow* parent, const wxString& text, const Place& place)
{
    auto* item = new wxStaticText(parent, wxID_ANY, text);
    sizer->Add(item, place.proportion, place.flag, place.border);
    return item;
}

void helpButton(wxButton* button, const char* topic)
{
    button->Bind(wxEVT_BUTTON, [topic](wxCommandEvent&) { RvUtils::showHelp(topic); });
}

}  // namespace rv::form
