/*
 * Holds the dialogs that configure candlestick patterns, zigzag-based patterns and signal markers,
 * and the preferences behind the zigzag-based ones. RvFilterAndPensDlg is one template for a
 * filter and a set of pens: a Kind gives it the labels, the fields to edit and the functions that
 * read and store the preferences. It starts from the configuration passed in, or from the stored
 * one if that is unusable, and stores the result on OK. The candlestick dialog is shared between
 * calls, while the others are plain objects whose callers fetch the configuration after wxID_OK.
 */
#include "dialogs/rv_pattern_dialogs.h"

#include "analysis/rv_trading_system_mgr.h"
#include "core/rv_config_store.h"
#include "core/rv_host.h"
#include "ui/rv_caption.h"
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
#include <initializer_list>

namespace {

// Both paths are absolute, so they work from whatever path the store is at. They are siblings,
// which the relative filter key of the price patterns depends on.
const char* const kPricePatternPath = "/preferences/pattern_configs/price_pattern/";
const char* const kZigzagPath = "/preferences/pattern_configs/zigzag/";

wxWindow* topWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Sets the store's path for the lifetime of the object.
class PathScope {
public:
    // The old path is saved in the initialiser list, before the body changes it. The store is
    // shared, so without the restoring destructor later relative keys elsewhere would be looked up
    // below this path.
    PathScope(wxConfigBase* config, const char* path) : m_config(config), m_old(config->GetPath())
    {
        config->SetPath(path);
    }
    ~PathScope() { m_config->SetPath(m_old); }

private:
    wxConfigBase* m_config;
    wxString m_old;
};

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
    // TA-Lib allocates the table of function names, and it must be given back with
    // TA_FuncTableFree. The info pointers outlive it, because they point to the library's own
    // static descriptions and not into the table.
    if (TA_FuncTableAlloc("Pattern Recognition", &table) == TA_SUCCESS && table) {
        std::vector<std::pair<wxString, const TA_FuncInfo*>> items;
        for (unsigned int i = 0; i < table->size; ++i) {
            const TA_FuncHandle* handle = nullptr;
            const TA_FuncInfo* info = nullptr;
            // A function that cannot be looked up is left out of the list, and the others are
            // still offered.
            if (TA_GetFuncHandle(table->string[i], &handle) != TA_SUCCESS ||
                TA_GetFuncInfo(handle, &info) != TA_SUCCESS || !info)
                continue;
            // The hint is the readable name; a function without one is listed under its short
            // name.
            items.emplace_back(wxString::FromUTF8(info->hint ? info->hint : info->name), info);
        }
        TA_FuncTableFree(table);
        // Alphabetical by the pattern's long name.
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
        // Texts and functions are added in step, after sorting, so item i of the list box belongs
        // to m_functions[i]. The list box must not sort by itself, or ticks would be read back as
        // the wrong functions.
        for (const auto& [text, info] : items) {
            m_patternList->Append(text);
            m_functions.push_back(info);
        }
    }
    rvGrowToSizer(this);
}

const TA_FuncInfo* RvCdlPatternSelectorDlg::functionAt(unsigned int item) const
{
    // An index past the end gives null instead of reading outside the vector.
    return item < m_functions.size() ? m_functions[item] : nullptr;
}

RvCdlPatternSelectorDlg* RvCdlPatternSelectorDlg::getInstance()
{
    // A weak reference, so that the dialog is built again if its window has been destroyed in the
    // meantime.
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
        // The shared dialog still has the ticks of the last call, even of a cancelled one, so each
        // item is set explicitly both ways.
        const bool chosen = std::find(detectors.begin(), detectors.end(), dlg->m_functions[i]) != detectors.end();
        list->Check(i, chosen);
        if (chosen)
            list->Select(int(i));
        else
            list->Deselect(int(i));
    }
    // Selecting and deselecting each scrolled the list to the item; it opens
    // at its top.
    if (list->GetCount() > 0)
        list->SetFirstItem(0);
    // The caller's vector is changed only below this point; on cancel it keeps its old functions.
    if (dlg->ShowModal() != wxID_OK)
        return false;
    detectors.clear();
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        if (list->IsChecked(i))
            detectors.push_back(dlg->m_functions[i]);
    // The result is ordered by pointer, not by the names in the list. std::less is used because a
    // plain < on unrelated pointers has no guaranteed order.
    std::sort(detectors.begin(), detectors.end(), std::less<const TA_FuncInfo*>());
    return !detectors.empty();
}

