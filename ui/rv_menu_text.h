#pragma once
// Texts of menu items: the translated label followed by its untranslated
// accelerator, and translated help strings (empty stays empty); menus made
// from tables of such items.

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/string.h>

#include <initializer_list>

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

// One row of a menu table: an item with its label, accelerator, help, kind
// and picture (art id; check and radio items show none), or a separator
// ({wxID_SEPARATOR}).
struct RvMenuRow {
    int id;
    const char* label = "";
    const char* accelerator = nullptr;
    const char* help = "";
    wxItemKind kind = wxITEM_NORMAL;
    const char* art = nullptr;
};

// Appends the rows to `menu` in order.
void rvAppendMenuRows(wxMenu* menu, std::initializer_list<RvMenuRow> rows);
