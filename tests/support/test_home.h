#pragma once
#include <string>

namespace qtest {

// Points HOME (and the XDG folders) at a fresh empty folder for this process,
// so that settings and user data never touch the real ones; removed at exit.
void useTemporaryHome();

// The temporary HOME of this process.
const std::string& temporaryHome();

// A fresh empty folder under the temporary HOME.
std::string makeTempDir(const std::string& prefix = "t");

// Path of a file in the tests' data folder.
std::string testDataPath(const std::string& relative);

}  // namespace qtest
