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

// What the dialogs of the patterns built on the zigzag share: the filter, a
// colour picker beside a pen picker for each pen, the stored settings in
// place of given ones that are not usable, and OK taking a valid filter and
// the pens and storing them.
template <class Form, class Config>
class RvFilterAndPensDlg : public Form, public Config {
public:
    bool TransferDataToWindow() override;
    const Config& config() const { return *this; }
    wxSpinCtrlDouble* filterCtrl() const { return this->m_filter; }

protected:
    struct PenRow {
        wxColourPickerCtrl* colour;
        wxPenPicker* picker;
        wxPen Config::*pen;
    };
    RvFilterAndPensDlg(wxWindow* parent, const Config& config, const wxString& title, const wxSize& size);
    // Called by the derived dialog's constructor, once its controls exist.
    void setUp(std::vector<PenRow> rows, const char* helpTopic, Config (*readStored)(),
               void (*store)(const Config&));

private:
    void onColourChanged(wxColourPickerEvent& event);
    void onOk(wxCommandEvent& event);

    std::vector<PenRow> m_rows;
    void (*m_store)(const Config&) = nullptr;
    rv::form::Handlers<RvFilterAndPensDlg> m_handlers{this};
};

class RvPricePatternDetectionDlg : public RvFilterAndPensDlg<FBPricePatternDetectionDlg, RvPricePatternConfig> {
public:
    RvPricePatternDetectionDlg(wxWindow* parent, const RvPricePatternConfig& config);
    void setPrompt(const wxString& text) { m_prompt->SetLabel(text); }

    wxPenPicker* topPenPicker() const { return m_topPen; }
    wxPenPicker* bottomPenPicker() const { return m_bottomPen; }
    wxColourPickerCtrl* topColourPicker() const { return m_topColour; }
    wxColourPickerCtrl* bottomColourPicker() const { return m_bottomColour; }
};

class RvZiagzagConfigDlg : public RvFilterAndPensDlg<FBZiagzagConfigDlg, RvZigZagPatternConfig> {
public:
    RvZiagzagConfigDlg(wxWindow* parent, const RvZigZagPatternConfig& config);
    using RvFilterAndPensDlg::config;
    RvZigZagPatternConfig& config() { return *this; }

    wxPenPicker* penPicker() const { return m_pen; }
    wxColourPickerCtrl* colourPicker() const { return m_colour; }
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
