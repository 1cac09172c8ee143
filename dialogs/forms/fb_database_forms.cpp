/*
 * Builds the controls of five dialogs and places them in sizers, without filling in data or
 * binding events. Four dialogs share one pattern: prompt first, then the rows of the grid, then
 * finish with the standard buttons. The security selection lays out two columns of its own
 * instead. The order of the statements matters throughout, because the grid fills its cells in the
 * order of adding and the Tab key follows the order of creation.
 */
#include "dialogs/forms/fb_database_forms.h"

#include <wx/intl.h>

#include "ui/rv_form.h"

#include <utility>

using rv::form::kRowField;
using rv::form::kRowLabel;

// ---- data source selection ------------------------------------------------------

FBDataSelectorDlg::FBDataSelectorDlg(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::GridDialog(parent, title, size, wxDEFAULT_DIALOG_STYLE, {2, 3, 5})
{
    // Each row takes three cells: label, control, button.
    prompt(wxNullBitmap, wxSize(32, 32), _("Please select the format and location of data."));
    m_formatLabel = rv::form::label(m_grid, this, _("Data &Format:"), kRowLabel);
    m_formatChoice = new wxChoice(this, wxID_ANY);
    m_grid->Add(m_formatChoice, 1, wxEXPAND);
    m_detailsButton = new wxButton(this, wxID_ANY, _("&Details ..."));
    // Hidden, yet still added to the grid to hold the third cell of this row. Without it the
    // location label would move up into that cell and shift all that follows.
    m_detailsButton->Hide();
    m_grid->Add(m_detailsButton, 0);
    m_locationLabel = rv::form::label(m_grid, this, _("&Location:"), kRowLabel);
    // Read-only stops typing, not SetValue, so the derived dialog can still fill in the location.
    m_locationText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_grid->Add(m_locationText, 1, wxEXPAND);
    m_browseButton = new wxButton(this, wxID_ANY, _("&Browse ..."));
    m_grid->Add(m_browseButton, 0);
    finish({wxID_OK, wxID_CANCEL, wxID_HELP});
}

// ---- security selection ----------------------------------------------------------

FBSymbolSelectionDlg::FBSymbolSelectionDlg(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_providersLabel = new wxStaticText(this, wxID_ANY, _("&Data providers:"));
    left->Add(m_providersLabel, 0, wxALL, 5);
    // With wxLB_MULTIPLE the selection has to be read with GetSelections. As the list sorts
    // itself, an item's index need not match the order in which it was appended.
    m_providerList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 90), 0, nullptr,
                                   wxLB_SORT | wxLB_MULTIPLE);
    left->Add(m_providerList, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_categoriesLabel = new wxStaticText(this, wxID_ANY, _("&Categories:"));
    left->Add(m_categoriesLabel, 0, wxALL, 5);
    m_categoryList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SORT);
    // The proportion of 1 gives the category list the spare height of the left column; the
    // provider list stays at its own height.
    left->Add(m_categoryList, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_addButton = new wxButton(this, wxID_ANY, _("&Add security ..."));
    left->Add(m_addButton, 0, wxEXPAND | wxALL, 5);
    columns->Add(left, 0, wxEXPAND);

    auto* right = new wxBoxSizer(wxVERTICAL);
    // A report list shows nothing without columns, and none are made here: the derived dialog has
    // to insert them before it adds rows.
    m_securityList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxLC_SORT_ASCENDING);
    right->Add(m_securityList, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_collapseButton = new wxButton(this, wxID_ANY, _(">> Colla&pse"));
    buttons->Add(m_collapseButton, 0, wxALL, 5);
    // The spacer takes up the free width, which keeps the collapse button at the left and the
    // standard buttons at the right.
    buttons->AddStretchSpacer();
    buttons->Add(bar({wxID_OK, wxID_CANCEL, wxID_HELP}), 0, wxALL, 5);
    right->Add(buttons, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);

    SetSizer(columns);
    // SetSizer alone moves nothing until the next size event, so the controls are placed here for
    // the size passed in.
    Layout();
}

