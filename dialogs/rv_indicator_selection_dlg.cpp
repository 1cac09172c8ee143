/*
 * Lets the user pick an indicator prototype from searchable, grouped lists and returns a
 * configured clone of it. The panels read names and descriptions from the registry once, when they
 * are built; later searches only refill the lists from those rows. Selection changes, Enter and
 * double clicks in a panel are passed to the dialog. The dialog is shared between calls, so its
 * search text, current page and last choice survive, and selectIndicator goes by the modal result
 * rather than by m_chosen alone.
 */
#include "dialogs/rv_indicator_selection_dlg.h"

#include "analysis/rv_indicator_registry.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"
#include "ui/rv_help.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace {

std::vector<RvAtom> groups()
{
    // Without a registry the list stays empty, which leaves the dialog with just an empty "All"
    // page.
    std::vector<RvAtom> list;
    if (RvIndicatorRegistry* registry = RvIndicatorRegistry::current())
        registry->getIndicatorGroups(list);
    return list;
}
}  // namespace

void fitWindowToSizer(wxWindow* window)
{
    if (window && window->GetSizer())
        window->SetSize(window->GetSizer()->GetMinSize());
}

// ---- one page ----

RvIndicatorSelectionPanel::RvIndicatorSelectionPanel(wxWindow* parent, RvAtom group)
    : FBIndicatorSelectionPanel(parent, wxSize(432, 386)),
      m_group(group)
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvIndicatorSelectionPanel::onInitDialog);
    m_handlers.bind(m_list, wxEVT_LIST_KEY_DOWN, &RvIndicatorSelectionPanel::onKeyDown);
    m_handlers.selection(m_list, &RvIndicatorSelectionPanel::onSelectionChanged,
                         &RvIndicatorSelectionPanel::onSelectionChanged);
    // The generic list gets its mouse events in its child windows.
    m_handlers.bind(m_list, wxEVT_LEFT_DCLICK, &RvIndicatorSelectionPanel::onDoubleClick);
    for (wxWindow* child : m_list->GetChildren())
        m_handlers.bind(child, wxEVT_LEFT_DCLICK, &RvIndicatorSelectionPanel::onDoubleClick);
    rv::form::twoColumns(m_list, _("Name"), _("Description"));
    RvIndicatorRegistry* registry = RvIndicatorRegistry::current();
    if (!registry)
        return;
    // The null group is expanded into the registry's groups; any other value gives a list of one,
    // so a single loop serves both kinds of page. Names are not compared: one that the registry
    // returned under two groups would get two rows on the "All" page.
    std::vector<RvAtom> shown = group == RvAtom() ? groups() : std::vector<RvAtom>{group};
    for (const RvAtom& g : shown) {
        std::vector<RvAtom> names;
        registry->getIndicatorNames(g, names);
        for (const RvAtom& name : names)
            if (const RvIndicator* prototype = registry->getIndicator(name))
                m_rows.emplace_back(prototype->getName().string(), prototype->getDisplayText());
    }
    // Rows by name: the toolkit's list does not keep them sorted itself.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
    filter(wxEmptyString);
}

