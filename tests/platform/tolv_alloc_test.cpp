#include <gtest/gtest.h>

#include "tolv_alloc.h"

#include <cstring>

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
