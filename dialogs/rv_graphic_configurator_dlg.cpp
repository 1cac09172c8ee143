/*
 * Edits one drawable on two notebook pages, one for its data parameters and one for its colour
 * scheme. Each page builds its controls from parameter descriptions and keeps them in row lists,
 * which its Validate reads back. Validate also writes to the drawable, so it is the commit step
 * and not a mere check. OK runs it on the pages in order and stops at the first refusal; the data
 * page has then already stored its values when the scheme page is checked.
 */
#include "dialogs/rv_graphic_configurator_dlg.h"

#include "core/rv_typed_text.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_indic_series_selector.h"

#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

// Per axis the larger of the two sizes.
wxSize grown(wxSize size, const wxSize& other)
{
    size.IncTo(other);
    return size;
}

void showError(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, kRvCaption, wxOK | wxICON_ERROR, parent);
}

wxStaticText* rowLabel(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

}  // namespace

// ---- data parameters ----

PanelGraphicObjConfigurator::PanelGraphicObjConfigurator(wxWindow* parent, RvDrawable* drawable, RvIndicator* indicator)
    : FBPanelGraphicObjConfiguratorBase(parent, wxSize(300, 250)),
      m_drawable(drawable),
      m_indicator(indicator)
{
    for (const RvDataInfo& info : drawable->getParamInfos()) {
        // Parameter types below eIndicatorOutput get no row and are left alone by Validate. That
        // type itself gets a series selector, and the types above it a text field for a constant.
        if (info.type < RvSeriesId::eIndicatorOutput)
            continue;
        const RvSeriesId& bound = drawable->getSeries(info.name);
        m_grid->Add(rowLabel(this, info.text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        Row row;
        // Exactly one of the row's two pointers is set below, and Validate tells the kinds apart
        // by a null selector. The panel owns the controls as their parent window; the row just
        // refers to them.
        row.info = info;
        if (info.type == RvSeriesId::eIndicatorOutput) {
            row.selector = new RvIndicSeriesSelector(this, indicator);
            row.selector->selectSeries(bound);
            m_grid->Add(row.selector, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT | wxEXPAND, 5);
        } else {
            row.text = new wxTextCtrl(this, wxID_ANY, RvDataValue::cText(bound.value, 2));
            m_grid->Add(row.text, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT | wxEXPAND, 5);
        }
        m_rows.push_back(row);
    }
    // The label from the form serves as the format string and is overwritten with the result, so
    // this works once per panel.
    m_heading->SetLabel(wxString::Format(m_heading->GetLabel(), drawable->getDisplayText()));
    Layout();
}

bool PanelGraphicObjConfigurator::Validate()
{
    // Holds one value per row in row order, so values[i] below belongs to m_rows[i]. All are
    // collected before the first is written: a bad third row leaves the first two parameters as
    // they were.
    std::vector<RvSeriesId> values;
    for (const Row& row : m_rows) {
        if (row.selector) {
            RvSeriesId id = row.selector->selectedSeries();
            if (!id.isValid()) {
                showError(this, wxString::Format("%s:%s", row.info.text, _("No data source is selected.")));
                row.selector->SetFocus();
                return false;
            }
            values.push_back(id);
        } else {
            double v = 0;
            if (!rvReadTypedReal(row.text->GetValue(), v)) {
                showError(this, wxString::Format("%s:%s", row.info.text, _("Value can only be a number.")));
                row.text->SetFocus();
                return false;
            }
            values.push_back(RvSeriesId::constant(v));
        }
    }
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_drawable->setSeries(m_rows[i].info.name, values[i]);
    return true;
}

// ---- colour scheme ----

PanelColorSchemeConfigurator::PanelColorSchemeConfigurator(wxWindow* parent, RvIndicator* indicator,
                                                           RvDrawable* drawable)
    : FBPanelColorSchemeConfiguratorBase(parent, wxSize(300, 272)),
      m_indicator(indicator),
      m_drawable(drawable)
{
    m_handlers.bind(m_schemeChoice, wxEVT_CHOICE, &PanelColorSchemeConfigurator::onSchemeSelected);
    RvColorSchemeRegistry* registry = RvColorSchemeRegistry::instance();
    for (const RvAtom& name : registry->getNames()) {
        // A name without a prototype gets no item, so a position in the choice is not an index
        // into the names. The two maps record the real positions and rely on items staying where
        // Append put them.
        RvColorScheme* prototype = registry->getPrototype(name);
        if (!prototype)
            continue;
        const int position = m_schemeChoice->Append(prototype->getDisplayText());
        m_positionToName[position] = name;
        m_nameToPosition[name] = position;
    }
    // A drawable without a scheme of its own starts with nothing selected and no editors, and
    // Validate refuses until the user picks one.
    if (RvColorScheme* own = drawable->getColorScheme(false))
        selectScheme(own->getName());
    m_heading->SetLabel(wxString::Format(m_heading->GetLabel(), drawable->getDisplayText()));
}

bool PanelColorSchemeConfigurator::selectScheme(RvAtom name)
{
    auto found = m_nameToPosition.find(name);
    if (found == m_nameToPosition.end())
        return false;
    m_schemeChoice->SetSelection(found->second);
    // Setting a selection from code sends no choice event, so the editors are rebuilt here
    // directly.
    rebuildEditors();
    return true;
}

RvAtom PanelColorSchemeConfigurator::selectedName() const
{
    // With nothing selected the position is wxNOT_FOUND, which is not in the map, and the result
    // is an empty name.
    auto found = m_positionToName.find(m_schemeChoice->GetSelection());
    return found != m_positionToName.end() ? found->second : RvAtom();
}

void PanelColorSchemeConfigurator::onSchemeSelected(wxCommandEvent&)
{
    rebuildEditors();
}

void PanelColorSchemeConfigurator::rebuildEditors()
{
    const RvAtom name = selectedName();
    // This return comes before Freeze, so that each Freeze is matched by the Thaw at the end.
    if (name == RvAtom())
        return;
    Freeze();
    // Clear destroys the old controls as well, so the row lists that point to them must be emptied
    // in the same pass. The grid is detached before it is deleted because the main sizer would
    // otherwise keep an item for a deleted sizer.
    m_grid->Clear(true);
    m_mainSizer->Detach(m_grid);
    delete m_grid;
    m_seriesRows.clear();
    m_colourRows.clear();
    m_grid = new wxFlexGridSizer(2, 2, 0, 0);

    RvColorScheme* own = m_drawable->getColorScheme(false);
    // The drawable's own scheme is used when its name is the chosen one, otherwise the prototype
    // with its defaults. Switching to another scheme and back therefore shows the values stored in
    // the drawable, not edits made in between.
    const RvColorScheme* scheme = own && own->getName() == name ? own
                                                                : RvColorSchemeRegistry::instance()->getPrototype(name);
    if (scheme) {
        for (const RvDataInfo& info : scheme->getParamInfos()) {
            if (info.type < RvSeriesId::eIndicatorOutput)
                continue;
            m_grid->Add(rowLabel(this, info.text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
            auto* selector = new RvIndicSeriesSelector(this, m_indicator.get());
            selector->selectSeries(scheme->getSeries(info.name));
            m_grid->Add(selector, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
            m_seriesRows.emplace_back(info, selector);
        }
        for (const RvColorInfo& info : scheme->getColorInfos()) {
            m_grid->Add(rowLabel(this, info.text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
            // The colour of the description is the starting value, which getColor can replace with
            // the one held by the scheme.
            wxColour colour = info.color;
            scheme->getColor(info.name, colour);
            auto* picker = new wxColourPickerCtrl(this, wxID_ANY, colour);
            m_grid->Add(picker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            m_colourRows.emplace_back(info, picker);
        }
    }
    m_mainSizer->Add(m_grid, 1, wxEXPAND);
    // Grow (never shrink) the page, its notebook and the dialog to fit.
    SetSize(grown(GetSize(), GetSizer()->GetMinSize()));
    if (wxWindow* book = GetParent()) {
        book->SetSize(grown(book->GetSize(), book->GetBestSize()));
        // The sizes grow from the inside outwards: page, notebook, then the window around it. The
        // cast skips the last step when the notebook does not sit directly in a top-level window.
        if (auto* dialog = dynamic_cast<wxTopLevelWindow*>(book->GetParent())) {
            rvGrowToSizer(dialog);
            dialog->Layout();
        }
    }
    Layout();
    Thaw();
}

bool PanelColorSchemeConfigurator::Validate()
{
    const RvAtom name = selectedName();
    RvColorScheme* prototype = name == RvAtom() ? nullptr : RvColorSchemeRegistry::instance()->getPrototype(name);
    if (!prototype) {
        showError(this, _("No Color Scheme selected."));
        return false;
    }
    // Works on a clone, so the shared prototype in the registry stays unchanged, and the drawable
    // keeps its old scheme until each series row has passed.
    RvObjectSmartPtr<RvColorScheme> scheme(prototype->clone());
    for (const auto& [info, selector] : m_seriesRows) {
        const RvSeriesId id = selector->selectedSeries();
        if (selector->GetSelection() == wxNOT_FOUND || !id.isValid()) {
            // OK can be pressed while the other page is in front. This page is brought forward
            // first, as a control on a hidden page cannot usefully take the focus.
            if (auto* book = dynamic_cast<wxNotebook*>(GetParent())) {
                const int page = book->FindPage(this);
                if (page != wxNOT_FOUND)
                    book->SetSelection(static_cast<size_t>(page));
            }
            selector->SetFocus();
            showError(this, wxString::Format("%s:%s", info.text, _("No data source is selected.")));
            return false;
        }
        scheme->setSeries(info.name, id);
    }
    for (const auto& [info, picker] : m_colourRows)
        scheme->setColor(info.name, picker->GetColour());
    m_drawable->setColorScheme(scheme.get());
    return true;
}

// ---- the dialog ----

DlgGraphicConfigurator::DlgGraphicConfigurator(RvDrawable* drawable, RvIndicator* indicator, wxWindow* parent)
    : FBDlgGraphicConfiguratorBase(parent, _("Configure %s"), wxSize(300, 242))
{
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &DlgGraphicConfigurator::onOk);
    m_dataPage = new PanelGraphicObjConfigurator(m_notebook, drawable, indicator);
    m_notebook->AddPage(m_dataPage, drawable->getDisplayText());
    // The notebook must be the parent, since the page reaches it through GetParent. The page's
    // constructor may already call rebuildEditors, before AddPage has run.
    m_schemePage = new PanelColorSchemeConfigurator(m_notebook, indicator, drawable);
    m_notebook->AddPage(m_schemePage, _("Color Scheme"));
    SetTitle(wxString::Format(GetTitle(), drawable->getDisplayText()));
    // Sized after both pages are in the notebook, so that the space they need is counted.
    rvGrowToSizer(this);
    Layout();
}

void DlgGraphicConfigurator::onOk(wxCommandEvent&)
{
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (!m_notebook->GetPage(i)->Validate())
            return;
    EndModal(wxID_OK);
}
