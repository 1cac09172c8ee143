#pragma once
// The chart's drawables as the indicators see them. Indicators own lists of
// drawables (RvDrawableList); holding and releasing such a list needs the
// complete drawable class. Until the chart's drawable classes exist, a bare
// stand-in that nothing can instantiate lets the lists exist, always empty.
// Once "chart/rv_drawable.h" exists it is used instead (rebuild from clean).

#if __has_include("chart/rv_drawable.h")
#include "chart/rv_drawable.h"
#define RV_HAVE_CHART_DRAWABLES 1
#else
#include "core/rv_object.h"

class RvDrawable : public RvObject {
public:
    ~RvDrawable() override = default;

protected:
    RvDrawable() = default;
};
#define RV_HAVE_CHART_DRAWABLES 0
#endif
