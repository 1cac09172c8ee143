// The abstract interface's lookups, checks and return codes.
#include "ta_libc.h"
#include "ta_test_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <iterator>
#include <thread>
#include <vector>

namespace {

// EXPECT does not stop the test, so a failed lookup is reported with its name and the caller goes
// on with whatever h holds.
const TA_FuncHandle* handle(const char* name)
{
    const TA_FuncHandle* h = nullptr;
    EXPECT_EQ(TA_GetFuncHandle(name, &h), TA_SUCCESS) << name;
    return h;
}

// A holder for VLQ (price input OHLC, a real and an integer option, one output).
class VlqHolder : public testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body.
    void SetUp() override { ASSERT_EQ(TA_ParamHolderAlloc(handle("VLQ"), &ph), TA_SUCCESS); }
    void TearDown() override { EXPECT_EQ(TA_ParamHolderFree(ph), TA_SUCCESS); }
    // One array serves as open, high, low and close; volume and open interest stay null because
    // VLQ does not ask for them. A failed ASSERT leaves only this helper, not the calling test.
    void setPrices() { ASSERT_EQ(TA_SetInputParamPricePtr(ph, 0, p, p, p, p, nullptr, nullptr), TA_SUCCESS); }

    TA_ParamHolder* ph = nullptr;
    double p[8] = {100, 106, 100, 107, 100, 108, 100, 109};
    double out[8] = {};
    // Neither value can come from a successful call, so a result that was never written stands
    // out.
    TA_Integer beg = -1, nb = -1;
};

TEST(Abstract, LookupsRefuseUnknownNamesAndHandles)
{
    const TA_FuncHandle* h = nullptr;
    EXPECT_EQ(TA_GetFuncHandle("NOPE", &h), TA_FUNC_NOT_FOUND);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(TA_GetFuncHandle(nullptr, &h), TA_BAD_PARAM);

    TA_StringTable* table = nullptr;
    EXPECT_EQ(TA_FuncTableAlloc("No Such Group", &table), TA_GROUP_NOT_FOUND);
    EXPECT_EQ(table, nullptr);

    // A handle that the catalogue did not hand out, even with the right contents.
    const TA_FuncHandle fake = *handle("SMA");
    const TA_FuncInfo* fi = nullptr;
    const TA_InputParameterInfo* ii = nullptr;
    const TA_OptInputParameterInfo* oi = nullptr;
    const TA_OutputParameterInfo* io = nullptr;
    TA_ParamHolder* ph = nullptr;
    // The copy has the same contents as the real handle but another address, so every lookup has
    // to tell the two apart by identity.
    EXPECT_EQ(TA_GetFuncInfo(&fake, &fi), TA_INVALID_HANDLE);
    EXPECT_EQ(TA_GetInputParameterInfo(&fake, 0, &ii), TA_INVALID_HANDLE);
    EXPECT_EQ(TA_GetOptInputParameterInfo(&fake, 0, &oi), TA_INVALID_HANDLE);
    EXPECT_EQ(TA_GetOutputParameterInfo(&fake, 0, &io), TA_INVALID_HANDLE);
    EXPECT_EQ(TA_ParamHolderAlloc(&fake, &ph), TA_INVALID_HANDLE);
    EXPECT_EQ(ph, nullptr);

    // Indexes past the record.
    const TA_FuncHandle* sma = handle("SMA");
    // SMA has one input, one option and one output, so 1 is the first index past the end in each
    // list.
    EXPECT_EQ(TA_GetInputParameterInfo(sma, 1, &ii), TA_BAD_PARAM);
    EXPECT_EQ(TA_GetOptInputParameterInfo(sma, 1, &oi), TA_BAD_PARAM);
    EXPECT_EQ(TA_GetOutputParameterInfo(sma, 1, &io), TA_BAD_PARAM);
}

