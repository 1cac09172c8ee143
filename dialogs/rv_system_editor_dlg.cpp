/*
 * Edits a trading system through a notebook of signal pages, two for each side. A page shows a
 * signal's conditions as rows and keeps the condition objects in a vector that the rows point
 * into. The dialog moves pages in and out of the notebook as the position type changes and lends
 * the pages one condition editor. Edits stay in the pages until OK, when the dialog checks the
 * pages of the chosen sides, then has them build new signals and writes those, the type and the
 * description into the system.
 */
#include "dialogs/rv_system_editor_dlg.h"

#include "dialogs/rv_condition_editor_dlg.h"
#include "dialogs/rv_system_dialogs.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <algorithm>
#include <wx/msgdlg.h>

namespace {

const char* const kPageTitles[] = {"Long Entry", "Long Exit", "Short Entry", "Short Exit"};

const wxColour& rowColour(long row)
{
    static const wxColour even(204, 220, 238);
    static const wxColour odd(226, 211, 224);
    return row % 2 ? odd : even;
}

}  // namespace

// ---- PanelSystemSignal ------------------------------------------------------------

PanelSystemSignal::PanelSystemSignal(wxNotebook* parent, int pageIndex, RvTradingSystem* system,
                                     DlgSystemEditor* editor)
    : FBPanelSystemSignal(parent, wxSize(433, 372)),
      m_pageIndex(pageIndex),
      m_system(system),
      m_editor(editor),
      m_systemType(system->getType())
{
    m_handlers.bind(m_sameAs, wxEVT_CHECKBOX, &PanelSystemSignal::onSameAsClicked);
    m_handlers.bind(m_list, wxEVT_KEY_DOWN, &PanelSystemSignal::onListKeyDown);
    m_handlers.bind(m_list, wxEVT_LEFT_DCLICK, &PanelSystemSignal::onListDoubleClick);
    m_handlers.selection(m_list, &PanelSystemSignal::onItemSelectionChanged,
                         &PanelSystemSignal::onItemSelectionChanged);
    m_handlers.clicks({{m_add, &PanelSystemSignal::onAddCondition},
                       {m_modify, &PanelSystemSignal::onModifyCondition},
                       {m_delete, &PanelSystemSignal::onDeleteConditions}});
    m_list->InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT, 2 * std::max(m_list->GetClientSize().x, 200));
    switch (m_pageIndex) {
    case 0:
    case 1:
        m_mainSizer->Detach(m_sameAs);
        m_sameAs->Hide();
        loadSignal(m_pageIndex == 0 ? system->getLongEntrySignal() : system->getLongExitSignal());
        break;
    case 2:
    case 3: {
        const bool entry = m_pageIndex == 2;
        m_sameAs->SetLabel(entry ? _("Same as long exit") : _("Same as long entry"));
        // The box was laid out for the form's short placeholder: a page that
        // is not the notebook's selection is not laid out again before GTK
        // gives the box its old, too narrow width.
        Layout();
        // A short-only system has no long side to copy from, so the box is disabled and the page
        // loads its own signal below.
        if (m_systemType == Rv::eShortOnly) {
            m_sameAs->Disable();
        } else {
            const RvSignal* own = entry ? system->getShortEntrySignal() : system->getShortExitSignal();
            const RvSignal* other = entry ? system->getLongExitSignal() : system->getLongEntrySignal();
            m_sameAs->SetValue(own == other);
            // Setting the value in code sends no checkbox event, so the page is brought into line
            // here.
            applySameAs();
        }
        if (!m_sameAs->IsChecked())
            loadSignal(entry ? system->getShortEntrySignal() : system->getShortExitSignal());
        break;
    }
    default:
        break;
    }
}

RvObjectSmartPtr<RvSignal> PanelSystemSignal::buildSignal() const
{
    const int rows = m_list->GetItemCount();
    if (!rows)
        return nullptr;
    RvObjectSmartPtr<RvSignal> signal(new RvSignal);
    signal->setSignalEvalRule(m_any->GetValue() ? Rv::eEvalRuleAny : Rv::eEvalRuleAll);
    for (long row = 0; row < rows; ++row) {
        // Item data, not the row number, finds the condition, because deleted rows leave their
        // entries behind in the vector.
        const size_t entry = static_cast<size_t>(m_list->GetItemData(row));
        if (entry < m_conditions.size())
            signal->addCondition(m_conditions[entry].get());
    }
    return signal;
}

