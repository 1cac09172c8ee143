/*
 * Builds the trading system dialogs: the manager, the editor with its signal page, the condition
 * editor, and the set-up forms of the idea finder and the system tester. Local helpers make the
 * titled groups that the set-up forms share and hand the controls back through reference
 * parameters. RvPeriodicityChoice turns a list position into a period in seconds and back, using
 * one table. The forms only create controls and their first states; contents and event handling
 * are left to the classes that use them.
 */
#include "dialogs/forms/fb_trading_forms.h"

#include <wx/statbox.h>
#include <wx/translation.h>

#include "ui/rv_form.h"

#include <utility>

namespace {

// Seconds per period, in the order of the names the choice shows, so an item's index is also its
// index here. A week counts as five days (5 * 86400 = 432000) and a year as 365.25 days; a month
// is a twelfth of that year and a quarter a fourth. Change the table, the names and the bound of 5
// in the methods together.
const int kPeriods[] = {86400, 432000, 2629800, 7889400, 31557600};

// The sizer returned lays its items out in a row. Controls put into it are made as children of its
// GetStaticBox().
wxStaticBoxSizer* box(wxWindow* parent, const wxString& label)
{
    return rv::form::group(parent, label, wxHORIZONTAL);
}

// A read-only name and the button that picks it, in a titled group.
wxStaticBoxSizer* pickerBox(wxWindow* parent, const wxString& label, const wxSize& nameSize, wxTextCtrl*& name,
                            const wxString& pickLabel, wxButton*& pick)
{
    wxStaticBoxSizer* group = box(parent, label);
    // Read-only for the user, so the name changes only when the program sets it, normally after a
    // pick.
    name = new wxTextCtrl(group->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, nameSize, wxTE_READONLY);
    pick = new wxButton(group->GetStaticBox(), wxID_ANY, pickLabel);
    group->Add(name, 1, wxALL, 5);
    group->Add(pick, 0, wxALL, 5);
    return group;
}

// The first and the last date of a range, `to` between them, in a titled group.
wxStaticBoxSizer* dateBox(wxWindow* parent, const wxString& label, const wxString& to, wxDatePickerCtrl*& from,
                          wxDatePickerCtrl*& till)
{
    wxStaticBoxSizer* group = box(parent, label);
    // Created without a date, both pickers start on today, so the range is a single day at first.
    from = new wxDatePickerCtrl(group->GetStaticBox(), wxID_ANY);
    till = new wxDatePickerCtrl(group->GetStaticBox(), wxID_ANY);
    group->Add(from, 0, wxALL, 5);
    group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, to), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    group->Add(till, 0, wxALL, 5);
    return group;
}

// The periodicity choice, on its first item, in a titled group.
wxStaticBoxSizer* periodBox(wxWindow* parent, const wxString& label, RvPeriodicityChoice*& periodicity)
{
    wxStaticBoxSizer* group = box(parent, label);
    periodicity = new RvPeriodicityChoice(group->GetStaticBox());
    // Selects Daily, so getPeriod() gives 86400 before the user has chosen anything.
    periodicity->SetSelection(0);
    group->Add(periodicity, 0, wxALL, 5);
    return group;
}

}  // namespace

RvPeriodicityChoice::RvPeriodicityChoice(wxWindow* parent, wxWindowID id) : wxChoice(parent, id)
{
    // The order must match kPeriods. The names are translated when the control is made, and since
    // wxGetTranslation() gets a variable here, tools that collect literal strings won't find them
    // at this call.
    for (const char* name : {"Daily", "Weekly", "Monthly", "Quarterly", "Yearly"})
        Append(wxGetTranslation(name));
}

void RvPeriodicityChoice::setPeriod(int seconds)
{
    // Only an exact match selects another item; everything else falls back to Daily. For example,
    // 2629800 selects item 2, Monthly, but a calendar week of 604800 seconds is not in the table
    // and selects Daily.
    int item = 0;
    for (int i = 0; i < 5; ++i)
        if (kPeriods[i] == seconds)
            item = i;
    SetSelection(item);
}

