#pragma once

namespace brimvale::engine
{

// Limits v to lo..hi; a NaN becomes lo, so a broken setting cannot poison the running state.
inline double Clamp(double v, double lo, double hi)
{
  return v > lo ? (v < hi ? v : hi) : lo;
}

// Doubles computed side by side: the left and right channel, or a few samples. Each lane follows
// exactly the operations a scalar would, so the results are the same bit for bit. Four doubles are
// two of the baseline registers, or one of the wide ones where the code is built for them
// (engine/cloudseed/WideVectors.h); they travel by reference, as passed by value their calling
// convention would depend on how a function was built.
typedef double Double2 __attribute__((vector_size(16)));
typedef double Double4 __attribute__((vector_size(32)));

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

} // namespace brimvale::engine