void PanelSystemSignal::loadSignal(const RvSignal* signal)
{
    if (!signal)
        return;
    m_list->DeleteAllItems();
    m_conditions.clear();
    for (unsigned int i = 0; i < signal->getNumConditions(); ++i)
        addConditionRow(RvObjectSmartPtr<RvCondition>(signal->getConditionAt(i)));
    if (signal->getSignalEvalRule() == Rv::eEvalRuleAny)
        m_any->SetValue(true);
    else
        m_all->SetValue(true);
}

void PanelSystemSignal::addConditionRow(RvObjectSmartPtr<RvCondition> condition)
{
    if (!condition)
        return;
    const long row = m_list->InsertItem(m_list->GetItemCount(), condition->getDescription());
    colourRow(row);
    // The entry number is the vector's size before the append. After adding three conditions and
    // deleting the middle row, the rows hold 0 and 2; the next condition becomes row 2 with entry
    // 3.
    m_list->SetItemData(row, static_cast<long>(m_conditions.size()));
    m_conditions.push_back(condition);
}

bool PanelSystemSignal::isUndefined() const
{
    return !m_sameAs->IsChecked() && m_list->GetItemCount() == 0;
}

void PanelSystemSignal::colourRow(long row)
{
    m_list->SetItemBackgroundColour(row, rowColour(row));
}

void PanelSystemSignal::updateButtons()
{
    const int selected = m_list->GetSelectedItemCount();
    const bool usable = m_list->IsEnabled();
    m_modify->Enable(usable && selected == 1);
    m_delete->Enable(usable && selected >= 1);
}

void PanelSystemSignal::applySameAs()
{
    // A disabled box cannot stay ticked: with no long side in the system, the page needs
    // conditions of its own.
    if (!m_sameAs->IsEnabled())
        m_sameAs->SetValue(false);
    const bool ticked = m_sameAs->IsChecked();
    if (ticked) {
        // Ticking discards the page's own conditions; unticking later gives back an empty list,
        // not the former rows.
        m_list->DeleteAllItems();
        m_conditions.clear();
    }
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_ruleLabel, m_any, m_all, m_list, m_add})
        w->Enable(!ticked);
    // Runs after the list was enabled or disabled, because the buttons depend on that state.
    updateButtons();
}

void PanelSystemSignal::onSameAsClicked(wxCommandEvent&)
{
    applySameAs();
}

void PanelSystemSignal::onItemSelectionChanged(wxListEvent&)
{
    updateButtons();
}

void PanelSystemSignal::onListKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN) {
        wxCommandEvent none;
        onModifyCondition(none);
    } else {
        event.Skip();
    }
}

void PanelSystemSignal::onListDoubleClick(wxMouseEvent&)
{
    wxCommandEvent none;
    onModifyCondition(none);
}

void PanelSystemSignal::onAddCondition(wxCommandEvent&)
{
    RvObjectSmartPtr<RvCondition> slot;
    if (m_editor->editCondition(slot))
        addConditionRow(slot);
}

void PanelSystemSignal::onModifyCondition(wxCommandEvent&)
{
    // Enter and double-click come here without regard to the Modify button, so several rows may be
    // selected; the first of them is edited.
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row == -1)
        return;
    // The editor is given a reference into the vector, so nothing may be appended to m_conditions
    // while it is open: a reallocation would leave the reference dangling.
    const size_t entry = static_cast<size_t>(m_list->GetItemData(row));
    if (entry >= m_conditions.size())
        return;
    // The entry gets a new object: a condition shared elsewhere is never changed.
    if (m_editor->editCondition(m_conditions[entry]))
        m_list->SetItemText(row, m_conditions[entry]->getDescription());
}