int RvPeriodicityChoice::getPeriod() const
{
    // With nothing selected GetSelection() returns -1, which the range check turns into the daily
    // period rather than an index outside the table.
    const int item = GetSelection();
    return item >= 0 && item < 5 ? kPeriods[item] : kPeriods[0];
}

// ---- manager --------------------------------------------------------------------

FBDlgSystemManager::FBDlgSystemManager(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_image = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    m_header = new wxStaticText(this, wxID_ANY, _("You can create, modify, delete trading systems in easy way."));
    top->Add(rv::form::head(m_image, m_header), 0, wxEXPAND);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // There is no single-selection style, so several systems can be selected at once, and code
    // acting on the selection must allow for that. Sorted insertion can also place a row at
    // another index than the one asked for.
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SORT_ASCENDING);
    rv::form::listAndButtons(
        body, this, m_list,
        {{&m_new, _("&New...")}, {&m_edit, _("&Edit...")}, {&m_copy, _("&Copy...")}, {&m_delete, _("&Delete")}});
    // Must follow listAndButtons(), which creates the buttons and fills these pointers. New stays
    // enabled, as it needs no existing system.
    for (wxButton* b : {m_edit, m_copy, m_delete})
        b->Disable();
    top->Add(body, 1, wxEXPAND);
    layOut(top, {wxID_OK, wxID_CANCEL, wxID_HELP});
    Centre(wxBOTH);
}

// ---- system editor ------------------------------------------------------------------

FBDlgSystemEditor::FBDlgSystemEditor(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 5, 5);
    // The name and description fields take the spare width; the label column stays as narrow as
    // its texts.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("System &Name:")), 0, wxALIGN_CENTER_VERTICAL);
    m_name = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    grid->Add(m_name, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("&Description:")), 0);
    // A width of -1 leaves the width to the sizer, and only the height of 50 pixels is asked for.
    m_description = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 50), wxTE_MULTILINE);
    grid->Add(m_description, 1, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* positions = box(this, _("Trading positions this system supports:"));
    // wxRB_GROUP starts a new group and the two buttons created next join it, so exactly this
    // creation order makes the three exclude each other. A radio button inserted among them would
    // become part of the group.
    m_longOnly = new wxRadioButton(positions->GetStaticBox(), wxID_ANY, _("Only &long position"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    m_shortOnly = new wxRadioButton(positions->GetStaticBox(), wxID_ANY, _("Only &short position"));
    m_both = new wxRadioButton(positions->GetStaticBox(), wxID_ANY, _("&Both long and short positions"));
    for (wxRadioButton* r : {m_longOnly, m_shortOnly, m_both})
        positions->Add(r, 0, wxALL, 5);
    top->Add(positions, 0, wxEXPAND | wxALL, 5);

    m_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    top->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    layOut(top, {wxID_OK, wxID_CANCEL, wxID_HELP});
    Centre(wxBOTH);
}

FBPanelSystemSignal::FBPanelSystemSignal(wxWindow* parent, const wxSize& size)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL)
{
    // Kept in a member, unlike the main sizers of the dialogs here, so a derived page can reach
    // the layout after construction.
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    // The label is a placeholder with nothing between the brackets.
    m_sameAs = new wxCheckBox(this, wxID_ANY, "Same as <>");
    m_mainSizer->Add(m_sameAs, 0, wxALL, 5);
    m_ruleLabel = new wxStaticText(this, wxID_ANY, _("Signal is triggered when:"));
    m_mainSizer->Add(m_ruleLabel, 0, wxALL, 5);
    // Starts the group of two; the next radio button belongs to it.
    m_any = new wxRadioButton(this, wxID_ANY, _("any of the following condition is true"), wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP);
    m_all = new wxRadioButton(this, wxID_ANY, _("all of the following conditions are true"));
    // Unless changed, a signal needs all of its conditions to hold; selecting this button also
    // clears the other one.
    m_all->SetValue(true);
    // The wider side border of 15 indents both choices under their label.
    m_mainSizer->Add(m_any, 0, wxLEFT | wxRIGHT, 15);
    m_mainSizer->Add(m_all, 0, wxLEFT | wxRIGHT, 15);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_NO_HEADER);
    rv::form::listAndButtons(row, this, m_list,
                             {{&m_add, _("&Add...")}, {&m_modify, _("&Modify...")}, {&m_delete, _("&Delete")}});
    // Both need an existing condition to work on, so only Add is usable while the list is empty.
    m_modify->Disable();
    m_delete->Disable();
    m_mainSizer->Add(row, 1, wxEXPAND);
    SetSizer(m_mainSizer);
    Layout();
}

