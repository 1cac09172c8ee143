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

    // Passes separators up to the next column of the current line; a field
    // never reaches into the next line.
    void skipFieldSeparators()
    {
        while (pos < end && isSeparator(*pos))
            ++pos;
    }

    bool atLineEnd() const { return pos >= end || *pos == '\n'; }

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

    // Three integers joined by "-", "/" or ".", the same one both times:
    // the characters that separate columns must not join a date.
    bool readDate(Rv::RvDateFormat format, RvTimestamp& timestamp)
    {
        int n[3];
        char joint = 0;
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                if (pos >= end)
                    return false;
                const char c = *pos;
                if (i == 1) {
                    if (c != '-' && c != '/' && c != '.')
                        return false;
                    joint = c;
                } else if (c != joint) {
                    return false;
                }
                ++pos;
            }
            if (!readInt(n[i]))
                return false;
        }
        if (pos < end && !isFieldEnd(*pos))
            return false;
        int year, month, day;
        switch (format) {
        case Rv::eMDY:
            month = n[0];
            day = n[1];
            year = n[2];
            break;
        case Rv::eDMY:
            day = n[0];
            month = n[1];
            year = n[2];
            break;
        default:
            year = n[0];
            month = n[1];
            day = n[2];
            break;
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

// Puts the bars in date order after a parse that broke it: a stable sort, so
// of bars with one date the last one (the later line, or a read line over a
// stored bar) is kept.
void putInDateOrder(RvPriceHistory& history)
{
    const unsigned int count = history.numBars();
    const RvTimestamp* stamps = history.timestamp();
    std::vector<unsigned int> order(count);
    for (unsigned int i = 0; i < count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [stamps](unsigned int a, unsigned int b) { return stamps[a] < stamps[b]; });
    std::vector<unsigned int> kept;
    kept.reserve(count);
    for (const unsigned int i : order) {
        if (!kept.empty() && stamps[kept.back()] == stamps[i])
            kept.back() = i;
        else
            kept.push_back(i);
    }

    std::vector<RvTimestamp> timestamps(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
        timestamps[k] = stamps[kept[k]];
    std::copy(timestamps.begin(), timestamps.end(), history.timestamp());
    std::vector<double> values(kept.size());
    for (double* column : {history.open(), history.high(), history.low(), history.close(), history.volume()}) {
        for (std::size_t k = 0; k < kept.size(); ++k)
            values[k] = column[kept[k]];
        std::copy(values.begin(), values.end(), column);
    }
    history.resize(static_cast<unsigned int>(kept.size()));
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
    RvTimestamp lastStamp = bars > 0 ? history->timestamp()[bars - 1] : 0;
    bool inDateOrder = true;
    in.skipSeparators();
    while (!in.atEnd()) {
        RvQuote quote;
        quote.type = Rv::eSpot;
        const unsigned int recordLine = in.line;
        bool readable = true;
        for (unsigned int f = 0; f < numFields && readable; ++f) {
            if (fields[f] < eSkipField || fields[f] > eNav)
                continue;  // holds a place in the list, reads no column
            // A missing column makes the line bad: it is never taken from the
            // next line, nor left at 0 (a line cut short ends this way too).
            in.skipFieldSeparators();
            if (in.atLineEnd()) {
                readable = false;
                break;
            }
            switch (fields[f]) {
            case eSkipField:
                in.skipField();
                break;
            case eDate:
                readable = in.readDate(dateFormat, quote.timestamp);
                break;
            case eOpen:
                readable = in.readNumber(quote.open);
                break;
            case eHigh:
                readable = in.readNumber(quote.high);
                break;
            case eLow:
                readable = in.readNumber(quote.low);
                break;
            case eClose:
                readable = in.readNumber(quote.close);
                break;
            case eVolume:
                readable = in.readNumber(quote.volume);
                break;
            case eOpenInterest:
                readable = in.readNumber(quote.openInterest);
                break;
            case eNav:
                readable = in.readNumber(quote.nav);
                break;
            default:
                break;
            }
        }

        if (readable && quote.isValid() && !(quote.volume < 0)) {
            inDateOrder = inDateOrder && quote.timestamp > lastStamp;
            lastStamp = quote.timestamp;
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
    if (!inDateOrder)
        putInDateOrder(*history);
    return Rv::eNoError;
}
