/*
 * Builds the default chart look, compares look records by value, and moves them between memory and
 * the settings store. Reading and writing walk the same tree of groups, with one pair of zone
 * helpers serving three zones, so a key changed on one side has to change on the other. A single
 * static state holds the defaults and the current record, both filled on demand, the defaults
 * first because loading takes its fallbacks from them. Nothing here locks that state, so calls
 * that use it must not overlap.
 */
#include "chart/rv_chart_configuration.h"

#include <climits>

#include <wx/gdicmn.h>

#include "core/rv_host.h"

namespace {

// The one absolute path of the set; the names below are relative and resolve against it while it
// is the current path. They are part of the stored format, so renaming one leaves earlier settings
// unread.
const wxString kGroup = "/preferences/chart_all_config";
const wxString kChartGroup = "chart_config";
const wxString kPriceGroup = "price_obj_config";
const wxString kVolumeGroup = "volume_obj_config";
const wxString kMainZoneGroup = "main_zone_config";
const wxString kVolumeZoneGroup = "volume_zone_config";
const wxString kIndicZoneGroup = "indic_zone_config";
const wxString kAxisGroup = "axis_config";

// The bar width the configuration dialog allows; a stored width outside it
// would make the layout divide by zero or draw nothing.
constexpr long kMinTickWidth = 1;
constexpr long kMaxTickWidth = 100;

// Compares attributes, not object identity, so two fonts created separately with equal settings
// match.
bool sameFont(const wxFont& a, const wxFont& b)
{
    // An invalid font has no attributes to ask for, so validity is settled first: two invalid
    // fonts are equal, a valid and an invalid one differ.
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    return a.GetPointSize() == b.GetPointSize() && a.GetFamily() == b.GetFamily() && a.GetStyle() == b.GetStyle() &&
           a.GetWeight() == b.GetWeight() && a.GetUnderlined() == b.GetUnderlined() &&
           a.GetFaceName() == b.GetFaceName();
}

// Colour, width and style decide; caps, joins and custom dashes take no part.
bool samePen(const wxPen& a, const wxPen& b)
{
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    return a.GetColour() == b.GetColour() && a.GetWidth() == b.GetWidth() && a.GetStyle() == b.GetStyle();
}

bool sameColour(const wxColour& a, const wxColour& b)
{
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    return a == b;
}

// Works on a copy: wxFont shares its data until changed, so the caller's font keeps its weight and
// size. A pointSize of 0 keeps the size of normalFont, and an invalid font comes back invalid.
wxFont boldFont(const wxFont& normalFont, int pointSize = 0)
{
    wxFont font = normalFont;
    if (!font.IsOk())
        return font;
    font.SetWeight(wxFONTWEIGHT_BOLD);
    if (pointSize > 0)
        font.SetPointSize(pointSize);
    return font;
}

// Runs `body` with the store's path set to `group` (relative), restoring it.
template <class Body>
void inGroup(wxConfigBase& config, const wxString& group, Body body)
{
    // The guard must take the old path before SetPath changes it. Calls nest: leaving a subgroup
    // returns to its parent, so the next sibling's relative name resolves from the right place.
    RvConfigPathGuard restore(config);
    config.SetPath(group);
    body();
}

void readInt(wxConfigBase& config, const wxString& key, int defaultValue, int& value)
{
    // Read as long and range-checked before narrowing. Where long has 64 bits, a stored 3000000000
    // exceeds INT_MAX and gives the default instead of a wrapped number.
    long number = 0;
    value = readConfigInt(config, key, number) && number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number)
                                                                                         : defaultValue;
}

void writeColour(wxConfigBase& config, const wxString& key, const wxColour& colour)
{
    config.Write(key, colorToConfigText(colour));
}

// Keys are relative, so the caller must have entered the zone's own group; that lets the three
// zones use the same key names.
void readZone(wxConfigBase& config, const RvZoneConfiguration& defaults, RvZoneConfiguration& zone)
{
    bool flag = false;
    // flag counts only when the read succeeds, so a stored 0 hides the strip even where the
    // default shows it.
    zone.hasTitleStrip = readConfigBool(config, "hasTitleStrip", flag) ? flag : defaults.hasTitleStrip;
    zone.titleBgColor = readConfigColor(config, "titleBgColor", defaults.titleBgColor);
    zone.titleTextColor = readConfigColor(config, "titleTextColor", defaults.titleTextColor);
    zone.titleFont = readConfigFont(config, "titleFont", defaults.titleFont);
    readInt(config, "titleAlignment", defaults.titleAlignment, zone.titleAlignment);
}

