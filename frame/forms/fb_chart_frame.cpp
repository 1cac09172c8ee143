#include "frame/forms/fb_chart_frame.h"

#include "frame/rv_command_ids.h"
#include "ui/rv_menu_text.h"

#include <wx/intl.h>

FBChartFrame::FBChartFrame()
{
    const int sep = wxID_SEPARATOR;
    m_chartMenu = new wxMenu;
    m_optionsMenu = new wxMenu;
    rvAppendMenuRows(m_optionsMenu,
                     {{ID_PRICE_CANDLE, "&Candle", nullptr, "Sets chart style to Candle", wxITEM_RADIO},
                      {ID_PRICE_BAR, "&Bar", nullptr, "Sets chart style to Bar", wxITEM_RADIO},
                      {ID_PRICE_LINE, "&Line", nullptr, "Sets chart style to Line", wxITEM_RADIO},
                      {sep},
                      {ID_LOG_SCALE, "Lo&g scale", nullptr, "Sets log scale in main zone", wxITEM_CHECK},
                      {sep},
                      {ID_VOLUME_BARS, "Show Volume Bars", "F6", "Show/Hide volume bars", wxITEM_CHECK}});
    m_chartMenu->AppendSubMenu(m_optionsMenu, wxGetTranslation("Chart &Options"));

    m_periodicityMenu = new wxMenu;
    rvAppendMenuRows(m_periodicityMenu,
                     {{ID_PERIOD_DAILY, "&Daily", "Ctrl+D", "Sets periodicity of current chart to Daily", wxITEM_RADIO},
                      {ID_PERIOD_WEEKLY, "&Weekly", "Ctrl+W", "Sets periodicity of current chart to Weekly", wxITEM_RADIO},
                      {ID_PERIOD_MONTHLY, "&Monthly", "Ctrl+M", "Sets periodicity of current chart to Monthly",
                       wxITEM_RADIO},
                      {ID_PERIOD_QUARTERLY, "&Quarterly", "Ctrl+Q", "Sets periodicity of current chart to Quarterly",
                       wxITEM_RADIO},
                      {ID_PERIOD_YEARLY, "&Yearly", "Ctrl+Y", "Sets periodicity of current chart to Yearly",
                       wxITEM_RADIO}});
    m_chartMenu->AppendSubMenu(m_periodicityMenu, wxGetTranslation("&Periodicity"));
    rvAppendMenuRows(
        m_chartMenu,
        {{sep},
         {ID_ADD_INDICATOR, "&Add Indicator...", "Ctrl+1", "Add indicator to the current chart.", wxITEM_NORMAL,
          "RvART_indicator"},
         {ID_ADD_FROM_TEMPLATE, "Add Indicator from &Template...", "Ctrl+2",
          "Add indicators from template definition.", wxITEM_NORMAL, "RvART_template"},
         {ID_SAVE_AS_TEMPLATE, "&Save Indicators as Template...", "Ctrl+3", "Save displayed indiactors as template.",
          wxITEM_NORMAL, "RvART_save_template"},
         {ID_SIGNAL_MARKERS, "Add Buy/Sell Signal &Markers...", "Ctrl+4", "Adds buy/sell arrows on chart.",
          wxITEM_NORMAL, "RvART_signal_marker"},
         {sep}});

    m_patternMenu = new wxMenu;
    rvAppendMenuRows(m_patternMenu,
                     {{ID_PATTERN_CANDLESTICK, "&Candlestick...", "Ctrl+Shift+9",
                       "You can detect various candlestick patters", wxITEM_NORMAL, "RvART_candle_stick"},
                      {ID_PATTERN_ZIGZAG, "&ZigZag...", "Ctrl+Shift+1", "", wxITEM_NORMAL, "RvART_zigzag"},
                      {ID_PATTERN_DOUBLE_TOP, "&Double Top or Bottom", "Ctrl+Shift+2", "", wxITEM_NORMAL,
                       "RvART_double_top"},
                      {ID_PATTERN_HEAD_SHOULDERS, "&Head and Shoulders", "Ctrl+Shift+3", "", wxITEM_NORMAL,
                       "RvART_head_and_shoulders"}});
    m_chartMenu->AppendSubMenu(m_patternMenu, wxGetTranslation("Add Pattern &Detector"));
    m_chartMenu->AppendSeparator();

    m_zoomMenu = new wxMenu;
    rvAppendMenuRows(m_zoomMenu,
                     {{ID_ZOOM_IN, "Zoom &In", "Ctrl++", "Zooms in", wxITEM_NORMAL, "RvART_zoom_in_width"},
                      {ID_ZOOM_OUT, "Zoom &Out", "Ctrl+-", "Zooms out", wxITEM_NORMAL, "RvART_zoom_out_width"},
                      {sep},
                      {ID_ZOOM_NORMAL, "&Normal", "Ctrl+0", "Reset zoom level to 100%"},
                      {ID_ZOOM_MAX_OUT, "Maximum Zoom Out", "Ctrl+Shift+-", "Sets zoom level to maximum"},
                      {ID_ZOOM_MAX_IN, "Maximum Zoom In", "Ctrl+Shift++", "Sets zoom level to minimum"}});
    m_chartMenu->AppendSubMenu(m_zoomMenu, wxGetTranslation("&Zoom"));
    rvAppendMenuRows(
        m_chartMenu,
        {{sep},
         {ID_CREATE_COPY, "Create &Copy", "Ctrl+Shift+C", "Creates a copy of current chart", wxITEM_NORMAL,
          "RvART_copy_chart"},
         {sep},
         {ID_SHOW_TOOLTIP, "Show T&ooltip", "F10", "Shows price field values and value of indicator as tooltip.",
          wxITEM_CHECK},
         {ID_SHOW_LEGENDS, "Show &Legends", "F9", "Show legends describing graphic objects displayed on chart.",
          wxITEM_CHECK},
         {sep},
         {ID_EXPORT_CHART, "E&xport Chart...", "F8", "Export chart as an image.", wxITEM_NORMAL, "RvART_export_chart"},
         {sep},
         {ID_CHART_CONFIGURATION, "Chart Confi&guration ...", nullptr, "Opens chart configuration dialog"}});

    m_annotMenu = new wxMenu;
    rvAppendMenuRows(m_annotMenu, {{ID_ANNOT_TREND_LINE, "Trend &Line", nullptr, "", wxITEM_CHECK},
                                   {ID_ANNOT_RAY, "&Ray", nullptr, "", wxITEM_CHECK},
                                   {ID_ANNOT_EXTENDED_LINE, "E&xtended Line", nullptr, "", wxITEM_CHECK},
                                   {ID_ANNOT_VERT_LINE, "&Vertical Line", nullptr, "", wxITEM_CHECK},
                                   {ID_ANNOT_HORZ_LINE, "&Horizontal Line", nullptr, "", wxITEM_CHECK},
                                   {ID_ANNOT_PARALLEL_LINES, "&Parallel Lines", nullptr, "", wxITEM_CHECK},
                                   {ID_ANNOT_CONNECTED_LINES, "&Connected Lines", nullptr, "", wxITEM_CHECK},
                                   {ID_ANNOT_ARROW, "&Arrow", nullptr, "", wxITEM_CHECK},
                                   {ID_ANNOT_BOTH_WAYS_ARROW, "&Both Ways Arrow", nullptr, "", wxITEM_CHECK},
                                   {ID_ANNOT_PITCH_FORK, "Andre&w's Pitch Fork", nullptr, "", wxITEM_CHECK},
                                   {sep},
                                   {ID_ANNOT_TEXT, "&Text", nullptr, "", wxITEM_CHECK},
                                   {sep},
                                   {ID_SNAP_TO_PRICE, "&Snap to price", nullptr, "", wxITEM_CHECK}});

    Append(m_chartMenu, wxGetTranslation("&Chart"));
    Append(m_annotMenu, wxGetTranslation("&Annotation"));
}
