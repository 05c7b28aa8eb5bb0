// The benchmark's clock and its figures over the rounds. Windows only.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace bench {

// Milliseconds on the performance counter.
inline double Now()
{
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One figure over another, round by round: the load of a shared machine
// moves from one round to the next more than the walks differ, so each
// round's pair, taken side by side, gives one ratio. least and most show
// how far the rounds spread.
struct Ratio {
    double median = 0;
    double least = 0;
    double most = 0;
};

// a[i] / b[i] over the rounds both have and both timed; all zero when
// there are none.
inline Ratio RatioOf(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] > 0 && b[i] > 0)
            r.push_back(a[i] / b[i]);
    if (r.empty())
        return Ratio();
    const auto [least, most] = std::minmax_element(r.begin(), r.end());
    return Ratio{Median(r), *least, *most};
}

}  // namespace bench
