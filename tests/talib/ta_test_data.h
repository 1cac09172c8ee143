#pragma once
// Test data of the catalogue tests: the bar files and the reference bundles
// under tests/data/ta/.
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

std::string dataPath(const std::string &name);

// Loaded once and kept; an unreadable file gives an empty result.
const Bars &bars(const std::string &csvName);
const std::map<std::string, Section> &bundle(const std::string &gzName);

} // namespace ta_test
