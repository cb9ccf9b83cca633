#pragma once

// Darwin's standard streams are the exported pointers __stdinp, __stdoutp and __stderrp; glibc names
// its own objects.
#include_next <stdio.h>
#ifdef __cplusplus
extern "C"
{
#endif
  extern FILE* __stdinp;
  extern FILE* __stdoutp;
  extern FILE* __stderrp;
#ifdef __cplusplus
}
#endif
#undef stdin
#undef stdout
#undef stderr
#define stdin __stdinp
#define stdout __stdoutp
#define stderr __stderrp
