#pragma once

// What a Mac's CAMetalLayer has beyond the stand-in's, for MetalNanoVG: the drawables it hands out
// to draw the next frame into, and whether they are presented with the layer's transaction.
#include_next <QuartzCore/CAMetalLayer.h>

@protocol CAMetalDrawable <MTLDrawable>
@property(readonly) id<MTLTexture> texture;
@property(readonly) CAMetalLayer* layer;
@end

@interface CAMetalLayer (Drawables)
/** The next drawable of the layer's pool (nil after a second's wait for one). */
- (id<CAMetalDrawable>)nextDrawable;
@property BOOL presentsWithTransaction;
@end