TEST(Abstract, TablesListGroupsAndFunctionsInOrder)
{
    TA_StringTable* groups = nullptr;
    ASSERT_EQ(TA_GroupTableAlloc(&groups), TA_SUCCESS);
    // Fatal on purpose: the lines below index the table up to entry 6.
    ASSERT_EQ(groups->size, 10u);
    EXPECT_STREQ(groups->string[0], "Math Operators");
    EXPECT_STREQ(groups->string[6], "Volume Indicators");
    TA_StringTable* volume = nullptr;
    ASSERT_EQ(TA_FuncTableAlloc("Volume Indicators", &volume), TA_SUCCESS);
    std::vector<std::string> names(volume->string, volume->string + volume->size);
    // Compares names and order exactly, so a function added to this group changes this list as
    // well as the total counted below.
    EXPECT_EQ(names, (std::vector<std::string>{"AD", "ADOSC", "NVI", "NVIMA", "OBV", "PVI", "PVIMA", "PVI_MACD"}));
    EXPECT_EQ(TA_FuncTableFree(volume), TA_SUCCESS);
    EXPECT_EQ(TA_GroupTableFree(groups), TA_SUCCESS);

    int count = 0;
    // The callback is a plain function pointer, so the lambda captures nothing and reaches the
    // counter through the void pointer.
    EXPECT_EQ(TA_ForEachFunc([](const TA_FuncInfo*, void* n) { ++*static_cast<int*>(n); }, &count), TA_SUCCESS);
    EXPECT_EQ(count, 166);
}

TEST_F(VlqHolder, CallNeedsEveryInputAndOutput)
{
    // Inputs and outputs are both missing here, and the inputs are reported first.
    EXPECT_EQ(TA_CallFunc(ph, 0, 7, &beg, &nb), TA_INPUT_NOT_ALL_INITIALIZE);
    setPrices();
    EXPECT_EQ(TA_CallFunc(ph, 0, 7, &beg, &nb), TA_OUTPUT_NOT_ALL_INITIALIZE);
    ASSERT_EQ(TA_SetOutputParamRealPtr(ph, 0, out), TA_SUCCESS);
    // Only the integer option is set; the real option 0 keeps the value the holder was allocated
    // with.
    ASSERT_EQ(TA_SetOptInputParamInteger(ph, 1, 2), TA_SUCCESS);
    ASSERT_EQ(TA_CallFunc(ph, 0, 7, &beg, &nb), TA_SUCCESS);
    // The first result belongs to bar 4, and 4 results cover bars 4 to 7, the end of the range.
    EXPECT_EQ(beg, 4);
    EXPECT_EQ(nb, 4);
}

TEST_F(VlqHolder, SettersCheckIndexTypeAndPointers)
{
    TA_Integer ints[8] = {};
    // The setters run while this array is being initialised, in the order written and all on the
    // same holder. The loop afterwards only compares the stored return codes, and the final call
    // checks what the whole sequence left behind.
    struct {
        const char* what;
        TA_RetCode rc, expected;
    } const checks[] = {
        {"input index", TA_SetInputParamPricePtr(ph, 1, p, p, p, p, p, p), TA_BAD_PARAM},
        {"real input on a price input", TA_SetInputParamRealPtr(ph, 0, p), TA_INVALID_PARAM_HOLDER_TYPE},
        {"integer input on a price input", TA_SetInputParamIntegerPtr(ph, 0, ints), TA_INVALID_PARAM_HOLDER_TYPE},
        {"missing flagged field", TA_SetInputParamPricePtr(ph, 0, p, p, nullptr, p, nullptr, nullptr), TA_BAD_PARAM},
        {"option index", TA_SetOptInputParamInteger(ph, 2, 3), TA_BAD_PARAM},
        {"integer on a real option", TA_SetOptInputParamInteger(ph, 0, 3), TA_INVALID_PARAM_HOLDER_TYPE},
        {"real on an integer option", TA_SetOptInputParamReal(ph, 1, 3.0), TA_INVALID_PARAM_HOLDER_TYPE},
        {"output index", TA_SetOutputParamRealPtr(ph, 1, out), TA_BAD_PARAM},
        {"integer output on a real output", TA_SetOutputParamIntegerPtr(ph, 0, ints), TA_INVALID_PARAM_HOLDER_TYPE},
        {"null output", TA_SetOutputParamRealPtr(ph, 0, nullptr), TA_BAD_PARAM},
        {"no holder", TA_SetOptInputParamReal(nullptr, 0, 1.0), TA_INVALID_PARAM_HOLDER},
    };
    for (const auto& c : checks)
        EXPECT_EQ(c.rc, c.expected) << c.what;
    // None of the refused calls bound anything.
    EXPECT_EQ(TA_CallFunc(ph, 0, 7, &beg, &nb), TA_INPUT_NOT_ALL_INITIALIZE);
}

