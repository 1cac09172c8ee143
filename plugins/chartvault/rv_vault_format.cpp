#include "plugins/chartvault/rv_vault_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

unsigned int readU16(const unsigned char* b)
{
    return unsigned(b[0]) | (unsigned(b[1]) << 8);
}

unsigned int readU32(const unsigned char* b)
{
    return unsigned(b[0]) | (unsigned(b[1]) << 8) | (unsigned(b[2]) << 16) | (unsigned(b[3]) << 24);
}

// A text field runs from its offset to the next field of the record at most.
std::string textField(const unsigned char* rec, std::size_t from, std::size_t to, bool trim)
{
    return vaultDecodeText(rec + from, to - from, trim);
}

bool isTrailingSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// Opens only regular files: a FIFO or device under a bar-file name would block
// or never end.
FilePtr openForReading(const std::string& path)
{
    if (!isRegularFile(path))
        return FilePtr(nullptr, &std::fclose);
    return FilePtr(std::fopen(path.c_str(), "rb"), &std::fclose);
}

std::uintmax_t fileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(fs::path(path), ec);
    return ec ? 0 : size;
}

bool isLeapYear(unsigned int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned int daysInMonth(unsigned int year, unsigned int month)
{
    static const unsigned char days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// The well-formed sequences of more than one byte, by their first byte: how
// many bytes follow and the range of the second (the others lie in 80..BF).
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF
// (the toolkit's decoder lets encoded surrogates through).
struct Utf8Lead {
    unsigned char first, last;  // range of the first byte
    unsigned char more;
    unsigned char lo, hi;  // range of the second byte
};
constexpr Utf8Lead kUtf8Leads[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF}, {0xED, 0xED, 2, 0x80, 0x9F},
    {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF}, {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

bool isValidUtf8(const unsigned char* p, std::size_t len)
{
    std::size_t i = 0;
    while (i < len) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        const auto lead = std::find_if(std::begin(kUtf8Leads), std::end(kUtf8Leads),
                                       [c](const Utf8Lead& l) { return c >= l.first && c <= l.last; });
        if (lead == std::end(kUtf8Leads) || len - i <= lead->more)
            return false;
        if (p[i + 1] < lead->lo || p[i + 1] > lead->hi)
            return false;
        for (std::size_t k = 2; k <= lead->more; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        i += lead->more + 1u;
    }
    return true;
}

double mbfField(unsigned int word)
{
    float value = 0.0f;
    mbfToIeee(&word, &value);
    return value;
}

// Seconds after midnight as the hhmmssfff part of a timestamp.
std::int64_t timeOfDay(std::int64_t seconds)
{
    return ((seconds / 3600) * 10000 + (seconds / 60 % 60) * 100 + seconds % 60) * 1000;
}

// Minute bars carry their date only. The bars of one date (all at midnight
// still) become distinct and ascending, as a history's bars must be, while
// staying inside their date: a file holds at most 65535 bars, fewer than a
// day's seconds.
void spreadOverTheirDays(std::vector<RvVaultBar>::iterator from, std::vector<RvVaultBar>::iterator to)
{
    constexpr std::ptrdiff_t kMinutesPerDay = 24 * 60;
    while (from != to) {
        const std::int64_t date = from->timestamp;
        const auto end = std::find_if(from, to, [date](const RvVaultBar& bar) { return bar.timestamp != date; });
        const std::int64_t step = end - from <= kMinutesPerDay ? 60 : 1;
        std::int64_t seconds = 0;
        for (; from != end; ++from, seconds += step)
            from->timestamp += timeOfDay(seconds);
    }
}

}  // namespace

// ---- numbers and dates -------------------------------------------------------

int mbfToIeee(const unsigned int* mbf, float* out)
{
    const std::uint32_t w = *mbf;
    const std::uint32_t exponent = w >> 24;
    if (exponent == 0) {
        *out = 0.0f;
        return 0;
    }
    if (exponent == 1) {
        *out = 0.0f;
        return 1;
    }
    // MBF: 0.1m x 2^(e-128), sign at bit 23; IEEE: 1.m x 2^(E-127).
    const std::uint32_t ieee = ((w & 0x800000u) << 8) | ((exponent - 2) << 23) | (w & 0x7FFFFFu);
    std::memcpy(out, &ieee, sizeof ieee);
    return 0;
}

std::int64_t packDateTimestamp(int year, int month, int day)
{
    return ((std::int64_t(year) * 100 + month) * 100 + day) * 1000000000LL;
}

bool vaultDateToTimestamp(double dateNumber, std::int64_t& timestamp)
{
    if (!std::isfinite(dateNumber) || dateNumber < 0.0)
        return false;
    const double rounded = dateNumber + 0.5;
    if (rounded >= 4294967296.0)
        return false;
    const auto d = static_cast<std::uint32_t>(rounded);
    unsigned int year = d / 10000;
    if (year < 1000)
        year += 1900;
    const unsigned int month = (d % 10000) / 100;
    const unsigned int day = d % 100;
    // The timestamp holds four digits of year.
    if (year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    timestamp = packDateTimestamp(int(year), int(month), int(day));
    return true;
}

int vaultPeriodFromLetter(char letter)
{
    switch (letter) {
    case 'I':
        return kVaultPeriodMinute;
    case 'W':
        return kVaultPeriodWeekly;
    case 'M':
        return kVaultPeriodMonthly;
    case 'Q':
        return kVaultPeriodQuarterly;
    case 'Y':
        return kVaultPeriodYearly;
    default:
        return kVaultPeriodDaily;
    }
}

// ---- text and files ----------------------------------------------------------

std::string vaultDecodeText(const unsigned char* p, std::size_t maxLen, bool trim)
{
    const unsigned char* end = std::find(p, p + maxLen, 0);
    if (trim) {
        while (end > p && isTrailingSpace(end[-1]))
            --end;
    }
    const auto len = static_cast<std::size_t>(end - p);
    if (len == 0)
        return std::string();
    if (isValidUtf8(p, len))
        return std::string(reinterpret_cast<const char*>(p), len);
    // Latin-1: every byte is the code point of the same number.
    std::string utf8;
    utf8.reserve(2 * len);
    for (const unsigned char* q = p; q != end; ++q) {
        if (*q < 0x80) {
            utf8 += char(*q);
        } else {
            utf8 += char(0xC0 | (*q >> 6));
            utf8 += char(0x80 | (*q & 0x3F));
        }
    }
    return utf8;
}

std::string vaultFindFile(const std::string& folder, const std::string& name)
{
    const fs::path dir(folder);
    const fs::path exact = dir / name;
    if (isRegularFile(exact.string()))
        return exact.string();
    // Folders copied from other systems often carry other letter case.
    const auto sameIgnoringCase = [&name](const std::string& other) {
        return other.size() == name.size() && std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    std::string found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (!sameIgnoringCase(candidate) || !isRegularFile(it->path().string()))
            continue;
        // Several spellings: take the smallest so that the choice never varies.
        if (found.empty() || candidate < found)
            found = candidate;
    }
    return found.empty() ? std::string() : (dir / found).string();
}

std::string vaultBarFileName(unsigned int fileNumber)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "F%u.%s", fileNumber, fileNumber <= 255 ? "DAT" : "MWD");
    return buf;
}

std::string vaultFolderName(const std::string& folder)
{
    std::error_code ec;
    fs::path p(folder);
    if (p.is_relative()) {
        const fs::path abs = fs::absolute(p, ec);
        if (!ec)
            p = abs;
    }
    std::string text = p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    const std::string name = fs::path(text).filename().string();
    if (name.empty() || name == "/")
        return "/";
    return vaultDecodeText(reinterpret_cast<const unsigned char*>(name.data()), name.size(), false);
}

// ---- master index files ------------------------------------------------------

namespace {

// How one kind of index file is laid out: the header with the record count,
// then the records, all of one size.
struct IndexLayout {
    std::size_t size;
    int (*recordCount)(const unsigned char* header);
    void (*decode)(const unsigned char* record, RvVaultIndexEntry& entry);
};

const IndexLayout kIndexLayouts[] = {
    // MASTER: a signed count, zero or negative meaning none.
    {53, [](const unsigned char* b) { return int(static_cast<std::int16_t>(readU16(b))); },
     [](const unsigned char* b, RvVaultIndexEntry& e) {
         e.fileNumber = b[0];
         e.securityName = textField(b, 7, 33, true);
         e.periodLetter = static_cast<char>(b[33]);
         e.ticker = textField(b, 36, 53, true);
     }},
    // EMASTER
    {192, [](const unsigned char* b) { return int(readU16(b)); },
     [](const unsigned char* b, RvVaultIndexEntry& e) {
         e.fileNumber = b[2];
         e.ticker = textField(b, 11, 32, false);
         e.securityName = textField(b, 32, 60, false);
         e.periodLetter = static_cast<char>(b[60]);
     }},
    // XMASTER
    {150, [](const unsigned char* b) { return int(readU16(b + 10)); },
     [](const unsigned char* b, RvVaultIndexEntry& e) {
         e.ticker = textField(b, 1, 16, false);
         e.securityName = textField(b, 16, 62, false);
         e.periodLetter = static_cast<char>(b[62]);
         e.fileNumber = readU16(b + 65);
     }},
};

}  // namespace

int vaultReadIndexFile(RvVaultIndexKind kind, const std::string& path, std::vector<RvVaultIndexEntry>& out)
{
    const IndexLayout& layout = kIndexLayouts[static_cast<int>(kind)];
    FilePtr f = openForReading(path);
    if (!f)
        return kVaultUnknownError;
    std::vector<unsigned char> buffer(layout.size);
    if (std::fread(buffer.data(), 1, layout.size, f.get()) != layout.size)
        return kVaultUnknownError;
    const int count = layout.recordCount(buffer.data());
    for (int i = 0; i < count; ++i) {
        if (std::fread(buffer.data(), 1, layout.size, f.get()) != layout.size)
            break;
        RvVaultIndexEntry entry;
        layout.decode(buffer.data(), entry);
        out.push_back(std::move(entry));
    }
    return 0;
}

// ---- bar files ---------------------------------------------------------------

void RvVaultPriceHeader::decode(const unsigned char* b)
{
    recordCount = readU16(b + 2);
}

void RvVaultPriceRecord::decode(const unsigned char* b)
{
    date = readU32(b);
    open = readU32(b + 4);
    high = readU32(b + 8);
    low = readU32(b + 12);
    close = readU32(b + 16);
    volume = readU32(b + 20);
}

bool vaultReadPriceFile(const std::string& path, std::vector<RvVaultBar>& out)
{
    return vaultReadPriceFile(path, kVaultPeriodDaily, out);
}

bool vaultReadPriceFile(const std::string& path, int period, std::vector<RvVaultBar>& out)
{
    const bool minutes = period < kVaultPeriodDaily;
    FilePtr f = openForReading(path);
    if (!f)
        return false;
    unsigned char buf[RvVaultPriceRecord::kSize];
    if (std::fread(buf, 1, RvVaultPriceHeader::kSize, f.get()) != RvVaultPriceHeader::kSize)
        return false;
    RvVaultPriceHeader header;
    header.decode(buf);
    // The stored count is only an upper bound: never reserve past the file.
    const std::uintmax_t present = fileSize(path) / RvVaultPriceRecord::kSize;
    out.reserve(out.size() + std::size_t(std::min<std::uintmax_t>(header.recordCount, present)));
    const std::size_t first = out.size();
    for (unsigned int i = 0; i < header.recordCount; ++i) {
        if (std::fread(buf, 1, sizeof buf, f.get()) != sizeof buf)
            break;
        RvVaultPriceRecord record;
        record.decode(buf);
        RvVaultBar bar;
        float date = 0.0f;
        mbfToIeee(&record.date, &date);
        if (!vaultDateToTimestamp(date, bar.timestamp))
            continue;
        // Timestamps are still bare dates here. One bar per date, ascending,
        // except for minute bars, many of which share a date.
        if (out.size() > first &&
            (minutes ? bar.timestamp < out.back().timestamp : bar.timestamp <= out.back().timestamp))
            continue;
        bar.open = mbfField(record.open);
        bar.high = mbfField(record.high);
        bar.low = mbfField(record.low);
        bar.close = mbfField(record.close);
        bar.volume = mbfField(record.volume);
        out.push_back(bar);
    }
    if (minutes)
        spreadOverTheirDays(out.begin() + std::ptrdiff_t(first), out.end());
    return true;
}
