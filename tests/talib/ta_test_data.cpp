/*
 * Reads comma-separated bar files and gzipped reference bundles from the test data folder, and
 * runs catalogue functions through the abstract interface. The two loaders keep function-local
 * caches keyed by file name and return references into them, which stay valid because a std::map
 * does not move its elements when others are added. The caches are filled without a lock, so
 * loading belongs on one thread. A function call works on the bars passed to it, and its result
 * can be compared with another by value.
 */
#include "ta_test_data.h"

#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ta_test {

std::string dataPath(const std::string& name)
{
    // A variable that is set but empty counts as unset, and the compiled-in path is used.
    const char* env = std::getenv("QUARVEL_TEST_DATA");
    return std::string(env && *env ? env : QUARVEL_TEST_DATA) + "/ta/" + name;
}

const Bars& bars(const std::string& csvName)
{
    static std::map<std::string, Bars> cache;
    auto found = cache.find(csvName);
    if (found != cache.end())
        return found->second;
    // The entry is made before the file is opened, so an unreadable file is remembered as empty
    // and not tried again.
    Bars& b = cache[csvName];
    std::ifstream in(dataPath(csvName));
    std::string line;
    std::getline(in, line);  // column names
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::string cell;
        for (int k = 0; k < 6 && std::getline(ss, cell, ','); ++k)
            b.col[k].push_back(std::atof(cell.c_str()));
    }
    return b;
}

const std::map<std::string, Section>& bundle(const std::string& gzName)
{
    static std::map<std::string, std::map<std::string, Section>> cache;
    auto found = cache.find(gzName);
    if (found != cache.end())
        return found->second;
    auto& sections = cache[gzName];
    gzFile file = gzopen(dataPath(gzName).c_str(), "rb");
    if (!file)
        return sections;
    std::string line;
    char buffer[4096];
    Section* current = nullptr;
    bool header = false;
    bool more = true;
    while (more) {
        // One read brings at most 4095 characters, so a row of 10000 arrives in three pieces that
        // are joined in line. A last row without a newline is still stored: the failed read leaves
        // it in line for one more pass.
        more = gzgets(file, buffer, sizeof buffer) != nullptr;
        if (more) {
            line += buffer;
            if (line.back() != '\n')
                continue;  // a longer line goes on in the next chunk
            line.pop_back();
        } else if (line.empty()) {
            break;  // the last line ended with its newline
        }
        // "== SMA@alt" opens the section "SMA@alt"; the next line is its header and the following
        // ones are rows. Lines before the first marker are dropped.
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

Call callViaHolder(const std::string& name, const Bars& bars, int start, const std::vector<double>& options)
{
    Call c;
    const TA_FuncHandle* h = nullptr;
    const TA_FuncInfo* fi = nullptr;
    TA_ParamHolder* ph = nullptr;
    if (TA_GetFuncHandle(name.c_str(), &h) != TA_SUCCESS || TA_GetFuncInfo(h, &fi) != TA_SUCCESS ||
        TA_ParamHolderAlloc(h, &ph) != TA_SUCCESS)
        return c;
    for (unsigned i = 0; i < fi->nbInput; ++i) {
        const TA_InputParameterInfo* ip = nullptr;
        TA_GetInputParameterInfo(h, i, &ip);
        if (ip->type == TA_Input_Price)
            TA_SetInputParamPricePtr(ph, i, bars.col[0].data(), bars.col[1].data(), bars.col[2].data(),
                                     bars.col[3].data(), bars.col[4].data(), bars.col[5].data());
        else
            TA_SetInputParamRealPtr(ph, i, bars.col[3].data());
    }
    for (unsigned i = 0; i < options.size() && i < fi->nbOptInput; ++i) {
        const TA_OptInputParameterInfo* oi = nullptr;
        TA_GetOptInputParameterInfo(h, i, &oi);
        if (oi->type == TA_OptInput_RealRange || oi->type == TA_OptInput_RealList)
            TA_SetOptInputParamReal(ph, i, options[i]);
        else
            TA_SetOptInputParamInteger(ph, i, static_cast<int>(options[i]));
    }
    // The outputs cover the full bar count whatever the start, and the filler shows which elements
    // a call left untouched.
    c.out.assign(fi->nbOutput, std::vector<double>(bars.size(), -12345.0));
    for (unsigned i = 0; i < fi->nbOutput; ++i)
        TA_SetOutputParamRealPtr(ph, i, c.out[i].data());
    TA_Integer lookback = -2;
    TA_GetLookback(ph, &lookback);
    c.lookback = lookback;
    TA_Integer beg = -1, nb = -1;
    c.rc = TA_CallFunc(ph, start, bars.size() - 1, &beg, &nb);
    c.beg = beg;
    c.nb = nb;
    TA_ParamHolderFree(ph);
    return c;
}

bool sameCall(const Call& a, const Call& b)
{
    if (a.rc != b.rc || a.beg != b.beg || a.nb != b.nb || a.out.size() != b.out.size())
        return false;
    // A count of 0 or -1, as after a failed setup, compares no values.
    for (std::size_t k = 0; k < a.out.size(); ++k)
        for (int i = 0; i < a.nb; ++i) {
            const double x = a.out[k][i], y = b.out[k][i];
            if (x != y && !(std::isnan(x) && std::isnan(y)))
                return false;
        }
    return true;
}

}  // namespace ta_test