// ---- add security ------------------------------------------------------------------

FBAddSymbolDlg::FBAddSymbolDlg(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::GridDialog(parent, title, size, wxDEFAULT_DIALOG_STYLE, {3, 2, 5})
{
    prompt(_("Provide details about symbol you want to add."));
    // Two controls share the field cell in this row. The proportions 2 and 1 give the name about
    // two thirds of the width and the provider one third.
    auto* nameRow = boxRow(_("&Name:"));
    m_nameText = new wxTextCtrl(this, wxID_ANY);
    nameRow->Add(m_nameText, 2, wxEXPAND | wxRIGHT, 5);
    m_providerChoice = new wxChoice(this, wxID_ANY);
    nameRow->Add(m_providerChoice, 1, wxEXPAND);
    m_symbolText = rv::form::labelled<wxTextCtrl>(m_grid, this, _("&Symbol:"), kRowLabel, kRowField, wxID_ANY);
    auto* categoryRow = boxRow(_("&Category:"));
    // wxCB_READONLY limits the choice to listed categories; a new one has to come through the
    // button beside the box.
    m_categoryBox = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxCB_READONLY | wxCB_DROPDOWN | wxCB_SORT);
    categoryRow->Add(m_categoryBox, 1, wxEXPAND | wxRIGHT, 5);
    m_addCategoryButton = new wxButton(this, wxID_ANY, _("&Add category ..."));
    categoryRow->Add(m_addCategoryButton, 0);
    finish({wxID_OK, wxID_CANCEL, wxID_HELP});
}

// ---- add category ------------------------------------------------------------------

FBAddCategoryDlg::FBAddCategoryDlg(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::GridDialog(parent, title, size, wxDEFAULT_DIALOG_STYLE, {3, 2, 5})
{
    prompt(_("Provide details about category you want to add."));
    m_countryChoice = rv::form::labelled<wxChoice>(m_grid, this, _("&Country:"), kRowLabel, kRowField, wxID_ANY);
    m_exchangeText = rv::form::labelled<wxTextCtrl>(m_grid, this, _("E&xchange:"), kRowLabel, kRowField, wxID_ANY);
    auto* types = boxRow(_("&Type:"));
    // GTK always selects one button of a group: a hidden first button holds
    // the selection so that neither type starts selected.
    auto* noType = new wxRadioButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    noType->SetValue(true);
    noType->Hide();
    // Without wxRB_GROUP these two join the group that noType opened, so choosing one clears the
    // other. Both read false until the user picks, a state the derived dialog has to expect.
    m_stockRadio = new wxRadioButton(this, wxID_ANY, _("&Stock"));
    m_indexRadio = new wxRadioButton(this, wxID_ANY, _("&Index"));
    types->Add(m_stockRadio, 0, wxRIGHT, 10);
    types->Add(m_indexRadio, 0);
    finish({wxID_OK, wxID_CANCEL, wxID_HELP});
}

// ---- database info -----------------------------------------------------------------

FBDatabaseInfoDlg::FBDatabaseInfoDlg(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::GridDialog(parent, title, size, wxDEFAULT_DIALOG_STYLE, {2, 2, 5})
{
    prompt(_("Information about database in use."));
    // Pairs each label with the address of the member that receives its control, so both rows are
    // made alike. The entries must have the same pair type for the list to compile.
    for (auto [label, text] : {std::pair{_("Data Format:"), &m_formatText}, std::pair{_("Location:"), &m_locationText}})
        *text = rv::form::labelled<wxTextCtrl>(m_grid, this, label, kRowLabel, kRowField, wxID_ANY, wxEmptyString,
                                               wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    // The fields are read-only, so there is nothing to cancel.
    finish({wxID_OK, wxID_HELP});
}
