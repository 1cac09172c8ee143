#pragma once
// The quote service's request address and the reading of its CSV reply.
#include "core/rv_ascii_parser.h"
#include "core/rv_types.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

class RvPriceHistory;

// Columns of the reply: date (year-month-day), open, high, low, close, volume.
extern const RvAsciiParser::RvAsciiFieldId quoteCsvFields[6];

// Percent-encodes every byte outside the unreserved set (letters, digits,
// "-", ".", "_", "~"), so a value cannot add or cut query parameters. The
// bytes are taken as they are: a ticker that is not UTF-8 is still sent whole.
wxString encodeQueryValue(const std::string& bytes);

// The base address followed by the query: the ticker's bytes (encoded here),
// the start month - 1, day and year, the end month - 1, day and year.
wxString formatDownloadUrl(const wxString& baseAddress, const std::string& ticker, int startMonth0, int startDay,
                           int startYear, int endMonth0, int endDay, int endYear);

// result = timestamp moved by a calendar span, as local date and time; a
// timestamp of 0 or less stands for the epoch seen in local time. An
// impossible date leaves result = timestamp.
void addDateSpan(const int64_t& timestamp, int64_t& result, const wxDateSpan& span);

// The request for the daily bars after lastTimestamp up to the date of now.
wxString buildDownloadUrl(const wxString& baseAddress, const std::string& ticker, const int64_t& lastTimestamp,
                          const wxDateTime& now);

// The local date of the moment at 00:00:00, also on a day whose midnight a
// daylight-saving change skips.
RvTimestamp localDateTimestamp(const wxDateTime& moment);

// The bars of a reply (header line skipped, each line read on its own so a
// bad one costs only itself), as a new daily history of type 1 (count 0) in
// ascending date order; a date given twice keeps its later line, and bars
// dated after today's date are dropped (they were never asked for).
RvPriceHistory* readQuoteReply(const char* text, std::size_t length, const RvTimestamp& today);
