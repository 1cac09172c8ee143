// The cores that compute their intermediate series in their outputs: an output
// may share an input's buffer, and a call that starts after the warm-up (with
// outputs only as long as the requested range) computes the same values as
// one from the first bar.
#include "ta_libc.h"
#include "ta_test_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

enum Column { kOpen, kHigh, kLow, kClose, kVolume };

struct Io {
    const double* in[5] = {};
    double* out[3] = {};
};

struct Case {
    std::string name;
    std::vector<int> inputs;  // columns the function reads
    int outputs;
    bool ownStart;  // own functions restart at the start bar, standard ones only clamp it
    std::function<TA_RetCode(int start, int end, const Io& io, int* beg, int* nb)> call;
};

struct Result {
    TA_RetCode rc = TA_UNKNOWN_ERR;
    int beg = -1, nb = -1;
    std::vector<std::vector<double>> out;
};

// Values equal bit for bit (NaN included).
bool same(const Result& a, const Result& b)
{
    if (a.rc != b.rc || a.beg != b.beg || a.nb != b.nb || a.out.size() != b.out.size())
        return false;
    for (std::size_t k = 0; k < a.out.size(); ++k)
        if (std::memcmp(a.out[k].data(), b.out[k].data(), a.out[k].size() * sizeof(double)) != 0)
            return false;
    return true;
}

// One call from `start`; with `shared` set, output shared.first is the buffer
// of input column shared.second. Outputs of their own are exactly as long as
// the requested range, so that a write past it shows under the sanitizer.
Result run(const Case& c, int start, std::pair<int, int> shared = {-1, -1})
{
    const ta_test::Bars& bars = ta_test::bars("walk-input.csv");
    const int n = bars.size();
    std::vector<double> cols[5];
    Io io;
    for (int col = 0; col < 5; ++col) {
        cols[col] = bars.col[col];
        io.in[col] = cols[col].data();
    }
    std::vector<double> own[3];
    for (int k = 0; k < c.outputs; ++k) {
        own[k].assign(static_cast<std::size_t>(n - start), -12345.0);
        io.out[k] = k == shared.first ? cols[shared.second].data() : own[k].data();
    }
    Result r;
    r.rc = c.call(start, n - 1, io, &r.beg, &r.nb);
    for (int k = 0; k < c.outputs && r.rc == TA_SUCCESS; ++k)
        r.out.emplace_back(io.out[k], io.out[k] + r.nb);
    return r;
}

std::vector<Case> cases()
{
    using T = TA_MAType;
    std::vector<Case> list = {
        {"STOCHRSI",
         {kClose},
         2,
         false,
         [](int s, int e, const Io& io, int* b, int* n) {
             return TA_STOCHRSI(s, e, io.in[kClose], 14, 5, 3, TA_MAType_SMA, 3, TA_MAType_EMA, b, n, io.out[0],
                                io.out[1]);
         }},
        {"MACD",
         {kClose},
         3,
         false,
         [](int s, int e, const Io& io, int* b, int* n) {
             return TA_MACD(s, e, io.in[kClose], 12, 26, 9, b, n, io.out[0], io.out[1], io.out[2]);
         }},
        {"MACDFIX",
         {kClose},
         3,
         false,
         [](int s, int e, const Io& io, int* b, int* n) {
             return TA_MACDFIX(s, e, io.in[kClose], 9, b, n, io.out[0], io.out[1], io.out[2]);
         }},
        {"TRIX",
         {kClose},
         1,
         false,
         [](int s, int e, const Io& io, int* b, int* n) { return TA_TRIX(s, e, io.in[kClose], 5, b, n, io.out[0]); }},
        {"ADXR",
         {kHigh, kLow, kClose},
         1,
         false,
         [](int s, int e, const Io& io, int* b, int* n) {
             return TA_ADXR(s, e, io.in[kHigh], io.in[kLow], io.in[kClose], 14, b, n, io.out[0]);
         }},
        {"RMO",
         {kClose},
         3,
         true,
         [](int s, int e, const Io& io, int* b, int* n) {
             return TA_RMO(s, e, io.in[kHigh], io.in[kLow], io.in[kClose], 3, 30, 81, b, n, io.out[0], io.out[1],
                           io.out[2]);
         }},
        {"PVI_MACD",
         {kClose, kVolume},
         3,
         true,
         [](int s, int e, const Io& io, int* b, int* n) {
             return TA_PVI_MACD(s, e, io.in[kClose], io.in[kVolume], 7, 1, 19, 2, 4, 3, b, n, io.out[0], io.out[1],
                                io.out[2]);
         }},
    };
    // Each average type smooths in place; the two averages of a core differ.
    for (int t = 0; t <= 8; ++t) {
        const T type = static_cast<T>(t);
        const T other = static_cast<T>((t + 4) % 9);
        const std::string suffix = "_ma" + std::to_string(t);
        list.push_back(
            {"STOCH" + suffix, {kHigh, kLow, kClose}, 2, false, [=](int s, int e, const Io& io, int* b, int* n) {
                 return TA_STOCH(s, e, io.in[kHigh], io.in[kLow], io.in[kClose], 5, 3, type, 4, other, b, n, io.out[0],
                                 io.out[1]);
             }});
        list.push_back(
            {"STOCHF" + suffix, {kHigh, kLow, kClose}, 2, false, [=](int s, int e, const Io& io, int* b, int* n) {
                 return TA_STOCHF(s, e, io.in[kHigh], io.in[kLow], io.in[kClose], 5, 3, type, b, n, io.out[0],
                                  io.out[1]);
             }});
        list.push_back(
            {"BOP" + suffix, {kOpen, kHigh, kLow, kClose}, 1, false, [=](int s, int e, const Io& io, int* b, int* n) {
                 return TA_BOP(s, e, io.in[kOpen], io.in[kHigh], io.in[kLow], io.in[kClose], 14, type, b, n, io.out[0]);
             }});
        list.push_back({"MACDEXT" + suffix, {kClose}, 3, false, [=](int s, int e, const Io& io, int* b, int* n) {
                            return TA_MACDEXT(s, e, io.in[kClose], 12, type, 26, other, 9, type, b, n, io.out[0],
                                              io.out[1], io.out[2]);
                        }});
        list.push_back({"MA" + suffix, {kClose}, 1, false, [=](int s, int e, const Io& io, int* b, int* n) {
                            return TA_MA(s, e, io.in[kClose], 10, type, b, n, io.out[0]);
                        }});
    }
    return list;
}

TEST(SharedBuffers, OutputsOverInputsAndLateStartsGiveTheSameValues)
{
    ASSERT_EQ(ta_test::bars("walk-input.csv").size(), 1000);
    for (const Case& c : cases()) {
        const Result base = run(c, 0);
        ASSERT_EQ(base.rc, TA_SUCCESS) << c.name;
        ASSERT_GT(base.nb, 500) << c.name;
        // From the first bar with a value the outputs have no room for the
        // warm-up: the core computes it aside.
        const Result late = run(c, base.beg);
        if (!c.ownStart) {
            EXPECT_TRUE(same(late, base)) << c.name << " from bar " << base.beg;
        }
        for (const Result* want : {&base, &late})
            for (int k = 0; k < c.outputs; ++k)
                for (int col : c.inputs) {
                    const int start = want == &base ? 0 : base.beg;
                    EXPECT_TRUE(same(run(c, start, {k, col}), *want))
                        << c.name << ": output " << k << " over input " << col << " from bar " << start;
                }
    }
}

}  // namespace