void RvIndicatorSelectionPanel::filter(const wxString& text)
{
    const wxString wanted = text.Lower();
    wxString selected;
    // Row numbers change when the list is refilled, so the selection is remembered by its name and
    // not by its index.
    const long old = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (old >= 0)
        selected = m_list->GetItemText(old);
    m_list->Freeze();
    m_list->DeleteAllItems();
    for (const auto& [name, description] : m_rows) {
        // Both sides are lowered before comparing, so "AVER" keeps a row described as "Moving
        // Average". m_rows itself stays complete, which lets a shorter text bring rows back.
        if (!wanted.empty() && !name.Lower().Contains(wanted) && !description.Lower().Contains(wanted))
            continue;
        const long row = m_list->InsertItem(m_list->GetItemCount(), name);
        m_list->SetItem(row, 1, description);
    }
    // Shade the last row and every second row above it.
    const int count = m_list->GetItemCount();
    // The parity comes from the last row: with 5 rows the indexes 0, 2 and 4 are shaded, with 4
    // rows 1 and 3. It is worked out after each refill because the count changes.
    for (int i = 0; i < count; ++i)
        if (i % 2 == (count - 1) % 2)
            m_list->SetItemBackgroundColour(i, wxColour(255, 230, 230));
    if (!selected.empty()) {
        // Looks for the whole name, not a prefix. If the filter dropped the row, FindItem gives -1
        // and nothing is selected.
        const long row = m_list->FindItem(-1, selected);
        if (row >= 0)
            m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    m_list->Thaw();
}

RvObjectSmartPtr<RvIndicator> RvIndicatorSelectionPanel::getSelectedIndicator() const
{
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    RvIndicatorRegistry* registry = RvIndicatorRegistry::current();
    if (row < 0 || !registry)
        return nullptr;
    // The row carries no pointer; its first column is the key into the registry. That text must
    // therefore stay the plain indicator name.
    return registry->getIndicator(RvAtom(m_list->GetItemText(row)));
}

RvIndicatorSelectionDlg* RvIndicatorSelectionPanel::dialog() const
{
    // Relies on the panel sitting in the notebook and the notebook directly in the dialog, hence
    // two steps up. Under another parent the cast gives null and the handlers do nothing.
    wxWindow* book = GetParent();
    return book ? dynamic_cast<RvIndicatorSelectionDlg*>(book->GetParent()) : nullptr;
}

void RvIndicatorSelectionPanel::onInitDialog(wxInitDialogEvent&)
{
    m_list->SetFocus();
}

void RvIndicatorSelectionPanel::onSelectionChanged(wxListEvent&)
{
    if (RvIndicatorSelectionDlg* dlg = dialog())
        dlg->updateExplain();
}

void RvIndicatorSelectionPanel::onKeyDown(wxListEvent& event)
{
    // Other keys are skipped so that the list still handles them, for example the arrows.
    if (event.GetKeyCode() != WXK_RETURN) {
        event.Skip();
        return;
    }
    if (RvIndicatorSelectionDlg* dlg = dialog())
        dlg->runOk();
}

void RvIndicatorSelectionPanel::onDoubleClick(wxMouseEvent&)
{
    if (RvIndicatorSelectionDlg* dlg = dialog())
        dlg->runOk();
}

// ---- the dialog ----

RvIndicatorSelectionDlg::RvIndicatorSelectionDlg(wxWindow* parent)
    : FBDlgIndicatorSelector(parent, _("Select Indicator"))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvIndicatorSelectionDlg::onInitDialog);
    m_handlers.bind(m_notebook, wxEVT_NOTEBOOK_PAGE_CHANGED, &RvIndicatorSelectionDlg::onPageChanged);
    m_handlers.bind(m_search, wxEVT_TEXT, &RvIndicatorSelectionDlg::onSearch);
    // onSearch ignores its event and reads the search box, so the box has to be cleared first.
    m_search->Bind(wxEVT_SEARCHCTRL_CANCEL_BTN, [this](wxCommandEvent& e) {
        m_search->Clear();
        onSearch(e);
    });
    m_handlers.clicks({{m_explainButton, &RvIndicatorSelectionDlg::onExplain},
                       {m_cancelButton, &RvIndicatorSelectionDlg::onCancel},
                       {m_okButton, &RvIndicatorSelectionDlg::onOk}});
    rv::form::helpButton(m_helpButton, "topics/indicators.htm#indic_selection_dlg");
    m_okButton->SetDefault();
    // The notebook is the parent window of the pages and destroys them, so they are not deleted
    // here.
    m_notebook->AddPage(new RvIndicatorSelectionPanel(m_notebook, RvAtom()), _("All"));
    for (const RvAtom& group : groups())
        m_notebook->AddPage(new RvIndicatorSelectionPanel(m_notebook, group), group.string());
    rvGrowToSizer(this);
}

