#include "plugins/quote_fetcher/rv_quote_request.h"

#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

const RvAsciiParser::RvAsciiFieldId quoteCsvFields[6] = {
    RvAsciiParser::eDate, RvAsciiParser::eOpen,  RvAsciiParser::eHigh,
    RvAsciiParser::eLow,  RvAsciiParser::eClose, RvAsciiParser::eVolume,
};

wxString encodeQueryValue(const wxString& value)
{
    static const char hex[] = "0123456789ABCDEF";
    const wxScopedCharBuffer utf8 = value.utf8_str();
    std::string out;
    for (std::size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return wxString::FromAscii(out.c_str());
}

wxString formatDownloadUrl(const wxString& baseAddress, const wxString& ticker, int startMonth0, int startDay,
                           int startYear, int endMonth0, int endDay, int endYear)
{
    return wxString::Format("%s?s=%s&a=%d&b=%d&c=%d&d=%d&e=%d&f=%d&g=d&ignore=.csv", baseAddress,
                            encodeQueryValue(ticker), startMonth0, startDay, startYear, endMonth0, endDay, endYear);
}

void addDateSpan(const int64_t& timestamp, int64_t& result, const wxDateSpan& span)
{
    const RvTimestampParts parts = RvUtils::splitTimestamp(timestamp);
    if (parts.month < 1 || parts.month > 12 || parts.year < 1 || parts.day < 1 ||
        parts.day > wxDateTime::GetNumberOfDays(wxDateTime::Month(parts.month - 1), parts.year)) {
        result = timestamp;
        return;
    }
    // The calendar is moved at noon, where no daylight-saving change falls, so
    // a change at midnight cannot shift the date; the time of day is kept.
    wxDateTime date(parts.day, wxDateTime::Month(parts.month - 1), parts.year, 12, 0, 0);
    date += span;
    result = RvUtils::makeTimestamp(date.GetYear(), date.GetMonth() + 1, date.GetDay(), parts.hour, parts.minute,
                                    parts.second);
}

wxString buildDownloadUrl(const wxString& baseAddress, const wxString& ticker, const int64_t& lastTimestamp,
                          const wxDateTime& now)
{
    int64_t start = 0;
    addDateSpan(lastTimestamp, start, wxDateSpan::Day());
    const RvTimestampParts from = RvUtils::splitTimestamp(start);
    const wxDateTime::Tm to = now.GetTm(wxDateTime::Local);
    return formatDownloadUrl(baseAddress, ticker, from.month - 1, from.day, from.year, to.mon, to.mday, to.year);
}

RvPriceHistory* readQuoteReply(const char* text, std::size_t length)
{
    // Nobody holds a reference yet: owned plainly until handed out with count 0.
    auto parsed = std::make_unique<RvPriceHistory>(Rv::eSpot, Rv::eDaily);
    std::vector<unsigned int> badLines;
    // Every bad line is passed over: one bad line must not cost the bars after it.
    const unsigned int size = static_cast<unsigned int>(std::min<std::size_t>(length, std::numeric_limits<unsigned int>::max()));
    RvAsciiParser::parseAsciiStmForHistory(text, size, quoteCsvFields, 6, true, Rv::eYMD,
                                           std::numeric_limits<unsigned int>::max(), badLines, parsed.get());
    const RvTimestamp* stamps = parsed->timestamp();
    const unsigned int count = parsed->numBars();
    bool ascending = true;
    for (unsigned int i = 1; i < count && ascending; ++i)
        ascending = stamps[i - 1] < stamps[i];
    if (ascending)
        return parsed.release();
    // Services list bars newest first, sometimes with repeats: order them.
    auto* sorted = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    for (unsigned int i = 0; i < count; ++i) {
        RvQuote quote;
        parsed->getQuote(i, quote);
        sorted->insertOrReplaceQuote(quote);
    }
    return sorted;
}
