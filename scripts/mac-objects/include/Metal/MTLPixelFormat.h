#pragma once

// The pixel formats MetalNanoVG draws, stencils and uploads images in, beside the stand-in's, with
// the values a Mac's Metal gives them.
#include_next <Metal/MTLPixelFormat.h>

enum
{
  MTLPixelFormatR8Unorm = 10,
  MTLPixelFormatRGBA8Unorm = 70,
  MTLPixelFormatStencil8 = 253,
  MTLPixelFormatDepth32Float_Stencil8 = 260
};
