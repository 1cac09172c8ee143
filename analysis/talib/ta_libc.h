#ifndef TA_LIBC_H
#define TA_LIBC_H
/* Public header of the technical-analysis catalogue: TA-Lib's C interface. */
#include "ta_defs.h"
#include "ta_func.h"
#include "ta_abstract.h"
#include "ta_func_ext.h"

#ifdef __cplusplus
extern "C" {
#endif
TA_RetCode TA_Initialize(void);
TA_RetCode TA_Shutdown(void);
#ifdef __cplusplus
}
#endif
#endif
