#include "dialogs/rv_pattern_dialogs.h"

#include "analysis/rv_trading_system_mgr.h"
#include "core/rv_config_store.h"
#include "core/rv_host.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"
#include "ui/rv_pen_picker.h"

#include "ta_libc.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/confbase.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <functional>

namespace {

const char* const kCaption = "Tollivane Quarvel Pro 2012";
const char* const kPricePatternPath = "/preferences/pattern_configs/price_pattern/";
const char* const kZigzagPath = "/preferences/pattern_configs/zigzag/";

wxWindow* topWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Sets the store's path for the lifetime of the object.
class PathScope {
public:
    PathScope(wxConfigBase* config, const char* path) : m_config(config), m_old(config->GetPath())
    {
        config->SetPath(path);
    }
    ~PathScope() { m_config->SetPath(m_old); }

private:
    wxConfigBase* m_config;
    wxString m_old;
};

// The filter control's value after any typed text is taken over.
double filterValue(wxWindow* dialog, wxWindow* okButton, wxSpinCtrlDouble* filter)
{
    okButton->SetFocus();
    (void)dialog;
    return filter->GetValue();
}

bool filterValid(double filter)
{
    return filter > 0 && filter <= 100;
}

void refuseFilter(wxWindow* dialog, wxSpinCtrlDouble* filter)
{
    wxMessageBox(_("Please provide valid value for noise filter."), kCaption, wxOK | wxICON_ERROR | wxCENTRE,
                 dialog);
    filter->SetFocus();
    filter->SetSelection(-1, -1);
}

void setupFilter(wxSpinCtrlDouble* filter)
{
    filter->SetRange(0.1, 100);
    filter->SetIncrement(0.1);
    filter->SetDigits(1);
}

}  // namespace

// ---- candlestick formations ----

RvCdlPatternSelectorDlg::RvCdlPatternSelectorDlg(wxWindow* parent)
    : FBCdlPatternSelectorDlg(parent, _("Select Candlestick Pattern"), wxSize(436, 469))
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvCdlPatternSelectorDlg::onInitDialog);
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &RvCdlPatternSelectorDlg::onOk);
    rv::form::helpButton(m_helpButton, "topics/candlestick_pattern.htm");
    m_okButton->SetDefault();
    TA_StringTable* table = nullptr;
    if (TA_FuncTableAlloc("Pattern Recognition", &table) == TA_SUCCESS && table) {
        std::vector<std::pair<wxString, const TA_FuncInfo*>> items;
        for (unsigned int i = 0; i < table->size; ++i) {
            const TA_FuncHandle* handle = nullptr;
            const TA_FuncInfo* info = nullptr;
            if (TA_GetFuncHandle(table->string[i], &handle) != TA_SUCCESS ||
                TA_GetFuncInfo(handle, &info) != TA_SUCCESS || !info)
                continue;
            items.emplace_back(wxString::FromUTF8(info->hint ? info->hint : info->name), info);
        }
        TA_FuncTableFree(table);
        // Alphabetical by the pattern's long name.
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
        for (const auto& [text, info] : items) {
            m_patternList->Append(text);
            m_functions.push_back(info);
        }
    }
    rvGrowToSizer(this);
}

const TA_FuncInfo* RvCdlPatternSelectorDlg::functionAt(unsigned int item) const
{
    return item < m_functions.size() ? m_functions[item] : nullptr;
}

RvCdlPatternSelectorDlg* RvCdlPatternSelectorDlg::getInstance()
{
    static wxWeakRef<RvCdlPatternSelectorDlg> instance;
    if (!instance)
        instance = new RvCdlPatternSelectorDlg(topWindow());
    return instance.get();
}

bool RvCdlPatternSelectorDlg::selectPatterns(std::vector<const TA_FuncInfo*>& detectors)
{
    RvCdlPatternSelectorDlg* dlg = getInstance();
    wxCheckListBox* list = dlg->m_patternList;
    // The caller's functions are ticked and highlighted, all others neither.
    for (unsigned int i = 0; i < list->GetCount(); ++i) {
        const bool chosen = std::find(detectors.begin(), detectors.end(), dlg->m_functions[i]) != detectors.end();
        list->Check(i, chosen);
        if (chosen)
            list->Select(int(i));
        else
            list->Deselect(int(i));
    }
    if (dlg->ShowModal() != wxID_OK)
        return false;
    detectors.clear();
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        if (list->IsChecked(i))
            detectors.push_back(dlg->m_functions[i]);
    std::sort(detectors.begin(), detectors.end(), std::less<const TA_FuncInfo*>());
    return !detectors.empty();
}

