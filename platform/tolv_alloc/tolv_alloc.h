#pragma once
// Allocator shared by the program and its plug-ins: a buffer that one module
// allocates and another releases must come from here.
#include <cstddef>

extern "C" {
void* TolvMalloc(std::size_t size);
void TolvFree(void* p);

// Asks the system to back a long block's memory with large pages (2 MiB)
// before it is first written: a chart of a million bars fills about a
// hundred megabytes of new memory, and faulting that in 4 KiB at a time
// costs more than reading and computing it. Only the large pages wholly
// inside the block are asked for (the memory around it may be another
// block's); a block shorter than one large page is left alone. Advice only:
// the block's contents never change. True when the system took the advice
// for at least one large page.
bool TolvAdviseLargePages(const void* block, std::size_t size);

// A block for a long column that is written before it is read: from one
// large page up, aligned to large pages and rounded up to a whole number of
// them, and advised as above, so that every page of it is a large one where
// the system has them. Released with TolvFree; null when there is no memory.
void* TolvMallocColumn(std::size_t size);
}
