/*
 * Holds the program's commands as constant data and turns them into menu items. A command is
 * looked up by id in one table or, for the few kept outside it, passed in directly; its label and
 * help are then translated, the item is appended and its art is set last. Lists of ids take the
 * same path, one id at a time. Key events use the table differently: its shortcut texts are parsed
 * and compared with the event, which yields an id and touches no menu.
 */
#include "ui/rv_commands.h"

#include "ui/rv_art_utils.h"
#include "ui/rv_command_ids.h"
#include "ui/rv_toolkit_keys.h"

#include <wx/accel.h>
#include <wx/debug.h>
#include <wx/intl.h>

namespace {

using Rule = RvCommandRule;
// Short names that keep the table rows narrow. wxITEM_NORMAL is also the field's default, so a row
// spells out kNormal only to reach the rule after it.
constexpr wxItemKind kNormal = wxITEM_NORMAL;
constexpr wxItemKind kCheck = wxITEM_CHECK;
constexpr wxItemKind kRadio = wxITEM_RADIO;

// The fields stand in the order of RvCommand, and those left off at the end take its defaults; a
// nullptr shortcut or art only holds the place for a later field. Ids must be unique, since
// rvCommand stops at the first match. The texts are stored untranslated and serve as the keys for
// translation.
const RvCommand kCommands[] = {
    // The main window.
    {wxID_NEW, "&New Chart...", "Ctrl+N", "You can create a new chart.", "RvART_new_chart"},
    {wxID_OPEN, "&Open Saved Chart...", "Ctrl+O", "Open a previously saved chart.", "RvART_open"},
    {wxID_SAVE, "&Save Chart...", "Ctrl+S", "Save the chart being displayed.", "RvART_save", kNormal,
     Rule::ChartActive},
    {wxID_PREFERENCES, "&Preferences ...", "Ctrl+K", "Opens preference dialog", "RvART_preference"},
    {wxID_CLOSE, "&Close", "Ctrl+F4", "Closes the active view."},
    {wxID_EXIT, "E&xit", "Alt+F4", "Exit Quarvel"},
    {ID_DATABASE_INFO, "Database &Info ..."},
    {ID_CHANGE_DATABASE, "&Change Database ...", nullptr, "Change price history database.", "RvART_database"},
    {ID_FIND_STOCK_IDEAS, "&Find Stock Ideas...", "Ctrl+F", "Find stocks ideas based on a trading system.",
     "RvART_stock_idea"},
    {ID_SIMPLE_SYSTEM_TESTER, "&Simple System Tester...", "Ctrl+T", "Test trading system on past data.",
     "RvART_system_tester"},
    {ID_MANAGE_TRADING_SYSTEMS, "&Manage Trading Systems...", "Ctrl+Shift+M",
     "Edit, create, and delete trading systems.", "RvART_manage_systems"},
    {wxID_HELP, "Tollivane Quarvel &Help", "F1", "Opens Quarvel mannual", "RvART_help"},
    {ID_INDICATORS_HELP, "Quarvel Indicators help", nullptr, "Opens help document of indicators", "RvART_indic_help"},
    {ID_CHECK_FOR_UPDATE, "Check for &Update ...", nullptr, "Check for latest available update"},
    {wxID_ABOUT, "&About Tollivane Quarvel ...", nullptr, "Opens About Box"},

    // The chart windows.
    {ID_PRICE_CANDLE, "&Candle", nullptr, "Sets chart style to Candle", "RvART_price_candle", kRadio, Rule::ChartRule},
    {ID_PRICE_BAR, "&Bar", nullptr, "Sets chart style to Bar", "RvART_price_bar", kRadio, Rule::ChartRule},
    {ID_PRICE_LINE, "&Line", nullptr, "Sets chart style to Line", "RvART_price_line", kRadio, Rule::ChartRule},
    {ID_LOG_SCALE, "Lo&g scale", nullptr, "Sets log scale in main zone", "RvART_log_scale", kCheck, Rule::ChartRule},
    {ID_VOLUME_BARS, "Show Volume Bars", "F6", "Show/Hide volume bars", "RvART_volume_bars", kCheck, Rule::ChartRule},
    {ID_PERIOD_DAILY, "&Daily", "Ctrl+D", "Sets periodicity of current chart to Daily", "RvART_daily", kRadio,
     Rule::ChartRule},
    {ID_PERIOD_WEEKLY, "&Weekly", "Ctrl+W", "Sets periodicity of current chart to Weekly", "RvART_weekly", kRadio,
     Rule::ChartRule},
    {ID_PERIOD_MONTHLY, "&Monthly", "Ctrl+M", "Sets periodicity of current chart to Monthly", "RvART_monthly", kRadio,
     Rule::ChartRule},
    {ID_PERIOD_QUARTERLY, "&Quarterly", "Ctrl+Q", "Sets periodicity of current chart to Quarterly", "RvART_quarterly",
     kRadio, Rule::ChartRule},
    {ID_PERIOD_YEARLY, "&Yearly", "Ctrl+Y", "Sets periodicity of current chart to Yearly", "RvART_yearly", kRadio,
     Rule::ChartRule},
    {ID_ADD_INDICATOR, "&Add Indicator...", "Ctrl+1", "Add indicator to the current chart.", "RvART_indicator", kNormal,
     Rule::ChartRule},
    {ID_ADD_FROM_TEMPLATE, "Add Indicator from &Template...", "Ctrl+2", "Add indicators from template definition.",
     "RvART_template", kNormal, Rule::ChartRule},
    {ID_SAVE_AS_TEMPLATE, "&Save Indicators as Template...", "Ctrl+3", "Save displayed indiactors as template.",
     "RvART_save_template", kNormal, Rule::ChartRule},
    {ID_SIGNAL_MARKERS, "Add Buy/Sell Signal &Markers...", "Ctrl+4", "Adds buy/sell arrows on chart.",
     "RvART_signal_marker", kNormal, Rule::ChartRule},
    {ID_PATTERN_CANDLESTICK, "&Candlestick...", "Ctrl+Shift+9", "You can detect various candlestick patters",
     "RvART_candle_stick", kNormal, Rule::ChartRule},
    {ID_PATTERN_ZIGZAG, "&ZigZag...", "Ctrl+Shift+1", "", "RvART_zigzag", kNormal, Rule::ChartRule},
    {ID_PATTERN_DOUBLE_TOP, "&Double Top or Bottom", "Ctrl+Shift+2", "", "RvART_double_top", kNormal, Rule::ChartRule},
    {ID_PATTERN_HEAD_SHOULDERS, "&Head and Shoulders", "Ctrl+Shift+3", "", "RvART_head_and_shoulders", kNormal,
     Rule::ChartRule},
    {ID_ZOOM_IN, "Zoom &In", "Ctrl++", "Zooms in", "RvART_zoom_in_width"},
    {ID_ZOOM_OUT, "Zoom &Out", "Ctrl+-", "Zooms out", "RvART_zoom_out_width"},
    {ID_ZOOM_NORMAL, "&Normal", "Ctrl+0", "Reset zoom level to 100%"},
    {ID_ZOOM_MAX_OUT, "Maximum Zoom Out", "Ctrl+Shift+-", "Sets zoom level to maximum"},
    {ID_ZOOM_MAX_IN, "Maximum Zoom In", "Ctrl+Shift++", "Sets zoom level to minimum"},
    {ID_CREATE_COPY, "Create &Copy", "Ctrl+Shift+C", "Creates a copy of current chart", "RvART_copy_chart", kNormal,
     Rule::ChartRule},
    {ID_SHOW_TOOLTIP, "Show T&ooltip", "F10", "Shows price field values and value of indicator as tooltip.", nullptr,
     kCheck},
    {ID_SHOW_LEGENDS, "Show &Legends", "F9", "Show legends describing graphic objects displayed on chart.", nullptr,
     kCheck},
    {ID_EXPORT_CHART, "E&xport Chart...", "F8", "Export chart as an image.", "RvART_export_chart", kNormal,
     Rule::ChartRule},
    {ID_CHART_CONFIGURATION, "Chart Confi&guration ...", nullptr, "Opens chart configuration dialog"},
    {ID_ANNOT_TREND_LINE, "Trend &Line", nullptr, "", "RvART_trend_line_annot", kCheck, Rule::ChartRule},
    {ID_ANNOT_RAY, "&Ray", nullptr, "", "RvART_ray_annot", kCheck, Rule::ChartRule},
    {ID_ANNOT_EXTENDED_LINE, "E&xtended Line", nullptr, "", "RvART_line_annot", kCheck, Rule::ChartRule},
    {ID_ANNOT_VERT_LINE, "&Vertical Line", nullptr, "", "RvART_vertical_line_annot", kCheck, Rule::ChartRule},
    {ID_ANNOT_HORZ_LINE, "&Horizontal Line", nullptr, "", "RvART_horizontal_line_annot", kCheck, Rule::ChartRule},
    {ID_ANNOT_PARALLEL_LINES, "&Parallel Lines", nullptr, "", "RvART_parallel_lines_annot", kCheck, Rule::ChartRule},
    {ID_ANNOT_CONNECTED_LINES, "&Connected Lines", nullptr, "", "RvART_connected_lines_annot", kCheck, Rule::ChartRule},
    {ID_ANNOT_ARROW, "&Arrow", nullptr, "", "RvART_arrow_annot", kCheck, Rule::ChartRule},
    {ID_ANNOT_BOTH_WAYS_ARROW, "&Both Ways Arrow", nullptr, "", "RvART_both_ways_arrow_annot", kCheck, Rule::ChartRule},
    {ID_ANNOT_PITCH_FORK, "Andre&w's Pitch Fork", nullptr, "", "RvART_andrew's_pitch_fork_annot", kCheck,
     Rule::ChartRule},
    {ID_ANNOT_TEXT, "&Text", nullptr, "", "RvART_text_annot", kCheck, Rule::ChartRule},
    {ID_SNAP_TO_PRICE, "&Snap to price", nullptr, "", "RvART_snap_to_price", kCheck, Rule::ChartRule},

    // The chart view's context menu (the items of one indicator or pattern
    // take their text from it).
    {ID_REMOVE_INDICATOR_MENU, "&Remove Indicator", nullptr, "You can selectively remove indicators."},
    {ID_CONFIGURE_INDICATOR_MENU, "&Configure Indicator", nullptr,
     "You can change indicator parameters and configure graphics."},
    {ID_REMOVE_PATTERN_MENU, "&Remove Patterns", nullptr, "You can remove patterns."},
    {ID_CONFIGURE_PATTERN_MENU, "&Configure Pattern", nullptr,
     "You can change pattern parameters and configure graphics."},
    {ID_REMOVE_ALL_INDICATORS, "Remove &All Indicators", nullptr, "You can remove all indicators from this chart."},
    {ID_REMOVE_INDICS_FROM_ZONE, "All Indicators From this Zone"},
    {ID_REMOVE_ALL_PATTERNS, "All Patterns From this Zone"},
    {ID_OPEN_QUOTE_EDITOR, "Open &Quote Editor", nullptr, "Opens quote editor."},
    {ID_CONFIGURE_CHART, "&Configure Chart", nullptr, "Opens chart configuration dialog."},
};

}  // namespace

