#pragma once
// What the targets over the chart model need around it: the toolkit (with a
// display where charts draw into memory bitmaps), the registry of built-in
// indicators, and a database with one security of the tests' step bars
// (category "Stocks" of provider "EOD", ticker "STEP", 300 bars) for chart
// files to name. Set up once per process by fuzzModelSetUp.

#include <cstddef>
#include <string>

class RvDatabase;

namespace fuzz {

// Starts the toolkit (with a display, or without for targets that draw
// nothing) and registers the indicators; false when it cannot start.
bool fuzzModelSetUp(int* argc, char*** argv, bool display);
// The database ("Stocks" / "EOD" / "STEP", 300 bars).
RvDatabase* fuzzDatabase();
// A private folder for files of the run.
const std::string& fuzzFolder();
// Writes bytes into a file; false when it cannot.
bool writeBytes(const std::string& path, const void* data, std::size_t size);

}  // namespace fuzz
