#pragma once

#import <QuartzCore/CALayer.h>

#include <CoreGraphics/CGColorSpace.h>
#include <Metal/Metal.h>
#include <os/availability.h>

/** The layer NanoVG's Metal renderer presents into; the MetalNanoVG stand-in keeps its drawable's
 * pixels here, where tests read them (StandIns/MetalNanoVG.h). Its colour space is retained, and
 * null until one is set: the drawable's values then go to the screen as they are, unmatched. */
API_AVAILABLE(macos(10.11))
@interface CAMetalLayer : CALayer {
  id<MTLDevice> mDevice;
  MTLPixelFormat mPixelFormat;
  BOOL mFramebufferOnly;
  CGSize mDrawableSize;
  CGColorSpaceRef mColorspace;
}
- (id<MTLDevice>)device;
- (void)setDevice:(id<MTLDevice>)device;
- (MTLPixelFormat)pixelFormat;
- (void)setPixelFormat:(MTLPixelFormat)format;
- (BOOL)framebufferOnly;
- (void)setFramebufferOnly:(BOOL)only;
- (CGSize)drawableSize;
- (void)setDrawableSize:(CGSize)size;
- (CGColorSpaceRef)colorspace;
- (void)setColorspace:(CGColorSpaceRef)space;
@end
