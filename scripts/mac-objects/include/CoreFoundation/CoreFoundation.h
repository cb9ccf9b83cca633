/*
 * Wraps the CoreFoundation header that comes after this directory on the include path. It first
 * pulls in the common C headers and the availability macros, then #include_next brings in that
 * later header, and only then do the declarations below add to it or replace parts of it. The
 * order matters: the #undef lines can only replace the allocator macros once the wrapped header
 * has defined them. The declarations also use CFAllocatorRef, CFIndex, CFStringRef and the other
 * base types without defining them here. Everything between CF_EXTERN_C_BEGIN and CF_EXTERN_C_END
 * gets C linkage, so the names link against the exported C symbols.
 */
#pragma once

// The stand-in CoreFoundation, with what a Mac's header also brings: the C library's common headers,
// the availability macros, the allocators as exported constants, and the string, UUID and bundle
// calls of the VST3 SDK's Mac code.
// CoreFoundation.h on a Mac brings the C library's common headers and the availability macros.
#include <AvailabilityMacros.h>
#include <ctype.h>
#include <errno.h>
#include <float.h>
#include <limits.h>
#include <math.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include_next <CoreFoundation/CoreFoundation.h>

CF_EXTERN_C_BEGIN
// The allocators are constants that CoreFoundation exports, not null pointers.
#undef kCFAllocatorDefault
#undef kCFAllocatorNull
extern const CFAllocatorRef kCFAllocatorDefault;
extern const CFAllocatorRef kCFAllocatorNull;
// A 16-bit UTF-16 code unit, the element type of the character arrays that the NoCopy and append
// calls take.
typedef UInt16 UniChar;
typedef const struct __CFLocale* CFLocaleRef;
enum
{
  // Unicode and UTF16 share 0x0100, so either name selects the same encoding.
  kCFStringEncodingUnicode = 0x0100,
  kCFStringEncodingUTF16 = 0x0100,
  kCFStringEncodingMacRoman = 0
};
// The sign of the result orders a before b: -1 less, 0 equal, 1 greater.
typedef enum
{
  kCFCompareLessThan = -1,
  kCFCompareEqualTo = 0,
  kCFCompareGreaterThan = 1
} CFComparisonResult;
// A bit set of option flags; only case-insensitive comparison, bit 0, is named here.
typedef CFOptionFlags CFStringCompareFlags;
enum
{
  kCFCompareCaseInsensitive = 1
};
typedef const struct __CFUUID* CFUUIDRef;
// The sixteen bytes of a UUID as plain fields, returned by value from CFUUIDGetUUIDBytes, so a
// caller keeps them without holding the UUID object.
typedef struct
{
  UInt8 byte0, byte1, byte2, byte3, byte4, byte5, byte6, byte7, byte8, byte9, byte10, byte11, byte12, byte13, byte14,
    byte15;
} CFUUIDBytes;

CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean isExternalRepresentation);
// The NoCopy creators build a string over the caller's characters rather than copying them, so
// that buffer has to outlive the string.
CFStringRef CFStringCreateWithCharactersNoCopy(CFAllocatorRef alloc, const UniChar* chars, CFIndex numChars,
                                               CFAllocatorRef contentsDeallocator);
CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef formatOptions, CFStringRef format, ...);
double CFStringGetDoubleValue(CFStringRef str);
SInt32 CFStringGetIntValue(CFStringRef str);
CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef alloc, CFDictionaryRef formatOptions,
                                                 CFStringRef format, va_list arguments);
CFIndex CFStringFindAndReplace(CFMutableStringRef theString, CFStringRef stringToFind, CFStringRef replacementString,
                               CFRange rangeToSearch, CFStringCompareFlags compareOptions);
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags compareOptions);
// Converts a range of the string into bytes of the given encoding, writing lossByte for characters
// the encoding cannot hold. It reports the bytes written in usedBufLen.
CFIndex CFStringGetBytes(CFStringRef str, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen, CFIndex* usedBufLen);
CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange rangeToCompare,
                                              CFStringCompareFlags compareOptions);
CFMutableStringRef CFStringCreateMutableWithExternalCharactersNoCopy(CFAllocatorRef alloc, UniChar* chars,
                                                                     CFIndex numChars, CFIndex capacity,
                                                                     CFAllocatorRef externalCharactersAllocator);
void CFStringLowercase(CFMutableStringRef theString, CFLocaleRef locale);
void CFStringUppercase(CFMutableStringRef theString, CFLocaleRef locale);
typedef enum
{
  kCFStringNormalizationFormD = 0,
  kCFStringNormalizationFormKD = 1,
  kCFStringNormalizationFormC = 2,
  kCFStringNormalizationFormKC = 3
} CFStringNormalizationForm;
void CFStringNormalize(CFMutableStringRef theString, CFStringNormalizationForm theForm);
// An upper bound in bytes for length UTF-16 units in an encoding, used to size a buffer before
// converting.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
CFMutableStringRef CFStringCreateMutable(CFAllocatorRef alloc, CFIndex maxLength);
void CFStringAppendCharacters(CFMutableStringRef theString, const UniChar* chars, CFIndex numChars);
void CFStringAppendCString(CFMutableStringRef theString, const char* cStr, CFStringEncoding encoding);
CFUUIDRef CFUUIDCreate(CFAllocatorRef alloc);
CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid);
// The executable has to be loaded before a function is looked up by name. A pointer found this way
// is usable only until CFBundleUnloadExecutable runs.
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
void CFBundleUnloadExecutable(CFBundleRef bundle);
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);
CF_EXTERN_C_END
