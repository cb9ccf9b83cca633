/*
 * Traces one frame of Metal drawing. A command queue hands out command buffers. Each buffer opens
 * a blit or render encoder, which records state and draws until endEncoding, and then the buffer
 * is committed and may present a drawable. A render encoder is made from a render pass descriptor,
 * whose color and stencil attachments each name a texture and what happens to its contents when
 * the pass starts and ends. The encoder protocols share endEncoding through MTLCommandEncoder, so
 * one encoder is ended before the same buffer opens the next.
 */
#pragma once

// A Mac's Metal command queue and buffers, the render and blit encoders MetalNanoVG records into,
// the render pass they draw in, and the drawables a command buffer presents.
#import <Foundation/Foundation.h>

#include <Metal/MTLPipeline.h>
#include <Metal/MTLResource.h>
#include <os/availability.h>
#include <stdint.h>

// present shows the drawable's contents on screen; a command buffer can instead schedule this
// through presentDrawable.
API_AVAILABLE(macos(10.11))
@protocol MTLDrawable <NSObject>
- (void)present;
@end

typedef NSUInteger MTLLoadAction;
enum
{
  // What an attachment holds as a pass begins: DontCare leaves it undefined, Load keeps the
  // earlier contents, Clear fills it with the clear value.
  MTLLoadActionDontCare = 0,
  MTLLoadActionLoad = 1,
  MTLLoadActionClear = 2
};

typedef NSUInteger MTLStoreAction;
enum
{
  // Store keeps what the pass wrote in the texture once it ends; DontCare lets that output be
  // discarded.
  MTLStoreActionDontCare = 0,
  MTLStoreActionStore = 1
};

typedef struct
{
  // Channels as doubles, the value a color attachment with the Clear load action is filled with.
  double red, green, blue, alpha;
} MTLClearColor;

// Inline in Metal's headers: the framework exports no such function.
static inline MTLClearColor MTLClearColorMake(double red, double green, double blue, double alpha)
{
  MTLClearColor color = {red, green, blue, alpha};
  return color;
}

API_AVAILABLE(macos(10.11))
@interface MTLRenderPassAttachmentDescriptor : NSObject <NSCopying>
@property(nonatomic, strong) id<MTLTexture> texture;
@property(nonatomic) MTLLoadAction loadAction;
@property(nonatomic) MTLStoreAction storeAction;
@end

API_AVAILABLE(macos(10.11))
@interface MTLRenderPassColorAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
@property(nonatomic) MTLClearColor clearColor;
@end

API_AVAILABLE(macos(10.11))
@interface MTLRenderPassStencilAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
@property(nonatomic) uint32_t clearStencil;
@end

API_AVAILABLE(macos(10.11))
@interface MTLRenderPassColorAttachmentDescriptorArray : NSObject
- (MTLRenderPassColorAttachmentDescriptor*)objectAtIndexedSubscript:(NSUInteger)index;
- (void)setObject:(MTLRenderPassColorAttachmentDescriptor*)descriptor atIndexedSubscript:(NSUInteger)index;
@end

API_AVAILABLE(macos(10.11))
@interface MTLRenderPassDescriptor : NSObject <NSCopying>
+ (MTLRenderPassDescriptor*)renderPassDescriptor;
// Indexed by attachment, as colorAttachments[0] for the first color target.
@property(readonly) MTLRenderPassColorAttachmentDescriptorArray* colorAttachments;
// A copy property: the pass keeps a copy, so changing the descriptor that was assigned afterwards
// does not reach it.
@property(copy, nonatomic) MTLRenderPassStencilAttachmentDescriptor* stencilAttachment;
@end

API_AVAILABLE(macos(10.11))
@protocol MTLCommandEncoder <NSObject>
- (void)endEncoding;
@end

typedef NSUInteger MTLPrimitiveType;
enum
{
  // How vertices are read: every vertex alone, pairs or a chain for lines, every three or a strip
  // for triangles.
  MTLPrimitiveTypePoint = 0,
  MTLPrimitiveTypeLine = 1,
  MTLPrimitiveTypeLineStrip = 2,
  MTLPrimitiveTypeTriangle = 3,
  MTLPrimitiveTypeTriangleStrip = 4
};

typedef NSUInteger MTLIndexType;
enum
{
  // The element width of an index buffer, 2 or 4 bytes; indexBufferOffset in drawIndexedPrimitives
  // counts bytes into that buffer.
  MTLIndexTypeUInt16 = 0,
  MTLIndexTypeUInt32 = 1
};

