// A failed allocation inside the catalogue's functions comes back as
// TA_ALLOC_ERR and never as an exception through the C interface; where the
// outputs have room for what a core computes on the way, it allocates nothing.
#include "ta_libc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Non-throwing allocations this thread may still make before the next one
// fails; negative: none fails.
thread_local int allocationsLeft = -1;

void* allocate(std::size_t size, void* (*ordinary)(std::size_t))
{
    if (allocationsLeft == 0)
        return nullptr;
    if (allocationsLeft > 0)
        --allocationsLeft;
    try {
        return ordinary(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// The non-throwing forms fail on demand and otherwise take the ordinary forms,
// so that the ordinary deletes still match them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, [](std::size_t n) { return ::operator new(n); });
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, [](std::size_t n) { return ::operator new[](n); });
}

namespace {

struct Result {
    TA_RetCode rc;
    int beg, nb;
    std::vector<double> out;
};

using CallFn = std::function<TA_RetCode(int*, int*, double*, double*, double*)>;

struct Series {
    static constexpr int kBars = 400;
    std::vector<double> open, high, low, close, volume;
    Series() : open(kBars), high(kBars), low(kBars), close(kBars), volume(kBars)
    {
        for (int i = 0; i < kBars; ++i) {
            close[i] = 100 + 10 * ((i * 7) % 5) - 0.3 * i + 5 * std::sin(i * 0.2);
            open[i] = close[i] + 2 * std::cos(i * 0.7);
            high[i] = std::max(open[i], close[i]) + 1 + (i % 3);
            low[i] = std::min(open[i], close[i]) - 1 - (i % 4);
            volume[i] = 1000 + 100 * ((i * 13) % 7);
        }
    }
};

TEST(OwnFunctions, FailedAllocationsGiveAllocErr)
{
    const int bars = 120;
    std::vector<double> close(bars), volume(bars);
    for (int i = 0; i < bars; ++i) {
        close[i] = 100 + 10 * ((i * 7) % 5) - 0.3 * i;
        volume[i] = 1000 + 100 * ((i * 13) % 7);
    }
    const double* c = close.data();
    const int last = bars - 1;
    // Cores that start inside the warm-up they need have no room for it in
    // the outputs and take an own array. Only the own functions (VLQ) report
    // no element on failure.
    const struct {
        const char* what;
        CallFn call;
        bool own = false;
    } cases[] = {
        {"VLQ",
         [&](int* b, int* n, double* o0, double*, double*) { return TA_VLQ(0, last, c, c, c, c, 5, 2, b, n, o0); },
         true},
        {"STOCH",
         [&](int* b, int* n, double* o0, double* o1, double*) {
             return TA_STOCH(20, last, c, c, c, 5, 3, TA_MAType_SMA, 3, TA_MAType_SMA, b, n, o0, o1);
         }},
        {"STOCHF", [&](int* b, int* n, double* o0, double* o1,
                       double*) { return TA_STOCHF(20, last, c, c, c, 5, 3, TA_MAType_EMA, b, n, o0, o1); }},
        {"STOCHRSI",
         [&](int* b, int* n, double* o0, double* o1, double*) {
             return TA_STOCHRSI(30, last, c, 14, 5, 3, TA_MAType_SMA, 3, TA_MAType_SMA, b, n, o0, o1);
         }},
        {"MACD", [&](int* b, int* n, double* o0, double* o1,
                     double* o2) { return TA_MACD(40, last, c, 12, 26, 9, b, n, o0, o1, o2); }},
        {"MACDEXT",
         [&](int* b, int* n, double* o0, double* o1, double* o2) {
             return TA_MACDEXT(40, last, c, 12, TA_MAType_WMA, 26, TA_MAType_EMA, 9, TA_MAType_SMA, b, n, o0, o1, o2);
         }},
        {"TRIX", [&](int* b, int* n, double* o0, double*, double*) { return TA_TRIX(20, last, c, 5, b, n, o0); }},
        {"ADXR",
         [&](int* b, int* n, double* o0, double*, double*) { return TA_ADXR(50, last, c, c, c, 14, b, n, o0); }},
        {"BOP", [&](int* b, int* n, double* o0, double*,
                    double*) { return TA_BOP(20, last, c, c, c, c, 14, TA_MAType_SMA, b, n, o0); }},
        {"CCI", [&](int* b, int* n, double* o0, double*, double*) { return TA_CCI(5, last, c, c, c, 14, b, n, o0); }},
    };
    for (const auto& k : cases) {
        auto run = [&](int allowed) {
            Result r{TA_UNKNOWN_ERR, -1, -1, std::vector<double>(bars)};
            std::vector<double> o1(bars), o2(bars);
            allocationsLeft = allowed;
            r.rc = k.call(&r.beg, &r.nb, r.out.data(), o1.data(), o2.data());
            allocationsLeft = -1;
            return r;
        };
        const Result full = run(-1);
        ASSERT_EQ(full.rc, TA_SUCCESS) << k.what;
        ASSERT_GT(full.nb, 0) << k.what;
        // Let one more allocation succeed each time until the call goes through.
        int allowed = 0;
        for (;; ++allowed) {
            ASSERT_LT(allowed, 30) << k.what;
            const Result r = run(allowed);
            if (r.rc == TA_SUCCESS) {
                EXPECT_EQ(r.beg, full.beg) << k.what;
                ASSERT_EQ(r.nb, full.nb) << k.what;
                EXPECT_EQ(r.out, full.out) << k.what;
                break;
            }
            EXPECT_EQ(r.rc, TA_ALLOC_ERR) << k.what << " with " << allowed << " allocations";
            if (k.own) {
                EXPECT_EQ(r.nb, 0) << k.what;
            }
        }
        EXPECT_GT(allowed, 0) << k.what;
    }
}

// From the first bar, the outputs hold every intermediate series the cores
// need: no core allocates, so no call pays for the fresh pages of a long
// temporary array.
TEST(OwnFunctions, FromTheFirstBarTheCoresAllocateNothing)
{
    static const Series s;
    const double *o = s.open.data(), *h = s.high.data(), *l = s.low.data(), *c = s.close.data(), *v = s.volume.data();
    const int last = Series::kBars - 1;
    std::vector<std::pair<std::string, CallFn>> cases = {
        {"STOCHRSI",
         [&](int* b, int* n, double* o0, double* o1, double*) {
             return TA_STOCHRSI(0, last, c, 14, 5, 3, TA_MAType_SMA, 3, TA_MAType_SMA, b, n, o0, o1);
         }},
        {"MACD", [&](int* b, int* n, double* o0, double* o1,
                     double* o2) { return TA_MACD(0, last, c, 12, 26, 9, b, n, o0, o1, o2); }},
        {"MACDFIX", [&](int* b, int* n, double* o0, double* o1,
                        double* o2) { return TA_MACDFIX(0, last, c, 9, b, n, o0, o1, o2); }},
        {"TRIX", [&](int* b, int* n, double* o0, double*, double*) { return TA_TRIX(0, last, c, 30, b, n, o0); }},
        {"ADXR", [&](int* b, int* n, double* o0, double*, double*) { return TA_ADXR(0, last, h, l, c, 14, b, n, o0); }},
        {"RMO", [&](int* b, int* n, double* o0, double* o1,
                    double* o2) { return TA_RMO(0, last, h, l, c, 2, 30, 81, b, n, o0, o1, o2); }},
        {"PVI_MACD", [&](int* b, int* n, double* o0, double* o1,
                         double* o2) { return TA_PVI_MACD(0, last, c, v, 7, 1, 19, 2, 4, 3, b, n, o0, o1, o2); }},
        {"CCI", [&](int* b, int* n, double* o0, double*, double*) { return TA_CCI(0, last, h, l, c, 14, b, n, o0); }},
        {"MFI",
         [&](int* b, int* n, double* o0, double*, double*) { return TA_MFI(30, last, h, l, c, v, 14, b, n, o0); }},
    };
    // Every average type, as the smoothing of the stochastics, BOP and MACDEXT
    // and through TA_MA itself.
    for (int t = 0; t <= 8; ++t) {
        const auto type = static_cast<TA_MAType>(t);
        const auto other = static_cast<TA_MAType>((t + 4) % 9);
        const std::string suffix = " type " + std::to_string(t);
        cases.emplace_back("STOCH" + suffix, [=](int* b, int* n, double* o0, double* o1, double*) {
            return TA_STOCH(0, last, h, l, c, 5, 3, type, 4, other, b, n, o0, o1);
        });
        cases.emplace_back("STOCHF" + suffix, [=](int* b, int* n, double* o0, double* o1, double*) {
            return TA_STOCHF(0, last, h, l, c, 5, 3, type, b, n, o0, o1);
        });
        cases.emplace_back("BOP" + suffix, [=](int* b, int* n, double* o0, double*, double*) {
            return TA_BOP(0, last, o, h, l, c, 14, type, b, n, o0);
        });
        cases.emplace_back("MACDEXT" + suffix, [=](int* b, int* n, double* o0, double* o1, double* o2) {
            return TA_MACDEXT(0, last, c, 12, type, 26, other, 9, type, b, n, o0, o1, o2);
        });
        cases.emplace_back("MA" + suffix, [=](int* b, int* n, double* o0, double*, double*) {
            return TA_MA(0, last, c, 10, type, b, n, o0);
        });
    }
    for (const auto& k : cases) {
        std::vector<double> o0(Series::kBars), o1(Series::kBars), o2(Series::kBars);
        int beg = -1, nb = -1;
        allocationsLeft = 0;
        const TA_RetCode rc = k.second(&beg, &nb, o0.data(), o1.data(), o2.data());
        allocationsLeft = -1;
        EXPECT_EQ(rc, TA_SUCCESS) << k.first;
        EXPECT_GT(nb, 0) << k.first;
    }
}

// APO and PPO have one output for two averages: the fast one lives in an
// array that the thread keeps, so only a thread's first (or a longer) call
// allocates, and a failed allocation there is reported.
TEST(OwnFunctions, PriceOscillatorsKeepTheirFastAverageOnTheThread)
{
    static const Series s;
    const int last = Series::kBars - 1;
    std::thread([&] {
        std::vector<double> want(Series::kBars), got(Series::kBars);
        int beg = -1, nb = -1;
        allocationsLeft = 0;
        EXPECT_EQ(TA_APO(0, last, s.close.data(), 5, 20, TA_MAType_EMA, &beg, &nb, got.data()), TA_ALLOC_ERR);
        allocationsLeft = -1;
        ASSERT_EQ(TA_APO(0, last, s.close.data(), 5, 20, TA_MAType_EMA, &beg, &nb, want.data()), TA_SUCCESS);
        allocationsLeft = 0;
        EXPECT_EQ(TA_PPO(0, last, s.close.data(), 12, 26, TA_MAType_SMA, &beg, &nb, got.data()), TA_SUCCESS);
        EXPECT_EQ(TA_APO(40, last, s.close.data(), 5, 20, TA_MAType_EMA, &beg, &nb, got.data()), TA_SUCCESS);
        ASSERT_EQ(TA_APO(0, last, s.close.data(), 5, 20, TA_MAType_EMA, &beg, &nb, got.data()), TA_SUCCESS);
        allocationsLeft = -1;
        got.resize(nb);
        want.resize(nb);
        EXPECT_EQ(got, want);
    }).join();
}

}  // namespace