void RvCdlPatternSelectorDlg::onInitDialog(wxInitDialogEvent&)
{
    m_patternList->SetFocus();
}

void RvCdlPatternSelectorDlg::onOk(wxCommandEvent&)
{
    for (unsigned int i = 0; i < m_patternList->GetCount(); ++i) {
        if (m_patternList->IsChecked(i)) {
            EndModal(wxID_OK);
            return;
        }
    }
    wxMessageBox("No pattern is selected.", kCaption, wxOK | wxICON_ERROR | wxCENTRE, this);
}

// ---- preferences ----

namespace RvPatternPrefs {

RvPricePatternConfig readPricePattern()
{
    wxConfigBase* config = RvHost::settings();
    if (!config)
        return {kPricePatternDefaultFilter, wxPen(wxColour(117, 0, 0), 2, wxPENSTYLE_SOLID), wxPen(wxColour(0, 127, 0), 2, wxPENSTYLE_SOLID)};
    PathScope scope(config, kPricePatternPath);
    RvPricePatternConfig out;
    out.filter = config->ReadDouble("../zigzag/filter", kPricePatternDefaultFilter);
    out.bullReversalPen = readConfigPen(*config, "top_pen", wxPen(wxColour(117, 0, 0), 2, wxPENSTYLE_SOLID));
    out.bearReversalPen = readConfigPen(*config, "bot_pen", wxPen(wxColour(0, 127, 0), 2, wxPENSTYLE_SOLID));
    return out;
}

void writePricePattern(const RvPricePatternConfig& in)
{
    wxConfigBase* config = RvHost::settings();
    if (!config)
        return;
    PathScope scope(config, kPricePatternPath);
    config->Write("../zigzag/filter", in.filter);
    writeConfigPen(*config, "top_pen", in.bullReversalPen);
    writeConfigPen(*config, "bot_pen", in.bearReversalPen);
}

RvZigZagPatternConfig readZigzag()
{
    wxConfigBase* config = RvHost::settings();
    if (!config)
        return {kZigzagDefaultFilter, *wxBLACK_DASHED_PEN};
    PathScope scope(config, kZigzagPath);
    RvZigZagPatternConfig out;
    out.filter = config->ReadDouble("filter", kZigzagDefaultFilter);
    out.pen = readConfigPen(*config, "line_style", *wxBLACK_DASHED_PEN);
    return out;
}

void writeZigzag(const RvZigZagPatternConfig& in)
{
    wxConfigBase* config = RvHost::settings();
    if (!config)
        return;
    PathScope scope(config, kZigzagPath);
    config->Write("filter", in.filter);
    writeConfigPen(*config, "line_style", in.pen);
}

}  // namespace RvPatternPrefs

// ---- price patterns ----

RvPricePatternDetectionDlg::RvPricePatternDetectionDlg(wxWindow* parent, const RvPricePatternConfig& config)
    : FBPricePatternDetectionDlg(parent, _("Price pattern detection configuration"), wxSize(415, 203)),
      RvPricePatternConfig(config)
{
    m_handlers.bind(m_topColour, wxEVT_COLOURPICKER_CHANGED, &RvPricePatternDetectionDlg::onTopPenColourChanged);
    m_handlers.bind(m_bottomColour, wxEVT_COLOURPICKER_CHANGED, &RvPricePatternDetectionDlg::onBottomPenColourChanged);
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &RvPricePatternDetectionDlg::onOk);
    rv::form::helpButton(m_helpButton, "topics/pattern_detection.htm#double_top");
    if (!isUsable())
        static_cast<RvPricePatternConfig&>(*this) = RvPatternPrefs::readPricePattern();
    setupFilter(m_filter);
    m_okButton->SetDefault();
    rvGrowToSizer(this);
}

