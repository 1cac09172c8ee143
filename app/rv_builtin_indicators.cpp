/*
 * Registers the built-in indicators by handing the whole job to TaLibIndicator::registerAll.
 */
#include "analysis/rv_talib_indicator.h"
#include "app/rv_application.h"

void RvApplication::addBuiltInIndicators()
{
    TaLibIndicator::registerAll();
}
