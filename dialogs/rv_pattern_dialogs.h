#pragma once
// Configuration dialogs of the chart patterns: the candlestick formations to
// detect, the price-pattern and zigzag settings, the signal marker.

#include "chart/rv_pattern.h"
#include "chart/rv_signal_marker.h"
#include "dialogs/forms/fb_pattern_dialogs_base.h"
#include "ui/rv_form.h"

#include <functional>
#include <utility>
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
template <class Config>
class RvFilterAndPensDlg : public FBFilterAndPensDlg, public Config {
public:
    bool TransferDataToWindow() override;
    const Config& config() const { return *this; }
    wxSpinCtrlDouble* filterCtrl() const { return m_filter; }

protected:
    // What a pattern's dialog shows and where its settings live.
    struct Kind {
        wxString title;
        wxSize size;
        const char* prompt;  // empty: none
        const char* filterLabel;
        // Per pen row, top to bottom: its label and the pen of the settings it shows.
        std::vector<std::pair<const char*, wxPen Config::*>> pens;
        const char* helpTopic;
        Config (*readStored)();
        void (*store)(const Config&);
    };
    RvFilterAndPensDlg(wxWindow* parent, const Config& config, const Kind& kind);

    wxPenPicker* penPicker(size_t row) const { return m_pens[row].pen; }
    wxColourPickerCtrl* colourPicker(size_t row) const { return m_pens[row].colour; }

private:
    static std::vector<wxString> penLabels(const Kind& kind);
    void onColourChanged(wxColourPickerEvent& event);
    void onOk(wxCommandEvent& event);

    std::vector<wxPen Config::*> m_shown;  // per pen row
    void (*m_store)(const Config&) = nullptr;
    rv::form::Handlers<RvFilterAndPensDlg> m_handlers{this};
};

class RvPricePatternDetectionDlg : public RvFilterAndPensDlg<RvPricePatternConfig> {
public:
    RvPricePatternDetectionDlg(wxWindow* parent, const RvPricePatternConfig& config);
    void setPrompt(const wxString& text) { m_prompt->SetLabel(text); }

    wxPenPicker* topPenPicker() const { return penPicker(0); }
    wxPenPicker* bottomPenPicker() const { return penPicker(1); }
    wxColourPickerCtrl* topColourPicker() const { return colourPicker(0); }
    wxColourPickerCtrl* bottomColourPicker() const { return colourPicker(1); }
};

class RvZiagzagConfigDlg : public RvFilterAndPensDlg<RvZigZagPatternConfig> {
public:
    RvZiagzagConfigDlg(wxWindow* parent, const RvZigZagPatternConfig& config);
    using RvFilterAndPensDlg::config;
    RvZigZagPatternConfig& config() { return *this; }

    wxPenPicker* penPicker() const { return RvFilterAndPensDlg::penPicker(0); }
    wxColourPickerCtrl* colourPicker() const { return RvFilterAndPensDlg::colourPicker(0); }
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
