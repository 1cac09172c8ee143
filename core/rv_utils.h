#pragma once
// Timestamp packing and date alignment (the manuals: ui/rv_help.h).

#include "core/rv_types.h"

#include <wx/string.h>

class wxDateTime;

namespace RvUtils {

// Packs a calendar date and time (0 milliseconds); the year is taken as an
// unsigned 16-bit number.
RvTimestamp makeTimestamp(int year, int month, int day, int hour, int minute, int second);

// The local calendar fields of a date-time, milliseconds dropped; 0 for an
// invalid date-time.
RvTimestamp toTimestamp(const wxDateTime& dateTime);

// The calendar fields of a timestamp above 0; for 0 or below, the local date
// and time of the start of 1970 UTC.
RvTimestampParts splitTimestamp(const RvTimestamp& timestamp);

// Whole days from 1970-01-01 to the timestamp's calendar date (plain
// calendar arithmetic, unaffected by daylight-saving changes).
int64_t dayNumber(const RvTimestamp& timestamp);

// The calendar date of a day number of dayNumber: the inverse of dayNumber
// on the date, for any number.
void civilFromDays(int64_t days, int& year, int& month, int& day);

// The start of the week (Sunday, keeping the time of day), month, quarter or
// year that holds the timestamp; any other period leaves it unchanged.
RvTimestamp alignDate(const RvTimestamp& timestamp, Rv::RvPeriod period);

}  // namespace RvUtils
