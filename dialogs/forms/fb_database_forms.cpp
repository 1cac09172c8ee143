#include "dialogs/forms/fb_database_forms.h"

#include <wx/intl.h>

namespace {

// OK (or the first button given), Cancel and Help in the platform's order.
wxStdDialogButtonSizer* standardButtons(wxWindow* parent, wxButton*& ok, wxButton** cancel, wxButton** help)
{
    auto* sizer = new wxStdDialogButtonSizer;
    ok = new wxButton(parent, wxID_OK);
    sizer->AddButton(ok);
    if (cancel) {
        *cancel = new wxButton(parent, wxID_CANCEL);
        sizer->AddButton(*cancel);
    }
    if (help) {
        *help = new wxButton(parent, wxID_HELP);
        sizer->AddButton(*help);
    }
    sizer->Realize();
    return sizer;
}

}  // namespace

// ---- data source selection ------------------------------------------------------

FBDataSelectorDlg::FBDataSelectorDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    m_icon = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    m_icon->SetMinSize(wxSize(32, 32));
    head->Add(m_icon, 0, wxALL, 5);
    m_prompt = new wxStaticText(this, wxID_ANY, _("Please select the format and location of data."));
    head->Add(m_prompt, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(head, 0, wxEXPAND);

    auto* grid = new wxFlexGridSizer(2, 3, 5, 5);
    grid->AddGrowableCol(1);
    m_formatLabel = new wxStaticText(this, wxID_ANY, _("Data &Format:"));
    grid->Add(m_formatLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_formatChoice = new wxChoice(this, wxID_ANY);
    grid->Add(m_formatChoice, 1, wxEXPAND);
    m_detailsButton = new wxButton(this, wxID_ANY, _("&Details ..."));
    m_detailsButton->Hide();
    grid->Add(m_detailsButton, 0);
    m_locationLabel = new wxStaticText(this, wxID_ANY, _("&Location:"));
    grid->Add(m_locationLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_locationText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    grid->Add(m_locationText, 1, wxEXPAND);
    m_browseButton = new wxButton(this, wxID_ANY, _("&Browse ..."));
    grid->Add(m_browseButton, 0);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    top->Add(standardButtons(this, m_okButton, &m_cancelButton, &m_helpButton), 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
    connectEvents(true);
}

FBDataSelectorDlg::~FBDataSelectorDlg()
{
    connectEvents(false);
}

void FBDataSelectorDlg::connectEvents(bool connect)
{
    if (connect) {
        Bind(wxEVT_INIT_DIALOG, &FBDataSelectorDlg::onInitDialog, this);
        m_formatChoice->Bind(wxEVT_CHOICE, &FBDataSelectorDlg::onFormatSelected, this);
        m_detailsButton->Bind(wxEVT_BUTTON, &FBDataSelectorDlg::onDetails, this);
        m_browseButton->Bind(wxEVT_BUTTON, &FBDataSelectorDlg::onBrowse, this);
        m_cancelButton->Bind(wxEVT_BUTTON, &FBDataSelectorDlg::onCancel, this);
        m_helpButton->Bind(wxEVT_BUTTON, &FBDataSelectorDlg::onHelp, this);
        m_okButton->Bind(wxEVT_BUTTON, &FBDataSelectorDlg::onOk, this);
    } else {
        Unbind(wxEVT_INIT_DIALOG, &FBDataSelectorDlg::onInitDialog, this);
        m_formatChoice->Unbind(wxEVT_CHOICE, &FBDataSelectorDlg::onFormatSelected, this);
        m_detailsButton->Unbind(wxEVT_BUTTON, &FBDataSelectorDlg::onDetails, this);
        m_browseButton->Unbind(wxEVT_BUTTON, &FBDataSelectorDlg::onBrowse, this);
        m_cancelButton->Unbind(wxEVT_BUTTON, &FBDataSelectorDlg::onCancel, this);
        m_helpButton->Unbind(wxEVT_BUTTON, &FBDataSelectorDlg::onHelp, this);
        m_okButton->Unbind(wxEVT_BUTTON, &FBDataSelectorDlg::onOk, this);
    }
}

// ---- security selection ----------------------------------------------------------

FBSymbolSelectionDlg::FBSymbolSelectionDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_providersLabel = new wxStaticText(this, wxID_ANY, _("&Data providers:"));
    left->Add(m_providersLabel, 0, wxALL, 5);
    m_providerList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 90), 0, nullptr,
                                   wxLB_SORT | wxLB_MULTIPLE);
    left->Add(m_providerList, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_categoriesLabel = new wxStaticText(this, wxID_ANY, _("&Categories:"));
    left->Add(m_categoriesLabel, 0, wxALL, 5);
    m_categoryList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SORT);
    left->Add(m_categoryList, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_addButton = new wxButton(this, wxID_ANY, _("&Add security ..."));
    left->Add(m_addButton, 0, wxEXPAND | wxALL, 5);
    columns->Add(left, 0, wxEXPAND);

    auto* right = new wxBoxSizer(wxVERTICAL);
    m_securityList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxLC_SORT_ASCENDING);
    right->Add(m_securityList, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_collapseButton = new wxButton(this, wxID_ANY, _(">> Colla&pse"));
    buttons->Add(m_collapseButton, 0, wxALL, 5);
    buttons->AddStretchSpacer();
    buttons->Add(standardButtons(this, m_okButton, &m_cancelButton, &m_helpButton), 0, wxALL, 5);
    right->Add(buttons, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);

    SetSizer(columns);
    Layout();
    connectEvents(true);
}

FBSymbolSelectionDlg::~FBSymbolSelectionDlg()
{
    connectEvents(false);
}

void FBSymbolSelectionDlg::connectEvents(bool connect)
{
    if (connect) {
        Bind(wxEVT_INIT_DIALOG, &FBSymbolSelectionDlg::onInitDialog, this);
        m_providerList->Bind(wxEVT_LISTBOX, &FBSymbolSelectionDlg::onDataProviderSelected, this);
        m_categoryList->Bind(wxEVT_CHECKLISTBOX, &FBSymbolSelectionDlg::onCategoryToggled, this);
        m_categoryList->Bind(wxEVT_RIGHT_DOWN, &FBSymbolSelectionDlg::onCategoryRightDown, this);
        m_addButton->Bind(wxEVT_BUTTON, &FBSymbolSelectionDlg::onAddSecurity, this);
        m_securityList->Bind(wxEVT_KEY_DOWN, &FBSymbolSelectionDlg::onListKeyDown, this);
        m_securityList->Bind(wxEVT_LEFT_DCLICK, &FBSymbolSelectionDlg::onListDoubleClick, this);
        m_securityList->Bind(wxEVT_LIST_COL_CLICK, &FBSymbolSelectionDlg::onListColumnClick, this);
        m_securityList->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &FBSymbolSelectionDlg::onListItemRightClick, this);
        m_securityList->Bind(wxEVT_SIZE, &FBSymbolSelectionDlg::onListSize, this);
        m_collapseButton->Bind(wxEVT_BUTTON, &FBSymbolSelectionDlg::onExpandCollapse, this);
        m_helpButton->Bind(wxEVT_BUTTON, &FBSymbolSelectionDlg::onHelp, this);
        m_okButton->Bind(wxEVT_BUTTON, &FBSymbolSelectionDlg::onOk, this);
    } else {
        Unbind(wxEVT_INIT_DIALOG, &FBSymbolSelectionDlg::onInitDialog, this);
        m_providerList->Unbind(wxEVT_LISTBOX, &FBSymbolSelectionDlg::onDataProviderSelected, this);
        m_categoryList->Unbind(wxEVT_CHECKLISTBOX, &FBSymbolSelectionDlg::onCategoryToggled, this);
        m_categoryList->Unbind(wxEVT_RIGHT_DOWN, &FBSymbolSelectionDlg::onCategoryRightDown, this);
        m_addButton->Unbind(wxEVT_BUTTON, &FBSymbolSelectionDlg::onAddSecurity, this);
        m_securityList->Unbind(wxEVT_KEY_DOWN, &FBSymbolSelectionDlg::onListKeyDown, this);
        m_securityList->Unbind(wxEVT_LEFT_DCLICK, &FBSymbolSelectionDlg::onListDoubleClick, this);
        m_securityList->Unbind(wxEVT_LIST_COL_CLICK, &FBSymbolSelectionDlg::onListColumnClick, this);
        m_securityList->Unbind(wxEVT_LIST_ITEM_RIGHT_CLICK, &FBSymbolSelectionDlg::onListItemRightClick, this);
        m_securityList->Unbind(wxEVT_SIZE, &FBSymbolSelectionDlg::onListSize, this);
        m_collapseButton->Unbind(wxEVT_BUTTON, &FBSymbolSelectionDlg::onExpandCollapse, this);
        m_helpButton->Unbind(wxEVT_BUTTON, &FBSymbolSelectionDlg::onHelp, this);
        m_okButton->Unbind(wxEVT_BUTTON, &FBSymbolSelectionDlg::onOk, this);
    }
}