void writeZone(wxConfigBase& config, const RvZoneConfiguration& zone)
{
    config.Write("hasTitleStrip", static_cast<long>(zone.hasTitleStrip ? 1 : 0));
    writeColour(config, "titleBgColor", zone.titleBgColor);
    writeColour(config, "titleTextColor", zone.titleTextColor);
    writeConfigFont(config, "titleFont", zone.titleFont);
    config.Write("titleAlignment", static_cast<long>(zone.titleAlignment));
}

// The flags are needed because an unfilled record cannot be told from its type: its colours, fonts
// and pens are merely invalid.
struct ChartConfigState {
    RvChartAllConfiguration defaults;
    bool defaultsFilled = false;
    RvChartAllConfiguration current;
    bool loaded = false;
};

// Built on the first call rather than at program start, before the toolkit is up.
ChartConfigState& state()
{
    static ChartConfigState instance;
    return instance;
}

// The caller borrows the pointer and must cope with null, which stands for no running application.
wxConfigBase* applicationConfig()
{
    RvHost* host = RvHost::get();
    return host ? &host->getSettingsStore() : nullptr;
}

}  // namespace

bool RvPriceObjConfiguration::operator==(const RvPriceObjConfiguration& o) const
{
    return tickWidth == o.tickWidth && sameColour(candleUpColor, o.candleUpColor) &&
           sameColour(candleDownColor, o.candleDownColor) && sameColour(barUpColor, o.barUpColor) &&
           sameColour(barDownColor, o.barDownColor) && sameColour(lineColor, o.lineColor);
}

bool RvVolumeObjConfiguration::operator==(const RvVolumeObjConfiguration& o) const
{
    return sameColour(priceUpColor, o.priceUpColor) && sameColour(priceDownColor, o.priceDownColor);
}

bool RvZoneConfiguration::operator==(const RvZoneConfiguration& o) const
{
    return hasTitleStrip == o.hasTitleStrip && sameColour(titleBgColor, o.titleBgColor) &&
           sameColour(titleTextColor, o.titleTextColor) && sameFont(titleFont, o.titleFont) &&
           titleAlignment == o.titleAlignment;
}

bool RvAxisConfiguration::operator==(const RvAxisConfiguration& o) const
{
    return sameColour(tickColor, o.tickColor) && sameColour(labelColor, o.labelColor) &&
           sameFont(labelFont, o.labelFont);
}

bool RvChartConfiguration::operator==(const RvChartConfiguration& o) const
{
    return sameColour(bg, o.bg) && samePen(borderPen, o.borderPen) && axisLocation == o.axisLocation &&
           samePen(gridPen, o.gridPen);
}

// Relies on the members' own operators, so a field added to a record must also be added to that
// record's comparison, or a change in it goes unnoticed.
bool RvChartAllConfiguration::operator==(const RvChartAllConfiguration& o) const
{
    return priceObjConfig == o.priceObjConfig && volumeObjConfig == o.volumeObjConfig &&
           mainZoneConfig == o.mainZoneConfig && volumeZoneConfig == o.volumeZoneConfig &&
           indicZoneConfig == o.indicZoneConfig && axisConfig == o.axisConfig && chartConfig == o.chartConfig;
}

