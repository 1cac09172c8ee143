/*
 * Copies a chart's look into one working record, lets four notebook pages edit it and writes it
 * back to the chart. The constructor fills the record from the live chart; the dialog's two
 * transfer methods then move it to and from the controls by passing the call on to each page. The
 * pages hold only a pointer to the dialog's record, so all of them edit the same data. The
 * controls must be read before applyToChart runs, since that writes from the record and never
 * looks at the controls.
 */
#include "frame/dlg_chart_configuration.h"

#include "chart/rv_chart.h"
#include "chart/rv_chartist.h"
#include "chart/rv_price_indicator.h"
#include "chart/rv_zone.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_font_picker_ctrl.h"
#include "ui/rv_pen_picker.h"
#include "view/rv_chart_view.h"
#include "view/rv_chart_view.h"

#include <wx/msgdlg.h>

namespace {

// Indexed by row * 3 + column, top row first: 0x100 and 0x200 stand for the centre and right
// columns, 0x800 and 0x400 for the centre and bottom rows. The order must match the choice entries
// that PanelZoneConfiguration fills in.
const int kAlignments[9] = {0, 0x100, 0x200, 0x800, 0x900, 0xA00, 0x400, 0x500, 0x600};

// Null when there is no main zone or when its first indicator is of another type, so callers test
// the result before use.
RvPrice* priceOf(const RvChart& chart)
{
    RvZone* zone = chart.getMainZone();
    return zone ? dynamic_cast<RvPrice*>(zone->indicatorAt(0)) : nullptr;
}

RvVolume* volumeOf(const RvChart& chart)
{
    RvZone* zone = chart.getVolumeZone();
    return zone ? dynamic_cast<RvVolume*>(zone->indicatorAt(0)) : nullptr;
}

}  // namespace

int zoneTitleAlignmentToIndex(int flags)
{
    // 0x600 gives column 2 and row 2, hence entry 8; 0x900 gives column 1 and row 1, hence entry
    // 4.
    const int column = (flags & 0x200) ? 2 : (flags & 0x100) ? 1 : 0;
    const int row = (flags & 0x400) ? 2 : (flags & 0x800) ? 1 : 0;
    return row * 3 + column;
}

int zoneTitleAlignmentFromIndex(int index)
{
    // A choice with nothing selected reports -1, which fails the range test and so becomes centred
    // both ways.
    return index >= 0 && index < 9 ? kAlignments[index] : 0x900;
}

// ---- pages ------------------------------------------------------------------

PanelPriceConfiguration::PanelPriceConfiguration(wxWindow* parent, RvChartAllConfiguration* record)
    : FBPanelPriceConfigurationBase(parent),
      m_record(record)
{
}

bool PanelPriceConfiguration::TransferDataToWindow()
{
    const RvPriceObjConfiguration& price = m_record->priceObjConfig;
    m_tickWidth->SetValue(price.tickWidth);
    m_lineColor->SetColour(price.lineColor);
    m_candleUpColor->SetColour(price.candleUpColor);
    m_candleDownColor->SetColour(price.candleDownColor);
    m_barUpColor->SetColour(price.barUpColor);
    m_barDownColor->SetColour(price.barDownColor);
    // The volume colours are edited on this page but live in a separate part of the record.
    m_volumeUpColor->SetColour(m_record->volumeObjConfig.priceUpColor);
    m_volumeDownColor->SetColour(m_record->volumeObjConfig.priceDownColor);
    return true;
}

bool PanelPriceConfiguration::TransferDataFromWindow()
{
    RvPriceObjConfiguration& price = m_record->priceObjConfig;
    price.tickWidth = m_tickWidth->GetValue();
    price.lineColor = m_lineColor->GetColour();
    price.candleUpColor = m_candleUpColor->GetColour();
    price.candleDownColor = m_candleDownColor->GetColour();
    price.barUpColor = m_barUpColor->GetColour();
    price.barDownColor = m_barDownColor->GetColour();
    m_record->volumeObjConfig.priceUpColor = m_volumeUpColor->GetColour();
    m_record->volumeObjConfig.priceDownColor = m_volumeDownColor->GetColour();
    return true;
}

PanelAxisConfiguration::PanelAxisConfiguration(wxWindow* parent, RvChartAllConfiguration* record)
    : FBPanelAxisConfigurationBase(parent),
      m_record(record)
{
}

