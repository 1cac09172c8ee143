#include "tolv_alloc.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

}  // namespace

extern "C" {

void* TolvMalloc(std::size_t size)
{
    // A zero-byte request still yields a unique pointer that TolvFree accepts.
    return std::malloc(size ? size : 1);
}

void TolvFree(void* p)
{
    std::free(p);
}

bool TolvAdviseLargePages(const void* block, std::size_t size)
{
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    if (!block || size < kLargePage || start > UINTPTR_MAX - size)
        return false;
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (start + size) & ~(kLargePage - 1);
    // A system without large pages refuses the advice: the block is then
    // faulted in page by page, as without it.
    return first < end && madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE) == 0;
}

void* TolvMallocColumn(std::size_t size)
{
    if (size < kLargePage)
        return TolvMalloc(size);
    if (size > SIZE_MAX - kLargePage)
        return nullptr;
    const std::size_t rounded = (size + kLargePage - 1) & ~(kLargePage - 1);
    void* block = std::aligned_alloc(kLargePage, rounded);
    (void)TolvAdviseLargePages(block, rounded);
    return block;
}
}
