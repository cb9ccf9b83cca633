#pragma once

// libc++ includes <xlocale.h> for Apple targets, where it declares the _l functions below; glibc keeps
// locale_t and newlocale in <locale.h>.
#include <locale.h>
#ifdef __cplusplus
extern "C"
{
#endif
  long long strtoll_l(const char*, char**, int, locale_t);
  unsigned long long strtoull_l(const char*, char**, int, locale_t);
  float strtof_l(const char*, char**, locale_t);
  double strtod_l(const char*, char**, locale_t);
  long double strtold_l(const char*, char**, locale_t);
  int snprintf_l(char*, __SIZE_TYPE__, locale_t, const char*, ...);
  int asprintf_l(char**, locale_t, const char*, ...);
  int sscanf_l(const char*, locale_t, const char*, ...);
#ifdef __cplusplus
}
#endif
