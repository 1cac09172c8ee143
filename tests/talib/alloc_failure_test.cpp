// A failed allocation inside the own functions comes back as TA_ALLOC_ERR and
// never as an exception through the C interface.
#include "ta_libc.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

namespace {

// Non-throwing allocations this thread may still make before the next one
// fails; negative: none fails.
thread_local int allocationsLeft = -1;

void *allocate(std::size_t size, void *(*ordinary)(std::size_t))
{
    if (allocationsLeft == 0)
        return nullptr;
    if (allocationsLeft > 0)
        --allocationsLeft;
    try {
        return ordinary(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

} // namespace

// The non-throwing forms fail on demand and otherwise take the ordinary forms,
// so that the ordinary deletes still match them.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size, [](std::size_t n) { return ::operator new(n); });
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size, [](std::size_t n) { return ::operator new[](n); });
}

namespace {

struct Result {
    TA_RetCode rc;
    int beg, nb;
    std::vector<double> out;
};

TEST(OwnFunctions, FailedAllocationsGiveAllocErr)
{
    const int bars = 120;
    std::vector<double> close(bars), volume(bars);
    for (int i = 0; i < bars; ++i) {
        close[i] = 100 + 10 * ((i * 7) % 5) - 0.3 * i;
        volume[i] = 1000 + 100 * ((i * 13) % 7);
    }
    const double *c = close.data(), *v = volume.data();
    const struct {
        const char *what;
        std::function<TA_RetCode(int *, int *, double *, double *, double *)> call;
    } cases[] = {
        {"PVI_MACD", [&](int *b, int *n, double *o0, double *o1, double *o2) {
             return TA_PVI_MACD(0, bars - 1, c, v, 7, 1, 19, 2, 4, 3, b, n, o0, o1, o2);
         }},
        {"RMO", [&](int *b, int *n, double *o0, double *o1, double *o2) {
             return TA_RMO(0, bars - 1, c, c, c, 3, 30, 81, b, n, o0, o1, o2);
         }},
        {"VLQ", [&](int *b, int *n, double *o0, double *, double *) {
             return TA_VLQ(0, bars - 1, c, c, c, c, 5, 2, b, n, o0);
         }},
    };
    for (const auto &k : cases) {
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
            EXPECT_EQ(r.nb, 0) << k.what;
        }
        EXPECT_GT(allowed, 0) << k.what;
    }
}

} // namespace
