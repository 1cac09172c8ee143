/*
 * Runs the modal set-up of one indicator and puts the accepted values on it. rvConfigureIndicator
 * builds the dialog, adds one editor row per catalogue parameter and then shows it; the init
 * handler fills the pages from the indicator. Parameter values travel from editors through
 * readValues into a copy, and reach the indicator once the whole set has passed, either on leaving
 * the parameter page or on OK. Drawables stay in the graphics page's working list until the dialog
 * has closed with OK. Rows and parameters are paired by index alone, so rows must be added in
 * parameter order and before the dialog is shown.
 */
#include "dialogs/rv_indic_config_dlg.h"

#include "analysis/rv_opt_param.h"
#include "analysis/rv_talib_indicator.h"
#include "dialogs/rv_indic_graphics_page.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <limits>

namespace {

void showError(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, kRvCaption, wxOK | wxICON_ERROR, parent);
}

// A choice of the named values of a catalogue list, each item holding its pair.
template <typename List, typename Pair>
wxChoice* listChoice(wxWindow* parent, const void* dataSet)
{
    // A null list leaves the choice empty. The pairs stay in the catalogue's memory: the control
    // holds plain pointers to them and does not free them. The const_cast is there because client
    // data is taken as a non-const pointer.
    auto* choice = new wxChoice(parent, wxID_ANY);
    const auto* list = static_cast<const List*>(dataSet);
    for (unsigned int i = 0; list && i < list->nbElement; ++i)
        choice->Append(wxString::FromUTF8(list->data[i].string), const_cast<Pair*>(&list->data[i]));
    return choice;
}

}  // namespace

// ---- parameter page ----

RvIndicOptParamConfiguratorPanal::RvIndicOptParamConfiguratorPanal(wxWindow* parent, RvIndicator* indicator)
    : FBPanalIndicOptParamConfiguratorBase(parent, wxSize(450, 300)),
      m_indicator(indicator)
{
    m_bitmap->SetBitmap(wxArtProvider::GetBitmap("wxART_INFORMATION", "wxART_OTHER_C"));
    m_heading->SetLabel(indicator->getDisplayText());
}

