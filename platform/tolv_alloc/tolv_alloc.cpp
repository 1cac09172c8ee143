#include "tolv_alloc.h"

#include <cstdlib>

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
}
