/*
 * Builds the chart dialogs and panels in code: each constructor makes its controls, places them in
 * sizers and keeps pointers to those that are used later. The configuration pages work through
 * gridGroup, which opens a titled box with a grid, and through addRow and colourRow, which fill
 * that grid two cells at a time, so the order of calls is the order on screen. The preferences
 * page uses explainedGroup for boxes that begin with a text. Controls in a titled box take that
 * box as parent, not the panel. No events are bound here, and both notebooks are left without
 * pages.
 */
#include "frame/forms/fb_chart_forms.h"

#include "ui/rv_dialog_size.h"
#include "ui/rv_font_picker_ctrl.h"
#include "ui/rv_form.h"
#include "ui/rv_pen_picker.h"

#include <wx/intl.h>

#include <utility>

// Builds one row of date controls above a preview label. Neither picker is given a date, so both
// start at the toolkit's default, which is today.
FBChartExportDlg::FBChartExportDlg(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // The requested size is applied through this helper, which is why the base constructor gets
    // wxDefaultSize.
    rvSetDesignedSize(this, size);
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_startLabel = new wxStaticText(this, wxID_ANY, _("&Start Date:"));
    row->Add(m_startLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_startDate = new wxDatePickerCtrl(this, wxID_ANY);
    row->Add(m_startDate, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_endLabel = new wxStaticText(this, wxID_ANY, _("&End Date:"));
    row->Add(m_endLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_endDate = new wxDatePickerCtrl(this, wxID_ANY);
    row->Add(m_endDate, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_updateButton = new wxButton(this, wxID_ANY, _("&Update preview"));
    row->Add(m_updateButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_mainSizer->Add(row, 0, wxEXPAND, 5);
    m_previewLabel = new wxStaticText(this, wxID_ANY, _("Preview:"));
    m_mainSizer->Add(m_previewLabel, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The preview label is the last item so far, so whatever is appended to m_mainSizer later
    // appears beneath it. Such an addition needs a new Layout() call, as the one here covers only
    // the present items.
    SetSizer(m_mainSizer);
    Layout();
}

namespace {

// A label before its control in a two-column grid.
void addRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* control)
{
    // Each call fills exactly two cells. The grid therefore needs an even number of columns, or a
    // label and its control would be split over two lines.
    auto* text = new wxStaticText(parent, wxID_ANY, label);
    // A width of -1 turns wrapping off, so the label breaks only at its own newlines.
    text->Wrap(-1);
    grid->Add(text, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

// A colour picker (black at first) and its label in a two-column grid.
wxColourPickerCtrl* colourRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label)
{
    // The picker is created before its label but still appears after it: cell order follows the
    // Add calls in addRow, not the order of creation.
    auto* picker = new wxColourPickerCtrl(parent, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize, 0);
    addRow(grid, parent, label, picker);
    return picker;
}

// A titled group around a grid, placed in `into`: returns the group's box (the parent of the
// grid's controls) and the grid.
std::pair<wxWindow*, wxFlexGridSizer*> gridGroup(wxSizer* into, wxWindow* parent, const wxString& title, int rows,
                                                 int cols, int orient = wxVERTICAL, int proportion = 0)
{
    wxStaticBoxSizer* group = rv::form::group(parent, title, orient);
    // With rows = 0 the grid adds lines as cells arrive; with both numbers given, the cells must
    // fit rows * cols.
    auto* grid = new wxFlexGridSizer(rows, cols, 0, 0);
    group->Add(grid, 1, wxEXPAND, 5);
    into->Add(group, proportion, wxEXPAND | wxALL, 5);
    // Both results are borrowed: the box belongs to its parent window and the grid to the group's
    // sizer.
    return {group->GetStaticBox(), grid};
}

// A titled group placed in `into` that opens with a text saying what it is for: returns the group
// and its box (the parent of the group's controls).
std::pair<wxStaticBoxSizer*, wxWindow*> explainedGroup(wxSizer* into, wxWindow* parent, const wxString& title,
                                                       const wxString& text)
{
    // Unlike gridGroup this returns the sizer itself, because callers append their own rows below
    // the text.
    wxStaticBoxSizer* group = rv::form::group(parent, title);
    wxWindow* box = group->GetStaticBox();
    group->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALL, 5);
    into->Add(group, 0, wxEXPAND | wxALL, 5);
    return {group, box};
}

// Initial font, 8 points and upright, of the axis label picker and of the title font pickers in
// the zone groups.
wxFont smallFont()
{
    return wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString);
}

}  // namespace

// Frame of the configuration dialog: notebook on top, then the checkbox, then a button row. Only
// the notebook has a proportion of 1 in the vertical sizer, so extra height goes to the pages.
FBDlgChartConfigurationBase::FBDlgChartConfigurationBase(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // Only the height is designed; -1 leaves the width to be worked out.
    rvSetDesignedSize(this, wxSize(-1, 419));
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_notebook = new wxNotebook(this, wxID_ANY);
    main->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    m_saveAsDefault = new wxCheckBox(this, wxID_ANY,
                                     _("Save this configuration so that it can be used for all new charts."));
    main->Add(m_saveAsDefault, 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_resetAllButton = new wxButton(this, wxID_ANY, _("&Reset All"));
    row->Add(m_resetAllButton, 0, wxALL, 5);
    // The bar receives the address of each button member along with its id, so these members are
    // usable only after this call. Reset All has no standard id and is added to the row
    // separately, before the bar.
    m_buttons = rv::form::buttonBar(this, {{wxID_OK, &m_okButton},
                                           {wxID_APPLY, &m_applyButton},
                                           {wxID_CANCEL, &m_cancelButton},
                                           {wxID_HELP, &m_helpButton}});
    // Proportion 1 gives the bar all the width that Reset All leaves over.
    row->Add(m_buttons, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
    main->Add(row, 0, wxEXPAND, 5);
    SetSizer(main);
    Layout();
    Centre(wxBOTH);
}

// Nests two rows of colour groups inside one large price group and puts the volume group below it.
// The inner groups are children of the price box, the volume group of the panel itself.
FBPanelPriceConfigurationBase::FBPanelPriceConfigurationBase(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* price = rv::form::group(this, _("Price Object Parameters"));
    wxWindow* box = price->GetStaticBox();
    auto* text = new wxStaticText(box, wxID_ANY,
                                  _("Price can be shown as candles, OHLC bar, or simply as a line.\nYou can change "
                                    "color of these objects as you want them to be shown on chart.\nYou can also "
                                    "specify the default width of each tick."));
    text->Wrap(-1);
    price->Add(text, 0, wxALL, 5);

    // The last argument, proportion 1, makes the two groups of a row share its width. The grid has
    // two columns and as many lines as its controls need.
    auto group = [&](wxSizer* row, const wxString& label) { return gridGroup(row, box, label, 0, 2, wxVERTICAL, 1); };
    // The colours of the bars that close up and of those that close down.
    auto upDown = [](wxFlexGridSizer* grid, wxWindow* parent, wxColourPickerCtrl*& up, wxColourPickerCtrl*& down) {
        // The members are passed by reference to pointer, so one helper can fill the candle, bar
        // and volume pairs.
        up = colourRow(grid, parent, _("Price &up color:"));
        down = colourRow(grid, parent, _("Price &down color:"));
    };
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    auto [tickBox, tickGrid] = group(row1, _("Tick Width"));
    // Width runs from 1 to 100 and starts at 1, so zero cannot be chosen.
    m_tickWidth = new wxSpinCtrl(tickBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                                 100, 1);
    addRow(tickGrid, tickBox, _("&Tick width:"), m_tickWidth);
    auto [lineBox, lineGrid] = group(row1, _("Line Color"));
    m_lineColor = colourRow(lineGrid, lineBox, _("&Line color:"));
    price->Add(row1, 0, wxEXPAND, 5);

    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    auto [candleBox, candleGrid] = group(row2, _("Candle Color"));
    upDown(candleGrid, candleBox, m_candleUpColor, m_candleDownColor);
    auto [barBox, barGrid] = group(row2, _("OHLC Bar Color"));
    upDown(barGrid, barBox, m_barUpColor, m_barDownColor);
    price->Add(row2, 0, wxEXPAND, 5);
    main->Add(price, 0, wxEXPAND | wxALL, 5);

    // Four columns put both label and picker pairs on one line: up label, up picker, down label,
    // down picker.
    auto [volumeBox, volumeGrid] = gridGroup(main, this, _("Volume bar colors"), 0, 4, wxHORIZONTAL);
    upDown(volumeGrid, volumeBox, m_volumeUpColor, m_volumeDownColor);
    SetSizerAndFit(main);
}

// Three groups stacked from top to bottom: label font and tick colour, axis locations, then grid
// line style and colour.
FBPanelAxisConfigurationBase::FBPanelAxisConfigurationBase(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto [axisBox, axisGrid] = gridGroup(main, this, _("Axis configuration"), 0, 2);
    // Columns count from 0, so this is the one with the controls: it takes the spare width while
    // the label column keeps its natural size.
    axisGrid->AddGrowableCol(1);
    m_labelFont = new wxeFontPickerCtrl(axisBox, smallFont());
    addRow(axisGrid, axisBox, _("Label &font:"), m_labelFont);
    m_tickColor = colourRow(axisGrid, axisBox, _("&Tick color:"));

    // Two lines of three cells hold the five boxes: left, right and below chart on the first line,
    // the two zone boxes on the second. One cell stays free; a seventh box would not fit.
    auto [locBox, checks] = gridGroup(main, this, _("Axis locations"), 2, 3);
    checks->SetFlexibleDirection(wxBOTH);
    m_axisLeft = new wxCheckBox(locBox, wxID_ANY, _("Axis on &left"));
    m_axisRight = new wxCheckBox(locBox, wxID_ANY, _("Axis on &right"));
    m_axisBelowChart = new wxCheckBox(locBox, wxID_ANY, _("Axis below chart"));
    m_axisBelowMainZone = new wxCheckBox(locBox, wxID_ANY, _("Axis below main zone"));
    m_axisBelowAllZones = new wxCheckBox(locBox, wxID_ANY, _("Axis below all zones"));
    for (wxCheckBox* box : {m_axisLeft, m_axisRight, m_axisBelowChart, m_axisBelowMainZone, m_axisBelowAllZones})
        checks->Add(box, 0, wxALL, 5);

    auto [gridBox, gridGrid] = gridGroup(main, this, _("Grid color and style"), 0, 2);
    m_gridStyle = new wxPenPicker(gridBox);
    // Gives the style picker a definite initial choice, its first entry.
    m_gridStyle->SetSelection(0);
    addRow(gridGrid, gridBox, _("&Grid style:"), m_gridStyle);
    m_gridColor = colourRow(gridGrid, gridBox, _("Gr&id color:"));
    SetSizerAndFit(main);
}

FBPanelChartConfigurationBase::FBPanelChartConfigurationBase(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    // Three lines of two cells are exactly used up by the three pairs below. Adding a fourth pair
    // means raising the row count too.
    auto [box, grid] = gridGroup(main, this, _("Colors and styles"), 3, 2);
    grid->SetFlexibleDirection(wxBOTH);
    m_borderStyle = new wxPenPicker(box);
    addRow(grid, box, _("&Border style:"), m_borderStyle);
    m_borderColor = colourRow(grid, box, _("B&order color:"));
    m_bgColor = colourRow(grid, box, _("&Background color:"));
    SetSizerAndFit(main);
}

// The index in m_groups is fixed by these calls: 0 is the main zone, 1 the volume zone, 2 the
// indicator zone. Code that reads the controls has to use the same order.
FBPanelZoneConfigurationBase::FBPanelZoneConfigurationBase(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(addGroup(_("Main zone"), m_groups[0]), 0, wxEXPAND | wxALL, 5);
    main->Add(addGroup(_("Volume zone"), m_groups[1]), 0, wxEXPAND | wxALL, 5);
    main->Add(addGroup(_("Indicator zone"), m_groups[2]), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(main);
}

// Builds the title controls of one zone and stores them in `group`, which must be an element that
// outlives the call. The returned sizer is not yet placed anywhere; the caller adds it to the
// page.
wxStaticBoxSizer* FBPanelZoneConfigurationBase::addGroup(const wxString& label, TitleGroup& group)
{
    auto* sizer = rv::form::group(this, label);
    wxWindow* box = sizer->GetStaticBox();
    // Eight cells make two lines of four: font label, font picker, alignment label, choice; then
    // checkbox, spacer, colour label, colour picker.
    auto* grid = new wxFlexGridSizer(0, 4, 0, 0);
    group.font = new wxeFontPickerCtrl(box, smallFont());
    addRow(grid, box, _("Title &font:"), group.font);
    // The choice is created without entries, so it has no selection until some are appended.
    group.alignment = new wxChoice(box, wxID_ANY);
    addRow(grid, box, _("Title ali&gnment:"), group.alignment);
    group.strip = new wxCheckBox(box, wxID_ANY, _("&Separate title bar."));
    grid->Add(group.strip, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The checkbox carries its own text and uses one cell, so this empty item fills the second.
    // Without it the colour label would move into column 1 and the pairs would no longer line up
    // with the line above.
    grid->AddSpacer(0);
    group.background = colourRow(grid, box, _("Title &background color:"));
    sizer->Add(grid, 1, wxEXPAND, 5);
    return sizer;
}

FBPreferencesDlg::FBPreferencesDlg(wxWindow* parent, const wxString& title)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_notebook = new wxNotebook(this, wxID_ANY);
    main->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    // The button bar comes from the BarDialog base, which is why this dialog has no button members
    // of its own.
    auto* buttons = bar({wxID_OK, wxID_CANCEL, wxID_HELP});
    main->Add(buttons, 0, wxEXPAND | wxBOTTOM, 5);
    // The fit measures the notebook while it is still empty; pages added later are not part of
    // this size.
    SetSizerAndFit(main);
    Centre(wxBOTH);
}

FBChartPrefPanel::FBChartPrefPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    // Holds a 32 by 32 place for a picture that is set later.
    m_bitmap = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(32, 32));
    auto* intro = new wxStaticText(this, wxID_ANY,
                                   _("You can set default settings for chart.\nPlease note that these settings will "
                                     "not affect already displayed charts."));
    main->Add(rv::form::head(m_bitmap, intro), 0, wxEXPAND);

    // The group and its box are used differently: the box is the parent of the radio buttons, the
    // group's sizer receives their row.
    auto [styleGroup, styleBox] =
        explainedGroup(main, this, _("Chart Style"),
                       _("Price history of a security can be shown in variety of ways on a chart.\nChoose "
                         "your favourite style as default."));
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    m_candle = new wxRadioButton(styleBox, wxID_ANY, _("&Candle"), wxDefaultPosition, wxDefaultSize, 0);
    m_bar = new wxRadioButton(styleBox, wxID_ANY, _("OHLC &Bar"), wxDefaultPosition, wxDefaultSize, 0);
    m_line = new wxRadioButton(styleBox, wxID_ANY, _("&Line"), wxDefaultPosition, wxDefaultSize, 0);
    for (wxRadioButton* radio : {m_candle, m_bar, m_line})
        radios->Add(radio, 0, wxALL, 5);
    styleGroup->Add(radios, 0, wxEXPAND, 5);

    auto [heights, heightBox] =
        explainedGroup(main, this, _("Zone Heights"),
                       _("A chart can have many zones, viz. price zone, volume zone and multiple indicator "
                         "zones.\nYou can specify default height of these zones."));
    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    // The box is copied under a new name because a structured binding cannot be captured directly
    // before C++20. Each call adds one line to the grid and returns the control for its member.
    auto spin = [grid, box = heightBox](const wxString& label) {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        // Starts at 0 and cannot go negative.
        auto* control = new wxSpinCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                       0, 99999999, 0);
        grid->Add(control, 0, wxALL, 5);
        return control;
    };
    m_mainHeight = spin(_("&Price zone height:"));
    m_volumeHeight = spin(_("&Volume zone height:"));
    m_indicatorHeight = spin(_("&Indicator zone heights:"));
    heights->Add(grid, 0, wxEXPAND, 5);

    auto [tmpl, tmplBox] =
        explainedGroup(main, this, _("Default Template"),
                       _("A Template is a collection of indicators with well defined graphics.\nYou can create "
                         "Template file from chart by selecting 'Chart->Save Indicators as Template' menu "
                         "item.\nIf default Template is specified then charts are created with indicators "
                         "added from default Template."));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(tmplBox, wxID_ANY, _("&Template file:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_templateFile = new wxTextCtrl(tmplBox, wxID_ANY);
    // The text field alone has a proportion, so it stretches while the label and the Browse button
    // keep their widths.
    row->Add(m_templateFile, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_browseButton = new wxButton(tmplBox, wxID_ANY, _("&Browse..."));
    row->Add(m_browseButton, 0, wxALL, 5);
    tmpl->Add(row, 0, wxEXPAND, 5);
    SetSizerAndFit(main);
}
