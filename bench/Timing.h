// Timing helpers of the benchmarks: the wall time of one call and the median of a series.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace benchtiming {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double Millis(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace benchtiming
