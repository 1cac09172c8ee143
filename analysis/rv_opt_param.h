#pragma once
// Reading what a person typed or chose for one optional parameter of a
// catalogue function, against the ranges and lists the catalogue publishes.
// The configuration dialog shows the message; the indicator gets the value.

#include "analysis/rv_indicator.h"

#include "ta_libc.h"

#include <wx/string.h>

namespace RvOptParam {

// A range parameter from its editor's text: a real range needs a real
// number, an integer range a whole number, both within the range (limits
// included). Real values get tag 5, integers tag 0. False with the message
// (which names the parameter and, for a value outside, the allowed range)
// and value untouched.
bool readText(const TA_OptInputParameterInfo& info, const wxString& text, RvDataValue& value, wxString& message);

// A list parameter from the position of the chosen entry (-1: none).
bool readChoice(const TA_OptInputParameterInfo& info, int position, RvDataValue& value, wxString& message);

// The position of the list entry equal to value, or -1.
int findChoice(const TA_OptInputParameterInfo& info, const RvDataValue& value);

// A range parameter's value as its editor shows it: reals with two
// decimals, integers whole.
wxString formatValue(const TA_OptInputParameterInfo& info, const RvDataValue& value);

}  // namespace RvOptParam
