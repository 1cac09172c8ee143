/*
 * Assembles the chart window's two menus from lists of command ids. Plain commands go through
 * rvAppendCommands, where wxID_SEPARATOR stands for a dividing line. Submenus cannot be part of
 * such a list, so each is filled on its own and attached between two lists. The order of the calls
 * is thus the order of the menu.
 */
#include "frame/forms/fb_chart_frame.h"

#include "ui/rv_command_ids.h"
#include "ui/rv_commands.h"

#include <wx/intl.h>

// Once attached, a submenu belongs to m_chartMenu; the member pointers only give later access to
// it.
FBChartFrame::FBChartFrame()
{
    const int sep = wxID_SEPARATOR;
    m_chartMenu = new wxMenu;
    m_optionsMenu = new wxMenu;
    rvAppendCommands(m_optionsMenu,
                     {ID_PRICE_CANDLE, ID_PRICE_BAR, ID_PRICE_LINE, sep, ID_LOG_SCALE, sep, ID_VOLUME_BARS});
    m_chartMenu->AppendSubMenu(m_optionsMenu, wxGetTranslation("Chart &Options"));

    m_periodicityMenu = new wxMenu;
    rvAppendCommands(m_periodicityMenu,
                     {ID_PERIOD_DAILY, ID_PERIOD_WEEKLY, ID_PERIOD_MONTHLY, ID_PERIOD_QUARTERLY, ID_PERIOD_YEARLY});
    m_chartMenu->AppendSubMenu(m_periodicityMenu, wxGetTranslation("&Periodicity"));
    // The separators at both ends divide these commands from the periodicity submenu above and the
    // pattern submenu that follows.
    rvAppendCommands(m_chartMenu,
                     {sep, ID_ADD_INDICATOR, ID_ADD_FROM_TEMPLATE, ID_SAVE_AS_TEMPLATE, ID_SIGNAL_MARKERS, sep});

    m_patternMenu = new wxMenu;
    rvAppendCommands(m_patternMenu,
                     {ID_PATTERN_CANDLESTICK, ID_PATTERN_ZIGZAG, ID_PATTERN_DOUBLE_TOP, ID_PATTERN_HEAD_SHOULDERS});
    m_chartMenu->AppendSubMenu(m_patternMenu, wxGetTranslation("Add Pattern &Detector"));
    // Added by hand because a submenu comes next, not an id list.
    m_chartMenu->AppendSeparator();

    m_zoomMenu = new wxMenu;
    rvAppendCommands(m_zoomMenu, {ID_ZOOM_IN, ID_ZOOM_OUT, sep, ID_ZOOM_NORMAL, ID_ZOOM_MAX_OUT, ID_ZOOM_MAX_IN});
    m_chartMenu->AppendSubMenu(m_zoomMenu, wxGetTranslation("&Zoom"));
    rvAppendCommands(m_chartMenu, {sep, ID_CREATE_COPY, sep, ID_SHOW_TOOLTIP, ID_SHOW_LEGENDS, sep, ID_EXPORT_CHART,
                                   sep, ID_CHART_CONFIGURATION});

    m_annotMenu = new wxMenu;
    rvAppendCommands(m_annotMenu,
                     {ID_ANNOT_TREND_LINE, ID_ANNOT_RAY, ID_ANNOT_EXTENDED_LINE, ID_ANNOT_VERT_LINE, ID_ANNOT_HORZ_LINE,
                      ID_ANNOT_PARALLEL_LINES, ID_ANNOT_CONNECTED_LINES, ID_ANNOT_ARROW, ID_ANNOT_BOTH_WAYS_ARROW,
                      ID_ANNOT_PITCH_FORK, sep, ID_ANNOT_TEXT, sep, ID_SNAP_TO_PRICE});

    Append(m_chartMenu, wxGetTranslation("&Chart"));
    Append(m_annotMenu, wxGetTranslation("&Annotation"));
}
