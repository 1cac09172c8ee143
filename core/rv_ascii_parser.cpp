#include "core/rv_ascii_parser.h"

#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '|';
}

bool isFieldEnd(char c)
{
    return isSeparator(c) || c == '\n';
}

// A cursor over the text that never reads past its end.
struct Cursor {
    const char* pos;
    const char* end;
    unsigned int line;

    bool atEnd() const { return pos >= end; }

    // Passes separators and line feeds, counting the lines.
    void skipSeparators()
    {
        while (pos < end) {
            const char c = *pos;
            if (c == '\n')
                ++line;
            else if (!isSeparator(c))
                return;
            ++pos;
        }
    }

    // Passes the rest of the current line and its line feed.
    void skipLine()
    {
        const void* lf = std::memchr(pos, '\n', static_cast<size_t>(end - pos));
        if (!lf) {
            pos = end;
            return;
        }
        pos = static_cast<const char*>(lf) + 1;
        ++line;
    }

    void skipField()
    {
        while (pos < end && !isFieldEnd(*pos))
            ++pos;
    }

    void skipBlanks()
    {
        while (pos < end && (*pos == ' ' || *pos == '\t'))
            ++pos;
    }

    bool readInt(int& value)
    {
        skipBlanks();
        if (pos < end && *pos == '+')
            ++pos;
        const auto r = std::from_chars(pos, end, value);
        if (r.ec != std::errc())
            return false;
        pos = r.ptr;
        return true;
    }

    // A number in the C locale's notation, followed by a separator, a line
    // end or the end of the text.
    bool readNumber(double& value)
    {
        const char* start = pos;
        if (start < end && *start == '+')
            ++start;
        const auto r = std::from_chars(start, end, value, std::chars_format::general);
        if (r.ec != std::errc() || !std::isfinite(value))
            return false;
        if (r.ptr < end && !isFieldEnd(*r.ptr))
            return false;
        pos = r.ptr;
        return true;
    }

    // Three integers separated by any one character each.
    bool readDate(Rv::RvDateFormat format, RvTimestamp& timestamp)
    {
        int n[3];
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                if (pos >= end || *pos == '\n')
                    return false;
                ++pos;
            }
            if (!readInt(n[i]))
                return false;
        }
        if (pos < end && !isFieldEnd(*pos))
            return false;
        int year, month, day;
        switch (format) {
        case Rv::eMDY: month = n[0]; day = n[1]; year = n[2]; break;
        case Rv::eDMY: day = n[0]; month = n[1]; year = n[2]; break;
        default: year = n[0]; month = n[1]; day = n[2]; break;
        }
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
            return false;
        timestamp = RvUtils::makeTimestamp(year, month, day, 0, 0, 0);
        return true;
    }

    static int daysInMonth(int year, int month)
    {
        static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : days[month - 1];
    }
};

// A NUL or 0xFF byte ends the text, as does its length.
const char* textEnd(const char* text, unsigned int length)
{
    const char* end = text + length;
    if (const void* nul = std::memchr(text, '\0', length))
        end = static_cast<const char*>(nul);
    if (const void* ff = std::memchr(text, 0xFF, static_cast<size_t>(end - text)))
        end = static_cast<const char*>(ff);
    return end;
}

}  // namespace

int RvAsciiParser::parseAsciiStmForHistory(const char* text, unsigned int length, const RvAsciiFieldId* fields,
                                           unsigned int numFields, bool skipFirstLine, Rv::RvDateFormat dateFormat,
                                           unsigned int maxErrors, std::vector<unsigned int>& errorLines,
                                           RvPriceHistory* history)
{
    errorLines.clear();
    errorLines.reserve(std::min(maxErrors, 1024u));
    if (!history)
        return Rv::eInvalidInputObject;
    if ((!text && length > 0) || (!fields && numFields > 0))
        return Rv::eInvalidInput;
    if (history->numBars() == 0) {
        // The columns follow the type: set it before any bar is written.
        if (history->getSecurityType() != Rv::eSpot)
            history->init(Rv::eSpot, history->getPeriod());
    } else if (history->getSecurityType() != Rv::eSpot) {
        return Rv::eInvalidSecurityType;
    }
    if (history->capacity() == 0)
        history->reserve(1000);
    if (!text)
        return Rv::eNoError;

    Cursor in{text, textEnd(text, length), 1};
    if (skipFirstLine)
        in.skipLine();  // counts its line feed, so the first data line is 2
    if (skipFirstLine && in.line == 1)
        in.line = 2;

    unsigned int badLines = 0;
    unsigned int bars = history->numBars();
    in.skipSeparators();
    while (!in.atEnd()) {
        RvQuote quote;
        quote.type = Rv::eSpot;
        const unsigned int recordLine = in.line;
        bool readable = true;
        for (unsigned int f = 0; f < numFields && readable; ++f) {
            in.skipSeparators();
            if (in.atEnd())
                break;
            switch (fields[f]) {
            case eSkipField: in.skipField(); break;
            case eDate: readable = in.readDate(dateFormat, quote.timestamp); break;
            case eOpen: readable = in.readNumber(quote.open); break;
            case eHigh: readable = in.readNumber(quote.high); break;
            case eLow: readable = in.readNumber(quote.low); break;
            case eClose: readable = in.readNumber(quote.close); break;
            case eVolume: readable = in.readNumber(quote.volume); break;
            case eOpenInterest: readable = in.readNumber(quote.openInterest); break;
            case eNav: readable = in.readNumber(quote.nav); break;
            default: break;
            }
        }

        if (readable && quote.isValid()) {
            history->resize(bars + 1);
            history->timestamp()[bars] = quote.timestamp;
            history->open()[bars] = quote.open;
            history->high()[bars] = quote.high;
            history->low()[bars] = quote.low;
            history->close()[bars] = quote.close;
            history->volume()[bars] = quote.volume;
            ++bars;
        } else {
            // An unreadable record is passed over like an invalid one: the
            // lines after it must not be lost.
            errorLines.push_back(recordLine);
            if (++badLines > maxErrors)
                break;
        }

        if (in.atEnd())
            break;
        in.skipLine();
        in.skipSeparators();
    }
    return Rv::eNoError;
}