// ---- condition editor ---------------------------------------------------------------

FBDlgConditionEditor::FBDlgConditionEditor(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, _("This Condition will be said to have occurred if:")), 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(1, 3, 5, 5);
    // All three columns can grow, so the drop-downs share the spare width of the row.
    for (int c = 0; c < 3; ++c)
        grid->AddGrowableCol(c);
    m_first = new wxChoice(this, wxID_ANY);
    m_operator = new wxChoice(this, wxID_ANY);
    m_second = new wxChoice(this, wxID_ANY);
    // The order added is the order in which the condition reads: first data, operator, second
    // data. The help text below refers to the lists by these positions, so keep the two in step.
    for (wxChoice* choice : {m_first, m_operator, m_second})
        grid->Add(choice, 1, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    // The fixed size reserves the picture's place while the bitmap is empty.
    m_image = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(32, 32));
    auto* explain = new wxStaticText(this, wxID_ANY,
                                     _("In most cases a Condition is a relationship between two data-series and a "
                                       "relationship is a Condition Operator.\nFirst and last drop down lists are for "
                                       "first and second data respectively.\nSecond drop down list is for Condition "
                                       "Operator that defines the relationship between the two data-series."));
    top->Add(rv::form::head(m_image, explain, wxALL | wxEXPAND), 1, wxEXPAND);
    layOut(top, {wxID_OK, wxID_CANCEL, wxID_HELP});
    Centre(wxBOTH);
}

// ---- idea finder set-up -------------------------------------------------------------