void RvCdlPatternSelectorDlg::onInitDialog(wxInitDialogEvent&)
{
    m_patternList->SetFocus();
}

void RvCdlPatternSelectorDlg::onOk(wxCommandEvent&)
{
    // One ticked item is enough to close. Highlighting does not count, since selectPatterns
    // collects the ticks only.
    for (unsigned int i = 0; i < m_patternList->GetCount(); ++i) {
        if (m_patternList->IsChecked(i)) {
            EndModal(wxID_OK);
            return;
        }
    }
    wxMessageBox("No pattern is selected.", kRvCaption, wxOK | wxICON_ERROR | wxCENTRE, this);
}

// ---- preferences ----

namespace RvPatternPrefs {

namespace {

// The settings of a pattern built on the zigzag in the store, below `path`:
// the filter under filterKey and each pen under its own key. Read back over
// the defaults the arguments hold; without a store they stay.
struct StoredPen {
    // The pen is a reference to a field of the caller's configuration, so reading assigns straight
    // into it.
    const char* key;
    wxPen& pen;
};
// The same pairing with a const pen, since writing starts from a const configuration.
struct PenToStore {
    const char* key;
    const wxPen& pen;
};

void readFilterAndPens(const char* path, const char* filterKey, double& filter, std::initializer_list<StoredPen> pens)
{
    wxConfigBase* config = RvHost::settings();
    if (!config)
        return;
    PathScope scope(config, path);
    // The present value is handed over as the default, so a missing entry leaves it as it was. The
    // pens below work the same way.
    filter = config->ReadDouble(filterKey, filter);
    for (const StoredPen& stored : pens)
        stored.pen = readConfigPen(*config, stored.key, stored.pen);
}

void writeFilterAndPens(const char* path, const char* filterKey, double filter, std::initializer_list<PenToStore> pens)
{
    wxConfigBase* config = RvHost::settings();
    if (!config)
        return;
    PathScope scope(config, path);
    config->Write(filterKey, filter);
    for (const PenToStore& stored : pens)
        writeConfigPen(*config, stored.key, stored.pen);
}

}  // namespace

RvPricePatternConfig readPricePattern()
{
    RvPricePatternConfig out{kPricePatternDefaultFilter, wxPen(wxColour(117, 0, 0), 2, wxPENSTYLE_SOLID),
                             wxPen(wxColour(0, 127, 0), 2, wxPENSTYLE_SOLID)};
    // The filter key climbs out of the price pattern path: from price_pattern/ the key
    // ../zigzag/filter leads to /preferences/pattern_configs/zigzag/filter, the entry that
    // readZigzag uses. Both kinds of pattern thus share one stored filter, while their pens are
    // separate. Only the defaults for a missing entry are given separately.
    readFilterAndPens(kPricePatternPath, "../zigzag/filter", out.filter,
                      {{"top_pen", out.bullReversalPen}, {"bot_pen", out.bearReversalPen}});
    return out;
}

void writePricePattern(const RvPricePatternConfig& in)
{
    // Storing a price pattern also changes the filter that the next readZigzag returns. The keys
    // must match those in readPricePattern.
    writeFilterAndPens(kPricePatternPath, "../zigzag/filter", in.filter,
                       {{"top_pen", in.bullReversalPen}, {"bot_pen", in.bearReversalPen}});
}

RvZigZagPatternConfig readZigzag()
{
    RvZigZagPatternConfig out{kZigzagDefaultFilter, *wxBLACK_DASHED_PEN};
    readFilterAndPens(kZigzagPath, "filter", out.filter, {{"line_style", out.pen}});
    return out;
}

void writeZigzag(const RvZigZagPatternConfig& in)
{
    // The filter written here is also the one readPricePattern picks up.
    writeFilterAndPens(kZigzagPath, "filter", in.filter, {{"line_style", in.pen}});
}

}  // namespace RvPatternPrefs

