#pragma once

// The system's settings by name, as far as the code reads them: sysctlbyname. Linux has no such
// call (glibc dropped its sysctl header), so on the macOS lane this declaration is the only one.
#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif
  /** Reads the setting `name` into oldp (its size in, what was written out through oldlenp); 0, or -1
      with errno set: ENOENT for a name this system does not know, ENOMEM for a buffer too small,
      EPERM for a write to a setting that cannot be changed. */
  int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen);
#ifdef __cplusplus
}
#endif
