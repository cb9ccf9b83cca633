#pragma once

#include "engine/cloudseed/RingIndex.h"

#include <cstdint>

namespace Cloudseed
{

// Asks the processor to fetch the start of what the next n samples of a ring read (from readFrom
// on) and write (from writeAt on), a little beyond for an update's move. Only the first lines: they
// arrive while other blocks run, and from there the processor's own prefetcher follows a long run,
// whereas a request for every line of it fills the processor's queue of misses and stalls it.
void PrefetchRing(const float* buffer, const RingIndex& ring, int32_t readFrom, int32_t writeAt, int n);

} // namespace Cloudseed
