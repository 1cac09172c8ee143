#pragma once
// Test data of the catalogue tests: the bar files and the reference bundles
// under tests/data/ta/.
#include "ta_libc.h"

#include <map>
#include <string>
#include <vector>

namespace ta_test {

// Columns open, high, low, close, volume, open interest.
struct Bars {
    std::vector<double> col[6];
    int size() const { return static_cast<int>(col[3].size()); }
};

// One case of a reference bundle: its header line and its value rows.
struct Section {
    std::string header;
    std::vector<std::string> rows;
};

std::string dataPath(const std::string& name);

// Loaded once and kept; an unreadable file gives an empty result.
const Bars& bars(const std::string& csvName);
const std::map<std::string, Section>& bundle(const std::string& gzName);

// One call's return code, begin, count, every real output and the lookback.
struct Call {
    TA_RetCode rc = TA_UNKNOWN_ERR;
    int beg = -1, nb = -1, lookback = -2;
    std::vector<std::vector<double>> out;
};

// Calls a function through the abstract interface from bar start to the last bar:
// price inputs get their fields of the bars, real inputs the close; options[k] sets
// optional parameter k (as a real or an integer, as the record says). Touches no cache,
// so threads may call it.
Call callViaHolder(const std::string& name, const Bars& bars, int start, const std::vector<double>& options);

// Same code, begin, count and the first nb values of every output (NaN equal to NaN).
bool sameCall(const Call& a, const Call& b);

}  // namespace ta_test
