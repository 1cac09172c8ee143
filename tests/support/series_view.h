#pragma once
// A series over exactly `values` (bars begin .. begin + size - 1), so that a
// read outside it trips the address sanitizer.

#include "analysis/rv_series.h"

#include <vector>

namespace qtest {

inline RvSeries view(std::vector<double>& values, int begin)
{
    RvSeries s;
    s.begin = begin;
    s.end = begin + static_cast<int>(values.size()) - 1;
    s.offset = begin;
    s.data = values.data();
    return s;
}

}  // namespace qtest