bool PanelAxisConfiguration::TransferDataToWindow()
{
    const RvAxisConfiguration& axis = m_record->axisConfig;
    const RvChartConfiguration& chart = m_record->chartConfig;
    m_labelFont->setSelectedFont(axis.labelFont);
    m_labelFont->setSelectedColour(axis.labelColor);
    m_tickColor->SetColour(axis.tickColor);
    // Each flag is tested by itself, so several boxes can be ticked at once.
    m_axisLeft->SetValue(chart.axisLocation & RvChartConfiguration::eValueAxisLeft);
    m_axisRight->SetValue(chart.axisLocation & RvChartConfiguration::eValueAxisRight);
    m_axisBelowChart->SetValue(chart.axisLocation & RvChartConfiguration::eDateAxisBottom);
    m_axisBelowMainZone->SetValue(chart.axisLocation & RvChartConfiguration::eDateAxisUnderMainZone);
    m_axisBelowAllZones->SetValue(chart.axisLocation & RvChartConfiguration::eDateAxisUnderEveryZone);
    m_gridStyle->setPen(chart.gridPen);
    m_gridColor->SetColour(chart.gridPen.GetColour());
    return true;
}

bool PanelAxisConfiguration::TransferDataFromWindow()
{
    RvAxisConfiguration& axis = m_record->axisConfig;
    RvChartConfiguration& chart = m_record->chartConfig;
    axis.labelFont = m_labelFont->getSelectedFont();
    axis.labelColor = m_labelFont->getSelectedColour();
    axis.tickColor = m_tickColor->GetColour();
    // Cleared first because the loop only adds bits: without this, a box the user has unticked
    // would keep its old flag.
    chart.axisLocation = 0;
    const std::pair<wxCheckBox*, unsigned int> flags[] = {{m_axisLeft, RvChartConfiguration::eValueAxisLeft},
                                                          {m_axisRight, RvChartConfiguration::eValueAxisRight},
                                                          {m_axisBelowMainZone,
                                                           RvChartConfiguration::eDateAxisUnderMainZone},
                                                          {m_axisBelowChart, RvChartConfiguration::eDateAxisBottom},
                                                          {m_axisBelowAllZones,
                                                           RvChartConfiguration::eDateAxisUnderEveryZone}};
    for (const auto& [box, flag] : flags)
        if (box->GetValue())
            chart.axisLocation |= flag;
    chart.gridPen = m_gridStyle->getPen();
    // Must follow the assignment above, which replaces the whole pen and with it the colour. The
    // separate colour control has the last word.
    chart.gridPen.SetColour(m_gridColor->GetColour());
    return true;
}

PanelChartConfiguration::PanelChartConfiguration(wxWindow* parent, RvChartAllConfiguration* record)
    : FBPanelChartConfigurationBase(parent),
      m_record(record)
{
}

bool PanelChartConfiguration::TransferDataToWindow()
{
    const RvChartConfiguration& chart = m_record->chartConfig;
    m_borderStyle->setPen(chart.borderPen);
    m_borderColor->SetColour(chart.borderPen.GetColour());
    m_bgColor->SetColour(chart.bg);
    return true;
}

bool PanelChartConfiguration::TransferDataFromWindow()
{
    RvChartConfiguration& chart = m_record->chartConfig;
    chart.borderPen = m_borderStyle->getPen();
    // As with the grid pen, the colour is set after the pen has been copied, or the copy would
    // overwrite it.
    chart.borderPen.SetColour(m_borderColor->GetColour());
    chart.bg = m_bgColor->GetColour();
    return true;
}

PanelZoneConfiguration::PanelZoneConfiguration(wxWindow* parent, RvChartAllConfiguration* record)
    : FBPanelZoneConfigurationBase(parent),
      m_record(record)
{
    // Translated once, for the life of the process.
    static const wxArrayString entries = [] {
        wxArrayString list;
        for (const char* text : {"Top-Left", "Top-Center", "Top-Right", "Center-Left", "Center-Center", "Center-Right",
                                 "Bottom-Left", "Bottom-Center", "Bottom-Right"})
            list.Add(wxGetTranslation(text));
        return list;
    }();
    // The position of an entry is the index the alignment functions use: entry 5, Center-Right, is
    // 0x800 with 0x200, or 0xA00.
    for (TitleGroup& group : m_groups)
        group.alignment->Append(entries);
}

