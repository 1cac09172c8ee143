/*
 * Edits the defaults that new charts take from RvGlobalVars. The panel's constructor fills the
 * controls from those globals, values() reads them back, and applyChartPreferences checks and
 * stores them. OK runs this chain through the dialog's Validate and the page's Validate, and the
 * dialog closes only if the values were accepted. Validating is therefore also what saves: there
 * is no separate store step.
 */
#include "frame/rv_preferences_dlg.h"

#include "chart/rv_template.h"
#include "chart/rv_zone.h"
#include "core/rv_error.h"
#include "core/rv_global_vars.h"
#include "frame/rv_chart_file.h"
#include "ui/rv_caption.h"
#include "ui/rv_form.h"

#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

bool heightAllowed(int height)
{
    return height > 0 && height <= RvZone::kMaxBodyHeight;
}

}  // namespace

RvChartPrefField applyChartPreferences(const RvChartPrefValues& values, wxString* message)
{
    wxString text;
    RvChartPrefField field = ePrefAccepted;
    if (!heightAllowed(values.mainHeight)) {
        field = ePrefMainHeight;
        text = _("Incorrect main zone height.");
    } else if (!heightAllowed(values.volumeHeight)) {
        field = ePrefVolumeHeight;
        text = _("Incorrect volume zone height.");
    } else if (!heightAllowed(values.indicatorHeight)) {
        field = ePrefIndicatorHeight;
        text = _("Incorrect indicator zone height.");
    } else if (!values.templateFile.empty() && !wxFileName::FileExists(values.templateFile)) {
        field = ePrefTemplateFile;
        text = wxString::Format(_("File '%s' is not valid."), values.templateFile);
    }
    // A new template file is read before anything is stored, so that a file
    // that is no template is refused instead of becoming an empty default.
    const wxFileName name(values.templateFile);
    // False when the field still names the stored file, so the template is neither read again nor
    // replaced. SameAs compares normalised paths, so another spelling of the same path also counts
    // as unchanged.
    const bool newTemplate = field == ePrefAccepted && !values.templateFile.empty() &&
                             !name.SameAs(wxFileName(RvGlobalVars::defaultTemplateFileName));
    RvObjectSmartPtr<RvTemplate> loaded;
    if (newTemplate) {
        // Held by a smart pointer, so a template that fails to load is released on the refusal
        // below without having touched the current default.
        loaded = new RvTemplate;
        wxString reason;
        if (loaded->loadFromFile(name, &reason) != Rv::eNoError) {
            field = ePrefTemplateFile;
            text = withReason(wxString::Format(_("File '%s' is not a valid template."), values.templateFile), reason);
        }
    }
    // The last exit before anything is stored. Any new check belongs above it, or a refusal could
    // leave the preferences half changed.
    if (field != ePrefAccepted) {
        if (message)
            *message = text;
        return field;
    }

    // With no radio button ticked the panel delivers 0, which leaves the stored style alone.
    if (values.priceObjType >= 1 && values.priceObjType <= 3)
        RvGlobalVars::priceObjType = values.priceObjType;
    RvGlobalVars::mainZoneHeight = values.mainHeight;
    RvGlobalVars::volmZoneHeight = values.volumeHeight;
    RvGlobalVars::indcZoneHeight = values.indicatorHeight;
    // Three cases: a new file replaces the default, an empty name removes it, and an unchanged
    // name falls through both branches and leaves it as it was.
    if (newTemplate) {
        wxFileName full(name);
        // A relative name would point elsewhere once the working directory changed, so the full
        // path is stored.
        full.MakeAbsolute();
        RvGlobalVars::defaultTemplateFileName = full.GetFullPath();
        RvGlobalVars::setDefaultTemplate(loaded.get());
        RvGlobalVars::useDefaultTemplate = true;
    } else if (values.templateFile.empty()) {
        RvGlobalVars::setDefaultTemplate(nullptr);
        RvGlobalVars::defaultTemplateFileName.clear();
    }
    return ePrefAccepted;
}

// ---- RvChartPrefPanel ---------------------------------------------------------

RvChartPrefPanel::RvChartPrefPanel(wxWindow* parent) : FBChartPrefPanel(parent)
{
    m_handlers.bind(m_browseButton, wxEVT_BUTTON, &RvChartPrefPanel::onBrowse);
    m_bitmap->SetBitmap(wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER));
    // The style numbers are 3 for candle, 2 for bar and 1 for line; values() must map them back in
    // the same way.
    m_candle->SetValue(RvGlobalVars::priceObjType == 3);
    m_bar->SetValue(RvGlobalVars::priceObjType == 2);
    m_line->SetValue(RvGlobalVars::priceObjType == 1);
    // wxGTK ticks the first radio button of a group when none is ticked: with
    // a style out of range none may be.
    if (RvGlobalVars::priceObjType < 1 || RvGlobalVars::priceObjType > 3)
        m_candle->SetValue(false);
    m_mainHeight->SetValue(RvGlobalVars::mainZoneHeight);
    m_volumeHeight->SetValue(RvGlobalVars::volmZoneHeight);
    m_indicatorHeight->SetValue(RvGlobalVars::indcZoneHeight);
    m_templateFile->SetValue(RvGlobalVars::defaultTemplateFileName);
}

RvChartPrefValues RvChartPrefPanel::values() const
{
    RvChartPrefValues values;
    values.priceObjType = m_candle->GetValue() ? 3 : m_bar->GetValue() ? 2 : m_line->GetValue() ? 1 : 0;
    values.mainHeight = m_mainHeight->GetValue();
    values.volumeHeight = m_volumeHeight->GetValue();
    values.indicatorHeight = m_indicatorHeight->GetValue();
    values.templateFile = m_templateFile->GetValue();
    return values;
}

// Has a lasting effect on success: the values are in RvGlobalVars by the time it returns true.
bool RvChartPrefPanel::Validate()
{
    wxString message;
    const RvChartPrefField field = applyChartPreferences(values(), &message);
    if (field == ePrefAccepted)
        return true;
    wxMessageBox(message, kRvCaption, wxOK | wxICON_ERROR | wxCENTRE, this);
    // Indexed by RvChartPrefField, so the order must follow the enum. The null entry stands for
    // ePrefAccepted, which has already returned above.
    wxWindow* at[] = {nullptr, m_mainHeight, m_volumeHeight, m_indicatorHeight, m_templateFile};
    at[field]->SetFocus();
    return false;
}

void RvChartPrefPanel::onBrowse(wxCommandEvent&)
{
    const wxString path = askTemplateFile(this, false);
    // An empty answer leaves the name already in the field.
    if (!path.empty())
        m_templateFile->SetValue(path);
}

// ---- RvPreferencesDlg ---------------------------------------------------------

RvPreferencesDlg::RvPreferencesDlg(wxWindow* parent) : FBPreferencesDlg(parent, _("Quarvel Preferences"))
{
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &RvPreferencesDlg::onOk);
    rv::form::helpButton(m_helpButton, "topics/preference_dialog.htm");
    m_okButton->SetDefault();
    m_chartPage = new RvChartPrefPanel(m_notebook);
    m_notebook->AddPage(m_chartPage, _("Chart"));
    // Done after the page is added, so that the minimum size takes its controls into account.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

bool RvPreferencesDlg::Validate()
{
    if (m_chartPage->Validate())
        return true;
    m_notebook->SetSelection(0);
    return false;
}

// A refused value keeps the dialog open, with the user's entries intact for correction.
void RvPreferencesDlg::onOk(wxCommandEvent&)
{
    if (Validate())
        EndModal(wxID_OK);
}
