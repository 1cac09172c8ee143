#pragma once
// A price as the program writes it for a person.

#include <wx/string.h>

// Four decimals and a point, whatever the locale, as the quote editor and the
// price list show a price ("79.8500"; a float read from a single-precision
// file, 79.8499984..., reads the same).
wxString rvPriceText(double price);
