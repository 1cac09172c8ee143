#include "dialogs/forms/fb_price_history_forms.h"

#include "dialogs/wnd_hist_list_ctrl.h"

#include <wx/intl.h>

// ---- price-history editor ----------------------------------------------------------

FBDlgPriceHistoryBase::FBDlgPriceHistoryBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_quoteList = new WndHistListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_SORT_HEADER | wxVSCROLL);
    top->Add(m_quoteList, 1, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_addButton = new wxButton(this, wxID_ADD, _("&Add ..."));
    row->Add(m_addButton, 0, wxALL, 5);
    m_modifyButton = new wxButton(this, wxID_ANY, _("&Modify ..."));
    m_modifyButton->Disable();
    row->Add(m_modifyButton, 0, wxALL, 5);
    m_deleteButton = new wxButton(this, wxID_REMOVE, _("&Delete"));
    m_deleteButton->Disable();
    row->Add(m_deleteButton, 0, wxALL, 5);
    row->AddStretchSpacer();
    m_detectSplitsButton = new wxButton(this, wxID_ANY, _("Detect S&plits ..."));
    row->Add(m_detectSplitsButton, 0, wxALL, 5);
    m_splitButton = new wxButton(this, wxID_ANY, _("&Split ..."));
    row->Add(m_splitButton, 0, wxALL, 5);
    top->Add(row, 0, wxEXPAND);

    auto* buttons = new wxStdDialogButtonSizer;
    m_saveButton = new wxButton(this, wxID_SAVE);
    buttons->AddButton(m_saveButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL);
    buttons->AddButton(m_cancelButton);
    m_helpButton = new wxButton(this, wxID_HELP);
    buttons->AddButton(m_helpButton);
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
    connectEvents(true);
}

FBDlgPriceHistoryBase::~FBDlgPriceHistoryBase()
{
    connectEvents(false);
}

void FBDlgPriceHistoryBase::connectEvents(bool connect)
{
    if (connect) {
        Bind(wxEVT_CLOSE_WINDOW, &FBDlgPriceHistoryBase::onClose, this);
        Bind(wxEVT_INIT_DIALOG, &FBDlgPriceHistoryBase::onInitDialog, this);
        m_quoteList->Bind(wxEVT_LIST_ITEM_DESELECTED, &FBDlgPriceHistoryBase::onItemDeselected, this);
        m_quoteList->Bind(wxEVT_LIST_ITEM_SELECTED, &FBDlgPriceHistoryBase::onItemSelected, this);
        m_addButton->Bind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onAdd, this);
        m_modifyButton->Bind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onModify, this);
        m_deleteButton->Bind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onDelete, this);
        m_detectSplitsButton->Bind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onDetectSplits, this);
        m_splitButton->Bind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onSplit, this);
        m_cancelButton->Bind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onCancel, this);
        m_helpButton->Bind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onHelp, this);
        m_saveButton->Bind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onApply, this);
    } else {
        Unbind(wxEVT_CLOSE_WINDOW, &FBDlgPriceHistoryBase::onClose, this);
        Unbind(wxEVT_INIT_DIALOG, &FBDlgPriceHistoryBase::onInitDialog, this);
        m_quoteList->Unbind(wxEVT_LIST_ITEM_DESELECTED, &FBDlgPriceHistoryBase::onItemDeselected, this);
        m_quoteList->Unbind(wxEVT_LIST_ITEM_SELECTED, &FBDlgPriceHistoryBase::onItemSelected, this);
        m_addButton->Unbind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onAdd, this);
        m_modifyButton->Unbind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onModify, this);
        m_deleteButton->Unbind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onDelete, this);
        m_detectSplitsButton->Unbind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onDetectSplits, this);
        m_splitButton->Unbind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onSplit, this);
        m_cancelButton->Unbind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onCancel, this);
        m_helpButton->Unbind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onHelp, this);
        m_saveButton->Unbind(wxEVT_BUTTON, &FBDlgPriceHistoryBase::onApply, this);
    }
}

// ---- quote ----------------------------------------------------------------------------

FBDlgQuoteBase::FBDlgQuoteBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(0, 2, 5, 5);
    grid->AddGrowableCol(1);
    grid->SetFlexibleDirection(wxBOTH);
    auto field = [&](const wxString& label, wxWindowID fieldId, wxStaticText** labelOut) {
        auto* text = new wxStaticText(this, wxID_ANY, label);
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        auto* ctrl = new wxTextCtrl(this, fieldId);
        grid->Add(ctrl, 1, wxEXPAND);
        if (labelOut)
            *labelOut = text;
        return ctrl;
    };
    grid->Add(new wxStaticText(this, wxID_ANY, _("&Date:")), 0, wxALIGN_CENTER_VERTICAL);
    m_datePicker = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN);
    grid->Add(m_datePicker, 1, wxEXPAND);
    m_openText = field(_("&Open:"), wxID_ANY, nullptr);
    m_highText = field(_("&High:"), wxID_ANY, nullptr);
    m_lowText = field(_("&Low:"), wxID_ANY, nullptr);
    m_closeText = field(_("&Close:"), wxID_ANY, nullptr);
    m_volumeText = field(_("&Volume:"), 1000, nullptr);
    m_openInterestText = field(_("Open &Interest:"), 1001, &m_openInterestLabel);
    m_navText = field(_("&Nav:"), wxID_ANY, &m_navLabel);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK);
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL);
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
    Bind(wxEVT_INIT_DIALOG, &FBDlgQuoteBase::onInitDialog, this);
}

