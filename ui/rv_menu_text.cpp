/*
 * Turns a table of rows into menu items, translating the texts and setting each item's picture
 * after the item is appended.
 */
#include "ui/rv_menu_text.h"

#include "ui/rv_art_utils.h"

void rvAppendMenuRows(wxMenu* menu, std::initializer_list<RvMenuRow> rows)
{
    for (const RvMenuRow& row : rows) {
        if (row.id == wxID_SEPARATOR) {
            menu->AppendSeparator();
            continue;
        }
        menu->Append(row.id, rvMenuLabel(row.label, row.accelerator), rvMenuHelp(row.help), row.kind);
        setMenuItemArt(row.art, row.id, menu, row.kind != wxITEM_NORMAL);
    }
}