bool RvPricePatternDetectionDlg::TransferDataToWindow()
{
    m_filter->SetValue(filter);
    m_topColour->SetColour(bullReversalPen.GetColour());
    m_bottomColour->SetColour(bearReversalPen.GetColour());
    m_topPen->setPen(bullReversalPen);
    m_bottomPen->setPen(bearReversalPen);
    return true;
}

void RvPricePatternDetectionDlg::onTopPenColourChanged(wxColourPickerEvent& event)
{
    m_topPen->setColour(event.GetColour());
}

void RvPricePatternDetectionDlg::onBottomPenColourChanged(wxColourPickerEvent& event)
{
    m_bottomPen->setColour(event.GetColour());
}

void RvPricePatternDetectionDlg::onOk(wxCommandEvent&)
{
    const double value = filterValue(this, m_okButton, m_filter);
    if (!filterValid(value)) {
        refuseFilter(this, m_filter);
        return;
    }
    filter = value;
    bullReversalPen = m_topPen->getPen();
    bearReversalPen = m_bottomPen->getPen();
    RvPatternPrefs::writePricePattern(*this);
    EndModal(wxID_OK);
}

// ---- zigzag ----

RvZiagzagConfigDlg::RvZiagzagConfigDlg(wxWindow* parent, const RvZigZagPatternConfig& config)
    : FBZiagzagConfigDlg(parent, _("Zigzag configuration"), wxSize(315, 147)),
      RvZigZagPatternConfig(config)
{
    m_handlers.bind(m_colour, wxEVT_COLOURPICKER_CHANGED, &RvZiagzagConfigDlg::onPenColourChanged);
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &RvZiagzagConfigDlg::onOk);
    rv::form::helpButton(m_helpButton, "topics/pattern_detection.htm#zigzag");
    if (!isUsable())
        static_cast<RvZigZagPatternConfig&>(*this) = RvPatternPrefs::readZigzag();
    setupFilter(m_filter);
    m_okButton->SetDefault();
    rvGrowToSizer(this);
}

bool RvZiagzagConfigDlg::TransferDataToWindow()
{
    m_filter->SetValue(filter);
    m_colour->SetColour(pen.GetColour());
    m_pen->setPen(pen);
    return true;
}

void RvZiagzagConfigDlg::onPenColourChanged(wxColourPickerEvent& event)
{
    wxPen shown = m_pen->getPen();
    shown.SetColour(event.GetColour());
    m_pen->setPen(shown);
}

void RvZiagzagConfigDlg::onOk(wxCommandEvent&)
{
    const double value = filterValue(this, m_okButton, m_filter);
    if (!filterValid(value)) {
        refuseFilter(this, m_filter);
        return;
    }
    filter = value;
    pen = m_pen->getPen();
    RvPatternPrefs::writeZigzag(*this);
    EndModal(wxID_OK);
}

// ---- signal marker ----

namespace {

RvObjectSmartPtr<RvTradingSystem> pickFromStore(wxWindow* parent)
{
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    wxArrayString names;
    for (unsigned int i = 0; i < store->getNumSystems(); ++i)
        names.Add(store->getSystemInfoAt(i).name.string());
    wxSingleChoiceDialog dlg(parent, _("Trading system:"), _("Select System"), names);
    if (dlg.ShowModal() != wxID_OK || dlg.GetSelection() < 0)
        return nullptr;
    RvTradingSystem* system = store->getSystem(RvAtom(names[dlg.GetSelection()]));
    if (!system)
        wxMessageBox(wxString::Format(_("The trading system '%s' cannot be read."), names[dlg.GetSelection()]),
                     kCaption, wxOK | wxICON_ERROR | wxCENTRE, parent);
    return system;
}

RvSignalMarkerConfigDlg::SystemPicker& systemPicker()
{
    static RvSignalMarkerConfigDlg::SystemPicker picker = &pickFromStore;
    return picker;
}

const int kFlags[] = {Rv::eLongEntry, Rv::eLongExit, Rv::eShortEntry, Rv::eShortExit};

}  // namespace

void RvSignalMarkerConfigDlg::setSystemPicker(SystemPicker picker)
{
    systemPicker() = picker ? std::move(picker) : SystemPicker(&pickFromStore);
}