void PanelSystemSignal::onDeleteConditions(wxCommandEvent&)
{
    std::vector<long> rows;
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    if (rows.empty())
        return;
    // Going from the last row up keeps the collected indexes valid. With rows 1 and 3 of five
    // selected, 3 goes first, then 1, and the remaining rows 1 and 2 are coloured again.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_list->DeleteItem(*it);
    for (long row = rows.front(); row < m_list->GetItemCount(); ++row)
        colourRow(row);
    updateButtons();
}

// ---- DlgSystemEditor ---------------------------------------------------------------

DlgSystemEditor::DlgSystemEditor(wxWindow* parent, RvObjectSmartPtr<RvTradingSystem> system)
    : FBDlgSystemEditor(parent, _("Trading System Editor"), wxSize(471, 428)),
      m_type(0),
      m_system(system)
{
    for (wxRadioButton* button : {m_longOnly, m_shortOnly, m_both})
        m_handlers.bind(button, wxEVT_RADIOBUTTON, &DlgSystemEditor::onTypeChosen);
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &DlgSystemEditor::onOk);
    rv::form::helpButton(m_helpButton, "topics/trading_systems.htm#trading_system_editor");
    m_name->SetValue(m_system->getName().string());
    m_description->SetValue(m_system->getDescription());
    // All four pages exist from the start, whatever the type, so conditions survive while their
    // side is switched out.
    for (int i = 0; i < 4; ++i)
        m_pages[i] = new PanelSystemSignal(m_notebook, i, m_system.get(), this);
    Rv::RvTradingSystemType type = m_system->getType();
    if (type != Rv::eLongOnly && type != Rv::eShortOnly)
        type = Rv::eLongAndShort;
    (type == Rv::eLongOnly ? m_longOnly : type == Rv::eShortOnly ? m_shortOnly : m_both)->SetValue(true);
    // With m_type still 0, each side of the type counts as newly come and its pages are inserted.
    showSides(type);
    rvGrowToSizer(this);
    m_okButton->SetDefault();
}

// Pages outside the notebook and the condition editor are children and go with it.
DlgSystemEditor::~DlgSystemEditor() = default;

// A hidden page cannot become the notebook's selection: pages show before they go in.
void DlgSystemEditor::addPages(size_t first)
{
    const size_t at = first == 0 ? 0 : m_notebook->GetPageCount();
    for (size_t i : {first, first + 1}) {
        m_pages[i]->Show();
        m_notebook->InsertPage(at + i - first, m_pages[i], wxGetTranslation(kPageTitles[i]), false);
    }
    m_notebook->SetSelection(at);
}

void DlgSystemEditor::removePages(size_t first)
{
    // The short pages are the last two, so their place depends on the count: 2 with four pages in,
    // 0 with two. The higher one is removed first, since removing the lower would shift it.
    const size_t at = first == 0 ? 0 : m_notebook->GetPageCount() - 2;
    m_notebook->RemovePage(at + 1);
    m_notebook->RemovePage(at);
    m_pages[first]->Hide();
    m_pages[first + 1]->Hide();
}

// The short pages go in before the long ones, so that a new editor of both
// sides starts on the long entry.
void DlgSystemEditor::showSides(Rv::RvTradingSystemType type)
{
    // The type works as a set of side bits. Going from both sides to long only leaves the short
    // bit in gone and nothing in come; from long only to short only, one bit stands in each.
    // Removal comes first, so removePages finds the layout that m_type describes.
    const unsigned int gone = m_type & ~type;
    const unsigned int come = type & ~m_type;
    if (gone & Rv::eShortOnly)
        removePages(2);
    if (gone & Rv::eLongOnly)
        removePages(0);
    if (come & Rv::eShortOnly)
        addPages(2);
    if (come & Rv::eLongOnly)
        addPages(0);
    // A page is a child of the notebook from construction and could show there without being one
    // of its tabs; this also hides pages that were never inserted.
    for (size_t i = 0; i < 4; ++i)
        if (!(type & (i < 2 ? Rv::eLongOnly : Rv::eShortOnly)))
            m_pages[i]->Hide();
    m_type = type;
}

