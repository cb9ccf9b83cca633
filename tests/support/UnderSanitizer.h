// Whether this build runs under AddressSanitizer or ThreadSanitizer. Stress tests run fewer rounds
// there: the sanitizers need no more to find misused memory or unguarded sharing, and run many
// times slower.
#pragma once

namespace testsupport
{

#if defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
#define BRIMVALE_TESTS_UNDER_SANITIZER 1
#endif
#endif
#ifdef BRIMVALE_TESTS_UNDER_SANITIZER
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif

} // namespace testsupport