// Group 0 is the main zone, 1 the volume zone and 2 the indicator zones; the index must stay
// within 0 to 2. m_groups is read with the same index, so both must keep this order.
RvZoneConfiguration* PanelZoneConfiguration::zoneRecord(int group) const
{
    RvZoneConfiguration* records[3] = {&m_record->mainZoneConfig, &m_record->volumeZoneConfig,
                                       &m_record->indicZoneConfig};
    return records[group];
}

bool PanelZoneConfiguration::TransferDataToWindow()
{
    for (int i = 0; i < 3; ++i) {
        const RvZoneConfiguration& zone = *zoneRecord(i);
        TitleGroup& group = m_groups[i];
        group.background->SetColour(zone.titleBgColor);
        group.font->setSelectedColour(zone.titleTextColor);
        group.font->setSelectedFont(zone.titleFont);
        group.alignment->SetSelection(zoneTitleAlignmentToIndex(zone.titleAlignment));
        group.strip->SetValue(zone.hasTitleStrip);
    }
    return true;
}

bool PanelZoneConfiguration::TransferDataFromWindow()
{
    for (int i = 0; i < 3; ++i) {
        RvZoneConfiguration& zone = *zoneRecord(i);
        const TitleGroup& group = m_groups[i];
        zone.titleBgColor = group.background->GetColour();
        zone.titleTextColor = group.font->getSelectedColour();
        zone.titleFont = group.font->getSelectedFont();
        // Only the nine listed combinations survive the trip through the control: 0x300 is shown
        // as entry 2 and comes back as 0x200.
        zone.titleAlignment = zoneTitleAlignmentFromIndex(group.alignment->GetSelection());
        zone.hasTitleStrip = group.strip->GetValue();
    }
    return true;
}

// ---- the dialog -------------------------------------------------------------

DlgChartConfiguration::DlgChartConfiguration(RvChart& chart, std::function<void()> refresh, wxWindow* parent)
    : FBDlgChartConfigurationBase(parent, _("Chart Configuration")),
      m_chart(&chart),
      m_refresh(std::move(refresh))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &DlgChartConfiguration::onInitDialog);
    m_handlers.clicks({{m_resetAllButton, &DlgChartConfiguration::onResetAll},
                       {m_applyButton, &DlgChartConfiguration::onApply},
                       {m_okButton, &DlgChartConfiguration::onOk}});
    rv::form::helpButton(m_helpButton, "topics/customize_chart.htm");
    // Parts the chart lacks are skipped here and below, which leaves the record's initial values
    // for them.
    if (const RvDateAxis* axis = chart.dateAxis())
        m_record.axisConfig = axis->getConfig();
    m_record.chartConfig = chart.getConfig();
    // Zone 2 speaks for all the indicator zones. With two zones or fewer there is none to read, so
    // the current configuration supplies the settings instead.
    m_record.indicZoneConfig = chart.numZones() < 3 ? getCurrentChartAllConfig().indicZoneConfig
                                                    : chart.zoneAt(2)->getConfig();
    if (chart.getMainZone())
        m_record.mainZoneConfig = chart.getMainZone()->getConfig();
    if (chart.getVolumeZone())
        m_record.volumeZoneConfig = chart.getVolumeZone()->getConfig();
    // The indicator can exist without its graphic, so both are tested before the settings are
    // read.
    if (const RvPrice* price = priceOf(chart); price && price->graphic)
        m_record.priceObjConfig = price->graphic->config;
    if (const RvVolume* volume = volumeOf(chart); volume && volume->graphic) {
        m_record.volumeObjConfig.priceUpColor = volume->graphic->priceUpColor;
        m_record.volumeObjConfig.priceDownColor = volume->graphic->priceDownColor;
    }

    // Each page keeps the address of m_record, so the record may be overwritten in place but must
    // not move while the pages exist.
    m_generalPage = new PanelChartConfiguration(m_notebook, &m_record);
    m_pricePage = new PanelPriceConfiguration(m_notebook, &m_record);
    m_zonePage = new PanelZoneConfiguration(m_notebook, &m_record);
    m_axisPage = new PanelAxisConfiguration(m_notebook, &m_record);
    m_notebook->AddPage(m_generalPage, _("General"));
    m_notebook->AddPage(m_pricePage, _("Price and Volume"));
    m_notebook->AddPage(m_zonePage, _("Zone Titles"));
    m_notebook->AddPage(m_axisPage, _("Axis and Grid"));
    rvGrowToSizer(this);
    rvGrowToSizerWhenShown(this);
}

