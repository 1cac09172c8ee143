/*
 * Trims a copy, tries C notation before the locale's, and sets the result only for a finite value.
 */
#include "core/rv_typed_text.h"

#include <cmath>

bool rvReadTypedReal(const wxString& text, double& out)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    double value = 0;
    if (trimmed.empty() || !(trimmed.ToCDouble(&value) || trimmed.ToDouble(&value)) || !std::isfinite(value))
        return false;
    out = value;
    return true;
}