RvIndicatorSelectionDlg* RvIndicatorSelectionDlg::getInstance()
{
    // The weak reference turns null when the window is destroyed, for instance along with its
    // parent, and the next call then builds a new dialog.
    static wxWeakRef<RvIndicatorSelectionDlg> instance;
    if (!instance)
        instance = new RvIndicatorSelectionDlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    return instance.get();
}

RvIndicator* RvIndicatorSelectionDlg::selectIndicator(int pages)
{
    RvIndicatorSelectionDlg* dlg = getInstance();
    if (dlg->ShowModal() != wxID_OK || !dlg->m_chosen)
        return nullptr;
    // The configuration goes to a clone, so the registry's prototype keeps its own settings for
    // the next selection.
    RvIndicator* clone = dlg->m_chosen->clone(RvIndicator::eCloneParams | RvIndicator::eCloneDrawables |
                                              RvIndicator::eCloneInputs);
    if (!clone)
        return nullptr;
    // Held while configuring; the caller takes the first reference.
    clone->addRef();
    if (!clone->configure(pages)) {
        clone->release();
        return nullptr;
    }
    // Takes the count back to 0 without destroying the object, which release() would do.
    clone->releaseKeepAlive();
    return clone;
}

RvIndicatorSelectionPanel* RvIndicatorSelectionDlg::currentPanel() const
{
    return dynamic_cast<RvIndicatorSelectionPanel*>(m_notebook->GetCurrentPage());
}

void RvIndicatorSelectionDlg::updateExplain()
{
    RvIndicatorSelectionPanel* panel = currentPanel();
    m_explainButton->Enable(panel && panel->list()->GetSelectedItemCount() > 0);
}

void RvIndicatorSelectionDlg::onInitDialog(wxInitDialogEvent& event)
{
    // A search left from the last time takes the keys with all its text
    // selected, so that what is typed replaces it; without one the list
    // takes them.
    if (!m_search->IsEmpty()) {
        m_search->SetFocus();
        m_search->SelectAll();
    } else if (RvIndicatorSelectionPanel* panel = currentPanel()) {
        panel->onInitDialog(event);
    }
}

void RvIndicatorSelectionDlg::onPageChanged(wxBookCtrlEvent& event)
{
    // Skipped first so that the notebook still does its own handling. Changes before the dialog is
    // shown, or with a selection of -1, do not touch the Explain button.
    event.Skip();
    if (IsShown() && event.GetSelection() >= 0 &&
        static_cast<size_t>(event.GetSelection()) < m_notebook->GetPageCount())
        updateExplain();
}

void RvIndicatorSelectionDlg::onSearch(wxCommandEvent&)
{
    const wxString text = m_search->GetValue();
    // The hidden pages are filtered too, so that switching pages later shows the same search. The
    // refill may drop a selected row, which is why the Explain button is updated afterwards.
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (auto* panel = dynamic_cast<RvIndicatorSelectionPanel*>(m_notebook->GetPage(i)))
            panel->filter(text);
    updateExplain();
}

void RvIndicatorSelectionDlg::onExplain(wxCommandEvent&)
{
    RvIndicatorSelectionPanel* panel = currentPanel();
    // Sets m_chosen as OK does but leaves the dialog open. OK reads the selection again, so an
    // indicator that was only explained is not returned by mistake.
    m_chosen = panel ? panel->getSelectedIndicator() : nullptr;
    if (m_chosen)
        RvUtils::showIndicatorHelp(m_chosen.get());
}

void RvIndicatorSelectionDlg::onCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void RvIndicatorSelectionDlg::onOk(wxCommandEvent&)
{
    RvIndicatorSelectionPanel* panel = currentPanel();
    // m_chosen has to be set before EndModal because selectIndicator reads it once ShowModal
    // returns. Without a selection the dialog stays open.
    m_chosen = panel ? panel->getSelectedIndicator() : nullptr;
    if (m_chosen) {
        EndModal(wxID_OK);
        return;
    }
    wxMessageBox(_("Please select an indicator to continue"), kRvCaption, wxOK | wxICON_ERROR | wxCENTRE, this);
}
