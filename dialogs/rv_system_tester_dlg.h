#pragma once
// The simple system tester's set-up: a long-position system, one security,
// stop loss and profit erosion in percent, a date range and a periodicity.

#include "analysis/rv_trading_system.h"
#include "core/rv_database.h"
#include "core/rv_object.h"
#include "dialogs/forms/fb_trading_forms.h"
#include "ui/rv_form.h"

class RvSimpleSystemTesterDlg : public FBSimpleSystemTesterDlg {
public:
    explicit RvSimpleSystemTesterDlg(wxWindow* parent);
    ~RvSimpleSystemTesterDlg() override;

    // The checks of OK; when they pass, the results are set and the stops stored.
    bool confirm();
    // A system as chosen in the manager: false (after the message) when it
    // takes no long positions.
    bool chooseSystem(RvObjectSmartPtr<RvTradingSystem> system);
    void chooseSecurity(unsigned int securityId);

    wxTextCtrl* stopLossText() const { return m_stopLossText; }
    wxTextCtrl* stopErosionText() const { return m_stopErosionText; }
    wxTextCtrl* securityName() const { return m_securityName; }
    wxTextCtrl* systemName() const { return m_systemName; }
    wxDatePickerCtrl* fromPicker() const { return m_fromPicker; }
    wxDatePickerCtrl* tillPicker() const { return m_tillPicker; }
    RvPeriodicityChoice* periodicity() const { return m_periodicity; }

    // Results, valid after OK.
    RvObjectSmartPtr<RvTradingSystem> m_system;
    RvObjectSmartPtr<RvSecurity> m_security;
    RvTimestamp m_from = 0;
    RvTimestamp m_till = 0;
    int m_period = 86400;
    double m_stopLoss = 0.07;
    double m_stopErosion = 0.20;

protected:
    void onSelectSystem(wxCommandEvent& event);
    void onSelectSecurity(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    bool refuse(const wxString& message, wxWindow* focus);
    rv::form::Handlers<RvSimpleSystemTesterDlg> m_handlers{this};
};