// ---- add security ------------------------------------------------------------------

FBAddSymbolDlg::FBAddSymbolDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_prompt = new wxStaticText(this, wxID_ANY, _("Provide details about symbol you want to add."));
    top->Add(m_prompt, 0, wxALL, 5);

    auto* grid = new wxFlexGridSizer(3, 2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("&Name:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    m_nameText = new wxTextCtrl(this, wxID_ANY);
    nameRow->Add(m_nameText, 2, wxEXPAND | wxRIGHT, 5);
    m_providerChoice = new wxChoice(this, wxID_ANY);
    nameRow->Add(m_providerChoice, 1, wxEXPAND);
    grid->Add(nameRow, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("&Symbol:")), 0, wxALIGN_CENTER_VERTICAL);
    m_symbolText = new wxTextCtrl(this, wxID_ANY);
    grid->Add(m_symbolText, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("&Category:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    m_categoryBox = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxCB_READONLY | wxCB_DROPDOWN | wxCB_SORT);
    categoryRow->Add(m_categoryBox, 1, wxEXPAND | wxRIGHT, 5);
    m_addCategoryButton = new wxButton(this, wxID_ANY, _("&Add category ..."));
    categoryRow->Add(m_addCategoryButton, 0);
    grid->Add(categoryRow, 1, wxEXPAND);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    top->Add(standardButtons(this, m_okButton, &m_cancelButton, &m_helpButton), 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
    connectEvents(true);
}

FBAddSymbolDlg::~FBAddSymbolDlg()
{
    connectEvents(false);
}

void FBAddSymbolDlg::connectEvents(bool connect)
{
    if (connect) {
        Bind(wxEVT_INIT_DIALOG, &FBAddSymbolDlg::onInitDialog, this);
        m_addCategoryButton->Bind(wxEVT_BUTTON, &FBAddSymbolDlg::onAddCategory, this);
        m_helpButton->Bind(wxEVT_BUTTON, &FBAddSymbolDlg::onHelp, this);
        m_okButton->Bind(wxEVT_BUTTON, &FBAddSymbolDlg::onOk, this);
    } else {
        Unbind(wxEVT_INIT_DIALOG, &FBAddSymbolDlg::onInitDialog, this);
        m_addCategoryButton->Unbind(wxEVT_BUTTON, &FBAddSymbolDlg::onAddCategory, this);
        m_helpButton->Unbind(wxEVT_BUTTON, &FBAddSymbolDlg::onHelp, this);
        m_okButton->Unbind(wxEVT_BUTTON, &FBAddSymbolDlg::onOk, this);
    }
}

// ---- add category ------------------------------------------------------------------

FBAddCategoryDlg::FBAddCategoryDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_prompt = new wxStaticText(this, wxID_ANY, _("Provide details about category you want to add."));
    top->Add(m_prompt, 0, wxALL, 5);

    auto* grid = new wxFlexGridSizer(3, 2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("&Country:")), 0, wxALIGN_CENTER_VERTICAL);
    m_countryChoice = new wxChoice(this, wxID_ANY);
    grid->Add(m_countryChoice, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("E&xchange:")), 0, wxALIGN_CENTER_VERTICAL);
    m_exchangeText = new wxTextCtrl(this, wxID_ANY);
    grid->Add(m_exchangeText, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("&Type:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* types = new wxBoxSizer(wxHORIZONTAL);
    // GTK always selects one button of a group: a hidden first button holds
    // the selection so that neither type starts selected.
    auto* noType = new wxRadioButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    noType->SetValue(true);
    noType->Hide();
    m_stockRadio = new wxRadioButton(this, wxID_ANY, _("&Stock"));
    m_indexRadio = new wxRadioButton(this, wxID_ANY, _("&Index"));
    types->Add(m_stockRadio, 0, wxRIGHT, 10);
    types->Add(m_indexRadio, 0);
    grid->Add(types, 1, wxEXPAND);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    top->Add(standardButtons(this, m_okButton, &m_cancelButton, &m_helpButton), 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
    connectEvents(true);
}

FBAddCategoryDlg::~FBAddCategoryDlg()
{
    connectEvents(false);
}

void FBAddCategoryDlg::connectEvents(bool connect)
{
    if (connect) {
        Bind(wxEVT_INIT_DIALOG, &FBAddCategoryDlg::onInitDialog, this);
        m_helpButton->Bind(wxEVT_BUTTON, &FBAddCategoryDlg::onHelp, this);
        m_okButton->Bind(wxEVT_BUTTON, &FBAddCategoryDlg::onOk, this);
    } else {
        Unbind(wxEVT_INIT_DIALOG, &FBAddCategoryDlg::onInitDialog, this);
        m_helpButton->Unbind(wxEVT_BUTTON, &FBAddCategoryDlg::onHelp, this);
        m_okButton->Unbind(wxEVT_BUTTON, &FBAddCategoryDlg::onOk, this);
    }
}

// ---- database info -----------------------------------------------------------------

FBDatabaseInfoDlg::FBDatabaseInfoDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_heading = new wxStaticText(this, wxID_ANY, _("Information about database in use."));
    top->Add(m_heading, 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Data Format:")), 0, wxALIGN_CENTER_VERTICAL);
    m_formatText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    grid->Add(m_formatText, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Location:")), 0, wxALIGN_CENTER_VERTICAL);
    m_locationText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    grid->Add(m_locationText, 1, wxEXPAND);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    top->Add(standardButtons(this, m_okButton, nullptr, &m_helpButton), 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
    m_helpButton->Bind(wxEVT_BUTTON, &FBDatabaseInfoDlg::onHelp, this);
}

FBDatabaseInfoDlg::~FBDatabaseInfoDlg()
{
    m_helpButton->Unbind(wxEVT_BUTTON, &FBDatabaseInfoDlg::onHelp, this);
}