// These commands stay out of the table because a lookup by id could not find them: two have no id
// of their own, and the volume pair shares one. They are passed to rvAppendCommand directly. The
// header's extern declarations give these constants external linkage, which a const at namespace
// scope would otherwise lack.
const RvCommand kUseDefaultTemplateCommand{
    wxID_ANY, "&Use Default Template",
    "F7",     "Default Template if specified in Preferences then it will be used for all new charts.",
    nullptr,  wxITEM_CHECK};
const RvCommand kQuoteEditorCommand{wxID_ANY, "&Quote Editor..."};
// Both texts carry the same id, so one handler can serve whichever of the two is shown.
const RvCommand kHideVolumeCommand{ID_SHOW_HIDE_VOLUME, "&Hide Volume Bars", nullptr, "Volume bars will be removed."};
const RvCommand kShowVolumeCommand{ID_SHOW_HIDE_VOLUME, "&Show Volume Bars", nullptr, "Volume bars will be shown."};

// Searches the table from the top. The reference points to static storage, so callers may keep it.
const RvCommand& rvCommand(int id)
{
    for (const RvCommand& command : kCommands)
        if (command.id == id)
            return command;
    wxFAIL_MSG(wxString::Format("no command of id %d", id));
    static const RvCommand none{id, ""};
    return none;
}

