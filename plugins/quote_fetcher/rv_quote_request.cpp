#include "plugins/quote_fetcher/rv_quote_request.h"

#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <algorithm>
#include <cstring>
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
RvTimestamp dateOf(const RvTimestamp& timestamp) { return timestamp / 1000000000; }

}  // namespace

RvPriceHistory* readQuoteReply(const char* text, std::size_t length, const RvTimestamp& today)
{
    // Nobody holds a reference yet: owned plainly until handed out with count 0.
    auto parsed = std::make_unique<RvPriceHistory>(Rv::eSpot, Rv::eDaily);
    std::vector<unsigned int> badLines;
    // Each line goes through the parser on its own: a row with too few columns
    // would otherwise run on into the next row and cost that one too.
    bool header = true;
    for (std::size_t pos = 0; text && pos < length;) {
        const void* lf = std::memchr(text + pos, '\n', length - pos);
        const std::size_t next = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) + 1 : length;
        if (!header) {
            const std::size_t size = std::min<std::size_t>(next - pos, std::numeric_limits<unsigned int>::max());
            RvAsciiParser::parseAsciiStmForHistory(text + pos, static_cast<unsigned int>(size), quoteCsvFields, 6,
                                                   false, Rv::eYMD, 1, badLines, parsed.get());
        }
        header = false;
        pos = next;
    }

    const RvTimestamp* stamps = parsed->timestamp();
    const unsigned int count = parsed->numBars();
    std::vector<unsigned int> order;
    order.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        // A bar dated after today was never asked for, and stored it would
        // make the security look up to date until that day.
        if (dateOf(stamps[i]) <= dateOf(today))
            order.push_back(i);
    }
    const auto earlier = [stamps](unsigned int a, unsigned int b) { return stamps[a] < stamps[b]; };
    const auto notEarlier = [stamps](unsigned int a, unsigned int b) { return stamps[a] >= stamps[b]; };
    const auto notLater = [stamps](unsigned int a, unsigned int b) { return stamps[a] <= stamps[b]; };
    if (std::adjacent_find(order.begin(), order.end(), notEarlier) == order.end()) {
        if (order.size() == count)
            return parsed.release();
    } else if (std::adjacent_find(order.begin(), order.end(), notLater) == order.end()) {
        // Services list bars newest first.
        std::reverse(order.begin(), order.end());
    } else {
        // Mixed order or repeated dates: one stable sort, and the later line
        // of a date wins.
        std::stable_sort(order.begin(), order.end(), earlier);
        std::vector<unsigned int> kept;
        kept.reserve(order.size());
        for (const unsigned int i : order) {
            if (!kept.empty() && stamps[kept.back()] == stamps[i])
                kept.back() = i;
            else
                kept.push_back(i);
        }
        order.swap(kept);
    }

    auto* ordered = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    if (order.empty())
        return ordered;
    ordered->resize(static_cast<unsigned int>(order.size()));
    for (std::size_t k = 0; k < order.size(); ++k) {
        const unsigned int i = order[k];
        ordered->timestamp()[k] = stamps[i];
        ordered->open()[k] = parsed->open()[i];
        ordered->high()[k] = parsed->high()[i];
        ordered->low()[k] = parsed->low()[i];
        ordered->close()[k] = parsed->close()[i];
        ordered->volume()[k] = parsed->volume()[i];
    }
    return ordered;
}
