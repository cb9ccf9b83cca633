#pragma once

#include <cstddef>

namespace brimvale::engine
{

// A setting for each frame of a block: one value for all (stride 0), or one per frame, stride
// doubles apart.
struct FrameSetting
{
  const double* values;
  size_t stride;

  double operator[](int frame) const { return values[static_cast<size_t>(frame) * stride]; }
};

} // namespace brimvale::engine