// Compares the event with every table shortcut by exact modifiers and by either reading of the
// key. Commands outside the table are not searched, so a shortcut with Shift given to one of them
// would not be found here.
int rvShiftedShortcutCommand(const wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    // Without Shift there is nothing to do here, and a further modifier such as Meta rules out a
    // match, because the flags built below could not express it and would ignore it.
    if (!(modifiers & wxMOD_SHIFT) || (modifiers & ~(wxMOD_SHIFT | wxMOD_CONTROL | wxMOD_ALT)))
        return 0;
    // Accelerator entries hold wxACCEL_ flags, so the event's wxMOD_ flags are translated before
    // the comparison. Ctrl and Shift held together give wxACCEL_SHIFT | wxACCEL_CTRL.
    const int flags = wxACCEL_SHIFT | (modifiers & wxMOD_CONTROL ? wxACCEL_CTRL : 0) |
                      (modifiers & wxMOD_ALT ? wxACCEL_ALT : 0);
    // A shortcut names the key as it is without Shift ("Ctrl+Shift+9") or
    // by the character it gives with it ("Ctrl+Shift++").
    const RvKeyLevels key = rvKeyLevels(event);
    for (const RvCommand& command : kCommands) {
        wxAcceleratorEntry accel;
        // The null test must come before the parsing, and a text that does not parse is passed
        // over. The flags must be equal, not merely included: with Ctrl and Shift held, "Ctrl++"
        // is no match for a plus, while "Ctrl+Shift++" is.
        if (command.shortcut && accel.FromString(command.shortcut) && accel.GetFlags() == flags &&
            (accel.GetKeyCode() == key.plain || accel.GetKeyCode() == key.shifted))
            return command.id;
    }
    return 0;
}

