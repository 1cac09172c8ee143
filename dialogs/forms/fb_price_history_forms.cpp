/*
 * Builds the price-history editor and the dialogs for a quote, a split and a list of detected
 * splits. The editor and the split list are plain dialogs that assemble their own sizers, whereas
 * the quote and split forms fill the two-column grid of GridDialog and end with finish(). In those
 * grids items fill the cells from left to right, so each label must be added just before its
 * field. Buttons that change an existing row start disabled, and enabling them is left to derived
 * classes.
 */
#include "dialogs/forms/fb_price_history_forms.h"

#include "dialogs/wnd_hist_list_ctrl.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <wx/intl.h>

using rv::form::kRowField;
using rv::form::kRowLabel;

// ---- price-history editor ----------------------------------------------------------

FBDlgPriceHistoryBase::FBDlgPriceHistoryBase(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // The wxDialog constructor gets the default size; the designed one is applied here, before the
    // controls are made.
    rvSetDesignedSize(this, size);
    auto* top = new wxBoxSizer(wxVERTICAL);
    // A virtual list stores no rows: it asks for each visible cell's text when drawing, and the
    // row count must be set with SetItemCount() whenever the data changes.
    m_quoteList = new WndHistListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_SORT_HEADER | wxVSCROLL);
    top->Add(m_quoteList, 1, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_addButton = new wxButton(this, wxID_ADD, _("&Add ..."));
    row->Add(m_addButton, 0, wxALL, 5);
    m_modifyButton = new wxButton(this, wxID_ANY, _("&Modify ..."));
    // Modify and Delete start disabled, while Add is usable even with an empty history.
    m_modifyButton->Disable();
    row->Add(m_modifyButton, 0, wxALL, 5);
    m_deleteButton = new wxButton(this, wxID_REMOVE, _("&Delete"));
    m_deleteButton->Disable();
    row->Add(m_deleteButton, 0, wxALL, 5);
    // Separates the buttons that edit quotes, on the left, from the two for splits on the right.
    row->AddStretchSpacer();
    m_detectSplitsButton = new wxButton(this, wxID_ANY, _("Detect S&plits ..."));
    row->Add(m_detectSplitsButton, 0, wxALL, 5);
    m_splitButton = new wxButton(this, wxID_ANY, _("&Split ..."));
    row->Add(m_splitButton, 0, wxALL, 5);
    top->Add(row, 0, wxEXPAND);

    // Each id is paired with the address of the member that receives its button.
    top->Add(rv::form::buttonBar(
                 this, {{wxID_SAVE, &m_saveButton}, {wxID_CANCEL, &m_cancelButton}, {wxID_HELP, &m_helpButton}}),
             0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
}

// ---- quote ----------------------------------------------------------------------------

FBDlgQuoteBase::FBDlgQuoteBase(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::GridDialog(parent, title, size, wxDEFAULT_DIALOG_STYLE, {0, 2, 5})
{
    // Adds a label and a text field to the grid and returns only the field, for rows whose label
    // isn't needed later.
    auto field = [&](const wxString& label, wxWindowID fieldId) {
        return rv::form::labelled<wxTextCtrl>(m_grid, this, label, kRowLabel, kRowField, fieldId);
    };
    m_datePicker = rv::form::labelled<wxDatePickerCtrl>(m_grid, this, _("&Date:"), kRowLabel, kRowField, wxID_ANY,
                                                        wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                                        wxDP_DROPDOWN);
    m_openText = field(_("&Open:"), wxID_ANY);
    m_highText = field(_("&High:"), wxID_ANY);
    m_lowText = field(_("&Low:"), wxID_ANY);
    m_closeText = field(_("&Close:"), wxID_ANY);
    // This field and the open interest field have the fixed ids 1000 and 1001, while the other
    // text fields get generated ones. Any handler or lookup that goes by id depends on these
    // numbers.
    m_volumeText = field(_("&Volume:"), 1000);
    // Label and field are added separately here and for the Nav row, because both are kept in
    // members. A derived class can then hide or rename the pair together; hiding just one would
    // leave half a row.
    m_openInterestLabel = rv::form::label(m_grid, this, _("Open &Interest:"), kRowLabel);
    m_openInterestText = new wxTextCtrl(this, 1001);
    m_grid->Add(m_openInterestText, kRowField.proportion, kRowField.flag);
    m_navLabel = rv::form::label(m_grid, this, _("&Nav:"), kRowLabel);
    m_navText = new wxTextCtrl(this, wxID_ANY);
    m_grid->Add(m_navText, kRowField.proportion, kRowField.flag);
    finish({wxID_OK, wxID_CANCEL});
}

// ---- split ----------------------------------------------------------------------------

FBDlgSplitBase::FBDlgSplitBase(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::GridDialog(parent, title, size, wxDEFAULT_DIALOG_STYLE, {0, 2, 5})
{
    // Without a picture, the prompt is text alone.
    prompt(wxNullBitmap, wxDefaultSize, _("Select split-ratio and the date\r\nwhen split came into effect."));
    m_datePicker = rv::form::labelled<wxDatePickerCtrl>(m_grid, this, _("Split &Date:"), kRowLabel, kRowField, wxID_ANY,
                                                        wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                                        wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    // The ratio is entered as two share counts: a split of one share into two is old 1 and new 2.
    m_oldSharesText = rv::form::labelled<wxTextCtrl>(m_grid, this, _("&Old number of shares:"), kRowLabel, kRowField,
                                                     wxID_ANY);
    m_newSharesText = rv::form::labelled<wxTextCtrl>(m_grid, this, _("&New number of shares:"), kRowLabel, kRowField,
                                                     wxID_ANY);
    finish({wxID_OK, wxID_CANCEL});
}

// ---- split details ----------------------------------------------------------------------

FBDlgSplitDetailsBase::FBDlgSplitDetailsBase(wxWindow* parent, const wxString& title, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    rvSetDesignedSize(this, size);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, _("Detected &splits:")), 0, wxALL, 5);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    m_splitList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_NO_SORT_HEADER | wxLC_SINGLE_SEL);
    middle->Add(m_splitList, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_addButton = new wxButton(this, wxID_ANY, _("&Add ..."));
    m_modifyButton = new wxButton(this, wxID_ANY, _("&Modify"));
    // Modify, Delete and Apply start disabled; Add and Apply All are usable from the start.
    m_modifyButton->Disable();
    m_deleteButton = new wxButton(this, wxID_ANY, _("&Delete"));
    m_deleteButton->Disable();
    m_applyButton = new wxButton(this, wxID_ANY, _("A&pply"));
    m_applyButton->Disable();
    m_applyAllButton = new wxButton(this, wxID_ANY, _("Apply A&ll"));
    m_helpButton = new wxButton(this, wxID_ANY, _("&Help"));
    // The cancel id lets Escape and the dialog's default handling close the window, although the
    // button reads Close.
    m_closeButton = new wxButton(this, wxID_CANCEL, _("Close"));
    // The order of this list is the order of the buttons from top to bottom.
    for (wxButton* b : {m_addButton, m_modifyButton, m_deleteButton, m_applyButton, m_applyAllButton})
        column->Add(b, 0, wxEXPAND | wxBOTTOM, 5);
    // Pushes Help and Close to the foot of the column when the window is taller than its buttons.
    column->AddStretchSpacer();
    column->Add(m_helpButton, 0, wxEXPAND | wxBOTTOM, 5);
    column->Add(m_closeButton, 0, wxEXPAND);
    middle->Add(column, 0, wxEXPAND | wxALL, 5);
    top->Add(middle, 1, wxEXPAND);
    m_icon = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    // The bitmap is still empty, so the minimum size keeps room for a 32 by 32 picture beside the
    // warning.
    m_icon->SetMinSize(wxSize(32, 32));
    m_warning = new wxStaticText(this, wxID_ANY,
                                 _("Quarvel attempted to detect possible splits.\nQuarvel might have missed some "
                                   "and/or might have wrongly\ndetected some false splits.\nAn inspection of these "
                                   "values are advised before they are used."));
    top->Add(rv::form::head(m_icon, m_warning, wxALL), 0, wxEXPAND);
    SetSizer(top);
    Layout();
}
