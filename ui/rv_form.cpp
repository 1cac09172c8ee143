/*
 * Builds dialogs out of sizers, from the single button bar up to a whole grid form. A GridDialog
 * gathers its head in one sizer and its rows in another; finish() joins the two, and layOut() adds
 * the bar and hands the result to the dialog. Until then neither sizer belongs to the window, so
 * heads and rows must be made before finish().
 */
#include "ui/rv_form.h"

#include "ui/rv_dialog_size.h"
#include "ui/rv_help.h"

#include <wx/listctrl.h>

namespace rv::form {

wxStdDialogButtonSizer* buttonBar(wxWindow* parent, std::initializer_list<BarButton> buttons)
{
    // The explicit vector selects the other overload; passing the list itself on would call this
    // function again.
    return buttonBar(parent, std::vector<BarButton>(buttons));
}

wxStdDialogButtonSizer* buttonBar(wxWindow* parent, const std::vector<BarButton>& buttons)
{
    auto* sizer = new wxStdDialogButtonSizer;
    for (const BarButton& b : buttons) {
        *b.button = new wxButton(parent, b.id, b.label);
        // The sizer files each button by its stock id, and Realize() then puts them in place, so
        // it has to come after the last button.
        sizer->AddButton(*b.button);
    }
    sizer->Realize();
    return sizer;
}

wxStaticBoxSizer* group(wxWindow* parent, const wxString& title, int orient)
{
    return new wxStaticBoxSizer(orient, parent, title);
}

wxStaticText* label(wxSizer* sizer, wxWindow* parent, const wxString& text, const Place& place)
{
    auto* item = new wxStaticText(parent, wxID_ANY, text);
    sizer->Add(item, place.proportion, place.flag, place.border);
    return item;
}

void listAndButtons(wxSizer* row, wxWindow* parent, wxWindow* list, std::initializer_list<ColumnButton> buttons,
                    int buttonBorder)
{
    // Only the list has a proportion, so it takes the spare width of a horizontal row while the
    // buttons keep theirs.
    row->Add(list, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const ColumnButton& b : buttons) {
        *b.button = new wxButton(parent, wxID_ANY, b.label);
        column->Add(*b.button, 0, wxALL | wxEXPAND, buttonBorder);
    }
    row->Add(column, 0, wxEXPAND);
}

wxBoxSizer* head(wxStaticBitmap* picture, wxStaticText* text, int textFlag)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(picture, 0, wxALL, 5);
    row->Add(text, 1, textFlag, 5);
    return row;
}

BarDialog::BarDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxDialog(parent, id, title, pos, wxDefaultSize, style)
{
    // The base class was given the default size because its size argument would count the frame as
    // well.
    if (size != wxDefaultSize)
        rvSetDesignedSize(this, size);
}

wxStdDialogButtonSizer* BarDialog::bar(std::initializer_list<wxWindowID> buttons)
{
    std::vector<BarButton> list;
    // Each id is paired with the address of the member that buttonBar() fills. Any id but OK and
    // Cancel lands in m_helpButton, so a second such id would replace the first.
    for (wxWindowID id : buttons)
        list.push_back({id, id == wxID_OK ? &m_okButton : id == wxID_CANCEL ? &m_cancelButton : &m_helpButton});
    return buttonBar(this, list);
}

void BarDialog::layOut(wxSizer* top, std::initializer_list<wxWindowID> buttons)
{
    // The bar's buttons are created here, after the form's controls, and so come last in the tab
    // order.
    top->Add(bar(buttons), 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Layout();
}

GridDialog::GridDialog(wxWindow* parent, const wxString& title, const wxSize& size, long style, const Grid& grid)
    : BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, style),
      m_grid(new wxFlexGridSizer(grid.rows, grid.cols, grid.gap, grid.gap)),
      m_top(new wxBoxSizer(wxVERTICAL)),
      m_gridPlace(grid.place)
{
    // Columns count from zero, so this is the field column; the grid needs at least two.
    m_grid->AddGrowableCol(1);
}

void GridDialog::prompt(const wxString& text)
{
    m_prompt = label(m_top, this, text, {0, wxALL, 5});
}

void GridDialog::prompt(const wxBitmap& picture, const wxSize& pictureMin, const wxString& text, int textFlag)
{
    m_icon = new wxStaticBitmap(this, wxID_ANY, picture);
    // The default size leaves the picture at its own best size.
    if (pictureMin != wxDefaultSize)
        m_icon->SetMinSize(pictureMin);
    m_prompt = new wxStaticText(this, wxID_ANY, text);
    m_top->Add(head(m_icon, m_prompt, textFlag), 0, wxEXPAND);
}

wxBoxSizer* GridDialog::boxRow(const wxString& text, const Place& labelPlace)
{
    label(m_grid, this, text, labelPlace);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_grid->Add(row, kRowField.proportion, kRowField.flag, kRowField.border);
    return row;
}

void GridDialog::finish(std::initializer_list<wxWindowID> buttons)
{
    // The grid joins m_top only now, which keeps it below the head even if rows were made first.
    // Call this once, since a sizer cannot be added twice.
    m_top->Add(m_grid, m_gridPlace.proportion, m_gridPlace.flag, m_gridPlace.border);
    layOut(m_top, buttons);
}

void twoColumns(wxListCtrl* list, const wxString& first, const wxString& second)
{
    const int w = list->GetClientSize().x;
    // The second width is a difference so that rounding loses nothing: 200 pixels give 66 and 134.
    list->AppendColumn(first, wxLIST_FORMAT_LEFT, w / 3);
    list->AppendColumn(second, wxLIST_FORMAT_LEFT, w - w / 3);
}

std::vector<long> selectedRows(const wxListCtrl* list)
{
    std::vector<long> rows;
    // Starting from -1 includes row 0; each further search begins after the row just found and
    // yields -1 at the end.
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

void helpButton(wxButton* button, const char* topic)
{
    // The handler keeps the pointer, not the text, so the topic must outlive the button, as a
    // string literal does.
    button->Bind(wxEVT_BUTTON, [topic](wxCommandEvent&) { RvUtils::showHelp(topic); });
}

}  // namespace rv::form
