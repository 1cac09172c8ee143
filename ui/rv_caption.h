#pragma once
// The caption of the program's message boxes, and how their texts give a
// failure's reason.

#include <wx/string.h>

inline constexpr const char* kRvCaption = "Tollivane Quarvel Pro 2012";

// The message of a failed file operation: the text, and below it the reason
// when there is one.
inline wxString withReason(const wxString& text, const wxString& reason)
{
    return reason.empty() ? text : text + "\n" + reason;
}
