/*
 * Puts file dialogs and error messages around RvChartDocument, which does the reading and writing
 * of charts. The functions that ask for a chart file hand the chosen path to the ones that take a
 * path, so both routes report failures in the same way. A cancelled dialog ends quietly, with a
 * cancel code, a null chartist or an empty path. Template files are only chosen here, not read or
 * written.
 */
#include "frame/rv_chart_file.h"

#include "analysis/rv_calculator.h"
#include "chart/rv_chart_document.h"
#include "chart/rv_chartist.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_host.h"
#include "ui/rv_caption.h"
#include "ui/rv_save_path.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

void showError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, kRvCaption, wxOK | wxICON_ERROR, parent);
}

}  // namespace

int saveChartFileTo(wxWindow* parent, const RvChartist& chartist, const wxString& path)
{
    wxString message;
    const int rc = RvChartDocument::save(chartist, path, &message);
    if (rc != Rv::eNoError)
        showError(parent, message);
    return rc;
}

int saveChartFile(wxWindow* parent, const RvChartist& chartist)
{
    wxString ticker;
    const RvChart* chart = chartist.getChart();
    // Without a calculator or security the ticker stays empty and the proposed name is just
    // ".vrkc".
    if (chart && chart->getCalc() && chart->getCalc()->getSecurity())
        ticker = wxString::FromUTF8(chart->getCalc()->getSecurity()->getTicker());
    wxFileDialog dialog(parent, _("Save chart as"), wxEmptyString, ticker + ".vrkc", _("Quarvel Chart (*.vrkc)|*.vrkc"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return Rv::eCancelledByUser;
    // A name typed without the extension gets it: File > Open lists charts by it.
    const wxString path = rvChosenSavePath(dialog);
    // An empty path counts as a cancel, so callers see the same code as for a dismissed dialog.
    if (path.empty())
        return Rv::eCancelledByUser;
    return saveChartFileTo(parent, chartist, path);
}

RvObjectSmartPtr<RvChartist> openChartFileAt(const wxString& path)
{
    RvObjectSmartPtr<RvChartist> chartist;
    wxString reason;
    const int rc = RvChartDocument::open(path, RvHost::database(), chartist, &reason);
    // The reason given by open is preferred; the general text for the error code stands in when
    // there is none. No parent window is known here, hence null.
    if (rc != Rv::eNoError)
        showError(nullptr, withReason(wxString::Format(_("The chart could not be opened from '%s'."), path),
                                      reason.empty() ? Rv::getErrorDesc(rc) : reason));
    return chartist;
}

RvObjectSmartPtr<RvChartist> openChartFile(wxWindow* parent)
{
    wxFileDialog dialog(parent, _("Open Quarvel Chart"), wxEmptyString, wxEmptyString,
                        _("Quarvel Chart (*.vrkc)|*.vrkc"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return RvObjectSmartPtr<RvChartist>();
    return openChartFileAt(dialog.GetPath());
}

wxString askTemplateFile(wxWindow* parent, bool save)
{
    // One flag switches title and style: saving asks before overwriting, opening accepts only
    // existing files, so just a saved name can need its extension added.
    wxFileDialog dialog(parent, save ? _("Save Template") : _("Open Template"), wxEmptyString, wxEmptyString,
                        _("Quarvel Template (*.vrkt)|*.vrkt"),
                        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    // A name typed without the extension gets it: templates are listed by it.
    return save ? rvChosenSavePath(dialog) : dialog.GetPath();
}
