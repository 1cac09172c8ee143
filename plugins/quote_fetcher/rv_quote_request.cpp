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

wxString encodeQueryValue(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char byte : bytes) {
        const unsigned char c = static_cast<unsigned char>(byte);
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

wxString formatDownloadUrl(const wxString& baseAddress, const std::string& ticker, int startMonth0, int startDay,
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

wxString buildDownloadUrl(const wxString& baseAddress, const std::string& ticker, const int64_t& lastTimestamp,
                          const wxDateTime& now)
{
    int64_t start = 0;
    addDateSpan(lastTimestamp, start, wxDateSpan::Day());
    const RvTimestampParts from = RvUtils::splitTimestamp(start);
    const wxDateTime::Tm to = now.GetTm(wxDateTime::Local);
    return formatDownloadUrl(baseAddress, ticker, from.month - 1, from.day, from.year, to.mon, to.mday, to.year);
}

RvTimestamp localDateTimestamp(const wxDateTime& moment)
{
    // Built from the date's fields: where midnight is skipped the day starts
    // at 01:00, and a clock-made midnight would carry that hour.
    const wxDateTime::Tm local = moment.GetTm(wxDateTime::Local);
    return RvUtils::makeTimestamp(local.year, local.mon + 1, local.mday, 0, 0, 0);
}

namespace {

// Year, month and day of a packed timestamp, the time of day left out.
RvTimestamp dateOf(const RvTimestamp& timestamp)
{
    return timestamp / 1000000000;
}

}  // namespace

RvPriceHistory* readQuoteReply(const char* text, std::size_t length, const RvTimestamp& today)
{
    // Nobody holds a reference yet: owned plainly until handed out with count 0.
    auto parsed = std::make_unique<RvPriceHistory>(Rv::eSpot, Rv::eDaily);
    std::vector<unsigned int> badLines;
    // The parser reads each line on its own and leaves the bars in date order,
    // a repeated date with its later line. No number of bad lines ends the
    // reply: the good ones are kept.
    const auto size = static_cast<unsigned int>(
        std::min<std::size_t>(length, std::numeric_limits<unsigned int>::max()));
    RvAsciiParser::parseAsciiStmForHistory(text, size, quoteCsvFields, 6, true, Rv::eYMD,
                                           std::numeric_limits<unsigned int>::max(), badLines, parsed.get());

    // A bar dated after today was never asked for, and stored it would make
    // the security look up to date until that day.
    unsigned int count = parsed->numBars();
    while (count > 0 && dateOf(parsed->timestamp()[count - 1]) > dateOf(today))
        --count;
    parsed->resize(count);
    return parsed.release();
}
