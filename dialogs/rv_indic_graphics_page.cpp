/*
 * Edits the list of drawables of one indicator and shows it in a two-column list control. The
 * vector and the list control run in parallel: row i shows drawables[i], so each operation changes
 * both and then selects a row, which also refreshes the buttons. New drawables are cloned from
 * registry prototypes, bound to the indicator's outputs and added after their own dialog is
 * confirmed. The indicator is the source of the list at the start and of the defaults on reset;
 * the edited list is handed out through getWorkingDrawables.
 */
#include "dialogs/rv_indic_graphics_page.h"

#include "analysis/rv_drawable_registry.h"
#include "dialogs/rv_graphic_configurator_dlg.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <utility>

namespace {
// Menu ids count up from here while the menu is built: three kinds get 6000, 6001 and 6002.
const int kFirstKindId = 6000;
}

// Goes through the parameters in order and uses the type as a threshold: types below
// eIndicatorOutput are skipped, that type itself is written as the output's text, and higher types
// as a number with two decimals. An output parameter without an indicator or with a negative index
// shows nothing after its equals sign.
wxString describeDrawableParams(const RvDrawable* drawable)
{
    wxString text;
    const std::vector<RvDataInfo>& params = drawable->getParamInfos();
    for (size_t i = 0; i < params.size(); ++i) {
        const RvDataInfo& info = params[i];
        if (info.type < RvSeriesId::eIndicatorOutput)
            continue;
        const RvSeriesId& bound = drawable->getSeries(info.name);
        text += info.text + "= ";
        if (info.type == RvSeriesId::eIndicatorOutput) {
            wxString output;
            if (bound.indicator && bound.outputIndex >= 0)
                bound.indicator->getOutputText(static_cast<unsigned int>(bound.outputIndex), output);
            text += output;
        } else {
            text += RvDataValue::cText(bound.value, 2);
        }
        if (i + 1 < params.size())
            text += ", ";
    }
    return text;
}

RvIndicGraphicsConfiguratorPanel::RvIndicGraphicsConfiguratorPanel(wxWindow* parent, RvIndicator* indicator)
    : FBPanelIndicGraphicsConfiguratorBase(parent, wxSize(450, 300))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvIndicGraphicsConfiguratorPanel::onInitDialog);
    m_handlers.selection(m_list, &RvIndicGraphicsConfiguratorPanel::onItemSelected,
                         &RvIndicGraphicsConfiguratorPanel::onItemDeselected);
    m_handlers.bind(m_list, wxEVT_LIST_KEY_DOWN, &RvIndicGraphicsConfiguratorPanel::onListKeyDown);
    m_handlers.clicks({{m_addButton, &RvIndicGraphicsConfiguratorPanel::onAdd},
                       {m_modifyButton, &RvIndicGraphicsConfiguratorPanel::onModify},
                       {m_removeButton, &RvIndicGraphicsConfiguratorPanel::onRemove},
                       {m_upButton, &RvIndicGraphicsConfiguratorPanel::onMoveUp},
                       {m_downButton, &RvIndicGraphicsConfiguratorPanel::onMoveDown}});
    this->indicator = indicator;
    m_heading->SetLabel(indicator->getDisplayText());
    // Copies the list, not the drawables: the smart pointers in it share the objects.
    drawables = indicator->getDrawables(true);
    const int w = m_list->GetClientSize().GetWidth();
    // A client width of 400 gives columns of 100 and 200, leaving a quarter free.
    m_list->AppendColumn(_("Object"), wxLIST_FORMAT_LEFT, w / 4);
    m_list->AppendColumn(_("Description"), wxLIST_FORMAT_LEFT, w * 2 / 4);
    updateButtons();
}

// A negative index appends. Touches the list control alone; the caller must keep drawables in the
// same order.
long RvIndicGraphicsConfiguratorPanel::insertRow(int index, RvDrawable* drawable)
{
    const long at = index < 0 ? m_list->GetItemCount() : index;
    const long row = m_list->InsertItem(at, drawable->getDisplayText());
    m_list->SetItem(row, 1, describeDrawableParams(drawable));
    return row;
}

