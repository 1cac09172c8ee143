/*
 * Adds the built-in indicators by handing over to TaLibIndicator::registerAll().
 */
#include "analysis/rv_talib_indicator.h"
#include "core/rv_application.h"

void RvApplication::addBuiltInIndicators()
{
    TaLibIndicator::registerAll();
}
