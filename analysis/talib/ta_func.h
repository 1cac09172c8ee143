#ifndef TA_FUNC_H
#define TA_FUNC_H
/* Direct functions and lookbacks of the whole catalogue. */
#include "ta_defs.h"
#include "ta_func_basic.h"
#include "ta_func_momentum.h"
#include "ta_func_pattern.h"
#endif
