/*
 * Chooses once, at static initialisation, whether the wide vector builds run, asking the processor
 * through sysctl on macOS or the compiler's CPU probe elsewhere; tests may switch later.
 */
#include "engine/cloudseed/WideVectors.h"

#include <cstdlib>
#include <cstring>

#if BRIMVALE_HAS_WIDE_VECTORS && defined(BRIMVALE_MACOS)
#include <sys/sysctl.h>
#endif

namespace Cloudseed
{
bool ProcessorHasWideVectors()
{
#if BRIMVALE_HAS_WIDE_VECTORS && defined(BRIMVALE_MACOS)
  // Apple's toolchain has no runtime behind __builtin_cpu_supports; the system answers instead.
  int32_t has = 0;
  size_t size = sizeof(has);
  // Success alone is not enough: the answer must fill the int and be nonzero.
  return sysctlbyname("hw.optional.avx2_0", &has, &size, nullptr, 0) == 0 && size == sizeof(has) && has != 0;
#elif BRIMVALE_HAS_WIDE_VECTORS
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

namespace
{
bool BaselineRequested()
{
  const char* value = std::getenv("BRIMVALE_BASELINE_BUILDS");
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}
} // namespace

std::atomic<bool> gWideVectorsChosen{!BaselineRequested() && ProcessorHasWideVectors()};

bool UseWideVectors(bool wanted)
{
  // A wish for wide on a processor without it stores false.
  const bool wide = wanted && ProcessorHasWideVectors();
  gWideVectorsChosen.store(wide, std::memory_order_relaxed);
  return wide;
}
} // namespace Cloudseed
