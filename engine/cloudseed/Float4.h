#pragma once

namespace Cloudseed
{

// Four floats computed side by side with the processor's vector arithmetic, in the 16-byte
// registers that every build has. Each lane follows exactly the float operations a scalar loop
// would perform, so results are the same bit for bit.
typedef float Float4 __attribute__((vector_size(16)));

inline Float4 Splat4(float x)
{
  return Float4{x, x, x, x};
}

} // namespace Cloudseed
