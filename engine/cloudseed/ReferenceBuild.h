#pragma once

// The switches of the engine's reference build. BRIMVALE_PLAIN_LOOPS runs every sample of the
// reverb one after another, without its side-by-side paths, and BRIMVALE_STANDARD_MATH takes the
// reverb's modulation sine and the engine's sine, cosine, tangent and soft clip (engine/FastMath.h)
// from the standard library. The tests render the whole engine both ways and compare.
namespace Cloudseed
{
#if defined(BRIMVALE_PLAIN_LOOPS)
constexpr bool kSideBySide = false;
#else
constexpr bool kSideBySide = true;
#endif
} // namespace Cloudseed
