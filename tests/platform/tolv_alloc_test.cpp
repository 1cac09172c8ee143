#include <gtest/gtest.h>

#include "tolv_alloc.h"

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