RvChartAllConfiguration makeDefaultChartAllConfig(const wxFont& normalFont)
{
    RvChartAllConfiguration c;

    c.chartConfig.bg = wxColour(255, 255, 255);
    c.chartConfig.borderPen = wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID);
    // Left, right and bottom combine to 1 | 2 | 4 = 7, the number the store holds for an unchanged
    // record.
    c.chartConfig.axisLocation = RvChartConfiguration::eValueAxisLeft | RvChartConfiguration::eValueAxisRight |
                                 RvChartConfiguration::eDateAxisBottom;
    c.chartConfig.gridPen = wxPen(wxColour(0, 255, 255), 1, wxPENSTYLE_DOT);

    c.priceObjConfig.tickWidth = 7;
    c.priceObjConfig.candleUpColor = wxColour(255, 255, 255);
    c.priceObjConfig.candleDownColor = wxColour(0, 0, 0);
    c.priceObjConfig.barUpColor = wxColour(0, 0, 0);
    c.priceObjConfig.barDownColor = wxColour(0, 0, 0);
    c.priceObjConfig.lineColor = wxColour(0, 0, 160);

    c.volumeObjConfig.priceUpColor = wxColour(0, 160, 0);
    c.volumeObjConfig.priceDownColor = wxColour(160, 0, 0);

    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
    c.mainZoneConfig.hasTitleStrip = true;
    c.mainZoneConfig.titleBgColor = wxColour(54, 54, 27);
    c.mainZoneConfig.titleTextColor = wxColour(198, 198, 40);
    c.mainZoneConfig.titleFont = boldFont(normalFont);
    c.mainZoneConfig.titleAlignment = centred;

    // A template for the volume and indicator zones; each gets its own copy, so they can be
    // changed apart later.
    RvZoneConfiguration other;
    other.hasTitleStrip = false;
    other.titleBgColor = wxColour(192, 192, 192);
    other.titleTextColor = wxColour(0, 0, 127);
    other.titleFont = boldFont(normalFont, 22);
    other.titleAlignment = centred;
    c.volumeZoneConfig = other;
    c.indicZoneConfig = other;

    c.axisConfig.tickColor = wxColour(255, 0, 0);
    c.axisConfig.labelColor = wxColour(0, 0, 0);
    c.axisConfig.labelFont = boldFont(normalFont);
    return c;
}

// Overwrites the fields of record whatever they held before; a bad entry costs that entry alone
// and does not stop the rest.
void readChartAllConfig(wxConfigBase& config, const RvChartAllConfiguration& defaults, RvChartAllConfiguration& record)
{
    inGroup(config, kGroup, [&] {
        inGroup(config, kChartGroup, [&] {
            const RvChartConfiguration& d = defaults.chartConfig;
            RvChartConfiguration& r = record.chartConfig;
            r.bg = readConfigColor(config, "bg", d.bg);
            r.borderPen = readConfigPen(config, "borderPen", d.borderPen);
            long flags = 0;
            // The sign is tested first, since where long has 32 bits the comparison with UINT_MAX
            // is made in unsigned arithmetic. Bits outside the known flags are kept: a stored 39
            // passes as it is.
            r.axisLocation = readConfigInt(config, "axisLocation", flags) && flags >= 0 && flags <= UINT_MAX
                                 ? static_cast<unsigned int>(flags)
                                 : d.axisLocation;
            r.gridPen = readConfigPen(config, "gridPen", d.gridPen);
        });
        inGroup(config, kPriceGroup, [&] {
            const RvPriceObjConfiguration& d = defaults.priceObjConfig;
            RvPriceObjConfiguration& r = record.priceObjConfig;
            long width = 0;
            // A width outside the range is replaced, not clamped: with the built-in defaults a
            // stored 250 gives 7, not 100.
            r.tickWidth = readConfigInt(config, "tickWidth", width) && width >= kMinTickWidth && width <= kMaxTickWidth
                              ? static_cast<int>(width)
                              : d.tickWidth;
            r.candleUpColor = readConfigColor(config, "candleUpColor", d.candleUpColor);
            r.candleDownColor = readConfigColor(config, "candleDownColor", d.candleDownColor);
            r.barUpColor = readConfigColor(config, "barUpColor", d.barUpColor);
            r.barDownColor = readConfigColor(config, "barDownColor", d.barDownColor);
            r.lineColor = readConfigColor(config, "lineColor", d.lineColor);
        });
        inGroup(config, kVolumeGroup, [&] {
            record.volumeObjConfig.priceUpColor = readConfigColor(config, "priceUpColor",
                                                                  defaults.volumeObjConfig.priceUpColor);
            record.volumeObjConfig.priceDownColor = readConfigColor(config, "priceDownColor",
                                                                    defaults.volumeObjConfig.priceDownColor);
        });
        inGroup(config, kMainZoneGroup, [&] { readZone(config, defaults.mainZoneConfig, record.mainZoneConfig); });
        inGroup(config, kVolumeZoneGroup,
                [&] { readZone(config, defaults.volumeZoneConfig, record.volumeZoneConfig); });
        inGroup(config, kIndicZoneGroup, [&] { readZone(config, defaults.indicZoneConfig, record.indicZoneConfig); });
        inGroup(config, kAxisGroup, [&] {
            const RvAxisConfiguration& d = defaults.axisConfig;
            RvAxisConfiguration& r = record.axisConfig;
            r.tickColor = readConfigColor(config, "tickColor", d.tickColor);
            r.labelColor = readConfigColor(config, "labelColor", d.labelColor);
            r.labelFont = readConfigFont(config, "labelFont", d.labelFont);
        });
    });
}

