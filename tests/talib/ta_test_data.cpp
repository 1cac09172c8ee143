#include "ta_test_data.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ta_test {

std::string dataPath(const std::string &name)
{
    const char *env = std::getenv("QUARVEL_TEST_DATA");
    return std::string(env && *env ? env : QUARVEL_TEST_DATA) + "/ta/" + name;
}

const Bars &bars(const std::string &csvName)
{
    static std::map<std::string, Bars> cache;
    auto found = cache.find(csvName);
    if (found != cache.end())
        return found->second;
    Bars &b = cache[csvName];
    std::ifstream in(dataPath(csvName));
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::string cell;
        for (int k = 0; k < 6 && std::getline(ss, cell, ','); ++k)
            b.col[k].push_back(std::atof(cell.c_str()));
    }
    return b;
}

const std::map<std::string, Section> &bundle(const std::string &gzName)
{
    static std::map<std::string, std::map<std::string, Section>> cache;
    auto found = cache.find(gzName);
    if (found != cache.end())
        return found->second;
    auto &sections = cache[gzName];
    gzFile file = gzopen(dataPath(gzName).c_str(), "rb");
    if (!file)
        return sections;
    std::string line;
    char buffer[4096];
    Section *current = nullptr;
    bool header = false;
    bool more = true;
    while (more) {
        more = gzgets(file, buffer, sizeof buffer) != nullptr;
        if (more) {
            line += buffer;
            if (line.back() != '\n')
                continue; // a longer line goes on in the next chunk
            line.pop_back();
        } else if (line.empty()) {
            break; // the last line ended with its newline
        }
        if (line.rfind("== ", 0) == 0) {
            current = &sections[line.substr(3)];
            header = true;
        } else if (current && header) {
            current->header = line;
            header = false;
        } else if (current) {
            current->rows.push_back(line);
        }
        line.clear();
    }
    gzclose(file);
    return sections;
}

} // namespace ta_test
