#include <gtest/gtest.h>

#include "tolv_alloc.h"

#include <cstdint>
#include <cstring>
#include <filesystem>

TEST(TolvAlloc, BuffersAreUsableAndZeroSizeIsFreeable)
{
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(1 << 20)}) {
        void* p = TolvMalloc(size);
        ASSERT_NE(p, nullptr) << size;
        std::memset(p, 0xAB, size);
        TolvFree(p);
    }
    TolvFree(nullptr);
}

// Advice on a block keeps what it holds and what is written to it later;
// blocks too short for one large page (or none) are left alone.
TEST(TolvAlloc, LargePageAdviceKeepsTheBlocksContents)
{
    const std::size_t size = (std::size_t(5) << 20) + 123;
    auto* block = static_cast<unsigned char*>(TolvMalloc(size));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < size / 2; ++i)
        block[i] = static_cast<unsigned char>(i * 7);
    // Large pages are advised wherever the system has them.
    EXPECT_EQ(TolvAdviseLargePages(block, size),
              std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"));
    for (std::size_t i = size / 2; i < size; ++i)
        block[i] = static_cast<unsigned char>(i * 7);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < size; ++i)
        differing += block[i] != static_cast<unsigned char>(i * 7);
    EXPECT_EQ(differing, 0u);
    TolvFree(block);

    unsigned char small[64] = {1};
    EXPECT_FALSE(TolvAdviseLargePages(small, sizeof small));
    EXPECT_EQ(small[0], 1);
    EXPECT_FALSE(TolvAdviseLargePages(nullptr, size));
}

// A long column's block starts on a large page and holds what is written to
// it; a short one is an ordinary block. Both go back with TolvFree.
TEST(TolvAlloc, ColumnBlocksHoldTheirValues)
{
    const std::size_t large = std::size_t(2) << 20;
    for (std::size_t count : {std::size_t(10), large / sizeof(double) + 3, std::size_t(1000000)}) {
        auto* column = static_cast<double*>(TolvMallocColumn(count * sizeof(double)));
        ASSERT_NE(column, nullptr) << count;
        if (count * sizeof(double) >= large) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(column) % large, 0u) << count;
        }
        for (std::size_t i = 0; i < count; ++i)
            column[i] = 0.5 * static_cast<double>(i);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < count; ++i)
            differing += column[i] != 0.5 * static_cast<double>(i);
        EXPECT_EQ(differing, 0u) << count;
        TolvFree(column);
    }
    EXPECT_EQ(TolvMallocColumn(SIZE_MAX), nullptr);
}
