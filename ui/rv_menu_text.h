#pragma once
// Texts of menu items: the translated label followed by its untranslated
// accelerator, and translated help strings (empty stays empty).

#include <wx/intl.h>
#include <wx/string.h>

inline wxString rvMenuLabel(const char* text, const char* accelerator = nullptr)
{
    wxString out = wxGetTranslation(text);
    if (accelerator)
        out << '\t' << accelerator;
    return out;
}

inline wxString rvMenuHelp(const char* text)
{
    return *text ? wxGetTranslation(text) : wxString();
}
