// The spread of timed calls, for the benchmarks' figures.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace BenchSupport {

// The value below which a share `q` (0 to 1) of `v` lies; 0 for none.
inline double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * v.size()))];
}

// Sum, mean and spread of timed calls, in the unit they were timed in.
struct Figures
{
    double total = 0;
    double mean = 0;
    double median = 0;
    double p95 = 0;
    double p99 = 0;
    double max = 0;
};

inline Figures figures(const std::vector<qint64> &times)
{
    Figures f;
    if (times.empty())
        return f;
    const std::vector<double> v(times.begin(), times.end());
    for (double t : v)
        f.total += t;
    f.mean = f.total / v.size();
    f.median = percentile(v, 0.5);
    f.p95 = percentile(v, 0.95);
    f.p99 = percentile(v, 0.99);
    f.max = percentile(v, 1.0);
    return f;
}

} // namespace BenchSupport