// ---- filter and pens ----

template <class Config>
RvFilterAndPensDlg<Config>::RvFilterAndPensDlg(wxWindow* parent, const Config& config, const Kind& kind)
    : FBFilterAndPensDlg(parent, kind.title, kind.size, kind.prompt, kind.filterLabel, penLabels(kind)),
      Config(config),
      m_store(kind.store)
{
    // m_shown keeps the fields in the order of kind.pens, the same order in which penLabels gave
    // the rows to the base class. Row i of m_pens therefore edits the field m_shown[i].
    for (const auto& row : kind.pens)
        m_shown.push_back(row.second);
    for (const PenControls& row : m_pens)
        m_handlers.bind(row.colour, wxEVT_COLOURPICKER_CHANGED, &RvFilterAndPensDlg::onColourChanged);
    m_handlers.bind(m_okButton, wxEVT_BUTTON, &RvFilterAndPensDlg::onOk);
    rv::form::helpButton(m_helpButton, kind.helpTopic);
    // An unusable configuration is replaced as a whole by the stored preferences, pens included.
    // Callers can pass a default-constructed one to ask for them.
    if (!this->isUsable())
        static_cast<Config&>(*this) = kind.readStored();
    // The filter runs from 0.1 to 100 in steps of 0.1, shown with one decimal.
    m_filter->SetRange(0.1, 100);
    m_filter->SetIncrement(0.1);
    m_filter->SetDigits(1);
    m_okButton->SetDefault();
    rvGrowToSizer(this);
}

template <class Config>
std::vector<wxString> RvFilterAndPensDlg<Config>::penLabels(const Kind& kind)
{
    // Called while the base class is still being constructed, so it may use only kind and no
    // members of the dialog.
    std::vector<wxString> labels;
    for (const auto& row : kind.pens)
        labels.emplace_back(row.first);
    return labels;
}

template <class Config>
bool RvFilterAndPensDlg<Config>::TransferDataToWindow()
{
    // wxWidgets calls this when the dialog is initialised for showing, not in the constructor.
    // Changes made through config() before ShowModal therefore still reach the controls.
    m_filter->SetValue(this->filter);
    for (size_t i = 0; i < m_pens.size(); ++i) {
        const wxPen& pen = this->*m_shown[i];
        m_pens[i].colour->SetColour(pen.GetColour());
        m_pens[i].pen->setPen(pen);
    }
    return true;
}

template <class Config>
void RvFilterAndPensDlg<Config>::onColourChanged(wxColourPickerEvent& event)
{
    for (const PenControls& row : m_pens) {
        // Only the pen in the row of the changed picker gets the new colour. It is recoloured as a
        // copy and set again, which keeps its width and style.
        if (row.colour == event.GetEventObject()) {
            wxPen shown = row.pen->getPen();
            shown.SetColour(event.GetColour());
            row.pen->setPen(shown);
        }
    }
}

// OK takes over a typed filter first: the button takes the focus.
template <class Config>
void RvFilterAndPensDlg<Config>::onOk(wxCommandEvent&)
{
    m_okButton->SetFocus();
    const double value = m_filter->GetValue();
    // Written as a negated range test so that NaN is refused too. Nothing has been copied to the
    // configuration yet, so a refused value leaves it unchanged.
    if (!(value > 0 && value <= 100)) {
        wxMessageBox(_("Please provide valid value for noise filter."), kRvCaption, wxOK | wxICON_ERROR | wxCENTRE,
                     this);
        m_filter->SetFocus();
        m_filter->SetSelection(-1, -1);
        return;
    }
    this->filter = value;
    // The pens come from the pen controls alone, because onColourChanged has already carried each
    // picked colour over to them.
    for (size_t i = 0; i < m_pens.size(); ++i)
        this->*m_shown[i] = m_pens[i].pen->getPen();
    // The confirmed values also become the preferences, and so the starting point for the next
    // unusable configuration. The fields must be set before this call, as it stores them from the
    // dialog itself.
    m_store(*this);
    EndModal(wxID_OK);
}

