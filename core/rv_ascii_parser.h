#pragma once
// Reads price bars from text with one bar per line (comma-, tab-, blank- or
// bar-separated columns).

#include "core/rv_types.h"

#include <vector>

class RvPriceHistory;

class RvAsciiParser {
public:
    // Meaning of one column.
    enum RvAsciiFieldId : int {
        eSkipField = 0,
        eDate = 1,
        eOpen = 2,
        eHigh = 3,
        eLow = 4,
        eClose = 5,
        eVolume = 6,
        eOpenInterest = 7,  // read, not stored
        eNav = 8,           // read, not stored
    };

    // Adds the valid bars of the text to the history (type 1, daily prices),
    // which stays in ascending date order: a date given twice keeps its later
    // line, and a line replaces a bar of its date stored before. Each line is
    // read on its own. A line is bad when it has fewer columns than fields
    // (also a last line cut short), a date or number cannot be read (a date is
    // three integers joined by "-", "/" or ".", the same one twice), a price
    // is not above 0, low is above high or the volume is negative; it is
    // listed in errorLines (counted from 1, header and blank lines included)
    // and passed over; the parse stops at the first bad line beyond
    // maxErrors. Returns eInvalidInputObject for a null history,
    // eInvalidSecurityType for a history that already holds bars of another
    // type than 1, eInvalidInput for missing text or fields, else 0.
    static int parseAsciiStmForHistory(const char* text, unsigned int length, const RvAsciiFieldId* fields,
                                       unsigned int numFields, bool skipFirstLine, Rv::RvDateFormat dateFormat,
                                       unsigned int maxErrors, std::vector<unsigned int>& errorLines,
                                       RvPriceHistory* history);
};
