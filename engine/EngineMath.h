#pragma once

#include <algorithm>
#include <cstring>

namespace brimvale::engine
{

// Limits v to lo..hi; a NaN becomes lo, so a broken setting cannot poison the running state.
inline double Clamp(double v, double lo, double hi)
{
  return v > lo ? (v < hi ? v : hi) : lo;
}

// Doubles computed side by side: the left and right channel, or a few samples. Each lane follows
// exactly the operations a scalar would, so the results are the same bit for bit however many lanes
// a vector has. The per-sample code works in the vectors of the build it is part of
// (engine/cloudseed/WideVectors.h: Build::Double, two or four lanes); vectors travel by reference,
// as passed by value their calling convention would depend on how a function was built.
typedef double Double2 __attribute__((vector_size(16)));
typedef double Double4 __attribute__((vector_size(32)));

template <typename V>
constexpr int kLaneCount = static_cast<int>(sizeof(V) / sizeof(double));

inline __attribute__((always_inline)) Double2 Splat2(double x)
{
  return Double2{x, x};
}

// Clamp on each lane, NaN included.
template <typename V>
inline __attribute__((always_inline)) void Clamp(const V& v, double lo, double hi, V& limited)
{
  limited = v > lo ? (v < hi ? v : V{} + hi) : V{} + lo;
}

// The values from values[i] on as the lanes of V, converted to doubles; past values[n - 1] that
// last value repeats, so that no lane holds what the block does not.
template <typename V, typename T>
inline __attribute__((always_inline)) void LoadLanes(const T* values, int i, int n, V& lanes)
{
  constexpr int kLanes = kLaneCount<V>;
  if (i + kLanes <= n)
  {
    typedef T Piece __attribute__((vector_size(kLanes * sizeof(T))));
    Piece piece;
    std::memcpy(&piece, values + i, sizeof(piece));
    lanes = __builtin_convertvector(piece, V);
    return;
  }
  for (int lane = 0; lane < kLanes; ++lane)
    lanes[lane] = values[std::min(i + lane, n - 1)];
}

// The lanes to values[i] on, those that fall before values[n]. The last few go one by one, each
// on its own condition: a loop up to n would become a call to memcpy of a variable length, which
// the compiler then takes for every store, full or not, and for which it puts the lanes in memory.
template <typename V>
inline __attribute__((always_inline)) void StoreLanes(const V& lanes, int i, int n, double* values)
{
  constexpr int kLanes = kLaneCount<V>;
  if (i + kLanes <= n)
  {
    std::memcpy(values + i, &lanes, sizeof(lanes));
    return;
  }
  for (int lane = 0; lane < kLanes; ++lane)
    if (i + lane < n)
      values[i + lane] = lanes[lane];
}

} // namespace brimvale::engine