// Builds label and editor for one parameter and records them as the next row. The row's position
// is its link to the value: row 2 later shows and sets parameter 2. A null record is ignored and
// takes no row.
void RvIndicOptParamConfiguratorPanal::addParameter(const TA_OptInputParameterInfo* info)
{
    if (!info)
        return;
    const wxString name = wxString::FromUTF8(info->displayName ? info->displayName : info->paramName);
    m_grid->Add(new wxStaticText(this, wxID_ANY, name, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE), 0,
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxWindow* editor = nullptr;
    switch (info->type) {
    case TA_OptInput_RealRange:
        editor = new wxTextCtrl(this, wxID_ANY, wxString::Format("%lf", info->defaultValue));
        break;
    case TA_OptInput_IntegerRange: {
        // The arrows stop at the catalogue's limits, and the toolkit pulls a
        // value typed past them to the nearest limit; the text is still
        // checked against the range when the values are read.
        const auto* range = static_cast<const TA_IntegerRange*>(info->dataSet);
        // A parameter without a range record may take any int.
        const int low = range ? range->min : std::numeric_limits<int>::min();
        const int high = range ? range->max : std::numeric_limits<int>::max();
        auto* spin = new wxSpinCtrl(this, wxID_ANY, wxString::Format("%.0lf", info->defaultValue), wxDefaultPosition,
                                    wxDefaultSize, wxSP_ARROW_KEYS, low, high, static_cast<int>(info->defaultValue),
                                    "wxSpinCtrl");
        editor = spin;
        break;
    }
    case TA_OptInput_RealList:
        editor = listChoice<TA_RealList, TA_RealDataPair>(this, info->dataSet);
        break;
    case TA_OptInput_IntegerList:
        editor = listChoice<TA_IntegerList, TA_IntegerDataPair>(this, info->dataSet);
        break;
    }
    if (!editor)
        return;
    m_grid->Add(editor, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_rows.push_back({info, editor});
    // Runs after each added row, so the focus ends on the first editor however many rows follow.
    m_rows.front().editor->SetFocus();
    SetSize(GetSizer()->GetMinSize());
    Layout();
}

// Fills the editors from m_working, not directly from the indicator, so that values put there by
// resetToDefaults can be shown before they are applied.
bool RvIndicOptParamConfiguratorPanal::TransferDataToWindow()
{
    // The copy is taken once, while it is still empty; later calls keep what it holds.
    if (m_working.empty())
        m_working = m_indicator->getParams();
    // Row i shows value i, so unequal counts would index past the end or show a value in the wrong
    // editor.
    if (m_working.size() != m_rows.size())
        return false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        const RvDataValue& value = m_working[i].value;
        switch (row.info->type) {
        case TA_OptInput_RealRange:
            // ChangeValue, unlike SetValue, sends no text event, so filling the page does not look
            // like typing.
            static_cast<wxTextCtrl*>(row.editor)->ChangeValue(RvOptParam::formatValue(*row.info, value));
            break;
        case TA_OptInput_IntegerRange:
            static_cast<wxSpinCtrl*>(row.editor)->SetValue(value.toInt());
            break;
        default:
            static_cast<wxChoice*>(row.editor)->SetSelection(RvOptParam::findChoice(*row.info, value));
            break;
        }
    }
    return true;
}

// Reads the rows in order and stops at the first bad one. By then the earlier rows have already
// been written to the caller's vector: if row 2 fails, entries 0 and 1 are new and the rest old.
// Callers must therefore pass a copy and drop it on failure.
bool RvIndicOptParamConfiguratorPanal::readValues(std::vector<RvParamInfo>* values)
{
    std::vector<RvParamInfo> scratch = m_indicator->getParams();
    std::vector<RvParamInfo>& out = values ? *values : scratch;
    // Grows the vector when it is short but never shrinks it; entries beyond the rows keep their
    // values.
    if (out.size() < m_rows.size())
        out.resize(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        RvDataValue value;
        wxString message;
        bool ok = false;
        switch (row.info->type) {
        case TA_OptInput_RealRange:
            ok = RvOptParam::readText(*row.info, static_cast<wxTextCtrl*>(row.editor)->GetValue(), value, message);
            break;
        case TA_OptInput_IntegerRange:
            // The typed text, not the control's value: the toolkit clamps a
            // value out of range silently, which would hide the mistake.
            ok = RvOptParam::readText(*row.info, static_cast<wxSpinCtrl*>(row.editor)->GetTextValue(), value, message);
            break;
        default:
            ok = RvOptParam::readChoice(*row.info, static_cast<wxChoice*>(row.editor)->GetSelection(), value, message);
            break;
        }
        if (!ok) {
            showError(this, message);
            row.editor->SetFocus();
            // Selects the whole bad text so that typing replaces it; for the spin control -1, -1
            // means everything. A drop-down choice has no text to select and just gets the focus.
            if (auto* text = dynamic_cast<wxTextCtrl*>(row.editor))
                text->SelectAll();
            else if (auto* spin = dynamic_cast<wxSpinCtrl*>(row.editor))
                spin->SetSelection(-1, -1);
            return false;
        }
        out[i].value = value;
    }
    return true;
}

bool RvIndicOptParamConfiguratorPanal::TransferDataFromWindow()
{
    // Starting from the current parameters keeps the values that no row covers. All rows are read
    // before the first setParam, so a bad value leaves the indicator unchanged.
    std::vector<RvParamInfo> values = m_indicator->getParams();
    if (!readValues(&values))
        return false;
    for (unsigned int i = 0; i < values.size(); ++i)
        m_indicator->setParam(i, values[i].value);
    return true;
}

void RvIndicOptParamConfiguratorPanal::resetToDefaults()
{
    // Replaces the working values only; the editors still show the old ones until
    // TransferDataToWindow is called.
    m_working = m_indicator->getParamInfos();
}

// ---- the dialog ----

RvIndicConfigDlg::RvIndicConfigDlg(RvIndicator* indicator, int pages, wxWindow* parent)
    : FBDlgIndicConfigBase(parent, _("Indicator Configuration"), wxSize(465, 359)),
      m_indicator(indicator)
{
    // The pages argument is a bit mask, and a page is created only if its bit is set; the
    // parameter page also needs at least one parameter. It is added first, so when it exists its
    // index is 0, which onPageChanging relies on. Its rows do not exist yet at this point.
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvIndicConfigDlg::onInitDialog);
    m_handlers.bind(m_notebook, wxEVT_NOTEBOOK_PAGE_CHANGED, &RvIndicConfigDlg::onPageChanged);
    m_handlers.bind(m_notebook, wxEVT_NOTEBOOK_PAGE_CHANGING, &RvIndicConfigDlg::onPageChanging);
    m_handlers.clicks({{m_resetButton, &RvIndicConfigDlg::onReset}, {m_okButton, &RvIndicConfigDlg::onOk}});
    rv::form::helpButton(m_helpButton, "topics/indicators.htm#config_indic");
    if ((pages & RvIndicator::ePagesParameters) && !indicator->getParams().empty()) {
        m_parameters = new RvIndicOptParamConfiguratorPanal(m_notebook, indicator);
        m_notebook->AddPage(m_parameters, _("Parameters"));
    }
    if (pages & RvIndicator::ePagesGraphics) {
        m_graphics = new RvIndicGraphicsConfiguratorPanel(m_notebook, indicator);
        m_notebook->AddPage(m_graphics, _("Graphics"));
    }
    SetTitle(indicator->getName().string());
    rvGrowToSizerWhenShown(this);
    Centre(wxBOTH);
}