// The member bodies are in this source file, so other files can link only against the types
// instantiated here. A further configuration type needs its own line, placed after the
// definitions.
template class RvFilterAndPensDlg<RvPricePatternConfig>;
template class RvFilterAndPensDlg<RvZigZagPatternConfig>;

// ---- price patterns ----

RvPricePatternDetectionDlg::RvPricePatternDetectionDlg(wxWindow* parent, const RvPricePatternConfig& config)
    : RvFilterAndPensDlg(parent, config,
                         {_("Price pattern detection configuration"),
                          wxSize(415, 203),
                          "Please provide configuration parameters for detecting patterns\nin price movement.",
                          "Noise &filter:",
                          {{"Line style for &uptrend reversal pattern:", &RvPricePatternConfig::bullReversalPen},
                           {"Line style for &down-trend reversal pattern:", &RvPricePatternConfig::bearReversalPen}},
                          "topics/pattern_detection.htm#double_top",
                          RvPatternPrefs::readPricePattern,
                          RvPatternPrefs::writePricePattern})
{
}

// ---- zigzag ----

RvZiagzagConfigDlg::RvZiagzagConfigDlg(wxWindow* parent, const RvZigZagPatternConfig& config)
    : RvFilterAndPensDlg(parent, config,
                         {_("Zigzag configuration"),
                          wxSize(315, 147),
                          "",
                          "&Filter:",
                          {{"&Line style:", &RvZigZagPatternConfig::pen}},
                          "topics/pattern_detection.htm#zigzag",
                          RvPatternPrefs::readZigzag,
                          RvPatternPrefs::writeZigzag})
{
}

// ---- signal marker ----

namespace {

// Offers the systems of the store by name. Null means that the user cancelled or that the system
// could not be loaded; the second case has already been reported here, so the caller can simply
// stop.
RvObjectSmartPtr<RvTradingSystem> pickFromStore(wxWindow* parent)
{
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    wxArrayString names;
    for (unsigned int i = 0; i < store->getNumSystems(); ++i)
        names.Add(store->getSystemInfoAt(i).name.string());
    wxSingleChoiceDialog dlg(parent, _("Trading system:"), _("Select System"), names);
    if (dlg.ShowModal() != wxID_OK || dlg.GetSelection() < 0)
        return nullptr;
    // The selection is an index into names, and the system is fetched by that name, so the loop
    // above must add the names unchanged.
    RvTradingSystem* system = store->getSystem(RvAtom(names[dlg.GetSelection()]));
    if (!system)
        wxMessageBox(wxString::Format(_("The trading system '%s' cannot be read."), names[dlg.GetSelection()]),
                     kRvCaption, wxOK | wxICON_ERROR | wxCENTRE, parent);
    return system;
}

RvSignalMarkerConfigDlg::SystemPicker& systemPicker()
{
    // Created on first use and returned by reference, which is how setSystemPicker can replace it
    // for all later dialogs.
    static RvSignalMarkerConfigDlg::SystemPicker picker = &pickFromStore;
    return picker;
}

const int kFlags[] = {Rv::eLongEntry, Rv::eLongExit, Rv::eShortEntry, Rv::eShortExit};

}  // namespace

void RvSignalMarkerConfigDlg::setSystemPicker(SystemPicker picker)
{
    // An empty picker brings back the choice from the store, so onSelectSystem always has
    // something to call.
    systemPicker() = picker ? std::move(picker) : SystemPicker(&pickFromStore);
}

