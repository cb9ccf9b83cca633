#pragma once

#include <atomic>
#include <cstdint>

// The reverb's busiest loops, and the engine's, are built twice: for the processor's baseline
// (16-byte vector registers: SSE2 on x86, NEON on arm64) and for its wide vector unit (AVX2,
// without fused multiply-add, so that every sample's arithmetic stays the same), and the wide build
// runs where the processor has it.
//
// BRIMVALE_BUILD_TWICE(name, (parameters), { body }) defines nameWide and nameBaseline with the same
// parameters and body, the first built for the wide unit. In the body `Build` names the vector types
// of its build (WideBuild or BaselineBuild), which the body hands to its helpers; the helpers are
// inlined into each and so built both ways too. Callers take
// (WideVectorsAvailable() ? nameWide : nameBaseline).

#if defined(__x86_64__) || defined(__i386__)
#define BRIMVALE_HAS_WIDE_VECTORS 1
#define BRIMVALE_WIDE_TARGET __attribute__((target("avx2")))
#else
#define BRIMVALE_HAS_WIDE_VECTORS 0
#define BRIMVALE_WIDE_TARGET
#endif

#define BRIMVALE_BUILD_TWICE(name, parameters, ...)                                                                    \
  BRIMVALE_WIDE_TARGET void name##Wide parameters                                                                      \
  {                                                                                                                    \
    using Build [[maybe_unused]] = ::Cloudseed::WideBuild;                                                             \
    __VA_ARGS__                                                                                                        \
  }                                                                                                                    \
  void name##Baseline parameters                                                                                       \
  {                                                                                                                    \
    using Build [[maybe_unused]] = ::Cloudseed::BaselineBuild;                                                         \
    __VA_ARGS__                                                                                                        \
  }

namespace Cloudseed
{
// The vector registers of a build: kFloats floats (or 32-bit integers) or kDoubles doubles each.
// Values of these types stay inside the functions of their build: passed by value, their calling
// convention would depend on how a function was built.
struct WideBuild
{
  typedef float Float __attribute__((vector_size(32)));
  typedef int32_t Int __attribute__((vector_size(32)));
  typedef double Double __attribute__((vector_size(32)));
  static constexpr int kFloats = 8;
  static constexpr int kDoubles = 4;
};

struct BaselineBuild
{
  typedef float Float __attribute__((vector_size(16)));
  typedef int32_t Int __attribute__((vector_size(16)));
  typedef double Double __attribute__((vector_size(16)));
  static constexpr int kFloats = 4;
  static constexpr int kDoubles = 2;
};

// Whether the processor has the wide unit, as its system tells.
bool ProcessorHasWideVectors();

// The build chosen when the module loads: the wide one where the processor has it, unless the
// environment variable BRIMVALE_BASELINE_BUILDS is set to anything but empty or "0" (so that one
// machine can measure both). Start-up code elsewhere that asks before then gets the baseline, which
// computes the same. No audio thread ever waits on it.
extern std::atomic<bool> gWideVectorsChosen;

inline bool WideVectorsAvailable()
{
  return gWideVectorsChosen.load(std::memory_order_relaxed);
}

// Switches this process to the wide builds (where the processor has them) or to the baseline, for
// the tests and benchmarks that compare the two; returns whether the wide builds now run.
bool UseWideVectors(bool wanted);
} // namespace Cloudseed
