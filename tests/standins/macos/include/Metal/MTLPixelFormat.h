/*
 * Metal's pixel format type, with only the BGRA 8-bit normalised format defined.
 */
#pragma once

typedef unsigned long MTLPixelFormat;
enum
{
  MTLPixelFormatBGRA8Unorm = 80
};
