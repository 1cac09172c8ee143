#include "frame/forms/fb_chart_frame.h"

#include "frame/rv_command_ids.h"
#include "ui/rv_menu_text.h"

#include <wx/intl.h>

FBChartFrame::FBChartFrame()
{
    m_chartMenu = new wxMenu;
    m_optionsMenu = new wxMenu;
    m_optionsMenu->AppendRadioItem(ID_PRICE_CANDLE, rvMenuLabel("&Candle"), rvMenuHelp("Sets chart style to Candle"));
    m_optionsMenu->AppendRadioItem(ID_PRICE_BAR, rvMenuLabel("&Bar"), rvMenuHelp("Sets chart style to Bar"));
    m_optionsMenu->AppendRadioItem(ID_PRICE_LINE, rvMenuLabel("&Line"), rvMenuHelp("Sets chart style to Line"));
    m_optionsMenu->AppendSeparator();
    m_optionsMenu->AppendCheckItem(ID_LOG_SCALE, rvMenuLabel("Lo&g scale"), rvMenuHelp("Sets log scale in main zone"));
    m_optionsMenu->AppendSeparator();
    m_optionsMenu->AppendCheckItem(ID_VOLUME_BARS, rvMenuLabel("Show Volume Bars", "F6"), rvMenuHelp("Show/Hide volume bars"));
    m_chartMenu->AppendSubMenu(m_optionsMenu, wxGetTranslation("Chart &Options"));

    m_periodicityMenu = new wxMenu;
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_DAILY, rvMenuLabel("&Daily", "Ctrl+D"),
                                       rvMenuHelp("Sets periodicity of current chart to Daily"));
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_WEEKLY, rvMenuLabel("&Weekly", "Ctrl+W"),
                                       rvMenuHelp("Sets periodicity of current chart to Weekly"));
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_MONTHLY, rvMenuLabel("&Monthly", "Ctrl+M"),
                                       rvMenuHelp("Sets periodicity of current chart to Monthly"));
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_QUARTERLY, rvMenuLabel("&Quarterly", "Ctrl+Q"),
                                       rvMenuHelp("Sets periodicity of current chart to Quarterly"));
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_YEARLY, rvMenuLabel("&Yearly", "Ctrl+Y"),
                                       rvMenuHelp("Sets periodicity of current chart to Yearly"));
    m_chartMenu->AppendSubMenu(m_periodicityMenu, wxGetTranslation("&Periodicity"));
    m_chartMenu->AppendSeparator();
    m_chartMenu->Append(ID_ADD_INDICATOR, rvMenuLabel("&Add Indicator...", "Ctrl+1"),
                        rvMenuHelp("Add indicator to the current chart."));
    m_chartMenu->Append(ID_ADD_FROM_TEMPLATE, rvMenuLabel("Add Indicator from &Template...", "Ctrl+2"),
                        rvMenuHelp("Add indicators from template definition."));
    m_chartMenu->Append(ID_SAVE_AS_TEMPLATE, rvMenuLabel("&Save Indicators as Template...", "Ctrl+3"),
                        rvMenuHelp("Save displayed indiactors as template."));
    m_chartMenu->Append(ID_SIGNAL_MARKERS, rvMenuLabel("Add Buy/Sell Signal &Markers...", "Ctrl+4"),
                        rvMenuHelp("Adds buy/sell arrows on chart."));
    m_chartMenu->AppendSeparator();

    m_patternMenu = new wxMenu;
    m_patternMenu->Append(ID_PATTERN_CANDLESTICK, rvMenuLabel("&Candlestick...", "Ctrl+Shift+9"),
                          rvMenuHelp("You can detect various candlestick patters"));
    m_patternMenu->Append(ID_PATTERN_ZIGZAG, rvMenuLabel("&ZigZag...", "Ctrl+Shift+1"), wxString());
    m_patternMenu->Append(ID_PATTERN_DOUBLE_TOP, rvMenuLabel("&Double Top or Bottom", "Ctrl+Shift+2"), wxString());
    m_patternMenu->Append(ID_PATTERN_HEAD_SHOULDERS, rvMenuLabel("&Head and Shoulders", "Ctrl+Shift+3"), wxString());
    m_chartMenu->AppendSubMenu(m_patternMenu, wxGetTranslation("Add Pattern &Detector"));
    m_chartMenu->AppendSeparator();

    m_zoomMenu = new wxMenu;
    m_zoomMenu->Append(ID_ZOOM_IN, rvMenuLabel("Zoom &In", "Ctrl++"), rvMenuHelp("Zooms in"));
    m_zoomMenu->Append(ID_ZOOM_OUT, rvMenuLabel("Zoom &Out", "Ctrl+-"), rvMenuHelp("Zooms out"));
    m_zoomMenu->AppendSeparator();
    m_zoomMenu->Append(ID_ZOOM_NORMAL, rvMenuLabel("&Normal", "Ctrl+0"), rvMenuHelp("Reset zoom level to 100%"));
    m_zoomMenu->Append(ID_ZOOM_MAX_OUT, rvMenuLabel("Maximum Zoom Out", "Ctrl+Shift+-"), rvMenuHelp("Sets zoom level to maximum"));
    m_zoomMenu->Append(ID_ZOOM_MAX_IN, rvMenuLabel("Maximum Zoom In", "Ctrl+Shift++"), rvMenuHelp("Sets zoom level to minimum"));
    m_chartMenu->AppendSubMenu(m_zoomMenu, wxGetTranslation("&Zoom"));
    m_chartMenu->AppendSeparator();
    m_chartMenu->Append(ID_CREATE_COPY, rvMenuLabel("Create &Copy", "Ctrl+Shift+C"), rvMenuHelp("Creates a copy of current chart"));
    m_chartMenu->AppendSeparator();
    m_chartMenu->AppendCheckItem(ID_SHOW_TOOLTIP, rvMenuLabel("Show T&ooltip", "F10"),
                                 rvMenuHelp("Shows price field values and value of indicator as tooltip."));
    m_chartMenu->AppendCheckItem(ID_SHOW_LEGENDS, rvMenuLabel("Show &Legends", "F9"),
                                 rvMenuHelp("Show legends describing graphic objects displayed on chart."));
    m_chartMenu->AppendSeparator();
    m_chartMenu->Append(ID_EXPORT_CHART, rvMenuLabel("E&xport Chart...", "F8"), rvMenuHelp("Export chart as an image."));
    m_chartMenu->AppendSeparator();
    m_chartMenu->Append(ID_CHART_CONFIGURATION, rvMenuLabel("Chart Confi&guration ..."),
                        rvMenuHelp("Opens chart configuration dialog"));

    m_annotMenu = new wxMenu;
    m_annotMenu->AppendCheckItem(ID_ANNOT_TREND_LINE, rvMenuLabel("Trend &Line"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_RAY, rvMenuLabel("&Ray"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_EXTENDED_LINE, rvMenuLabel("E&xtended Line"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_VERT_LINE, rvMenuLabel("&Vertical Line"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_HORZ_LINE, rvMenuLabel("&Horizontal Line"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_PARALLEL_LINES, rvMenuLabel("&Parallel Lines"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_CONNECTED_LINES, rvMenuLabel("&Connected Lines"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_ARROW, rvMenuLabel("&Arrow"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_BOTH_WAYS_ARROW, rvMenuLabel("&Both Ways Arrow"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_PITCH_FORK, rvMenuLabel("Andre&w's Pitch Fork"));
    m_annotMenu->AppendSeparator();
    m_annotMenu->AppendCheckItem(ID_ANNOT_TEXT, rvMenuLabel("&Text"));
    m_annotMenu->AppendSeparator();
    m_annotMenu->AppendCheckItem(ID_SNAP_TO_PRICE, rvMenuLabel("&Snap to price"));

    Append(m_chartMenu, wxGetTranslation("&Chart"));
    Append(m_annotMenu, wxGetTranslation("&Annotation"));
    connectAll(true);
}

FBChartFrame::~FBChartFrame()
{
    connectAll(false);
}

void FBChartFrame::connectAll(bool on)
{
    // Bound through member pointers: the virtual handlers dispatch to the
    // subclass's overrides.
    auto command = [&](int id, void (FBChartFrame::*handler)(wxCommandEvent&)) {
        on ? Bind(wxEVT_MENU, handler, this, id) : (void)Unbind(wxEVT_MENU, handler, this, id);
    };
    auto update = [&](int id, void (FBChartFrame::*handler)(wxUpdateUIEvent&)) {
        on ? Bind(wxEVT_UPDATE_UI, handler, this, id) : (void)Unbind(wxEVT_UPDATE_UI, handler, this, id);
    };
    command(ID_PRICE_CANDLE, &FBChartFrame::onPriceCandle);
    update(ID_PRICE_CANDLE, &FBChartFrame::onUpdatePriceCandle);
    command(ID_PRICE_BAR, &FBChartFrame::onPriceBar);
    update(ID_PRICE_BAR, &FBChartFrame::onUpdatePriceBar);
    command(ID_PRICE_LINE, &FBChartFrame::onPriceLine);
    update(ID_PRICE_LINE, &FBChartFrame::onUpdatePriceLine);
    command(ID_LOG_SCALE, &FBChartFrame::onLogScale);
    update(ID_LOG_SCALE, &FBChartFrame::onUpdateLogScale);
    command(ID_VOLUME_BARS, &FBChartFrame::onVolumeBars);
    update(ID_VOLUME_BARS, &FBChartFrame::onUpdateVolumeBars);
    command(ID_ADD_INDICATOR, &FBChartFrame::onAddIndicator);
    command(ID_ADD_FROM_TEMPLATE, &FBChartFrame::onAddFromTemplate);
    command(ID_SAVE_AS_TEMPLATE, &FBChartFrame::onSaveAsTemplate);
    update(ID_SAVE_AS_TEMPLATE, &FBChartFrame::onUpdateSaveAsTemplate);
    command(ID_SIGNAL_MARKERS, &FBChartFrame::onSignalMarkers);
    command(ID_PATTERN_CANDLESTICK, &FBChartFrame::onCandlestick);
    command(ID_PATTERN_ZIGZAG, &FBChartFrame::onZigZag);
    command(ID_PATTERN_DOUBLE_TOP, &FBChartFrame::onDoubleTop);
    command(ID_PATTERN_HEAD_SHOULDERS, &FBChartFrame::onHeadAndShoulders);
    command(ID_CREATE_COPY, &FBChartFrame::onCreateCopy);
    command(ID_SHOW_TOOLTIP, &FBChartFrame::onShowTooltip);
    update(ID_SHOW_TOOLTIP, &FBChartFrame::onUpdateShowTooltip);
    command(ID_SHOW_LEGENDS, &FBChartFrame::onShowLegends);
    update(ID_SHOW_LEGENDS, &FBChartFrame::onUpdateShowLegends);
    command(ID_EXPORT_CHART, &FBChartFrame::onExportChart);
    command(ID_CHART_CONFIGURATION, &FBChartFrame::onChartConfiguration);
    command(ID_SNAP_TO_PRICE, &FBChartFrame::onSnapToPrice);
    update(ID_SNAP_TO_PRICE, &FBChartFrame::onUpdateSnapToPrice);
}
