#pragma once
// File layer of the chart-data folder reader: master index files, bar files,
// MBF numbers and date numbers, on the standard library alone. The files come
// from outside the program and may be damaged or hostile: every read is
// bounds-checked and no stored count is trusted.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Bar periods in seconds (the values of Rv::RvPeriod).
constexpr int kVaultPeriodMinute = 60;
constexpr int kVaultPeriodDaily = 86400;
constexpr int kVaultPeriodWeekly = 432000;
constexpr int kVaultPeriodMonthly = 2629800;
constexpr int kVaultPeriodQuarterly = 7889400;
constexpr int kVaultPeriodYearly = 31557600;

// Result codes shared with the host's error table.
constexpr int kVaultRequiredFilesNotFound = 66;
constexpr int kVaultUnknownError = 68;

// ---- numbers and dates -------------------------------------------------------

// Converts one MBF single (the little-endian word *mbf) to IEEE. Returns 0 after
// storing the value; returns 1 for exponent byte 1, which no IEEE single of this
// conversion expresses, and stores 0.0 then so that no caller reads a stale value.
int mbfToIeee(const unsigned int* mbf, float* out);

// YYYYMMDD followed by a zero time of day and milliseconds.
std::int64_t packDateTimestamp(int year, int month, int day);

// Turns a stored date number (YYMMDD counted from 1900 below year 1000, else
// YYYYMMDD) into a timestamp. False for a number that is negative, not finite,
// beyond 32 bits, or not a calendar date: such a bar is skipped.
bool vaultDateToTimestamp(double dateNumber, std::int64_t& timestamp);

// Native bar period in seconds of an index record's period letter.
int vaultPeriodFromLetter(char letter);

// ---- text and files ----------------------------------------------------------

// Decodes a text field of a record: the bytes from p up to the first zero byte,
// at most maxLen bytes; trailing white space removed when trim is set. Bytes
// that are not valid UTF-8 are taken as Latin-1. The result is UTF-8.
std::string vaultDecodeText(const unsigned char* p, std::size_t maxLen, bool trim);

// Full path of the regular file `name` in `folder`, found ignoring letter case
// (an exact match wins); empty when there is none.
std::string vaultFindFile(const std::string& folder, const std::string& name);

// Name of the bar file of a file number: F12.DAT, F300.MWD.
std::string vaultBarFileName(unsigned int fileNumber);

// Last directory name of a folder path (trailing separators ignored), as UTF-8;
// the root folder, which has none, is named "/".
std::string vaultFolderName(const std::string& folder);

// ---- master index files ------------------------------------------------------

// What every index record carries, whatever its layout.
struct RvVaultIndexEntry {
    unsigned int fileNumber = 0;
    std::string securityName;  // UTF-8
    char periodLetter = 0;
    std::string ticker;  // UTF-8
};

// The three index files: MASTER (53-byte header and records), EMASTER (192)
// and XMASTER (150).
enum class RvVaultIndexKind { master, emaster, xmaster };

// Appends the records of one index file, in file order. Returns
// kVaultUnknownError when the file cannot be opened or its header is short,
// else 0; a short record ends the file and keeps what was read before it.
int vaultReadIndexFile(RvVaultIndexKind kind, const std::string& path, std::vector<RvVaultIndexEntry>& out);

// ---- bar files ---------------------------------------------------------------

struct RvVaultPriceHeader {
    static constexpr std::size_t kSize = 28;
    unsigned int recordCount = 0;
    void decode(const unsigned char* b);
};

struct RvVaultPriceRecord {
    static constexpr std::size_t kSize = 28;
    // Raw MBF words.
    unsigned int date = 0, open = 0, high = 0, low = 0, close = 0, volume = 0;
    void decode(const unsigned char* b);
};

struct RvVaultBar {
    std::int64_t timestamp = 0;
    double open = 0, high = 0, low = 0, close = 0, volume = 0;
};

// Reads the bars of a bar file of the native period `period` (seconds) in
// ascending timestamp order. Bars with a bad date are dropped. Daily and longer
// periods keep one bar per date: a bar not later than the last kept one is
// dropped. Minute bars share their dates: only a bar whose date goes back is
// dropped, and the bars of one date get distinct times of day in file order,
// a minute apart (a second apart when a date has more bars than a day has
// minutes). False when the file cannot be opened or its header is short.
bool vaultReadPriceFile(const std::string& path, int period, std::vector<RvVaultBar>& out);

// The same for daily bars.
bool vaultReadPriceFile(const std::string& path, std::vector<RvVaultBar>& out);
