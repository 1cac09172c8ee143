// Library-wide state of the catalogue. The catalogue keeps no mutable global
// state (its tables are constant), so initialising only records that it was done.
#include "ta_libc.h"

#include <atomic>

namespace {
std::atomic<bool> g_initialized{false};
}

extern "C" TA_RetCode TA_Initialize(void)
{
    g_initialized = true;
    return TA_SUCCESS;
}

extern "C" TA_RetCode TA_Shutdown(void)
{
    g_initialized = false;
    return TA_SUCCESS;
}
