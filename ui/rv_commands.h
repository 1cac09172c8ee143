#pragma once
// The program's commands, each declared once: id, label, shortcut, short
// help, art id, kind and the rule that enables it. The main window's menus,
// the chart windows' menus, the tool bars, the zoom drop-down and the chart
// view's context menu are built from this table; the ids are in
// ui/rv_command_ids.h.
//
// Labels and help are translated when an item is made; a shortcut is
// appended to the translated label after a tab and is never translated.

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/menu.h>
#include <wx/string.h>

#include <initializer_list>

// When a command's tool is enabled.
enum class RvCommandRule {
    Always,       // its handler alone decides
    ChartRule,    // with a chart window active, whose own rule then applies
    ChartActive,  // with a chart window active
};

struct RvCommand {
    int id;
    const char* label;
    const char* shortcut = nullptr;  // none when null
    const char* help = "";           // none when empty
    const char* art = nullptr;       // none when null; check and radio items show none in menus
    wxItemKind kind = wxITEM_NORMAL;
    RvCommandRule rule = RvCommandRule::Always;
};

// The command of a table id; an unknown id is a programming error (asserted)
// and gives an item without text.
const RvCommand& rvCommand(int id);

// The two items of the main window whose ids the toolkit gives when their
// menus are made, and the context menu's volume item, whose text tells what
// it will do.
extern const RvCommand kUseDefaultTemplateCommand;
extern const RvCommand kQuoteEditorCommand;
extern const RvCommand kHideVolumeCommand;
extern const RvCommand kShowVolumeCommand;

// The translated label with the untranslated shortcut after a tab.
wxString rvMenuLabel(const RvCommand& command);
// The translated help; empty stays empty.
wxString rvMenuHelp(const RvCommand& command);

// The id of the command whose shortcut holds Shift and names the key of the
// event, 0 for none. The menus' accelerators never match these keys: with
// Shift the keyboard reports another character than the shortcut names ("("
// for Ctrl+Shift+9), so the window that shows the menus gives these commands
// itself.
int rvShiftedShortcutCommand(const wxKeyEvent& event);

// Appends the command's item (with its own id, or `id` when given) to the
// menu, with its art where the item can show one.
wxMenuItem* rvAppendCommand(wxMenu* menu, const RvCommand& command, int id = wxID_ANY);
// Appends the commands of the ids in order; wxID_SEPARATOR gives a rule.
void rvAppendCommands(wxMenu* menu, std::initializer_list<int> ids);
