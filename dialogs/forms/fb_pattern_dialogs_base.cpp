/*
 * Builds the pattern and signal marker dialogs from small row helpers and the shared form classes.
 * The constructors create the controls, store them in protected members and pass the standard
 * button ids on as their last layout step. Helpers return new controls through reference
 * parameters, so one helper can fill a plain member as well as an element of a vector. The pattern
 * list starts empty and the pickers start black, which leaves the real values to derived classes.
 */
#include "dialogs/forms/fb_pattern_dialogs_base.h"

#include "ui/rv_form.h"
#include "ui/rv_pen_picker.h"

#include <wx/artprov.h>
#include <wx/statbox.h>

namespace {

// A grid row's label.
const rv::form::Place kLabel{0, wxALIGN_CENTER_VERTICAL | wxALL, 5};
// Where a grid sits in its dialog.
const rv::form::Place kGridPlace{1, wxEXPAND};

// The filter in percent and its "%" label.
void filterRow(wxSizer* row, wxWindow* parent, wxSpinCtrlDouble*& filter)
{
    // The range is 0 to 100, the start value 0 and the step 1, so an arrow click moves the filter
    // by one percent.
    filter = new wxSpinCtrlDouble(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                  100, 0, 1);
    row->Add(filter, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(parent, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Both references are overwritten with the new controls. The pen picker stretches with the row,
// while the colour picker keeps its own width.
void penRow(wxSizer* row, wxWindow* parent, wxPenPicker*& pen, wxColourPickerCtrl*& colour)
{
    pen = new wxPenPicker(parent);
    row->Add(pen, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    colour = new wxColourPickerCtrl(parent, wxID_ANY, *wxBLACK);
    row->Add(colour, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

}  // namespace

FBCdlPatternSelectorDlg::FBCdlPatternSelectorDlg(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_prompt = new wxStaticText(this, wxID_ANY, "Please select which candlestick pattern you want to detect.");
    top->Add(m_prompt, 0, wxALL, 5);
    // Not sorted by the toolkit: the dialog appends the items in order.
    m_patternList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    top->Add(m_patternList, 1, wxEXPAND | wxALL, 5);
    m_image = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    m_hint = new wxStaticText(this, wxID_ANY,
                              "You can select multiple patterns but selecting too many may clutter chart.");
    top->Add(rv::form::head(m_image, m_hint), 0, wxEXPAND);
    layOut(top, {wxID_OK, wxID_CANCEL, wxID_HELP});
}

FBFilterAndPensDlg::FBFilterAndPensDlg(wxWindow* parent, const wxString& title, const wxSize& size,
                                       const wxString& promptText, const wxString& filterLabel,
                                       const std::vector<wxString>& penLabels)
    : rv::form::GridDialog(parent, title, size, wxDEFAULT_DIALOG_STYLE, {0, 2, 0, kGridPlace})
{
    // An empty text leaves out the picture along with the prompt, so the form starts at the filter
    // row.
    if (!promptText.empty())
        prompt(wxArtProvider::GetBitmap("wxART_INFORMATION", "wxART_OTHER_C"), wxSize(32, 32), promptText, wxALL);
    filterRow(boxRow(filterLabel, kLabel), this, m_filter);
    for (const wxString& penLabel : penLabels) {
        // The reference points into m_pens and holds only until the next emplace_back, which may
        // move the elements; it is used up within this pass. Three labels give three entries, with
        // m_pens[0] belonging to the first label.
        PenControls& row = m_pens.emplace_back(PenControls{nullptr, nullptr});
        penRow(boxRow(penLabel, kLabel), this, row.pen, row.colour);
    }
    // Comes after the loop, when all rows are in the grid.
    finish({wxID_OK, wxID_CANCEL, wxID_HELP});
}

FBSignalMarkerConfigDlg::FBSignalMarkerConfigDlg(wxWindow* parent, const wxString& title, const wxSize& size)
    : rv::form::BarDialog(parent, wxID_ANY, title, wxDefaultPosition, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* systemBox = rv::form::group(this, "Trading system:", wxHORIZONTAL);
    // The controls in a group are children of its static box, not of the dialog, as wxWidgets
    // advises for controls placed inside a box.
    m_systemName = new wxTextCtrl(systemBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY);
    systemBox->Add(m_systemName, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_selectSystem = new wxButton(systemBox->GetStaticBox(), wxID_ANY, "Select &System...");
    systemBox->Add(m_selectSystem, 0, wxALL, 5);
    top->Add(systemBox, 0, wxEXPAND | wxALL, 5);

    auto* positions = rv::form::group(this, "Show signal markers for:", wxHORIZONTAL);
    m_longBox = new wxCheckBox(positions->GetStaticBox(), wxID_ANY, "&Long Positions");
    m_shortBox = new wxCheckBox(positions->GetStaticBox(), wxID_ANY, "S&hort Positions");
    // Both position boxes start disabled, so a derived class has to enable those that apply.
    m_longBox->Enable(false);
    m_shortBox->Enable(false);
    positions->Add(m_longBox, 1, wxALL, 5);
    positions->Add(m_shortBox, 1, wxALL, 5);
    top->Add(positions, 0, wxEXPAND | wxALL, 5);

    auto* colours = rv::form::group(this, "Marker Colors:", wxHORIZONTAL);
    wxWindow* box = colours->GetStaticBox();
    // Makes a two by two grid, a label and its picker per row, and stores the pickers through the
    // references. The box is captured by value because it is the parent of all four controls.
    auto grid = [box](const char* first, wxColourPickerCtrl*& a, const char* second, wxColourPickerCtrl*& b) {
        auto* g = new wxFlexGridSizer(2, 2, 0, 0);
        a = rv::form::labelled<wxColourPickerCtrl>(g, box, first, kLabel, {0, wxALL, 5}, wxID_ANY, *wxBLACK);
        b = rv::form::labelled<wxColourPickerCtrl>(g, box, second, kLabel, {0, wxALL, 5}, wxID_ANY, *wxBLACK);
        return g;
    };
    // Both grids have proportion 1, so the long and short columns share the spare width equally.
    colours->Add(grid("Long Entry:", m_longEntryColour, "Long Exit:", m_longExitColour), 1, wxEXPAND);
    colours->Add(grid("Short Entry:", m_shortEntryColour, "Short Exit:", m_shortExitColour), 1, wxEXPAND);
    top->Add(colours, 0, wxEXPAND | wxALL, 5);
    layOut(top, {wxID_OK, wxID_CANCEL, wxID_HELP});
    Centre(wxBOTH);
}
