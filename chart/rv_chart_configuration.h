#pragma once
// The look of a chart (colours, pens, fonts, bar width, zone title strips,
// axis placement) as one preference record, its built-in defaults and the
// current settings kept under "/preferences/chart_all_config".

#include <wx/colour.h>
#include <wx/confbase.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "core/rv_config_store.h"

// Price graphic of the main zone (store subgroup "price_obj_config").
struct RvPriceObjConfiguration {
    int tickWidth = 0;  // default bar width in pixels at zoom factor 1
    wxColour candleUpColor;
    wxColour candleDownColor;
    wxColour barUpColor;
    wxColour barDownColor;
    wxColour lineColor;

    bool operator==(const RvPriceObjConfiguration& other) const;
    bool operator!=(const RvPriceObjConfiguration& other) const { return !(*this == other); }
};

// Volume graphic of the volume zone ("volume_obj_config").
struct RvVolumeObjConfiguration {
    wxColour priceUpColor;
    wxColour priceDownColor;

    bool operator==(const RvVolumeObjConfiguration& other) const;
    bool operator!=(const RvVolumeObjConfiguration& other) const { return !(*this == other); }
};

// Title strip of a zone ("main_zone_config", "volume_zone_config",
// "indic_zone_config").
struct RvZoneConfiguration {
    bool hasTitleStrip = false;
    wxColour titleBgColor;
    wxColour titleTextColor;
    wxFont titleFont;
    int titleAlignment = 0;  // toolkit alignment flags; 0x900 centres both ways

    bool operator==(const RvZoneConfiguration& other) const;
    bool operator!=(const RvZoneConfiguration& other) const { return !(*this == other); }
};

// Date axis and value axes ("axis_config").
struct RvAxisConfiguration {
    wxColour tickColor;
    wxColour labelColor;
    wxFont labelFont;  // also measures the value-label columns

    bool operator==(const RvAxisConfiguration& other) const;
    bool operator!=(const RvAxisConfiguration& other) const { return !(*this == other); }
};

// Chart-wide settings ("chart_config").
struct RvChartConfiguration {
    // axisLocation flags
    enum : unsigned int {
        eValueAxisLeft = 1,
        eValueAxisRight = 2,
        eDateAxisBottom = 4,
        eDateAxisUnderMainZone = 8,
        eDateAxisUnderEveryZone = 0x10,
    };

    wxColour bg;
    wxPen borderPen;  // its width is also the chart's outer margin
    unsigned int axisLocation = 0;
    wxPen gridPen;

    bool operator==(const RvChartConfiguration& other) const;
    bool operator!=(const RvChartConfiguration& other) const { return !(*this == other); }
};

// Default construction leaves every colour, font and pen invalid.
struct RvChartAllConfiguration {
    RvPriceObjConfiguration priceObjConfig;
    RvVolumeObjConfiguration volumeObjConfig;
    RvZoneConfiguration mainZoneConfig;
    RvZoneConfiguration volumeZoneConfig;
    RvZoneConfiguration indicZoneConfig;
    RvAxisConfiguration axisConfig;
    RvChartConfiguration chartConfig;

    bool operator==(const RvChartAllConfiguration& other) const;
    bool operator!=(const RvChartAllConfiguration& other) const { return !(*this == other); }
};

// The built-in defaults around a given normal font (the toolkit's normal GUI
// font for the program's own defaults).
RvChartAllConfiguration makeDefaultChartAllConfig(const wxFont& normalFont);

// Reads the record from "/preferences/chart_all_config" of `config`, each
// missing or unusable entry taking its field from `defaults`. The store's
// path is restored afterwards.
void readChartAllConfig(wxConfigBase& config, const RvChartAllConfiguration& defaults, RvChartAllConfiguration& record);
// Writes the record there; the store's path is restored afterwards.
void writeChartAllConfig(wxConfigBase& config, const RvChartAllConfiguration& record);

// The built-in defaults, filled on the first call.
const RvChartAllConfiguration& getDefaultChartAllConfig();
// Fills the current record from the application's settings store (the
// defaults alone when there is no application).
void loadChartAllConfig();
// Writes the record to the application's store, flushes it and makes it the
// current record (charts that exist keep their copies).
void saveChartAllConfig(const RvChartAllConfiguration& record);
// The current record, loaded from the store before its first use.
const RvChartAllConfiguration& getCurrentChartAllConfig();
