#pragma once
// The one reader of a number the user typed.

#include <wx/string.h>

// A real number the user typed: the whole text (spaces around it ignored),
// in the C notation or the user's locale. Infinity and NaN are refused, as
// is an empty text; `out` is unchanged on refusal.
bool rvReadTypedReal(const wxString& text, double& out);
