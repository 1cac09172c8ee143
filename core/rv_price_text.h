#pragma once
// A price as the program writes it for a person.

#include <wx/string.h>

// Four decimals and a point, whatever the locale, as the quote editor and the
// price list show a price ("79.8500"). A float read from a single-precision
// file reads as the decimal it stands for, whatever its size (79.8499984...
// as "79.8500", 12345.669921875 as "12345.6700").
wxString rvPriceText(double price);