int RvIndicConfigDlg::ShowModal()
{
    // Counts as confirmed, so the caller goes on as after OK.
    if (m_notebook->GetPageCount() == 0)
        return wxID_OK;
    // The parameter rows are added after the pages: room for all of them.
    fitToSizer();
    return FBDlgIndicConfigBase::ShowModal();
}

void RvIndicConfigDlg::fitToSizer()
{
    rvGrowToSizer(this);
    Layout();
}

void RvIndicConfigDlg::onInitDialog(wxInitDialogEvent&)
{
    m_okButton->SetDefault();
    // The parameter rows must exist by now, or the value count will not match and the page stays
    // unfilled.
    if (m_parameters)
        m_parameters->TransferDataToWindow();
    if (m_graphics)
        m_graphics->TransferDataToWindow();
    fitToSizer();
}

void RvIndicConfigDlg::onPageChanged(wxBookCtrlEvent& event)
{
    // Lets the notebook's own handling of the event go on; the size is then fitted to the page now
    // shown.
    event.Skip();
    fitToSizer();
}

void RvIndicConfigDlg::onPageChanging(wxBookCtrlEvent& event)
{
    // Only leaving the parameter page needs a check. Without that page, index 0 is the graphics
    // page.
    if (!m_parameters || event.GetOldSelection() != 0)
        return;
    // A bad value keeps the user on the page, with the message already shown by readValues.
    if (!m_parameters->readValues(nullptr)) {
        event.Veto();
        return;
    }
    // The values go onto the indicator here, before OK, because the graphics page takes its output
    // texts from the indicator.
    m_parameters->TransferDataFromWindow();
    if (m_graphics) {
        // The outputs' texts carry the parameter values.
        m_graphics->clearRows();
        // This call appends rows, so without the clearing before it the list would show each
        // drawable twice.
        m_graphics->TransferDataToWindow();
    }
}

void RvIndicConfigDlg::onReset(wxCommandEvent&)
{
    wxWindow* page = m_notebook->GetCurrentPage();
    // Resets just the page in view. New parameter values stay in the working copy and editors
    // until OK or a page change applies them; the graphics page rebuilds its list itself.
    if (page && page == m_parameters) {
        if (wxMessageBox(_("Are you sure you want to reset indicator parameters?"), kRvCaption,
                         wxYES_NO | wxICON_QUESTION, this) == wxYES) {
            m_parameters->resetToDefaults();
            m_parameters->TransferDataToWindow();
        }
    } else if (page && page == m_graphics) {
        if (wxMessageBox(_("Are you sure you want to reset indicator graphics?"), kRvCaption,
                         wxYES_NO | wxICON_QUESTION, this) == wxYES)
            m_graphics->resetToDefaults();
    }
}

void RvIndicConfigDlg::onOk(wxCommandEvent&)
{
    // Either page can refuse, and the dialog then stays open. Parameters go first, so a bad one
    // stops the graphics page from being asked.
    if (m_parameters && !m_parameters->TransferDataFromWindow())
        return;
    if (m_graphics && !m_graphics->TransferDataFromWindow())
        return;
    EndModal(wxID_OK);
}

// ---- the configure operation ----

bool rvConfigureIndicator(RvIndicator& indicator, int pages)
{
    // The dialog is built from the catalogue's parameter records.
    auto* catalogue = dynamic_cast<TaLibIndicator*>(&indicator);
    // With neither parameters nor outputs there is nothing to set, and the result is the same as
    // after OK.
    if (indicator.getParams().empty() && indicator.getOutputNames().empty())
        return true;
    RvIndicConfigDlg dlg(&indicator, pages, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (RvIndicOptParamConfiguratorPanal* page = dlg.getParametersPage()) {
        // Must run before ShowModal, which sizes the dialog and fills the rows. An indicator of
        // another class gets no rows.
        if (catalogue) {
            for (const TA_OptInputParameterInfo* info : catalogue->optInputInfos())
                page->addParameter(info);
        }
    }
    if (dlg.ShowModal() != wxID_OK)
        return false;
    // Done while dlg is still alive, since the working list belongs to its page. Additions,
    // removals and the new order take effect here.
    if (RvIndicGraphicsConfiguratorPanel* graphics = dlg.getGraphicsPage())
        indicator.replaceDrawables(graphics->getWorkingDrawables());
    return true;
}
