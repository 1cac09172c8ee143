#pragma once

// The few pieces every hand-written form is built from: the standard button bar, a titled group,
// a labelled row and the binding of a form's handlers, so that each form states only its own
// controls, ids, texts and sizes.

#include <wx/button.h>
#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <initializer_list>
#include <utility>

namespace rv::form {

// One button of the standard bar: its stock id, where the form keeps it and, where the stock text
// does not fit, the text it shows in its place.
struct BarButton {
    wxWindowID id;
    wxButton** button;
    wxString label = wxString();
};

// The standard button bar: the buttons are made in the order given and laid out in the platform's
// order.
wxStdDialogButtonSizer* buttonBar(wxWindow* parent, std::initializer_list<BarButton> buttons);

// OK, Cancel and Help: the bar most forms close with.
wxStdDialogButtonSizer* okCancelHelp(wxWindow* parent, wxButton*& ok, wxButton*& cancel, wxButton*& help);

// A titled group; its controls take the group's box (GetStaticBox()) or `parent` as their parent.
wxStaticBoxSizer* group(wxWindow* parent, const wxString& title, int orient = wxVERTICAL);

// Where an item goes in its sizer: proportion, flags and border, as wxSizer::Add takes them.
struct Place {
    int proportion = 0;
    int flag = 0;
    int border = 0;
};

// A label in `sizer`, made before the control it names so that it comes first in the tab order.
wxStaticText* label(wxSizer* sizer, wxWindow* parent, const wxString& text, const Place& place);

// A labelled row in `sizer` (a grid's two cells or a box's two items): the label, then a new
// Control(parent, args...) placed with `controlPlace`. Returns the control.
template <typename Control, typename... Args>
Control* labelled(wxSizer* sizer, wxWindow* parent, const wxString& text, const Place& labelPlace,
                  const Place& controlPlace, Args&&... args)
{
    label(sizer, parent, text, labelPlace);
    auto* control = new Control(parent, std::forward<Args>(args)...);
    sizer->Add(control, controlPlace.proportion, controlPlace.flag, controlPlace.border);
    return control;
}

// Binds (connect) or unbinds a form's handler, so that one list serves both ways.
template <typename Tag, typename Class, typename Arg, typename Handler>
void bindIf(bool connect, wxEvtHandler* source, const Tag& type, void (Class::*method)(Arg&), Handler* handler)
{
    if (connect)
        source->Bind(type, method, handler);
    else
        source->Unbind(type, method, handler);
}

}  // namespace rv::form
