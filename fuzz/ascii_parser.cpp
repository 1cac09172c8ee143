// The price text parser: the first bytes choose the columns and options, the
// rest is the text, given in a buffer of exactly its length.
#include "core/rv_ascii_parser.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    // Byte 0: number of columns (0 to 9); bits of byte 1: first line skipped,
    // date format, error limit; then one byte per column.
    const unsigned int numFields = data[0] % 10;
    const bool skipFirstLine = data[1] & 1;
    const auto dateFormat = static_cast<Rv::RvDateFormat>((data[1] >> 1) % 3);
    const unsigned int maxErrors = (data[1] >> 3) % 8;
    std::size_t at = 2;
    std::vector<RvAsciiParser::RvAsciiFieldId> fields;
    for (unsigned int i = 0; i < numFields && at < size; ++i, ++at)
        fields.push_back(static_cast<RvAsciiParser::RvAsciiFieldId>(data[at] % 9));

    const std::size_t length = size - at;
    std::unique_ptr<char[]> text(new char[length ? length : 1]);
    std::copy(data + at, data + size, text.get());
    std::vector<unsigned int> errorLines;
    RvObjectSmartPtr<RvPriceHistory> history(new RvPriceHistory);
    const int result = RvAsciiParser::parseAsciiStmForHistory(length ? text.get() : nullptr,
                                                              static_cast<unsigned int>(length), fields.data(),
                                                              static_cast<unsigned int>(fields.size()), skipFirstLine,
                                                              dateFormat, maxErrors, errorLines, history.get());
    if (result != Rv::eNoError && result != Rv::eInvalidInput)
        std::abort();
    // The parse stops at the first bad line beyond the limit.
    if (errorLines.size() > maxErrors + 1)
        std::abort();
    // The history stays in ascending date order, one bar a date, low not above high.
    for (unsigned int i = 0; i < history->numBars(); ++i) {
        if (i > 0 && history->timestamp()[i] <= history->timestamp()[i - 1])
            std::abort();
        if (history->low()[i] > history->high()[i])
            std::abort();
    }
    return 0;
}