// Stores fields that equal the defaults too, so a later change of the built-in defaults does not
// reach a store once written. Flushing is left to the caller.
void writeChartAllConfig(wxConfigBase& config, const RvChartAllConfiguration& record)
{
    inGroup(config, kGroup, [&] {
        inGroup(config, kChartGroup, [&] {
            const RvChartConfiguration& r = record.chartConfig;
            writeColour(config, "bg", r.bg);
            writeConfigPen(config, "borderPen", r.borderPen);
            config.Write("axisLocation", static_cast<long>(r.axisLocation));
            writeConfigPen(config, "gridPen", r.gridPen);
        });
        inGroup(config, kPriceGroup, [&] {
            const RvPriceObjConfiguration& r = record.priceObjConfig;
            config.Write("tickWidth", static_cast<long>(r.tickWidth));
            writeColour(config, "candleUpColor", r.candleUpColor);
            writeColour(config, "candleDownColor", r.candleDownColor);
            writeColour(config, "barUpColor", r.barUpColor);
            writeColour(config, "barDownColor", r.barDownColor);
            writeColour(config, "lineColor", r.lineColor);
        });
        inGroup(config, kVolumeGroup, [&] {
            writeColour(config, "priceUpColor", record.volumeObjConfig.priceUpColor);
            writeColour(config, "priceDownColor", record.volumeObjConfig.priceDownColor);
        });
        inGroup(config, kMainZoneGroup, [&] { writeZone(config, record.mainZoneConfig); });
        inGroup(config, kVolumeZoneGroup, [&] { writeZone(config, record.volumeZoneConfig); });
        inGroup(config, kIndicZoneGroup, [&] { writeZone(config, record.indicZoneConfig); });
        inGroup(config, kAxisGroup, [&] {
            writeColour(config, "tickColor", record.axisConfig.tickColor);
            writeColour(config, "labelColor", record.axisConfig.labelColor);
            writeConfigFont(config, "labelFont", record.axisConfig.labelFont);
        });
    });
}

// wxNORMAL_FONT needs the toolkit's GUI to be started, so the first call has to wait for that.
// Later calls return the same record unchanged.
const RvChartAllConfiguration& getDefaultChartAllConfig()
{
    ChartConfigState& s = state();
    if (!s.defaultsFilled) {
        s.defaults = makeDefaultChartAllConfig(*wxNORMAL_FONT);
        s.defaultsFilled = true;
    }
    return s.defaults;
}

// Can be called again to re-read the store. It assigns into the same object, so references handed
// out by getCurrentChartAllConfig see the new values.
void loadChartAllConfig()
{
    ChartConfigState& s = state();
    const RvChartAllConfiguration& defaults = getDefaultChartAllConfig();
    if (wxConfigBase* config = applicationConfig())
        readChartAllConfig(*config, defaults, s.current);
    else
        s.current = defaults;
    s.loaded = true;
}

// With no application nothing is written, but the record still becomes current for this run.
// Passing the current record itself works: obtaining it has already set loaded, so no reload
// overwrites it before the last assignment.
void saveChartAllConfig(const RvChartAllConfiguration& record)
{
    if (wxConfigBase* config = applicationConfig()) {
        writeChartAllConfig(*config, record);
        config->Flush();
    }
    ChartConfigState& s = state();
    // Loading later would overwrite the record just saved.
    if (!s.loaded)
        loadChartAllConfig();
    s.current = record;
}

// The reference points into the shared state, which a later load or save changes; copy the record
// to keep a fixed set.
const RvChartAllConfiguration& getCurrentChartAllConfig()
{
    if (!state().loaded)
        loadChartAllConfig();
    return state().current;
}
