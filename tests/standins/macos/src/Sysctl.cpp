// The one setting the code reads, answered as macOS does: an int, 1 where the processor has AVX2
// (0 where it lacks it); a name the system does not know fails with ENOENT.
#include "StandIns/Sysctl.h"

#include <sys/sysctl.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace
{
std::atomic<StandInAvx2Answer> gAvx2Answer{StandInAvx2Answer::kThisProcessor};

// Whether the setting exists, and if so its value.
bool ReadAvx2(int& value)
{
  switch (gAvx2Answer.load())
  {
  case StandInAvx2Answer::kPresent: value = 1; return true;
  case StandInAvx2Answer::kAbsent: value = 0; return true;
  case StandInAvx2Answer::kNameMissing: return false;
  case StandInAvx2Answer::kThisProcessor: break;
  }
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  value = __builtin_cpu_supports("avx2") ? 1 : 0;
  return true;
#else
  // An arm64 Mac has no such setting.
  return false;
#endif
}

int Fail(int error)
{
  errno = error;
  return -1;
}
} // namespace

void StandInSetAvx2Answer(StandInAvx2Answer answer)
{
  gAvx2Answer.store(answer);
}

extern "C" int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen)
{
  int value = 0;
  if (name == nullptr || std::strcmp(name, "hw.optional.avx2_0") != 0 || !ReadAvx2(value))
    return Fail(ENOENT);
  if (newp != nullptr || newlen != 0)
    return Fail(EPERM);
  if (oldlenp == nullptr)
    return Fail(EINVAL);
  // Without a buffer the call tells the size it needs.
  if (oldp != nullptr)
  {
    if (*oldlenp < sizeof(value))
      return Fail(ENOMEM);
    std::memcpy(oldp, &value, sizeof(value));
  }
  *oldlenp = sizeof(value);
  return 0;
}
