#pragma once
// The idea finder's set-up: system, periodicity, wanted signals, date range
// and securities; saved to and loaded from an XML file.

#include "analysis/rv_trading_system.h"
#include "core/rv_object.h"
#include "dialogs/forms/fb_trading_forms.h"
#include "ui/rv_form.h"

#include <vector>
#include <wx/datetime.h>

class DlgStockIdeaFinder : public FBDlgStockIdeaFinder {
public:
    // Security ids of the last finished report, one per row (the report
    // window writes them; the set-up offers them as a list).
    static std::vector<unsigned int> s_lastReportSecurityIds;

    explicit DlgStockIdeaFinder(wxWindow* parent);
    ~DlgStockIdeaFinder() override;

    // Appends the security id of every row, in row order.
    void getSecurityIds(std::vector<unsigned int>& ids) const;
    // Checks the set-up and fills the results; false after a message.
    bool validate();
    // Adds a row per security id (ids the database lacks are left out).
    void addSecurities(const std::vector<unsigned int>& ids);
    // Writes the set-up to a file through a temporary file: 0, or
    // eFailedToOpenFile (eDataOutOfRange for text a file cannot hold) with
    // *reason (when given) saying why.
    int saveTo(const wxString& path, wxString* reason = nullptr);
    // Reads a set-up file into the dialog: 0, eFailedToOpenFile when it does
    // not parse (nothing changes), eBadFormat without "Data" (after the message).
    int loadFrom(const wxString& path);
    // The choice of the system as the manager would give it.
    void setSystem(RvObjectSmartPtr<RvTradingSystem> system);

    wxListCtrl* symbols() const { return m_symbols; }
    wxCheckBox* lookForBox(int bit) const;
    wxDatePickerCtrl* fromPicker() const { return m_fromPicker; }
    wxDatePickerCtrl* tillPicker() const { return m_tillPicker; }
    RvPeriodicityChoice* periodicity() const { return m_periodicity; }
    wxTextCtrl* systemName() const { return m_systemName; }

    // Results, valid after validation.
    RvObjectSmartPtr<RvTradingSystem> m_system;
    unsigned int m_lookFor = 0;
    wxDateTime m_from;
    wxDateTime m_till;
    int m_period = 86400;

protected:
    void onSelectSystem(wxCommandEvent& event);
    void onListSelectionChanged(wxListEvent& event);
    void onListKeyDown(wxListEvent& event);
    void onAddSymbols(wxCommandEvent& event);
    void onAddSymbolsFromLastFinding(wxCommandEvent& event);
    void onRemoveSymbols(wxCommandEvent& event);
    void saveToXml(wxCommandEvent& event);
    void loadFromXml(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

private:
    void addRow(const wxString& ticker, const wxString& name, unsigned int id);
    bool refuse(const wxString& message, wxWindow* focus);
    rv::form::Handlers<DlgStockIdeaFinder> m_handlers{this};
};
