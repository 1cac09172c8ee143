// Registers the chart's drawable kinds with the drawable registry.

#include "chart/rv_model_seams.h"

#include "analysis/rv_drawable_registry.h"
#include "chart/rv_curve.h"
#include "chart/rv_histogram.h"
#include "chart/rv_hline.h"
#include "chart/rv_marks.h"
#include "chart/rv_mountain.h"

void rvRegisterDrawableKinds(RvDrawableRegistry& registry)
{
    // The order fixes the type names' atoms and so the order of getNames.
    registry.registerPrototype(new RvSolidCurve);
    registry.registerPrototype(new RvDottedCurve);
    registry.registerPrototype(new RvLongDashCurve);
    registry.registerPrototype(new RvShortDashCurve);
    registry.registerPrototype(new RvDashDotCurve);
    registry.registerPrototype(new RvHistogram);
    registry.registerPrototype(new RvHorzLine(101));
    registry.registerPrototype(new RvInvertedMountain);
    registry.registerPrototype(new RvMarks);
    registry.registerPrototype(new RvMountain);
    registry.registerPrototype(new RvMountainBand);
}