TEST_F(VlqHolder, LookbackAndCallSeeTheOptions)
{
    // A start value that matches neither expected result, so a call that leaves it untouched is
    // noticed.
    TA_Integer lookback = -7;
    ASSERT_EQ(TA_GetLookback(ph, &lookback), TA_SUCCESS);
    EXPECT_EQ(lookback, 0);
    ASSERT_EQ(TA_SetOptInputParamReal(ph, 0, -1.0), TA_SUCCESS);  // the holder does not range-check
    ASSERT_EQ(TA_GetLookback(ph, &lookback), TA_SUCCESS);
    // The lookback call itself succeeds; the refused option shows only in the value -1.
    EXPECT_EQ(lookback, -1);
    setPrices();
    ASSERT_EQ(TA_SetOutputParamRealPtr(ph, 0, out), TA_SUCCESS);
    EXPECT_EQ(TA_CallFunc(ph, 0, 7, &beg, &nb), TA_BAD_PARAM);
    // Option 0 is still -1.0 here, so this also pins the order of the checks: the start index is
    // judged before the options.
    EXPECT_EQ(TA_CallFunc(ph, -1, 7, &beg, &nb), TA_OUT_OF_RANGE_START_INDEX);
}

TEST(Abstract, MovingAverageTypeOutsideTheListIsABadParameter)
{
    // The frames refuse an MA type outside the list before any core sees it.
    TA_ParamHolder* ph = nullptr;
    ASSERT_EQ(TA_ParamHolderAlloc(handle("BBANDS"), &ph), TA_SUCCESS);
    double in[40] = {}, o0[40], o1[40], o2[40];
    TA_SetInputParamRealPtr(ph, 0, in);
    TA_SetOutputParamRealPtr(ph, 0, o0);
    TA_SetOutputParamRealPtr(ph, 1, o1);
    TA_SetOutputParamRealPtr(ph, 2, o2);
    // Option 3 is the average type. The valid types run from 0 to 8, which makes 9 the first one
    // outside the list.
    ASSERT_EQ(TA_SetOptInputParamInteger(ph, 3, 9), TA_SUCCESS);
    TA_Integer beg = 0, nb = 0, lookback = 0;
    EXPECT_EQ(TA_CallFunc(ph, 0, 39, &beg, &nb), TA_BAD_PARAM);
    ASSERT_EQ(TA_GetLookback(ph, &lookback), TA_SUCCESS);
    EXPECT_EQ(lookback, -1);
    TA_ParamHolderFree(ph);
}

