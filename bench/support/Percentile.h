#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// The value at `fraction` of the sorted samples (the nearest rank: p50 is the middle sample,
// p99 the one below the slowest hundredth); 0 without samples.
inline double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}