// For wxID_OPEN without a translation this gives "&Open Saved Chart...", a tab and "Ctrl+O".
// wxMenu takes the part after the tab as the item's accelerator; a command without a shortcut gets
// no tab.
wxString rvMenuLabel(const RvCommand& command)
{
    wxString out = wxGetTranslation(command.label);
    if (command.shortcut)
        out << '\t' << command.shortcut;
    return out;
}

wxString rvMenuHelp(const RvCommand& command)
{
    // An empty text is not looked up, because gettext catalogues keep their header under the empty
    // key. The help pointer is read unchecked, so a command without help needs "" and not null.
    return *command.help ? wxGetTranslation(command.help) : wxString();
}

wxMenuItem* rvAppendCommand(wxMenu* menu, const RvCommand& command, int id)
{
    // When the command's own id is wxID_ANY too, as for kQuoteEditorCommand, the toolkit picks an
    // id as the item is made.
    if (id == wxID_ANY)
        id = command.id;
    wxMenuItem* item = menu->Append(id, rvMenuLabel(command), rvMenuHelp(command), command.kind);
    // The art comes after Append because setMenuItemArt searches the menu for the id. It must be
    // given the item's own id, since `id` may still be wxID_ANY. It takes the item out and puts
    // the same object back, so the pointer returned below stays valid; the menu owns the item.
    if (command.kind == wxITEM_NORMAL)
        setMenuItemArt(command.art, item->GetId(), menu, false);
    return item;
}

void rvAppendCommands(wxMenu* menu, std::initializer_list<int> ids)
{
    // The order also decides the radio groups: wxMenu joins neighbouring radio items into one
    // group, so the chart styles and the periods need a separator or another kind of item between
    // them.
    for (const int id : ids) {
        // Tested before the lookup, as no row has this id and rvCommand would assert.
        if (id == wxID_SEPARATOR)
            menu->AppendSeparator();
        else
            rvAppendCommand(menu, rvCommand(id));
    }
}
