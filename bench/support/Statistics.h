#pragma once
// Percentiles of a benchmark's samples, read between the two nearest
// samples; the median is the 0.5 percentile. One definition for every
// benchmark, so that their medians and p95s mean the same.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qv::bench {

// `fraction` from 0 (the least sample) to 1 (the greatest); `values` must
// not be empty.
inline double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const double place = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(place);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (place - static_cast<double>(below)) * (values[above] - values[below]);
}

inline double Median(const std::vector<double>& values) { return Percentile(values, 0.5); }

}  // namespace qv::bench
