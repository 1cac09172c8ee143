// Every function of the standard catalogue, through the abstract interface
// only, against the reference results: return code, begin, count and every
// value within 1e-6 relative. One test per case, named after the function and
// its variant (SMA, SMA_alt, BBANDS_ma3, ...):
//  - NAME: the catalogue's defaults (BBANDS with "Time Period" 20);
//  - NAME_alt: every integer-range option 7 clamped into its range, every
//    real-range option 1.5 x default + 0.01 clamped;
//  - NAME_maT: every option whose name holds "MAType" set to T (BBANDS with
//    "Time Period" 5, as the reference was made).
// Real inputs are fed in turn with close, open, high, low; an input named
// "...Period..." with 2 + (7 i mod 29).
#include "ta_libc.h"
#include "ta_test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

using namespace ta_test;

namespace {

struct RefCase {
    std::string bundle;  // reference bundle
    std::string input;   // bar file
    std::string name;    // section name: NAME or NAME@variant
};

std::string testName(const RefCase& c)
{
    std::string s = c.name;
    std::replace(s.begin(), s.end(), '@', '_');
    if (c.bundle == "candles.txt.gz")
        s = "candles_" + s;
    return s;
}

void PrintTo(const RefCase& c, std::ostream* os)
{
    *os << c.bundle << ':' << c.name;
}

std::vector<RefCase> cases(bool candles)
{
    std::vector<RefCase> result;
    const std::pair<const char*, const char*> sources[] = {{"walk.txt.gz", "walk-input.csv"},
                                                           {"candles.txt.gz", "candles-input.csv"}};
    for (const auto& source : sources)
        for (const auto& section : bundle(source.first)) {
            const bool isCandle = section.first.rfind("CDL", 0) == 0;
            if (isCandle == candles)
                result.push_back({source.first, source.second, section.first});
        }
    return result;
}

struct Result {
    int rc = -1, beg = 0, nb = 0;
    unsigned outputs = 0;
    std::vector<std::vector<double>> values;  // per output
};

// Runs one case the way the reference was made.
Result run(const RefCase& c)
{
    Result r;
    const Bars& b = bars(c.input);
    const int n = b.size();
    const std::string funcName = c.name.substr(0, c.name.find('@'));
    const std::string variant = c.name.find('@') == std::string::npos ? "" : c.name.substr(c.name.find('@') + 1);

    const TA_FuncHandle* h = nullptr;
    const TA_FuncInfo* fi = nullptr;
    if (TA_GetFuncHandle(funcName.c_str(), &h) != TA_SUCCESS || TA_GetFuncInfo(h, &fi) != TA_SUCCESS)
        return r;
    TA_ParamHolder* ph = nullptr;
    if (TA_ParamHolderAlloc(h, &ph) != TA_SUCCESS)
        return r;

    std::vector<double> periods(n);
    for (int i = 0; i < n; ++i)
        periods[i] = 2 + (i * 7) % 29;
    const double* realSrc[4] = {b.col[3].data(), b.col[0].data(), b.col[1].data(), b.col[2].data()};
    int realUsed = 0;
    for (unsigned i = 0; i < fi->nbInput; ++i) {
        const TA_InputParameterInfo* ip = nullptr;
        TA_GetInputParameterInfo(h, i, &ip);
        if (ip->type == TA_Input_Price) {
            const double* fields[6];
            for (int f = 0; f < 6; ++f)
                fields[f] = (ip->flags & (1 << f)) ? b.col[f].data() : nullptr;
            TA_SetInputParamPricePtr(ph, i, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
        } else if (ip->type == TA_Input_Real) {
            const bool isPeriods = std::strstr(ip->paramName, "Period") != nullptr;
            TA_SetInputParamRealPtr(ph, i, isPeriods ? periods.data() : realSrc[realUsed++ % 4]);
        }
    }

    for (unsigned i = 0; i < fi->nbOptInput; ++i) {
        const TA_OptInputParameterInfo* oi = nullptr;
        TA_GetOptInputParameterInfo(h, i, &oi);
        if (variant == "alt") {
            if (oi->type == TA_OptInput_IntegerRange) {
                auto* range = static_cast<const TA_IntegerRange*>(oi->dataSet);
                TA_SetOptInputParamInteger(ph, i, std::clamp(7, range->min, range->max));
            } else if (oi->type == TA_OptInput_RealRange) {
                auto* range = static_cast<const TA_RealRange*>(oi->dataSet);
                TA_SetOptInputParamReal(ph, i, std::clamp(oi->defaultValue * 1.5 + 0.01, range->min, range->max));
            }
        } else if (variant.rfind("ma", 0) == 0) {
            if (oi->type == TA_OptInput_IntegerList && std::strstr(oi->paramName, "MAType"))
                TA_SetOptInputParamInteger(ph, i, std::atoi(variant.c_str() + 2));
        }
    }
    // The reference ran BBANDS with "Time Period" 20 in the plain case only; its
    // MA-type variants kept the period 5 of the standard catalogue.
    if (funcName == "BBANDS" && variant.empty())
        TA_SetOptInputParamInteger(ph, 0, 20);
    else if (funcName == "BBANDS" && variant.rfind("ma", 0) == 0)
        TA_SetOptInputParamInteger(ph, 0, 5);

    r.outputs = fi->nbOutput;
    std::vector<std::vector<int>> intOut(fi->nbOutput);
    std::vector<bool> isInt(fi->nbOutput, false);
    r.values.assign(fi->nbOutput, std::vector<double>(n));
    for (unsigned i = 0; i < fi->nbOutput; ++i) {
        const TA_OutputParameterInfo* op = nullptr;
        TA_GetOutputParameterInfo(h, i, &op);
        isInt[i] = op->type == TA_Output_Integer;
        if (isInt[i]) {
            intOut[i].resize(n);
            TA_SetOutputParamIntegerPtr(ph, i, intOut[i].data());
        } else {
            TA_SetOutputParamRealPtr(ph, i, r.values[i].data());
        }
    }
    TA_Integer beg = 0, nb = 0;
    r.rc = TA_CallFunc(ph, 0, n - 1, &beg, &nb);
    TA_ParamHolderFree(ph);
    r.beg = beg;
    r.nb = nb;
    for (unsigned i = 0; i < fi->nbOutput; ++i)
        if (isInt[i])
            std::transform(intOut[i].begin(), intOut[i].end(), r.values[i].begin(),
                           [](int v) { return static_cast<double>(v); });
    return r;
}

bool close(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

void checkCase(const RefCase& c)
{
    const Section& ref = bundle(c.bundle).at(c.name);
    int rc = 0, beg = 0, nb = 0;
    unsigned outputs = 0;
    ASSERT_EQ(std::sscanf(ref.header.c_str(), "rc %d beg %d nb %d outputs %u", &rc, &beg, &nb, &outputs), 4)
        << ref.header;
    const Result got = run(c);
    ASSERT_EQ(got.rc, rc) << "return code";
    ASSERT_EQ(got.outputs, outputs) << "number of outputs";
    if (rc != TA_SUCCESS)
        return;
    ASSERT_EQ(got.beg, beg) << "outBegIdx";
    ASSERT_EQ(got.nb, nb) << "outNBElement";
    ASSERT_EQ(ref.rows.size(), static_cast<size_t>(nb));
    int wrong = 0;
    std::string first;
    for (int k = 0; k < nb; ++k) {
        std::istringstream row(ref.rows[k]);
        for (unsigned i = 0; i < outputs; ++i) {
            std::string cell;
            row >> cell;
            const double want = std::strtod(cell.c_str(), nullptr);
            if (!close(want, got.values[i][k]) && wrong++ == 0) {
                std::ostringstream os;
                os.precision(17);
                os << "output " << i << " at bar " << beg + k << ": expected " << want << ", got " << got.values[i][k];
                first = os.str();
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "values differ, first: " << first;
}

class Reference : public testing::TestWithParam<RefCase> {};
class CandleReference : public testing::TestWithParam<RefCase> {};

TEST_P(Reference, MatchesReference)
{
    checkCase(GetParam());
}

TEST_P(CandleReference, MatchesReference)
{
    checkCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Walk, Reference, testing::ValuesIn(cases(false)),
                         [](const testing::TestParamInfo<RefCase>& info) { return testName(info.param); });
INSTANTIATE_TEST_SUITE_P(Bars, CandleReference, testing::ValuesIn(cases(true)),
                         [](const testing::TestParamInfo<RefCase>& info) { return testName(info.param); });

TEST(ReferenceData, IsPresent)
{
    // Without the bundles the parameterized suites would be empty and pass.
    EXPECT_EQ(bundle("walk.txt.gz").size(), 312u);
    EXPECT_EQ(bundle("candles.txt.gz").size(), 68u);
    EXPECT_EQ(bars("walk-input.csv").size(), 1000);
    EXPECT_EQ(bars("candles-input.csv").size(), 3000);
}

}  // namespace
