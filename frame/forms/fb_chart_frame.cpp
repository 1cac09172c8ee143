#include "frame/forms/fb_chart_frame.h"

#include "frame/rv_command_ids.h"

#include <wx/intl.h>

namespace {

wxString label(const char* text, const char* accelerator = nullptr)
{
    wxString out = wxGetTranslation(text);
    if (accelerator)
        out << '\t' << accelerator;
    return out;
}

wxString help(const char* text)
{
    return *text ? wxGetTranslation(text) : wxString();
}

}  // namespace

FBChartFrame::FBChartFrame()
{
    m_chartMenu = new wxMenu;
    m_optionsMenu = new wxMenu;
    m_optionsMenu->AppendRadioItem(ID_PRICE_CANDLE, label("&Candle"), help("Sets chart style to Candle"));
    m_optionsMenu->AppendRadioItem(ID_PRICE_BAR, label("&Bar"), help("Sets chart style to Bar"));
    m_optionsMenu->AppendRadioItem(ID_PRICE_LINE, label("&Line"), help("Sets chart style to Line"));
    m_optionsMenu->AppendSeparator();
    m_optionsMenu->AppendCheckItem(ID_LOG_SCALE, label("Lo&g scale"), help("Sets log scale in main zone"));
    m_optionsMenu->AppendSeparator();
    m_optionsMenu->AppendCheckItem(ID_VOLUME_BARS, label("Show Volume Bars", "F6"), help("Show/Hide volume bars"));
    m_chartMenu->AppendSubMenu(m_optionsMenu, wxGetTranslation("Chart &Options"));

    m_periodicityMenu = new wxMenu;
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_DAILY, label("&Daily", "Ctrl+D"),
                                       help("Sets periodicity of current chart to Daily"));
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_WEEKLY, label("&Weekly", "Ctrl+W"),
                                       help("Sets periodicity of current chart to Weekly"));
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_MONTHLY, label("&Monthly", "Ctrl+M"),
                                       help("Sets periodicity of current chart to Monthly"));
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_QUARTERLY, label("&Quarterly", "Ctrl+Q"),
                                       help("Sets periodicity of current chart to Quarterly"));
    m_periodicityMenu->AppendRadioItem(ID_PERIOD_YEARLY, label("&Yearly", "Ctrl+Y"),
                                       help("Sets periodicity of current chart to Yearly"));
    m_chartMenu->AppendSubMenu(m_periodicityMenu, wxGetTranslation("&Periodicity"));
    m_chartMenu->AppendSeparator();
    m_chartMenu->Append(ID_ADD_INDICATOR, label("&Add Indicator...", "Ctrl+1"),
                        help("Add indicator to the current chart."));
    m_chartMenu->Append(ID_ADD_FROM_TEMPLATE, label("Add Indicator from &Template...", "Ctrl+2"),
                        help("Add indicators from template definition."));
    m_chartMenu->Append(ID_SAVE_AS_TEMPLATE, label("&Save Indicators as Template...", "Ctrl+3"),
                        help("Save displayed indiactors as template."));
    m_chartMenu->Append(ID_SIGNAL_MARKERS, label("Add Buy/Sell Signal &Markers...", "Ctrl+4"),
                        help("Adds buy/sell arrows on chart."));
    m_chartMenu->AppendSeparator();

    m_patternMenu = new wxMenu;
    m_patternMenu->Append(ID_PATTERN_CANDLESTICK, label("&Candlestick...", "Ctrl+Shift+9"),
                          help("You can detect various candlestick patters"));
    m_patternMenu->Append(ID_PATTERN_ZIGZAG, label("&ZigZag...", "Ctrl+Shift+1"), wxString());
    m_patternMenu->Append(ID_PATTERN_DOUBLE_TOP, label("&Double Top or Bottom", "Ctrl+Shift+2"), wxString());
    m_patternMenu->Append(ID_PATTERN_HEAD_SHOULDERS, label("&Head and Shoulders", "Ctrl+Shift+3"), wxString());
    m_chartMenu->AppendSubMenu(m_patternMenu, wxGetTranslation("Add Pattern &Detector"));
    m_chartMenu->AppendSeparator();

    m_zoomMenu = new wxMenu;
    m_zoomMenu->Append(ID_ZOOM_IN, label("Zoom &In", "Ctrl++"), help("Zooms in"));
    m_zoomMenu->Append(ID_ZOOM_OUT, label("Zoom &Out", "Ctrl+-"), help("Zooms out"));
    m_zoomMenu->AppendSeparator();
    m_zoomMenu->Append(ID_ZOOM_NORMAL, label("&Normal", "Ctrl+0"), help("Reset zoom level to 100%"));
    m_zoomMenu->Append(ID_ZOOM_MAX_OUT, label("Maximum Zoom Out", "Ctrl+Shift+-"), help("Sets zoom level to maximum"));
    m_zoomMenu->Append(ID_ZOOM_MAX_IN, label("Maximum Zoom In", "Ctrl+Shift++"), help("Sets zoom level to minimum"));
    m_chartMenu->AppendSubMenu(m_zoomMenu, wxGetTranslation("&Zoom"));
    m_chartMenu->AppendSeparator();
    m_chartMenu->Append(ID_CREATE_COPY, label("Create &Copy", "Ctrl+Shift+C"), help("Creates a copy of current chart"));
    m_chartMenu->AppendSeparator();
    m_chartMenu->AppendCheckItem(ID_SHOW_TOOLTIP, label("Show T&ooltip", "F10"),
                                 help("Shows price field values and value of indicator as tooltip."));
    m_chartMenu->AppendCheckItem(ID_SHOW_LEGENDS, label("Show &Legends", "F9"),
                                 help("Show legends describing graphic objects displayed on chart."));
    m_chartMenu->AppendSeparator();
    m_chartMenu->Append(ID_EXPORT_CHART, label("E&xport Chart...", "F8"), help("Export chart as an image."));
    m_chartMenu->AppendSeparator();
    m_chartMenu->Append(ID_CHART_CONFIGURATION, label("Chart Confi&guration ..."),
                        help("Opens chart configuration dialog"));

    m_annotMenu = new wxMenu;
    m_annotMenu->AppendCheckItem(ID_ANNOT_TREND_LINE, label("Trend &Line"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_RAY, label("&Ray"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_EXTENDED_LINE, label("E&xtended Line"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_VERT_LINE, label("&Vertical Line"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_HORZ_LINE, label("&Horizontal Line"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_PARALLEL_LINES, label("&Parallel Lines"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_CONNECTED_LINES, label("&Connected Lines"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_ARROW, label("&Arrow"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_BOTH_WAYS_ARROW, label("&Both Ways Arrow"));
    m_annotMenu->AppendCheckItem(ID_ANNOT_PITCH_FORK, label("Andre&w's Pitch Fork"));
    m_annotMenu->AppendSeparator();
    m_annotMenu->AppendCheckItem(ID_ANNOT_TEXT, label("&Text"));
    m_annotMenu->AppendSeparator();
    m_annotMenu->AppendCheckItem(ID_SNAP_TO_PRICE, label("&Snap to price"));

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
