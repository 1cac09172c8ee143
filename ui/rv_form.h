#pragma once

// The few pieces every hand-written form is built from: the standard button bar, a titled group,
// a labelled row and the binding of a window's handlers, so that each form states only its own
// controls, ids, texts and sizes.

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/listbase.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class wxListCtrl;

namespace rv::form {

// One button of the standard bar: its stock id, where the form keeps it and, where the stock text
// does not fit, the text it shows in its place.
struct BarButton {
    wxWindowID id;
    wxButton** button;
    wxString label = wxString();
};

// The standard button bar: the buttons are made in the order given and laid out in the platform's
// order.
wxStdDialogButtonSizer* buttonBar(wxWindow* parent, std::initializer_list<BarButton> buttons);

wxStdDialogButtonSizer* buttonBar(wxWindow* parent, const std::vector<BarButton>& buttons);

// A titled group; its controls take the group's box (GetStaticBox()) or `parent` as their parent.
wxStaticBoxSizer* group(wxWindow* parent, const wxString& title, int orient = wxVERTICAL);

// Where an item goes in its sizer: proportion, flags and border, as wxSizer::Add takes them.
struct Place {
    int proportion = 0;
    int flag = 0;
    int border = 0;
};

// A grid row's label and the field it names, where most forms place them.
inline const Place kRowLabel{0, wxALIGN_CENTER_VERTICAL};
inline const Place kRowField{1, wxEXPAND};

// A label in `sizer`, made before the control it names so that it comes first in the tab order.
wxStaticText* label(wxSizer* sizer, wxWindow* parent, const wxString& text, const Place& place);

// A labelled row in `sizer` (a grid's two cells or a box's two items): the label, then a new
// Control(parent, args...) placed with `controlPlace`. Returns the control.
template <typename Control, typename... Args>
Control* labelled(wxSizer* sizer, wxWindow* parent, const wxString& text, const Place& labelPlace,
                  const Place& controlPlace, Args&&... args)
{
    label(sizer, parent, text, labelPlace);
    auto* control = new Control(parent, std::forward<Args>(args)...);
    sizer->Add(control, controlPlace.proportion, controlPlace.flag, controlPlace.border);
    return control;
}

// One button of a column beside a list: where the form keeps it and its text.
struct ColumnButton {
    wxButton** button;
    wxString label;
};

// A list and, beside it in `row`, a column of buttons made after it in the order given.
void listAndButtons(wxSizer* row, wxWindow* parent, wxWindow* list, std::initializer_list<ColumnButton> buttons,
                    int buttonBorder = 5);

// A picture with a text beside it that takes the rest of the row: the head of many forms.
wxBoxSizer* head(wxStaticBitmap* picture, wxStaticText* text, int textFlag = wxALL | wxALIGN_CENTER_VERTICAL);

// A dialog closed by the standard button bar: it keeps the bar's OK, Cancel and Help buttons.
class BarDialog : public wxDialog {
protected:
    // `size` is the designed size, given to the client area (see rvSetDesignedSize).
    BarDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // The standard bar of the buttons given by their stock ids (OK, Cancel, Help), laid out in the
    // platform's order.
    wxStdDialogButtonSizer* bar(std::initializer_list<wxWindowID> buttons);
    // Closes the form: `top` gets the bar of the buttons given below all else, and lays the
    // dialog out.
    void layOut(wxSizer* top, std::initializer_list<wxWindowID> buttons);

    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_helpButton = nullptr;
};

// The dialog most small forms are: a head (a prompt, a picture beside a prompt, or nothing), a grid
// of labelled rows whose second column grows, and the standard button bar. The form makes its head
// and its rows, then closes with finish().
class GridDialog : public BarDialog {
protected:
    // The grid's rows and columns (as wxFlexGridSizer takes them), the gap between its cells and
    // where it sits in the dialog.
    struct Grid {
        int rows;
        int cols;
        int gap;
        Place place = {1, wxEXPAND | wxALL, 5};
    };

    GridDialog(wxWindow* parent, const wxString& title, const wxSize& size, long style, const Grid& grid);

    // The prompt alone above the grid.
    void prompt(const wxString& text);
    // A picture (at least `pictureMin` large) and the prompt beside it, above the grid.
    void prompt(const wxBitmap& picture, const wxSize& pictureMin, const wxString& text,
                int textFlag = wxALL | wxALIGN_CENTER_VERTICAL);
    // A row of several items: the label, then a horizontal box in the grid's next cell that the
    // form fills.
    wxBoxSizer* boxRow(const wxString& text, const Place& labelPlace = kRowLabel);
    // The grid, then the bar of the buttons given; lays the dialog out.
    void finish(std::initializer_list<wxWindowID> buttons);

    wxStaticBitmap* m_icon = nullptr;
    wxStaticText* m_prompt = nullptr;
    wxFlexGridSizer* m_grid;

private:
    wxBoxSizer* m_top;
    Place m_gridPlace;
};

// The two columns of a new list of names: the first takes a third of the list's width, the second
// the rest.
void twoColumns(wxListCtrl* list, const wxString& first, const wxString& second);

// The rows of a list that are selected, in ascending order.
std::vector<long> selectedRows(const wxListCtrl* list);

// Makes `button` open the user manual at `topic` ("topics/x.htm#anchor").
void helpButton(wxButton* button, const char* topic);

// The handlers a window binds to its own and its controls' events, unbound when the window's own
// part goes: a control destroyed after it (a list deselects its rows as it goes) must not reach it.
template <typename Owner>
class Handlers {
public:
    explicit Handlers(Owner* owner) : m_owner(owner) {}
    Handlers(const Handlers&) = delete;
    Handlers& operator=(const Handlers&) = delete;
    ~Handlers()
    {
        for (const auto& unbind : m_unbind)
            unbind();
    }

    template <typename Tag, typename Event>
    void bind(wxEvtHandler* source, const Tag& type, void (Owner::*method)(Event&), int id = wxID_ANY)
    {
        Owner* owner = m_owner;
        source->Bind(type, method, owner, id);
        m_unbind.emplace_back([source, type, method, owner, id] { source->Unbind(type, method, owner, id); });
    }

    // A click handler for each button.
    void clicks(std::initializer_list<std::pair<wxEvtHandler*, void (Owner::*)(wxCommandEvent&)>> buttons)
    {
        for (const auto& [button, method] : buttons)
            bind(button, wxEVT_BUTTON, method);
    }

    // A list's selection: the handlers of a row selected and of a row deselected (may be the same).
    void selection(wxEvtHandler* list, void (Owner::*selected)(wxListEvent&), void (Owner::*deselected)(wxListEvent&))
    {
        bind(list, wxEVT_LIST_ITEM_DESELECTED, deselected);
        bind(list, wxEVT_LIST_ITEM_SELECTED, selected);
    }

    // A menu command's handler and, where given, the handler that updates its item.
    struct Command {
        int id;
        void (Owner::*run)(wxCommandEvent&);
        void (Owner::*update)(wxUpdateUIEvent&) = nullptr;
    };
    void commands(std::initializer_list<Command> list)
    {
        for (const Command& command : list) {
            bind(m_owner, wxEVT_MENU, command.run, command.id);
            if (command.update)
                bind(m_owner, wxEVT_UPDATE_UI, command.update, command.id);
        }
    }

private:
    Owner* m_owner;
    std::vector<std::function<void()>> m_unbind;
};

}  // namespace rv::form
