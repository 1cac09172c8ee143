#pragma once
// Allocator shared by the program and its plug-ins: a buffer that one module
// allocates and another releases must come from here.
#include <cstddef>

extern "C" {
void* TolvMalloc(std::size_t size);
void TolvFree(void* p);
}