TEST(Abstract, HoldersOnSeveralThreadsDoNotInterfere)
{
    // The catalogue keeps no mutable state: calls on other threads give the
    // same result as on this one.
    const std::vector<double> close{10, 11, 12, 11, 13, 12, 14}, volume{5, 4, 6, 3, 7, 2, 8};
    // Every run allocates and frees a holder of its own; threads share only the constant input
    // vectors and the catalogue. A failed holder allocation is returned as an error code, since an
    // ASSERT cannot be used in a lambda that returns a value.
    auto run = [&](std::vector<double>& out) {
        TA_ParamHolder* ph = nullptr;
        if (TA_ParamHolderAlloc(handle("PVI"), &ph) != TA_SUCCESS)
            return TA_ALLOC_ERR;
        // PVI reads close and volume only, so the other price fields may be null.
        TA_SetInputParamPricePtr(ph, 0, nullptr, nullptr, nullptr, close.data(), volume.data(), nullptr);
        TA_SetOutputParamRealPtr(ph, 0, out.data());
        TA_Integer beg = 0, nb = 0;
        TA_RetCode rc = TA_SUCCESS;
        // Repeating the call makes it likelier that the threads overlap; the first error ends the
        // loop and is what run returns.
        for (int k = 0; k < 200 && rc == TA_SUCCESS; ++k)
            rc = TA_CallFunc(ph, 0, 6, &beg, &nb);
        TA_ParamHolderFree(ph);
        return rc;
    };
    // All vectors start as 7 zeros, so elements the function does not write are equal too and
    // whole vectors can be compared.
    std::vector<double> mine(7),
        theirs[4] = {std::vector<double>(7), std::vector<double>(7), std::vector<double>(7), std::vector<double>(7)};
    ASSERT_EQ(run(mine), TA_SUCCESS);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    // Capturing `out` by reference is valid beyond the iteration, because it refers to an element
    // of `theirs`, which outlives the joined threads.
    for (auto& out : theirs)
        threads.emplace_back([&] { failures += run(out) != TA_SUCCESS; });
    // The output vectors have no lock: they may be read only after the join.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    for (auto& out : theirs)
        EXPECT_EQ(out, mine);
}

TEST(Abstract, ConcurrentCallsWithDifferentParametersMatchOneThread)
{
    // Each thread runs its own function and options over the walk at the same
    // time as the others: state kept between calls (settings, buffers, rings)
    // would mix them up.
    const struct {
        // Several functions appear twice with different options, so that options leaking from one
        // call into another would change a result.
        const char* name;
        std::vector<double> options;
    } jobs[] = {
        {"VLQ", {2.5, 4}},
        {"VLQ", {6, 2}},
        {"RMO", {3, 20, 40}},
        {"RMO", {5, 30, 81}},
        {"PVI_MACD", {7, 1, 19, 2, 4, 3}},
        {"PVI_MACD", {12, 0, 26, 1, 9, 2}},
        {"MAMA", {0.3, 0.03}},
        {"MAMA", {0.6, 0.1}},
        {"CDLENGULFING", {}},
        {"CDLHAMMER", {}},
        {"CDLDOJI", {}},
        {"CDLMORNINGSTAR", {0.1}},
        {"CDLMORNINGSTAR", {0.6}},
    };
    const ta_test::Bars& walk = ta_test::bars("walk-input.csv");
    ASSERT_EQ(walk.size(), 1000);
    std::vector<ta_test::Call> alone;
    // The reference results are computed one after the other before any thread exists. Requiring
    // at least one element keeps the later comparison from passing on empty output.
    for (const auto& job : jobs) {
        alone.push_back(ta_test::callViaHolder(job.name, walk, 0, job.options));
        ASSERT_EQ(alone.back().rc, TA_SUCCESS) << job.name;
        ASSERT_GT(alone.back().nb, 0) << job.name;
    }

    // Holds the threads back until all of them exist; otherwise the first could finish before the
    // last one starts.
    std::atomic<bool> go{false};
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < std::size(jobs); ++k)
        threads.emplace_back([&, k] {
            while (!go)
                std::this_thread::yield();
            // 13 jobs with 20 rounds each make 260 comparisons against the single-threaded
            // results.
            for (int round = 0; round < 20; ++round)
                if (!ta_test::sameCall(ta_test::callViaHolder(jobs[k].name, walk, 0, jobs[k].options), alone[k]))
                    ++mismatches;
        });
    go = true;
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