// Appends to whatever rows are there, so a refill needs clearRows first. An empty list gives false
// and selects nothing.
bool RvIndicGraphicsConfiguratorPanel::TransferDataToWindow()
{
    if (drawables.empty())
        return false;
    for (const RvObjectSmartPtr<RvDrawable>& drawable : drawables)
        insertRow(-1, drawable.get());
    selectRow(0);
    return true;
}

bool RvIndicGraphicsConfiguratorPanel::resetToDefaults()
{
    // The indicator keeps its present drawables; only the working list is replaced.
    drawables = indicator->createDefaultDrawables();
    clearRows();
    return TransferDataToWindow();
}

long RvIndicGraphicsConfiguratorPanel::selectedRow() const
{
    // Gives -1 when nothing is selected, which the callers test for.
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void RvIndicGraphicsConfiguratorPanel::selectRow(long row)
{
    // An index out of range changes nothing, not even the buttons.
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
    updateButtons();
}

void RvIndicGraphicsConfiguratorPanel::updateButtons()
{
    // The last drawable cannot be removed, and the end rows cannot move outwards. With three
    // drawables, row 0 can only go down, row 2 only up and row 1 both ways. The count comes from
    // drawables, so the vector must be up to date before selectRow is called.
    const long r = selectedRow();
    const long n = static_cast<long>(drawables.size());
    m_modifyButton->Enable(r >= 0);
    m_removeButton->Enable(r >= 0 && n >= 2);
    m_upButton->Enable(r >= 0 && n >= 2 && r > 0);
    m_downButton->Enable(r >= 0 && n >= 2 && r < n - 1);
}

void RvIndicGraphicsConfiguratorPanel::onItemDeselected(wxListEvent&)
{
    // Switches all four off without asking for the selection; if another row is selected next,
    // onItemSelected turns the fitting ones on again.
    m_modifyButton->Disable();
    m_removeButton->Disable();
    m_upButton->Disable();
    m_downButton->Disable();
}

void RvIndicGraphicsConfiguratorPanel::onItemSelected(wxListEvent&)
{
    updateButtons();
}

void RvIndicGraphicsConfiguratorPanel::onListKeyDown(wxListEvent& event)
{
    // Keeps the list's own key handling working. The Delete key does not pass through the button
    // and its disabled state, so onRemove repeats the checks itself.
    event.Skip();
    if (event.GetKeyCode() == WXK_DELETE) {
        wxCommandEvent none;
        onRemove(none);
    }
}

std::vector<RvAtom> RvIndicGraphicsConfiguratorPanel::addableKinds() const
{
    std::vector<RvAtom> kinds;
    const size_t outputs = indicator->getOutputNames().size();
    RvDrawableRegistry* registry = RvDrawableRegistry::instance();
    for (const RvAtom& name : registry->getNames()) {
        const RvDrawable* prototype = registry->getPrototype(name);
        if (!prototype)
            continue;
        // Counts the outputs a kind needs and offers it if the indicator has at least that many.
        // With one output, a kind that takes two is left out, while one that takes one or none is
        // offered.
        size_t series = 0;
        for (const RvDataInfo& info : prototype->getParamInfos())
            if (info.type == RvSeriesId::eIndicatorOutput)
                ++series;
        if (outputs >= series)
            kinds.push_back(name);
    }
    return kinds;
}

void RvIndicGraphicsConfiguratorPanel::onAdd(wxCommandEvent&)
{
    wxMenu menu;
    int id = kFirstKindId;
    RvDrawableRegistry* registry = RvDrawableRegistry::instance();
    for (const RvAtom& kind : addableKinds()) {
        menu.Append(id, registry->getPrototype(kind)->getDisplayText());
        kindIds[id++] = kind;
    }
    // Nothing to offer: no menu is shown, and the id range below would be empty.
    if (id == kFirstKindId)
        return;
    // The handler is bound to exactly the ids handed out and for the time of the popup. The Unbind
    // must name the same range, or the handler would stay and pile up with each click.
    Bind(wxEVT_MENU, &RvIndicGraphicsConfiguratorPanel::onAddKind, this, kFirstKindId, id - 1);
    const wxRect button = m_addButton->GetRect();
    // The menu starts on the button's last pixel row: a button at y 200 with height 25 puts it at
    // 224.
    PopupMenu(&menu, button.x, button.y + button.height - 1);
    Unbind(wxEVT_MENU, &RvIndicGraphicsConfiguratorPanel::onAddKind, this, kFirstKindId, id - 1);
    kindIds.clear();
}

void RvIndicGraphicsConfiguratorPanel::onAddKind(wxCommandEvent& event)
{
    auto found = kindIds.find(event.GetId());
    if (found != kindIds.end())
        addKind(found->second);
}

bool RvIndicGraphicsConfiguratorPanel::addKind(RvAtom kind)
{
    const RvDrawable* prototype = RvDrawableRegistry::instance()->getPrototype(kind);
    if (!prototype)
        return false;
    // Works on a clone, so the registry's prototype keeps its own bindings.
    RvObjectSmartPtr<RvDrawable> drawable(prototype->clone());
    const unsigned int outputs = static_cast<unsigned int>(indicator->getOutputNames().size());
    unsigned int k = 0;
    for (const RvDataInfo& info : drawable->getParamInfos()) {
        if (info.type == RvSeriesId::eIndicatorOutput) {
            drawable->setSeries(info.name, RvSeriesId(indicator, k));
            // Hands out the outputs in turn and starts again at the end: three output parameters
            // on an indicator with two outputs get 0, 1, 0. The test for zero outputs avoids a
            // division by zero.
            k = outputs ? (k + 1) % outputs : 0;
        } else if (info.type > RvSeriesId::eIndicatorOutput) {
            drawable->setSeries(info.name, RvSeriesId::constant(0.0));
        }
    }
    // The drawable is not in the list yet, so cancelling leaves both the vector and the rows as
    // they were.
    DlgGraphicConfigurator dlg(drawable.get(), indicator, this);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    drawables.push_back(drawable);
    selectRow(insertRow(-1, drawable.get()));
    return true;
}

void RvIndicGraphicsConfiguratorPanel::onModify(wxCommandEvent&)
{
    const long r = selectedRow();
    if (r < 0 || r >= static_cast<long>(drawables.size()))
        return;
    DlgGraphicConfigurator dlg(drawables[r].get(), indicator, this);
    // Only the description can differ afterwards; the row and its place stay.
    if (dlg.ShowModal() == wxID_OK)
        m_list->SetItem(r, 1, describeDrawableParams(drawables[r].get()));
}

void RvIndicGraphicsConfiguratorPanel::onRemove(wxCommandEvent&)
{
    const long r = selectedRow();
    // At least one drawable has to remain, and the row must have a partner in the vector.
    if (m_list->GetItemCount() < 2 || r < 0 || r >= static_cast<long>(drawables.size()))
        return;
    m_list->DeleteItem(r);
    drawables.erase(drawables.begin() + r);
    // Selects the row that moved into the gap, or the new last one: after removing row 2 of 3, two
    // are left and row 1 is selected.
    selectRow(r < m_list->GetItemCount() ? r : m_list->GetItemCount() - 1);
}

void RvIndicGraphicsConfiguratorPanel::onMoveUp(wxCommandEvent&)
{
    const long r = selectedRow();
    if (r < 1 || r >= static_cast<long>(drawables.size()))
        return;
    // The vector is swapped first, so that slot r - 1 already holds the moved drawable when its
    // row is inserted again. For r = 2, row 2 is deleted and put back at 1, and the old row 1
    // slides to 2. Freezing hides the moment with a row missing.
    std::swap(drawables[r - 1], drawables[r]);
    m_list->Freeze();
    m_list->DeleteItem(r);
    insertRow(static_cast<int>(r - 1), drawables[r - 1].get());
    m_list->Thaw();
    selectRow(r - 1);
}

void RvIndicGraphicsConfiguratorPanel::onMoveDown(wxCommandEvent&)
{
    const long r = selectedRow();
    if (r < 0 || r + 1 >= static_cast<long>(drawables.size()))
        return;
    // Moves the lower neighbour up instead of the selected row down. For r = 0, the swap puts the
    // second drawable in slot 0; row 1 is deleted and inserted again at 0, which pushes the
    // selected row to 1.
    std::swap(drawables[r], drawables[r + 1]);
    m_list->Freeze();
    m_list->DeleteItem(r + 1);
    insertRow(static_cast<int>(r), drawables[r].get());
    m_list->Thaw();
    selectRow(r + 1);
}
