#pragma once
// Small types shared by the whole program and the plug-ins.

#include <cstdint>

// Date and time packed as the decimal digits YYYYMMDDhhmmss followed by three
// digits of milliseconds (local calendar time); 0 means none.
typedef int64_t RvTimestamp;

// Calendar fields of a timestamp.
struct RvTimestampParts {
    uint8_t second = 0;
    uint8_t minute = 0;
    uint8_t hour = 0;
    uint8_t day = 0;
    int32_t month = 0;  // 1 to 12
    int16_t year = 0;
};

namespace Rv {

// Bar length in seconds (60 for minute bars, 0 for unset).
enum RvPeriod : int {
    eDaily = 86400,
    eWeekly = 432000,
    eMonthly = 2629800,
    eQuarterly = 7889400,
    eYearly = 31557600,
};

// Which price columns a security has.
enum RvSecurityType : int {
    eSpot = 1,    // open, high, low, close, volume
    eFuture = 2,  // besides: open interest
    eOption = 3,  // besides: open interest
    eFund = 4,    // net asset value only
};

// Order of the three numbers of a date in text.
enum RvDateFormat : int {
    eMDY = 0,
    eDMY = 1,
    eYMD = 2,
};

// Index into the country table (0 to 239).
typedef int RvCountryID;

// The price graphic of a chart's main zone.
enum RvPriceObjType : int {
    ePriceObjNone = 0,
    ePriceObjLine = 1,
    ePriceObjBar = 2,
    ePriceObjCandle = 3,
};

}  // namespace Rv
