/*
 * Connects indicators and patterns to their configuration dialogs. rvInstallIndicatorDialogs
 * registers the handlers with the model; rvConfigurePattern then picks the dialog by the dynamic
 * class of the object it is given. The dialogs for price patterns, zigzags and signal markers edit
 * their own copy of the settings. That copy is written back only after wxID_OK, so a cancel
 * returns false and leaves the pattern as it was.
 */
#include "dialogs/rv_indicator_dialogs.h"

#include "chart/rv_candlestick_pattern.h"
#include "chart/rv_double_top.h"
#include "chart/rv_head_and_shoulders.h"
#include "chart/rv_signal_marker.h"
#include "chart/rv_zigzag.h"
#include "dialogs/rv_indic_config_dlg.h"
#include "dialogs/rv_indicator_selection_dlg.h"
#include "dialogs/rv_pattern_dialogs.h"

#include <wx/app.h>
#include <wx/intl.h>

namespace {

wxWindow* topWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

bool configurePricePattern(RvPricePattern& pattern)
{
    RvPricePatternDetectionDlg dlg(topWindow(), pattern);
    if (dynamic_cast<RvHeadAndShoulder*>(&pattern)) {
        dlg.SetTitle(_("Head and Shoulders detection configuration"));
    } else {
        dlg.SetTitle(_("Double Top detection configuration"));
        dlg.setPrompt(
            _("Please provide configuration parameters for detecting\ndouble top patterns in price movement."));
    }
    if (dlg.ShowModal() != wxID_OK)
        return false;
    // The cast assigns just the configuration part, so everything else the pattern holds stays
    // untouched.
    static_cast<RvPricePatternConfig&>(pattern) = dlg.config();
    return true;
}

bool configureZigzagPattern(RvZigZagPattern& pattern)
{
    // Starts from the preferences; the pattern's own settings when usable.
    RvZiagzagConfigDlg dlg(topWindow(), RvZigZagPatternConfig());
    // Assigning after construction is early enough: the dialog fills its controls from its
    // configuration when ShowModal opens it.
    if (pattern.isUsable())
        dlg.config() = pattern;
    if (dlg.ShowModal() != wxID_OK)
        return false;
    static_cast<RvZigZagPatternConfig&>(pattern) = dlg.config();
    return true;
}

bool configureSignalMarker(RvSignalMarker& marker)
{
    RvSignalMarkerConfigDlg dlg(topWindow(), marker);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    marker.applyConfig(dlg.getConfig());
    return true;
}

}  // namespace

// Tries one class after another and passes the pattern to the first that matches. False means
// cancelled as well as no dialog for this class.
bool rvConfigurePattern(RvPattern& pattern)
{
    if (auto* candles = dynamic_cast<RvCandlestickPattern*>(&pattern))
        return RvCdlPatternSelectorDlg::selectPatterns(candles->detectors);
    if (auto* price = dynamic_cast<RvPricePattern*>(&pattern))
        return configurePricePattern(*price);
    if (auto* zigzag = dynamic_cast<RvZigZagPattern*>(&pattern))
        return configureZigzagPattern(*zigzag);
    if (auto* marker = dynamic_cast<RvSignalMarker*>(&pattern))
        return configureSignalMarker(*marker);
    return false;
}

bool rvConfigureZigzag(wxWindow* parent, RvZigZagPatternConfig& config)
{
    RvZiagzagConfigDlg dlg(parent, config);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    config = dlg.config();
    return true;
}

void rvInstallIndicatorDialogs()
{
    RvIndicator::setConfigureHandler(&rvConfigureIndicator);
    RvPattern::setConfigureHandler(&rvConfigurePattern);
}