typedef NSUInteger MTLCullMode;
enum
{
  // With Back, triangles whose on-screen winding differs from the front-facing winding set on the
  // encoder are dropped.
  MTLCullModeNone = 0,
  MTLCullModeFront = 1,
  MTLCullModeBack = 2
};

typedef NSUInteger MTLWinding;
enum
{
  MTLWindingClockwise = 0,
  MTLWindingCounterClockwise = 1
};

typedef struct
{
  // The target rectangle in pixels, plus the depth range that normalized depth is mapped into.
  double originX, originY, width, height, znear, zfar;
} MTLViewport;

// State set on a render encoder stays in force for every later draw it records until it is set
// again.
API_AVAILABLE(macos(10.11))
@protocol MTLRenderCommandEncoder <MTLCommandEncoder>
- (void)setRenderPipelineState:(id<MTLRenderPipelineState>)pipelineState;
- (void)setDepthStencilState:(id<MTLDepthStencilState>)depthStencilState;
- (void)setStencilReferenceValue:(uint32_t)referenceValue;
- (void)setCullMode:(MTLCullMode)cullMode;
- (void)setFrontFacingWinding:(MTLWinding)frontFacingWinding;
- (void)setViewport:(MTLViewport)viewport;
- (void)setVertexBuffer:(id<MTLBuffer>)buffer offset:(NSUInteger)offset atIndex:(NSUInteger)index;
- (void)setFragmentBuffer:(id<MTLBuffer>)buffer offset:(NSUInteger)offset atIndex:(NSUInteger)index;
- (void)setFragmentBufferOffset:(NSUInteger)offset atIndex:(NSUInteger)index;
- (void)setFragmentTexture:(id<MTLTexture>)texture atIndex:(NSUInteger)index;
- (void)setFragmentSamplerState:(id<MTLSamplerState>)sampler atIndex:(NSUInteger)index;
- (void)drawPrimitives:(MTLPrimitiveType)primitiveType
           vertexStart:(NSUInteger)vertexStart
           vertexCount:(NSUInteger)vertexCount;
- (void)drawIndexedPrimitives:(MTLPrimitiveType)primitiveType
                   indexCount:(NSUInteger)indexCount
                    indexType:(MTLIndexType)indexType
                  indexBuffer:(id<MTLBuffer>)indexBuffer
            indexBufferOffset:(NSUInteger)indexBufferOffset;
@end

API_AVAILABLE(macos(10.11))
@protocol MTLBlitCommandEncoder <MTLCommandEncoder>
- (void)copyFromBuffer:(id<MTLBuffer>)sourceBuffer
          sourceOffset:(NSUInteger)sourceOffset
     sourceBytesPerRow:(NSUInteger)sourceBytesPerRow
   sourceBytesPerImage:(NSUInteger)sourceBytesPerImage
            sourceSize:(MTLSize)sourceSize
             toTexture:(id<MTLTexture>)destinationTexture
      destinationSlice:(NSUInteger)destinationSlice
      destinationLevel:(NSUInteger)destinationLevel
     destinationOrigin:(MTLOrigin)destinationOrigin;
- (void)generateMipmapsForTexture:(id<MTLTexture>)texture;
- (void)synchronizeResource:(id<MTLResource>)resource;
@end

@protocol MTLCommandBuffer;
// The block receives the buffer that finished. It is registered with addCompletedHandler before
// commit.
typedef void (^MTLCommandBufferHandler)(id<MTLCommandBuffer> buffer);

// enqueue reserves the buffer's place in its queue's order and commit sends it; waitUntilScheduled
// and waitUntilCompleted block the calling thread until the buffer reaches that stage.
API_AVAILABLE(macos(10.11))
@protocol MTLCommandBuffer <NSObject>
- (void)enqueue;
- (void)commit;
- (void)addCompletedHandler:(MTLCommandBufferHandler)block;
- (void)waitUntilScheduled;
- (void)waitUntilCompleted;
- (void)presentDrawable:(id<MTLDrawable>)drawable;
- (id<MTLBlitCommandEncoder>)blitCommandEncoder;
- (id<MTLRenderCommandEncoder>)renderCommandEncoderWithDescriptor:(MTLRenderPassDescriptor*)renderPassDescriptor;
@end

API_AVAILABLE(macos(10.11))
@protocol MTLCommandQueue <NSObject>
- (id<MTLCommandBuffer>)commandBuffer;
@end