void DlgSystemEditor::chooseType(Rv::RvTradingSystemType type)
{
    (type == Rv::eLongOnly ? m_longOnly : type == Rv::eShortOnly ? m_shortOnly : m_both)->SetValue(true);
    // Setting a radio button in code sends no event, so the handler is called directly.
    wxCommandEvent none;
    onTypeChosen(none);
}

// With the short side present, the short pages' "same as" boxes are for a
// system of both sides only.
void DlgSystemEditor::onTypeChosen(wxCommandEvent&)
{
    const Rv::RvTradingSystemType type = m_longOnly->GetValue()    ? Rv::eLongOnly
                                         : m_shortOnly->GetValue() ? Rv::eShortOnly
                                                                   : Rv::eLongAndShort;
    showSides(type);
    // A change to long only leaves the boxes alone, so a tick is still there when both sides come
    // back.
    if (type & Rv::eShortOnly) {
        for (int i : {2, 3}) {
            // applySameAs has to follow Enable, because it unticks a box that is disabled.
            m_pages[i]->sameAsBox()->Enable(type == Rv::eLongAndShort);
            m_pages[i]->applySameAs();
        }
    }
}

bool DlgSystemEditor::fail(const wxString& message, PanelSystemSignal* page)
{
    wxMessageBox(message, kRvCaption, wxOK | wxCENTRE | wxICON_ERROR, this);
    if (page) {
        // The page's tab position varies with the type: short entry is at 2 beside the long pages,
        // at 0 without them.
        const int index = m_notebook->FindPage(page);
        if (index != wxNOT_FOUND)
            m_notebook->SetSelection(static_cast<size_t>(index));
    } else {
        m_description->SetFocus();
    }
    return false;
}

bool DlgSystemEditor::confirm()
{
    const bool longs = m_type & Rv::eLongOnly;
    const bool shorts = m_type & Rv::eShortOnly;
    // The checks come before the first write, so a refused OK leaves the system as it was. With
    // both sides present the long pages are checked too, so a ticked short page has conditions to
    // take.
    if (longs && m_pages[0]->isUndefined())
        return fail(_("Conditions for long entry is not defined."), m_pages[0]);
    if (longs && m_pages[1]->isUndefined())
        return fail(_("Conditions for long exit is not defined."), m_pages[1]);
    if (shorts && m_pages[2]->isUndefined())
        return fail(_("Conditions for short entry is not defined."), m_pages[2]);
    if (shorts && m_pages[3]->isUndefined())
        return fail(_("Conditions for short exit is not defined."), m_pages[3]);
    const wxString description = m_description->GetValue();
    if (description.empty())
        return fail(_("Please provide system description"), nullptr);

    m_system->setType(static_cast<Rv::RvTradingSystemType>(m_type));
    m_system->setDescription(description);
    // No signal is written for a side the type lacks.
    if (longs) {
        m_system->setLongEntrySignal(m_pages[0]->buildSignal().get());
        m_system->setLongExitSignal(m_pages[1]->buildSignal().get());
    }
    if (shorts) {
        // The boxes cross over: short entry takes the long exit page, short exit the long entry
        // page.
        m_system->setShortEntrySignal((m_pages[2]->sameAsTicked() ? m_pages[1] : m_pages[2])->buildSignal().get());
        m_system->setShortExitSignal((m_pages[3]->sameAsTicked() ? m_pages[0] : m_pages[3])->buildSignal().get());
    }
    return true;
}

void DlgSystemEditor::onOk(wxCommandEvent&)
{
    if (confirm())
        EndModal(wxID_OK);
}

bool DlgSystemEditor::editCondition(RvObjectSmartPtr<RvCondition>& slot)
{
    if (!m_conditionEditor)
        m_conditionEditor = new DlgConditionEditor(this, m_system.get());
    m_conditionEditor->setCondition(slot.get());
    const bool confirmed = m_conditionEditor->ShowModal() == wxID_OK;
    // The slot changes only on OK, so after a cancel the caller still has its old condition.
    if (confirmed)
        slot = m_conditionEditor->getCondition();
    m_conditionEditor->Hide();
    return confirmed;
}
