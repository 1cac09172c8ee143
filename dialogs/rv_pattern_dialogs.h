#pragma once
// Configuration dialogs of the chart patterns: the candlestick formations to
// detect, the price-pattern and zigzag settings, the signal marker.

#include "chart/rv_pattern.h"
#include "chart/rv_signal_marker.h"
#include "dialogs/forms/fb_pattern_dialogs_base.h"
#include "ui/rv_form.h"

#include <functional>
#include <vector>

struct TA_FuncInfo;

class RvCdlPatternSelectorDlg : public FBCdlPatternSelectorDlg {
public:
    // Shows the shared dialog with the functions of detectors ticked. On OK
    // detectors becomes the ticked functions in the catalogue's order and the
    // result is true; otherwise detectors is untouched and the result false.
    static bool selectPatterns(std::vector<const TA_FuncInfo*>& detectors);
    // The one instance, made on first use over the main window.
    static RvCdlPatternSelectorDlg* getInstance();

    explicit RvCdlPatternSelectorDlg(wxWindow* parent);

    wxCheckListBox* patternList() const { return m_patternList; }
    const TA_FuncInfo* functionAt(unsigned int item) const;

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onOk(wxCommandEvent& event);

private:
    std::vector<const TA_FuncInfo*> m_functions;  // per item, in list order
    rv::form::Handlers<RvCdlPatternSelectorDlg> m_handlers{this};
};

// Preferences of the pattern dialogs. One filter, stored under
// "/preferences/pattern_configs/zigzag/filter", serves both dialogs; when it
// is absent each dialog starts from its own default.
namespace RvPatternPrefs {
constexpr double kPricePatternDefaultFilter = 2.5;
constexpr double kZigzagDefaultFilter = 5.0;
RvPricePatternConfig readPricePattern();
void writePricePattern(const RvPricePatternConfig& config);
RvZigZagPatternConfig readZigzag();
void writeZigzag(const RvZigZagPatternConfig& config);
}  // namespace RvPatternPrefs

class RvPricePatternDetectionDlg : public FBPricePatternDetectionDlg, public RvPricePatternConfig {
public:
    RvPricePatternDetectionDlg(wxWindow* parent, const RvPricePatternConfig& config);
    bool TransferDataToWindow() override;
    void setPrompt(const wxString& text) { m_prompt->SetLabel(text); }
    const RvPricePatternConfig& config() const { return *this; }

    wxSpinCtrlDouble* filterCtrl() const { return m_filter; }
    wxPenPicker* topPenPicker() const { return m_topPen; }
    wxPenPicker* bottomPenPicker() const { return m_bottomPen; }
    wxColourPickerCtrl* topColourPicker() const { return m_topColour; }
    wxColourPickerCtrl* bottomColourPicker() const { return m_bottomColour; }

protected:
    void onTopPenColourChanged(wxColourPickerEvent& event);
    void onBottomPenColourChanged(wxColourPickerEvent& event);
    void onOk(wxCommandEvent& event);

private:
    rv::form::Handlers<RvPricePatternDetectionDlg> m_handlers{this};
};

class RvZiagzagConfigDlg : public FBZiagzagConfigDlg, public RvZigZagPatternConfig {
public:
    RvZiagzagConfigDlg(wxWindow* parent, const RvZigZagPatternConfig& config);
    bool TransferDataToWindow() override;
    const RvZigZagPatternConfig& config() const { return *this; }
    RvZigZagPatternConfig& config() { return *this; }

    wxSpinCtrlDouble* filterCtrl() const { return m_filter; }
    wxPenPicker* penPicker() const { return m_pen; }
    wxColourPickerCtrl* colourPicker() const { return m_colour; }

protected:
    void onPenColourChanged(wxColourPickerEvent& event);
    void onOk(wxCommandEvent& event);

private:
    rv::form::Handlers<RvZiagzagConfigDlg> m_handlers{this};
};

class RvSignalMarkerConfigDlg : public FBSignalMarkerConfigDlg {
public:
    RvSignalMarkerConfigDlg(wxWindow* parent, const RvSignalMarkerConfig& config);
    const RvSignalMarkerConfig& getConfig() const { return m_config; }

    // How "Select System" picks a system: null when cancelled. The default
    // lists the systems of the trading-system store; the trading-system
    // manager installs its pick mode here.
    typedef std::function<RvObjectSmartPtr<RvTradingSystem>(wxWindow* parent)> SystemPicker;
    static void setSystemPicker(SystemPicker picker);

    wxCheckBox* longBox() const { return m_longBox; }
    wxCheckBox* shortBox() const { return m_shortBox; }
    wxTextCtrl* systemName() const { return m_systemName; }
    wxColourPickerCtrl* colourPicker(int flag) const;

protected:
    void onSelectSystem(wxCommandEvent& event);
    void onLongClicked(wxCommandEvent&) {}
    void onShortClicked(wxCommandEvent&) {}
    void onOk(wxCommandEvent& event);

private:
    void setDefaultColours();
    void updateControls();

    RvSignalMarkerConfig m_config;
    rv::form::Handlers<RvSignalMarkerConfigDlg> m_handlers{this};
};