FBDlgStockIdeaFinder::FBDlgStockIdeaFinder(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_image = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    // Caps the picture at 32 by 32, so a larger bitmap can't widen the head.
    m_image->SetMaxSize(wxSize(32, 32));
    auto* headText = new wxStaticText(this, wxID_ANY,
                                      _("Stock Idea Finder helps you find securities that meet the buy/sell criteria "
                                        "defined in a trading system."));
    // Breaks the text into lines of at most 500 pixels. Without this the label would ask for the
    // width of the whole sentence on one line.
    headText->Wrap(500);
    top->Add(rv::form::head(m_image, headText, wxALL), 0, wxEXPAND);

    auto* systemRow = new wxBoxSizer(wxHORIZONTAL);
    // The system group has proportion 1 and takes the spare width; the periodicity group beside it
    // keeps its natural size.
    systemRow->Add(pickerBox(this, _("Using trading &system:"), wxDefaultSize, m_systemName, _("Select S&ystem..."),
                             m_selectSystem),
                   1, wxEXPAND | wxALL, 5);
    systemRow->Add(new wxStaticText(this, wxID_ANY, _("and")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    systemRow->Add(periodBox(this, _("Data &periodicity:"), m_periodicity), 0, wxEXPAND | wxALL, 5);
    top->Add(systemRow, 0, wxEXPAND);

    auto* lookRow = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBoxSizer* lookBox = box(this, _("L&ook for:"));
    // Four independent check boxes, so any combination of signals can be searched for, including
    // none. They start unchecked.
    m_longEntry = new wxCheckBox(lookBox->GetStaticBox(), wxID_ANY, _("Long &entry"));
    m_longExit = new wxCheckBox(lookBox->GetStaticBox(), wxID_ANY, _("Long e&xit"));
    m_shortEntry = new wxCheckBox(lookBox->GetStaticBox(), wxID_ANY, _("Sho&rt entry"));
    m_shortExit = new wxCheckBox(lookBox->GetStaticBox(), wxID_ANY, _("Short ex&it"));
    for (wxCheckBox* c : {m_longEntry, m_longExit, m_shortEntry, m_shortExit})
        lookBox->Add(c, 0, wxALL, 5);
    lookRow->Add(lookBox, 1, wxEXPAND | wxALL, 5);
    lookRow->Add(dateBox(this, _("&During:"), _("&to"), m_fromPicker, m_tillPicker), 0, wxEXPAND | wxALL, 5);
    top->Add(lookRow, 0, wxEXPAND);

    wxStaticBoxSizer* listBox = box(this, _("In t&his list of symbols:"));
    m_symbols = new wxListCtrl(listBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxLC_REPORT | wxLC_NO_SORT_HEADER | wxLC_SORT_ASCENDING);
    // The group's own sizer serves as the row and its static box as the parent, which puts the
    // list and its buttons inside the titled frame.
    rv::form::listAndButtons(listBox, listBox->GetStaticBox(), m_symbols,
                             {{&m_addSymbols, _("Add Sy&mbols...")},
                              {&m_addFromLast, _("Add Symbols From Last &Finding")},
                              {&m_removeSymbols, _("&Remove Symbol(s)")},
                              {&m_save, _("Sa&ve...")},
                              {&m_load, _("&Load...")}},
                             3);
    // Only removal needs a symbol in the list; adding and loading work on an empty one.
    m_removeSymbols->Disable();
    top->Add(listBox, 1, wxEXPAND | wxALL, 5);
    layOut(top, {wxID_OK, wxID_CANCEL, wxID_HELP});
}

// ---- system tester set-up -----------------------------------------------------------

FBSimpleSystemTesterDlg::FBSimpleSystemTesterDlg(wxWindow* parent, const wxString& title)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The name fields ask for 220 pixels because this dialog takes its size from its contents; a
    // field with no width of its own could come out too narrow for a name.
    top->Add(pickerBox(this, "Test System:", wxSize(220, -1), m_systemName, "Select S&ystem...", m_selectSystem), 0,
             wxEXPAND | wxALL, 5);
    top->Add(pickerBox(this, "For Security:", wxSize(220, -1), m_securityName, "Select &Symbol...", m_selectSecurity),
             0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* stopsBox = box(this, "Using stops:");
    wxWindow* stops = stopsBox->GetStaticBox();
    const rv::form::Place textPlace{0, wxALIGN_CENTER_VERTICAL | wxALL, 5};
    using Row = std::pair<const char*, wxTextCtrl**>;
    // Each pair holds a label and the address of the member to fill, and the field is stored
    // through that address. Two passes put six items side by side in the group: label, field and
    // percent sign for the loss, then the same for the erosion.
    for (auto [label, text] : {Row{"Stop &Loss:", &m_stopLossText}, Row{"Stop Profit &Erosion:", &m_stopErosionText}}) {
        *text = rv::form::labelled<wxTextCtrl>(stopsBox, stops, label, textPlace, {0, wxALL, 5}, wxID_ANY,
                                               wxEmptyString, wxDefaultPosition, wxSize(70, -1));
        rv::form::label(stopsBox, stops, "%", textPlace);
    }
    top->Add(stopsBox, 0, wxEXPAND | wxALL, 5);

    top->Add(dateBox(this, "During &dates:", "to", m_fromPicker, m_tillPicker), 0, wxEXPAND | wxALL, 5);
    top->Add(periodBox(this, "Using data &periodicity:", m_periodicity), 0, wxEXPAND | wxALL, 5);
    // The button row is added like any other item, so that SetSizerAndFit() below counts it when
    // it works out the size.
    top->Add(bar({wxID_OK, wxID_CANCEL, wxID_HELP}), 0, wxEXPAND | wxALL, 5);
    // No size is passed to the constructor; this fits the dialog to its contents and makes that
    // its minimum size. It must come after everything has been added.
    SetSizerAndFit(top);
}
