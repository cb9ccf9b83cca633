#pragma once

// Darwin's OSAtomicAdd32Barrier (the VST3 SDK uses it only below macOS 10.12).
#include <stdint.h>
#ifdef __cplusplus
extern "C"
{
#endif
  int32_t OSAtomicAdd32Barrier(int32_t amount, volatile int32_t* value);
#ifdef __cplusplus
}
#endif
