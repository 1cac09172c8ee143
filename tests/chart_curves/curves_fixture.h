#pragma once
// Shared by the curve tests: drawables whose DATA series the test sets
// directly, and the indicator with outputs that computes nothing.

#include "chart/rv_curve.h"
#include "chart/rv_histogram.h"
#include "chart/rv_hline.h"
#include "chart/rv_marks.h"
#include "core/rv_error.h"
#include "analysis/rv_indicator.h"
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

// A view over exactly `values` (bars begin .. begin + size - 1), so that a
// read outside the series trips the address sanitizer.
inline RvSeries view(std::vector<double>& values, int begin)
{
    RvSeries s;
    s.begin = begin;
    s.end = begin + static_cast<int>(values.size()) - 1;
    s.offset = begin;
    s.data = values.data();
    return s;
}

using OutputsIndicator = qtest::OutputsIndicator;

}  // namespace qcurves
