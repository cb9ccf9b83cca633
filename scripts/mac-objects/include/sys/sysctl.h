#pragma once

// The stand-in's sysctlbyname, with sysctl and the process record that the VST3 SDK's debugger check
// reads.
#include_next <sys/sysctl.h>
#include <sys/types.h>
#define CTL_KERN 1
#define KERN_PROC 14
#define KERN_PROC_PID 1
#define P_TRACED 0x00000800
struct extern_proc
{
  int p_flag;
};
struct kinfo_proc
{
  struct extern_proc kp_proc;
};
#ifdef __cplusplus
extern "C"
{
#endif
  int sysctl(int* name, unsigned int namelen, void* oldp, size_t* oldlenp, void* newp, size_t newlen);
#ifdef __cplusplus
}
#endif
