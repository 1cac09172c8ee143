#pragma once
// Windows found as a person finds them (by kind and label), and buttons
// pressed as a click presses them: the handler runs before the call returns.

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/string.h>
#include <wx/window.h>

namespace qtest {

// The first window under `top` (itself included, depth first) that is a T
// and, unless `label` is empty, has that label; null when there is none.
template <class T>
T* findLabelled(wxWindow* top, const wxString& label = wxString())
{
    if (auto* w = dynamic_cast<T*>(top); w && (label.empty() || w->GetLabel() == label))
        return w;
    for (wxWindow* child : top->GetChildren()) {
        if (T* found = findLabelled<T>(child, label))
            return found;
    }
    return nullptr;
}

inline void press(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// Presses the button of the label anywhere under `window`; false when there
// is none.
inline bool pressButton(wxWindow* window, const wxString& label)
{
    wxButton* button = findLabelled<wxButton>(window, label);
    if (button)
        press(button);
    return button != nullptr;
}

// Chooses the item of that text in a choice control, with the event the
// toolkit sends for a person's choice; false when there is no such item.
inline bool choose(wxChoice* choice, const wxString& item)
{
    const int index = choice->FindString(item);
    if (index == wxNOT_FOUND)
        return false;
    choice->SetSelection(index);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetInt(index);
    chosen.SetString(choice->GetString(index));
    choice->ProcessWindowEvent(chosen);
    return true;
}

}  // namespace qtest