RvSignalMarkerConfigDlg::RvSignalMarkerConfigDlg(wxWindow* parent, const RvSignalMarkerConfig& config)
    : FBSignalMarkerConfigDlg(parent, "Signal Marker Configuration", wxSize(486, 259)),
      m_config(config)
{
    m_handlers.bind(m_longBox, wxEVT_CHECKBOX, &RvSignalMarkerConfigDlg::onLongClicked);
    m_handlers.bind(m_shortBox, wxEVT_CHECKBOX, &RvSignalMarkerConfigDlg::onShortClicked);
    m_handlers.clicks(
        {{m_selectSystem, &RvSignalMarkerConfigDlg::onSelectSystem}, {m_okButton, &RvSignalMarkerConfigDlg::onOk}});
    rv::form::helpButton(m_helpButton, "topics/signal_marker.htm");
    m_okButton->SetDefault();
    rvGrowToSizer(this);
    // A configuration without a system, flags or colours counts as not set up and gets the default
    // colours, replacing those it had. This must come before the loop below, which copies the
    // colours to the pickers.
    if (!m_config.system || m_config.flags == 0 || m_config.colors.empty())
        setDefaultColours();
    for (int flag : kFlags) {
        // Uses find and not operator[], which would insert an entry for a missing colour. A picker
        // without an entry keeps its initial colour.
        auto found = m_config.colors.find(flag);
        if (found != m_config.colors.end())
            colourPicker(flag)->SetColour(found->second);
    }
    updateControls();
}

wxColourPickerCtrl* RvSignalMarkerConfigDlg::colourPicker(int flag) const
{
    // Any flag not named here ends up at the short exit picker, so a new entry in kFlags needs its
    // own case.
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
        // The two bits are tested separately, so a type with both set enables both boxes. Without
        // a system both stay disabled.
        longPossible = (m_config.system->getType() & Rv::eLongOnly) != 0;
        shortPossible = (m_config.system->getType() & Rv::eShortOnly) != 0;
    } else {
        m_systemName->ChangeValue(wxEmptyString);
    }
    m_longBox->Enable(longPossible);
    // A box is ticked only if both bits of its pair are set. For example, flags of 7 give 7 & 3 =
    // 3 and tick the long box, but 7 & 12 = 4 leaves the short box clear.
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
    // Flags for a side the new system does not trade are dropped before the controls are updated.
    // Otherwise that box would be disabled but still ticked, and onOk, which reads only the ticks,
    // would accept it.
    if (!(system->getType() & Rv::eLongOnly))
        m_config.flags &= ~(Rv::eLongEntry | Rv::eLongExit);
    if (!(system->getType() & Rv::eShortOnly))
        m_config.flags &= ~(Rv::eShortEntry | Rv::eShortExit);
    updateControls();
}

void RvSignalMarkerConfigDlg::onOk(wxCommandEvent&)
{
    if (!m_config.system) {
        wxMessageBox(_("Please specify what trading system you want to use to generate signals."), kRvCaption,
                     wxOK | wxCENTRE | wxICON_ERROR, this);
        m_selectSystem->SetFocus();
        return;
    }
    int flags = 0;
    // Each box stands for entry and exit together: long alone gives 3, short alone 12 and both 15.
    // With neither ticked the value stays 0 and is refused below.
    if (m_longBox->GetValue())
        flags |= 3;
    if (m_shortBox->GetValue())
        flags |= 12;
    m_config.flags = flags;
    if (flags == 0) {
        wxMessageBox(_("Please specify what kind of trading positions you want to mark for on chart."), kRvCaption,
                     wxOK | wxCENTRE | wxICON_ERROR, this);
        m_longBox->SetFocus();
        return;
    }
    // The colours of all four signals are stored, also those of an unticked side, so they are
    // still there when that side is marked later.
    for (int flag : kFlags)
        m_config.colors[flag] = colourPicker(flag)->GetColour();
    EndModal(wxID_OK);
}
