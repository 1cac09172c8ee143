#pragma once
// Shared by the curve tests: drawables whose DATA series the test sets
// directly, and the indicator with outputs that computes nothing.

#include "chart/rv_curve.h"
#include "chart/rv_histogram.h"
#include "chart/rv_hline.h"
#include "chart/rv_marks.h"
#include "core/rv_error.h"
#include "analysis/rv_indicator.h"
#include "series_view.h"
#include "stub_indicator.h"

#include <vector>

namespace qcurves {

// A drawable with a settable DATA series.
template <class T>
class Resolved : public T {
public:
    using RvDrawable::setDataSeries;
    RvDrawable* clone() const override { return new Resolved(*this); }
};

using qtest::view;

using OutputsIndicator = qtest::OutputsIndicator;

}  // namespace qcurves
