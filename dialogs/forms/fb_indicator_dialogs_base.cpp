/*
 * Builds the widget trees of the indicator dialogs in their constructors: controls are made as
 * children of the window, hung in nested sizers, and laid out at the end. Pages with a picture
 * head work in two steps: the base constructor makes the sizers, the picture and an empty grid,
 * the page fills in its own parts, and finish() attaches the grid last. Lists, notebooks and
 * choices start empty and no events are bound, so derived classes add both through the protected
 * pointers. Those pointers are borrowed, since wxWidgets destroys the controls with their parent
 * window.
 */
#include "dialogs/forms/fb_indicator_dialogs_base.h"

#include "ui/rv_form.h"

#include <wx/intl.h>

// Rows of 0 let the two-column grid grow with what is added, so ten items make five rows; rows of
// 2 give it four cells. The grid is created here but stays outside m_mainSizer until finish().
FBHeadedPageBase::FBHeadedPageBase(wxWindow* parent, const wxSize& size, int gridRows)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL),
      m_mainSizer(new wxBoxSizer(wxVERTICAL)),
      m_head(new wxBoxSizer(wxHORIZONTAL)),
      m_bitmap(new wxStaticBitmap(this, wxID_ANY, wxNullBitmap)),
      m_grid(new wxFlexGridSizer(gridRows, 2, 0, 0))
{
    m_head->Add(m_bitmap, 0, wxALL, 5);
    m_mainSizer->Add(m_head, 0, wxEXPAND);
}

void FBHeadedPageBase::finish(int proportion)
{
    // Added last, so the grid falls below everything the page has put into m_mainSizer. Call
    // finish() once per page: a second call would put the same grid into the sizer again.
    m_mainSizer->Add(m_grid, proportion, wxEXPAND);
    SetSizer(m_mainSizer);
    Layout();
}

FBDlgIndicConfigBase::FBDlgIndicConfigBase(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_notebook = new wxNotebook(this, wxID_ANY);
    top->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_resetButton = new wxButton(this, wxID_ANY, _("Reset"));
    row->Add(m_resetButton, 0, wxALL, 5);
    // The spacer takes the spare width, which keeps Reset at the left edge and the standard
    // buttons at the right.
    row->AddStretchSpacer(1);
    // bar() hands back the button sizer, so it can share a row with Reset; the dialog then sets
    // its own sizer.
    wxStdDialogButtonSizer* buttons = bar({wxID_OK, wxID_CANCEL, wxID_HELP});
    row->Add(buttons, 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    top->Add(row, 0, wxEXPAND);
    SetSizer(top);
    Layout();
}

FBPanalIndicOptParamConfiguratorBase::FBPanalIndicOptParamConfiguratorBase(wxWindow* parent, const wxSize& size)
    : FBHeadedPageBase(parent, size, 0)
{
    auto* texts = new wxBoxSizer(wxVERTICAL);
    // Placeholder text, to be replaced once the indicator is known.
    m_heading = new wxStaticText(this, wxID_ANY, "<Full name of indicator>", wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL);
    texts->Add(m_heading, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_explanation = new wxStaticText(this, wxID_ANY, _("Configure partameters of indicator."));
    texts->Add(m_explanation, 0, wxALL, 5);
    m_head->Add(texts, 1, wxEXPAND);
    // The second column takes the spare width, so the fields widen with the page while the first
    // column keeps its natural width.
    m_grid->AddGrowableCol(1);
    // Proportion 0 keeps the grid at the height of its rows, however tall the page is.
    finish(0);
}

FBPanelIndicGraphicsConfiguratorBase::FBPanelIndicGraphicsConfiguratorBase(wxWindow* parent, const wxSize& size)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_heading = new wxStaticText(this, wxID_ANY, _("<Full name of indicator>"), wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL);
    top->Add(m_heading, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_listLabel = new wxStaticText(this, wxID_ANY, _("Graphic Object &List:"));
    top->Add(m_listLabel, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Clicking a header doesn't sort, so the order made with Move Up and Move Down stands, and one
    // selected row at most is the target of the buttons.
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER);
    // Each button is stored through the address given with its label.
    rv::form::listAndButtons(row, this, m_list,
                             {{&m_addButton, _("&Add...")},
                              {&m_modifyButton, _("&Modify...")},
                              {&m_removeButton, _("&Remove")},
                              {&m_upButton, _("Move &Up")},
                              {&m_downButton, _("Move &Down")}});
    top->Add(row, 1, wxEXPAND);
    SetSizer(top);
    Layout();
}

FBDlgGraphicConfiguratorBase::FBDlgGraphicConfiguratorBase(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_notebook = new wxNotebook(this, wxID_ANY);
    top->Add(m_notebook, 1, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);
    wxStdDialogButtonSizer* buttons = bar({wxID_OK, wxID_CANCEL});
    top->Add(buttons, 0, wxEXPAND | wxBOTTOM, 5);
    SetSizer(top);
    Layout();
}

FBPanelGraphicObjConfiguratorBase::FBPanelGraphicObjConfiguratorBase(wxWindow* parent, const wxSize& size)
    : FBHeadedPageBase(parent, size, 2)
{
    // The %s is not filled in here; the label shows it until a name is formatted in.
    m_heading = new wxStaticText(this, wxID_ANY, _("Configurate data parameters of %s."), wxDefaultPosition,
                                 wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_head->Add(m_heading, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_grid->AddGrowableCol(1);
    finish(1);
}

FBPanelColorSchemeConfiguratorBase::FBPanelColorSchemeConfiguratorBase(wxWindow* parent, const wxSize& size)
    : FBHeadedPageBase(parent, size, 2)
{
    m_heading = new wxStaticText(this, wxID_ANY, _("Configure color scheme of %s."), wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL);
    m_head->Add(m_heading, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_schemeChoice = rv::form::labelled<wxChoice>(row, this, _("Color Scheme:"),
                                                  {0, wxALIGN_CENTER_VERTICAL | wxALL, 5},
                                                  {1, wxALIGN_CENTER_VERTICAL | wxALL, 5}, wxID_ANY);
    // Added before finish(), which places the scheme row between the head and the grid.
    m_mainSizer->Add(row, 0, wxEXPAND);
    finish(1);
}

FBDlgIndicatorSelector::FBDlgIndicatorSelector(wxWindow* parent, const wxString& title)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(441, 424),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_search = new wxSearchCtrl(this, wxID_ANY);
    m_search->ShowCancelButton(true);
    top->Add(m_search, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    m_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_MULTILINE);
    top->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_explainButton = new wxButton(this, wxID_ANY, _("E&xplain"));
    // Starts disabled and has to be enabled by the derived class.
    m_explainButton->Enable(false);
    row->Add(m_explainButton, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    wxStdDialogButtonSizer* buttons = bar({wxID_OK, wxID_CANCEL, wxID_HELP});
    row->Add(buttons, 1, wxEXPAND);
    top->Add(row, 0, wxEXPAND);
    SetSizer(top);
    Layout();
    Centre(wxBOTH);
}

FBIndicatorSelectionPanel::FBIndicatorSelectionPanel(wxWindow* parent, const wxSize& size)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // With this style Windows sorts rows by text as they are inserted, so set further data at the
    // index InsertItem() returns, not at the one asked for.
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_SORT_ASCENDING);
    top->Add(m_list, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
}
