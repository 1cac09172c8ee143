/*
 * Collects the settings of a simple back test: a system, a security, a date range, a period and
 * two stop percentages. The system and security are kept as soon as they are picked; the rest is
 * read from the controls when OK is pressed. confirm checks the input in order and stores these
 * results in members only when the checks pass, so they are ready once the dialog ends with OK.
 * The two percentages are also saved in the settings and fill the fields next time.
 */
#include "dialogs/rv_system_tester_dlg.h"

#include "analysis/rv_idea_finder_job.h"
#include "core/rv_host.h"
#include "core/rv_typed_text.h"
#include "core/rv_utils.h"
#include "dialogs/rv_system_dialogs.h"
#include "dialogs/rv_system_manager_dlg.h"
#include "dialogs/rv_symbol_selection_dlg.h"
#include "ui/rv_caption.h"
#include "ui/rv_form.h"
#include "ui/rv_help.h"

#include <charconv>
#include <cmath>
#include <wx/config.h>
#include <wx/msgdlg.h>

namespace {

const char* const kStopLossKey = "dlg/simple-system-tester/stop-loss";
const char* const kStopErosionKey = "dlg/simple-system-tester/stop-erosion";

// A stored percent; the default when missing or not a number.
double readPercent(const char* key, double fallback)
{
    wxConfigBase* config = RvHost::settings();
    wxString text;
    if (!config || !config->Read(key, &text))
        return fallback;
    const std::string s = text.utf8_string();
    double value = 0;
    // from_chars ignores the locale, so the stored text reads the same under any language. It also
    // accepts "inf" and "nan", which isfinite turns away.
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : fallback;
}

void writePercent(const char* key, double value)
{
    wxConfigBase* config = RvHost::settings();
    if (!config)
        return;
    // The shortest text that reads back as the same value fits in 32 characters; it has no
    // terminating zero, so the length is passed on.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    config->Write(key, wxString(buffer, static_cast<size_t>(result.ptr - buffer)));
    config->Flush();
}

// A percent the user typed: the whole text a number above 0, in either the
// C or the user's notation.
bool parsePercent(const wxString& text, double& value)
{
    return rvReadTypedReal(text, value) && value > 0;
}

}  // namespace

RvSimpleSystemTesterDlg::RvSimpleSystemTesterDlg(wxWindow* parent)
    : FBSimpleSystemTesterDlg(parent, "Simple System Tester")
{
    m_handlers.clicks({{m_selectSystem, &RvSimpleSystemTesterDlg::onSelectSystem},
                       {m_selectSecurity, &RvSimpleSystemTesterDlg::onSelectSecurity},
                       {m_okButton, &RvSimpleSystemTesterDlg::onOk}});
    rv::form::helpButton(m_helpButton, "topics/back_test.htm");
    m_okButton->SetDefault();
    const wxDateTime today = wxDateTime::Today();
    m_fromPicker->SetValue((today - wxDateSpan::Years(10)).GetDateOnly());
    m_tillPicker->SetValue(today);
    // The field shows two decimals and confirm reads the field: a stored 12.3456 appears as 12.35
    // and is saved as 12.35 on OK.
    m_stopLossText->SetValue(wxString::Format("%.2lf", readPercent(kStopLossKey, 7.0)));
    m_stopErosionText->SetValue(wxString::Format("%.2lf", readPercent(kStopErosionKey, 20.0)));
}

RvSimpleSystemTesterDlg::~RvSimpleSystemTesterDlg() = default;

bool RvSimpleSystemTesterDlg::refuse(const wxString& message, wxWindow* focus)
{
    wxMessageBox(message, kRvCaption, wxOK | wxICON_ERROR, this);
    focus->SetFocus();
    return false;
}

bool RvSimpleSystemTesterDlg::chooseSystem(RvObjectSmartPtr<RvTradingSystem> system)
{
    if (!system)
        return false;
    // A bit test, so a system of both sides passes and one without the long side is refused. The
    // earlier choice then stays.
    if (!(system->getType() & Rv::eLongOnly)) {
        wxMessageBox(_("Selected Trading System does not support Long position."), kRvCaption, wxOK | wxICON_ERROR,
                     this);
        return false;
    }
    m_system = system;
    m_systemName->SetValue(m_system->getName().string());
    return true;
}

void RvSimpleSystemTesterDlg::onSelectSystem(wxCommandEvent&)
{
    // A refused system opens a new manager for another try; cancelling ends the loop and keeps the
    // earlier choice.
    for (;;) {
        DlgSystemManager manager(this, DlgSystemManager::Mode::Pick);
        if (manager.ShowModal() != wxID_OK || chooseSystem(manager.getSelectedSystem()))
            return;
    }
}

void RvSimpleSystemTesterDlg::chooseSecurity(unsigned int securityId)
{
    RvDatabase* db = RvHost::database();
    RvObjectSmartPtr<RvSecurity> security(db ? db->getSecurity(securityId) : nullptr);
    // An unknown id or no database keeps the security chosen before.
    if (!security)
        return;
    m_security = security;
    const char* name = security->getName();
    // A missing or empty name falls back to the ticker.
    m_securityName->SetValue(wxString::FromUTF8(name && *name ? name : security->getTicker()));
}

void RvSimpleSystemTesterDlg::onSelectSecurity(wxCommandEvent&)
{
    const std::vector<unsigned int> ids = RvSymbolSelectionDlg::choose(true);
    if (!ids.empty())
        chooseSecurity(ids.front());
}

bool RvSimpleSystemTesterDlg::confirm()
{
    if (!m_system)
        return refuse(_("Please select a system."), m_selectSystem);
    if (!m_security)
        return refuse(_("Please select a symbol."), m_selectSecurity);
    double stopLoss = 0, stopErosion = 0;
    if (!parsePercent(m_stopLossText->GetValue(), stopLoss))
        return refuse(_("Invalid 'stop loss' value."), m_stopLossText);
    if (!parsePercent(m_stopErosionText->GetValue(), stopErosion))
        return refuse(_("Invalid 'stop profit erosion' value."), m_stopErosionText);
    // Only the days count, and the same day for both is accepted.
    const RvTimestamp from = RvUtils::toTimestamp(m_fromPicker->GetValue().GetDateOnly());
    const RvTimestamp till = RvUtils::toTimestamp(m_tillPicker->GetValue().GetDateOnly());
    if (from > till)
        return refuse(_("'Start Date' should always be less than 'End Date'."), m_fromPicker);
    m_from = from;
    m_till = till;
    m_period = m_periodicity->getPeriod();
    writePercent(kStopLossKey, stopLoss);
    writePercent(kStopErosionKey, stopErosion);
    // The members hold fractions, 7.00 becoming 0.07, while the settings and the fields hold
    // percents.
    m_stopLoss = stopLoss / 100.0;
    m_stopErosion = stopErosion / 100.0;
    return true;
}

void RvSimpleSystemTesterDlg::onOk(wxCommandEvent&)
{
    if (confirm())
        EndModal(wxID_OK);
}