// The header only forward-declares RvChart, so the destructor, which destroys the smart pointer to
// it, is defined where the full type is known.
DlgChartConfiguration::~DlgChartConfiguration() = default;

bool DlgChartConfiguration::TransferDataToWindow()
{
    // The pages' results can be ignored, as all four return true.
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_notebook->GetPage(i)->TransferDataToWindow();
    return true;
}

// Changes the record only; the chart keeps its look until applyToChart is called.
bool DlgChartConfiguration::TransferDataFromWindow()
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_notebook->GetPage(i)->TransferDataFromWindow();
    return true;
}

// Writes the graphics, zones, axes and chart settings first and calls the refresh last, so that
// the redraw sees them all.
void DlgChartConfiguration::applyToChart()
{
    RvChart& chart = *m_chart;
    if (RvPrice* price = priceOf(chart); price && price->graphic)
        price->graphic->config = m_record.priceObjConfig;
    if (RvVolume* volume = volumeOf(chart); volume && volume->graphic) {
        volume->graphic->priceUpColor = m_record.volumeObjConfig.priceUpColor;
        volume->graphic->priceDownColor = m_record.volumeObjConfig.priceDownColor;
        // Raised on each apply, whether or not the two colours differ from before.
        volume->graphic->rebuildScheme = true;
    }
    for (unsigned int i = 0; i < chart.numZones(); ++i) {
        RvZone* zone = chart.zoneAt(i);
        // Chosen by comparing pointers, not by index. In a chart with a main zone, a volume zone
        // and two others, both others receive the same indicator settings.
        zone->setConfig(zone == chart.getMainZone()     ? m_record.mainZoneConfig
                        : zone == chart.getVolumeZone() ? m_record.volumeZoneConfig
                                                        : m_record.indicZoneConfig);
        if (zone->valueAxis())
            zone->valueAxis()->setConfig(m_record.axisConfig);
        // The graphics' colours are set up with the zone.
        zone->markChanged();
    }
    // The date axis takes the same record as the value axes above, so one choice of font and
    // colours serves them all.
    if (chart.getMainZone() && chart.getMainZone()->getDateAxis())
        chart.getMainZone()->getDateAxis()->setConfig(m_record.axisConfig);
    chart.setConfig(m_record.chartConfig);
    // Calling an empty std::function throws, so the test allows a dialog built without a refresh.
    if (m_refresh)
        m_refresh();
}

void DlgChartConfiguration::onInitDialog(wxInitDialogEvent& event)
{
    // Lets the toolkit's own handling of the event run as well.
    event.Skip();
    TransferDataToWindow();
    m_okButton->SetDefault();
}

// Leaves the dialog open. Nothing keeps the chart's earlier look, so an applied change stays even
// if the dialog is then dismissed without OK.
void DlgChartConfiguration::onApply(wxCommandEvent&)
{
    TransferDataFromWindow();
    applyToChart();
}

void DlgChartConfiguration::onOk(wxCommandEvent&)
{
    TransferDataFromWindow();
    applyToChart();
    // The record has just been read from the controls, so the saved default equals what the chart
    // now shows. Apply does not look at this box.
    if (m_saveAsDefault->GetValue())
        saveChartAllConfig(m_record);
    EndModal(wxID_OK);
}

void DlgChartConfiguration::onResetAll(wxCommandEvent&)
{
    // Any answer but Yes keeps the edits.
    if (wxMessageBox(_("It will change all configuration parameters to default values.\nDo you want to reset all?"),
                     kRvCaption, wxYES_NO | wxICON_QUESTION | wxCENTRE, this) != wxYES)
        return;
    // Assigned in place because the pages point at this object. The controls are then reloaded, or
    // the next Apply would read the old values back over the defaults. The chart itself is not
    // touched yet.
    m_record = getDefaultChartAllConfig();
    TransferDataToWindow();
}

bool rvConfigureChart(RvChartView& view)
{
    // Without a chart no dialog opens, and the result is the same as for a dialog ended without
    // OK.
    if (!view.getChartist() || !view.getChartist()->getChart())
        return false;
    // Holding the view by reference works because the dialog is local and modal: it is gone before
    // this function returns.
    DlgChartConfiguration dialog(
        *view.getChartist()->getChart(), [&view] { view.refreshChart(); }, &view);
    // False does not mean an unchanged chart, since Apply may have been used before the dialog was
    // dismissed.
    return dialog.ShowModal() == wxID_OK;
}
