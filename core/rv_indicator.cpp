/*
 * Supplies the interface's destructor and a configure() that accepts any pages.
 */
#include "core/rv_indicator.h"

RvIndicator::~RvIndicator() = default;

bool RvIndicator::configure(int)
{
    return true;
}