FBDlgQuoteBase::~FBDlgQuoteBase()
{
    Unbind(wxEVT_INIT_DIALOG, &FBDlgQuoteBase::onInitDialog, this);
}

// ---- split ----------------------------------------------------------------------------

FBDlgSplitBase::FBDlgSplitBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    m_icon = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    head->Add(m_icon, 0, wxALL, 5);
    m_prompt = new wxStaticText(this, wxID_ANY, _("Select split-ratio and the date\r\nwhen split came into effect."));
    head->Add(m_prompt, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(head, 0, wxEXPAND);

    auto* grid = new wxFlexGridSizer(0, 2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Split &Date:")), 0, wxALIGN_CENTER_VERTICAL);
    m_datePicker = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    grid->Add(m_datePicker, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("&Old number of shares:")), 0, wxALIGN_CENTER_VERTICAL);
    m_oldSharesText = new wxTextCtrl(this, wxID_ANY);
    grid->Add(m_oldSharesText, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("&New number of shares:")), 0, wxALIGN_CENTER_VERTICAL);
    m_newSharesText = new wxTextCtrl(this, wxID_ANY);
    grid->Add(m_newSharesText, 1, wxEXPAND);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK);
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL);
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
    Bind(wxEVT_INIT_DIALOG, &FBDlgSplitBase::onInitDialog, this);
}

FBDlgSplitBase::~FBDlgSplitBase()
{
    Unbind(wxEVT_INIT_DIALOG, &FBDlgSplitBase::onInitDialog, this);
}

// ---- split details ----------------------------------------------------------------------

FBDlgSplitDetailsBase::FBDlgSplitDetailsBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, _("Detected &splits:")), 0, wxALL, 5);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    m_splitList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_NO_SORT_HEADER | wxLC_SINGLE_SEL);
    middle->Add(m_splitList, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_addButton = new wxButton(this, wxID_ANY, _("&Add ..."));
    m_modifyButton = new wxButton(this, wxID_ANY, _("&Modify"));
    m_modifyButton->Disable();
    m_deleteButton = new wxButton(this, wxID_ANY, _("&Delete"));
    m_deleteButton->Disable();
    m_applyButton = new wxButton(this, wxID_ANY, _("A&pply"));
    m_applyButton->Disable();
    m_applyAllButton = new wxButton(this, wxID_ANY, _("Apply A&ll"));
    m_helpButton = new wxButton(this, wxID_ANY, _("&Help"));
    m_closeButton = new wxButton(this, wxID_CANCEL, _("Close"));
    for (wxButton* b : {m_addButton, m_modifyButton, m_deleteButton, m_applyButton, m_applyAllButton})
        column->Add(b, 0, wxEXPAND | wxBOTTOM, 5);
    column->AddStretchSpacer();
    column->Add(m_helpButton, 0, wxEXPAND | wxBOTTOM, 5);
    column->Add(m_closeButton, 0, wxEXPAND);
    middle->Add(column, 0, wxEXPAND | wxALL, 5);
    top->Add(middle, 1, wxEXPAND);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_icon = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    m_icon->SetMinSize(wxSize(32, 32));
    bottom->Add(m_icon, 0, wxALL, 5);
    m_warning = new wxStaticText(this, wxID_ANY,
                                 _("Quarvel attempted to detect possible splits.\nQuarvel might have missed some "
                                   "and/or might have wrongly\ndetected some false splits.\nAn inspection of these "
                                   "values are advised before they are used."));
    bottom->Add(m_warning, 1, wxALL, 5);
    top->Add(bottom, 0, wxEXPAND);
    SetSizer(top);
    Layout();
    connectEvents(true);
}

FBDlgSplitDetailsBase::~FBDlgSplitDetailsBase()
{
    connectEvents(false);
}

void FBDlgSplitDetailsBase::connectEvents(bool connect)
{
    if (connect) {
        Bind(wxEVT_INIT_DIALOG, &FBDlgSplitDetailsBase::onInitDialog, this);
        m_splitList->Bind(wxEVT_LIST_ITEM_DESELECTED, &FBDlgSplitDetailsBase::onItemDeselected, this);
        m_splitList->Bind(wxEVT_LIST_ITEM_SELECTED, &FBDlgSplitDetailsBase::onItemSelected, this);
        m_addButton->Bind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onAdd, this);
        m_modifyButton->Bind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onModify, this);
        m_deleteButton->Bind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onDelete, this);
        m_applyButton->Bind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onApply, this);
        m_applyAllButton->Bind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onApplyAll, this);
        m_helpButton->Bind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onHelp, this);
        m_closeButton->Bind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onClose, this);
    } else {
        Unbind(wxEVT_INIT_DIALOG, &FBDlgSplitDetailsBase::onInitDialog, this);
        m_splitList->Unbind(wxEVT_LIST_ITEM_DESELECTED, &FBDlgSplitDetailsBase::onItemDeselected, this);
        m_splitList->Unbind(wxEVT_LIST_ITEM_SELECTED, &FBDlgSplitDetailsBase::onItemSelected, this);
        m_addButton->Unbind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onAdd, this);
        m_modifyButton->Unbind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onModify, this);
        m_deleteButton->Unbind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onDelete, this);
        m_applyButton->Unbind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onApply, this);
        m_applyAllButton->Unbind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onApplyAll, this);
        m_helpButton->Unbind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onHelp, this);
        m_closeButton->Unbind(wxEVT_BUTTON, &FBDlgSplitDetailsBase::onClose, this);
    }
}
