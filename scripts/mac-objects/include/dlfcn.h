#pragma once

// glibc hides dladdr and Dl_info without _GNU_SOURCE; Darwin's dlfcn.h always has them.
#include_next <dlfcn.h>
typedef struct dl_info
{
  const char* dli_fname;
  void* dli_fbase;
  const char* dli_sname;
  void* dli_saddr;
} Dl_info;
#ifdef __cplusplus
extern "C"
{
#endif
  int dladdr(const void* addr, Dl_info* info);
#ifdef __cplusplus
}
#endif
