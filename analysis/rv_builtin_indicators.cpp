#include "core/rv_application.h"

void RvApplication::addBuiltInIndicators()
{
    // The catalogue adapter registers its indicators here.
}