RvSignalMarkerConfigDlg::RvSignalMarkerConfigDlg(wxWindow* parent, const RvSignalMarkerConfig& config)
    : FBSignalMarkerConfigDlg(parent, "Signal Marker Configuration", wxSize(486, 259)),
      m_config(config)
{
    m_handlers.bind(m_longBox, wxEVT_CHECKBOX, &RvSignalMarkerConfigDlg::onLongClicked);
    m_handlers.bind(m_shortBox, wxEVT_CHECKBOX, &RvSignalMarkerConfigDlg::onShortClicked);
    m_handlers.clicks({{m_selectSystem, &RvSignalMarkerConfigDlg::onSelectSystem},
                       {m_okButton, &RvSignalMarkerConfigDlg::onOk}});
    rv::form::helpButton(m_helpButton, "topics/signal_marker.htm");
    m_okButton->SetDefault();
    rvGrowToSizer(this);
    if (!m_config.system || m_config.flags == 0 || m_config.colors.empty())
        setDefaultColours();
    for (int flag : kFlags) {
        auto found = m_config.colors.find(flag);
        if (found != m_config.colors.end())
            colourPicker(flag)->SetColour(found->second);
    }
    updateControls();
}

wxColourPickerCtrl* RvSignalMarkerConfigDlg::colourPicker(int flag) const
{
    switch (flag) {
    case Rv::eLongEntry:
        return m_longEntryColour;
    case Rv::eLongExit:
        return m_longExitColour;
    case Rv::eShortEntry:
        return m_shortEntryColour;
    default:
        return m_shortExitColour;
    }
}

void RvSignalMarkerConfigDlg::setDefaultColours()
{
    m_config.colors.clear();
    m_config.colors[Rv::eLongEntry] = wxColour(0, 255, 0);
    m_config.colors[Rv::eLongExit] = wxColour(255, 0, 0);
    m_config.colors[Rv::eShortEntry] = wxColour(255, 127, 127);
    m_config.colors[Rv::eShortExit] = wxColour(127, 255, 127);
}

void RvSignalMarkerConfigDlg::updateControls()
{
    bool longPossible = false;
    bool shortPossible = false;
    if (m_config.system) {
        m_systemName->ChangeValue(m_config.system->getName().string());
        longPossible = (m_config.system->getType() & Rv::eLongOnly) != 0;
        shortPossible = (m_config.system->getType() & Rv::eShortOnly) != 0;
    } else {
        m_systemName->ChangeValue(wxEmptyString);
    }
    m_longBox->Enable(longPossible);
    m_longBox->SetValue((m_config.flags & 3) == 3);
    m_shortBox->Enable(shortPossible);
    m_shortBox->SetValue((m_config.flags & 12) == 12);
}

void RvSignalMarkerConfigDlg::onSelectSystem(wxCommandEvent&)
{
    RvObjectSmartPtr<RvTradingSystem> system = systemPicker()(this);
    if (!system)
        return;
    m_config.system = system;
    if (!(system->getType() & Rv::eLongOnly))
        m_config.flags &= ~(Rv::eLongEntry | Rv::eLongExit);
    if (!(system->getType() & Rv::eShortOnly))
        m_config.flags &= ~(Rv::eShortEntry | Rv::eShortExit);
    updateControls();
}

void RvSignalMarkerConfigDlg::onOk(wxCommandEvent&)
{
    if (!m_config.system) {
        wxMessageBox(_("Please specify what trading system you want to use to generate signals."), kCaption,
                     wxOK | wxCENTRE | wxICON_ERROR, this);
        m_selectSystem->SetFocus();
        return;
    }
    int flags = 0;
    if (m_longBox->GetValue())
        flags |= 3;
    if (m_shortBox->GetValue())
        flags |= 12;
    m_config.flags = flags;
    if (flags == 0) {
        wxMessageBox(_("Please specify what kind of trading positions you want to mark for on chart."), kCaption,
                     wxOK | wxCENTRE | wxICON_ERROR, this);
        m_longBox->SetFocus();
        return;
    }
    for (int flag : kFlags)
        m_config.colors[flag] = colourPicker(flag)->GetColour();
    EndModal(wxID_OK);
}
