/*
 * Lists what a render pipeline is built from. A shader library yields vertex and fragment
 * functions by name, and a vertex descriptor maps buffer bytes to vertex attributes. A pipeline
 * descriptor joins these with each color attachment's pixel format, blending and write mask. A
 * device turns the pipeline, depth-stencil and sampler descriptors into state objects, which a
 * render encoder then binds. The three state protocols declare no members, since code only hands
 * them on to the encoder.
 */
#pragma once

// A Mac's Metal render pipeline, depth-stencil and sampler states with the descriptors a device makes
// them from, and the shader library and functions a pipeline runs.
#import <Foundation/Foundation.h>

#include <Metal/MTLPixelFormat.h>
#include <os/availability.h>

API_AVAILABLE(macos(10.11))
@protocol MTLFunction <NSObject>
@property(readonly) NSString* name;
@end

API_AVAILABLE(macos(10.11))
@protocol MTLLibrary <NSObject>
- (id<MTLFunction>)newFunctionWithName:(NSString*)functionName;
@end

typedef NSUInteger MTLVertexFormat;
enum
{
  // Two 32-bit floats per attribute, such as a 2D position or texture coordinate.
  MTLVertexFormatFloat2 = 29
};

typedef NSUInteger MTLVertexStepFunction;
enum
{
  // When the attribute pointer advances: never, once per vertex, or once per stepRate instances.
  MTLVertexStepFunctionConstant = 0,
  MTLVertexStepFunctionPerVertex = 1,
  MTLVertexStepFunctionPerInstance = 2
};

// offset counts bytes from the start of a vertex in the buffer at bufferIndex. For example, a
// vertex holding a Float2 position then a Float2 coordinate has offsets 0 and 8, and its layout
// has a stride of 16.
API_AVAILABLE(macos(10.11))
@interface MTLVertexAttributeDescriptor : NSObject <NSCopying>
@property(nonatomic) MTLVertexFormat format;
@property(nonatomic) NSUInteger offset;
@property(nonatomic) NSUInteger bufferIndex;
@end

API_AVAILABLE(macos(10.11))
@interface MTLVertexAttributeDescriptorArray : NSObject
- (MTLVertexAttributeDescriptor*)objectAtIndexedSubscript:(NSUInteger)index;
- (void)setObject:(MTLVertexAttributeDescriptor*)descriptor atIndexedSubscript:(NSUInteger)index;
@end

API_AVAILABLE(macos(10.11))
@interface MTLVertexBufferLayoutDescriptor : NSObject <NSCopying>
@property(nonatomic) NSUInteger stride;
@property(nonatomic) MTLVertexStepFunction stepFunction;
@property(nonatomic) NSUInteger stepRate;
@end

API_AVAILABLE(macos(10.11))
@interface MTLVertexBufferLayoutDescriptorArray : NSObject
- (MTLVertexBufferLayoutDescriptor*)objectAtIndexedSubscript:(NSUInteger)index;
- (void)setObject:(MTLVertexBufferLayoutDescriptor*)descriptor atIndexedSubscript:(NSUInteger)index;
@end

API_AVAILABLE(macos(10.11))
@interface MTLVertexDescriptor : NSObject <NSCopying>
+ (MTLVertexDescriptor*)vertexDescriptor;
// layouts are indexed by buffer index and attributes by attribute index, so an attribute's
// bufferIndex picks its layout.
@property(readonly) MTLVertexBufferLayoutDescriptorArray* layouts;
@property(readonly) MTLVertexAttributeDescriptorArray* attributes;
@end

typedef NSUInteger MTLBlendFactor;
enum
{
  // Blending computes source times its factor plus destination times its factor. Premultiplied
  // alpha uses One and OneMinusSourceAlpha, so a source alpha of 0.25 keeps 75 percent of the
  // destination.
  MTLBlendFactorZero = 0,
  MTLBlendFactorOne = 1,
  MTLBlendFactorSourceColor = 2,
  MTLBlendFactorOneMinusSourceColor = 3,
  MTLBlendFactorSourceAlpha = 4,
  MTLBlendFactorOneMinusSourceAlpha = 5,
  MTLBlendFactorDestinationColor = 6,
  MTLBlendFactorOneMinusDestinationColor = 7,
  MTLBlendFactorDestinationAlpha = 8,
  MTLBlendFactorOneMinusDestinationAlpha = 9,
  MTLBlendFactorSourceAlphaSaturated = 10
};

typedef NSUInteger MTLColorWriteMask;
enum
{
  // One bit per channel with alpha lowest; All, 15, is the OR of the four, and None leaves the
  // attachment unwritten.
  MTLColorWriteMaskNone = 0,
  MTLColorWriteMaskAlpha = 1,
  MTLColorWriteMaskBlue = 2,
  MTLColorWriteMaskGreen = 4,
  MTLColorWriteMaskRed = 8,
  MTLColorWriteMaskAll = 15
};

API_AVAILABLE(macos(10.11))
@interface MTLRenderPipelineColorAttachmentDescriptor : NSObject <NSCopying>
@property(nonatomic) MTLPixelFormat pixelFormat;
// The factors below take effect only while blending is enabled.
@property(nonatomic, getter=isBlendingEnabled) BOOL blendingEnabled;
@property(nonatomic) MTLBlendFactor sourceRGBBlendFactor;
@property(nonatomic) MTLBlendFactor destinationRGBBlendFactor;
@property(nonatomic) MTLBlendFactor sourceAlphaBlendFactor;
@property(nonatomic) MTLBlendFactor destinationAlphaBlendFactor;
@property(nonatomic) MTLColorWriteMask writeMask;
@end

API_AVAILABLE(macos(10.11))
@interface MTLRenderPipelineColorAttachmentDescriptorArray : NSObject
- (MTLRenderPipelineColorAttachmentDescriptor*)objectAtIndexedSubscript:(NSUInteger)index;
- (void)setObject:(MTLRenderPipelineColorAttachmentDescriptor*)descriptor atIndexedSubscript:(NSUInteger)index;
@end

API_AVAILABLE(macos(10.11))
@interface MTLRenderPipelineDescriptor : NSObject <NSCopying>
@property(nonatomic, strong) id<MTLFunction> vertexFunction;
@property(nonatomic, strong) id<MTLFunction> fragmentFunction;
// Copied on assignment, like the other copy properties here.
@property(nonatomic, copy) MTLVertexDescriptor* vertexDescriptor;
@property(readonly) MTLRenderPipelineColorAttachmentDescriptorArray* colorAttachments;
// Has to match the pixel format of the stencil texture in the render pass the pipeline draws into.
@property(nonatomic) MTLPixelFormat stencilAttachmentPixelFormat;
@end

API_AVAILABLE(macos(10.11))
@protocol MTLRenderPipelineState <NSObject>
@end

typedef NSUInteger MTLCompareFunction;
enum
{
  // The test a stored stencil value is compared with against the encoder's reference value.
  MTLCompareFunctionNever = 0,
  MTLCompareFunctionLess = 1,
  MTLCompareFunctionEqual = 2,
  MTLCompareFunctionLessEqual = 3,
  MTLCompareFunctionGreater = 4,
  MTLCompareFunctionNotEqual = 5,
  MTLCompareFunctionGreaterEqual = 6,
  MTLCompareFunctionAlways = 7
};

typedef NSUInteger MTLStencilOperation;
enum
{
  MTLStencilOperationKeep = 0,
  MTLStencilOperationZero = 1,
  MTLStencilOperationReplace = 2,
  // Clamp stops at the ends of the range and Wrap rolls over: with 8 bits, incrementing 255 clamps
  // to 255 but wraps to 0.
  MTLStencilOperationIncrementClamp = 3,
  MTLStencilOperationDecrementClamp = 4,
  MTLStencilOperationInvert = 5,
  MTLStencilOperationIncrementWrap = 6,
  MTLStencilOperationDecrementWrap = 7
};

// Picks the operation for each outcome: the stencil test fails, the depth test fails, or both
// pass.
API_AVAILABLE(macos(10.11))
@interface MTLStencilDescriptor : NSObject <NSCopying>
@property(nonatomic) MTLCompareFunction stencilCompareFunction;
@property(nonatomic) MTLStencilOperation stencilFailureOperation;
@property(nonatomic) MTLStencilOperation depthFailureOperation;
@property(nonatomic) MTLStencilOperation depthStencilPassOperation;
@end

API_AVAILABLE(macos(10.11))
@interface MTLDepthStencilDescriptor : NSObject <NSCopying>
@property(nonatomic) MTLCompareFunction depthCompareFunction;
// Front and back faces keep separate stencil rules, each stored as a copy.
@property(nonatomic, copy) MTLStencilDescriptor* frontFaceStencil;
@property(nonatomic, copy) MTLStencilDescriptor* backFaceStencil;
@end

API_AVAILABLE(macos(10.11))
@protocol MTLDepthStencilState <NSObject>
@end

typedef NSUInteger MTLSamplerMinMagFilter;
enum
{
  MTLSamplerMinMagFilterNearest = 0,
  MTLSamplerMinMagFilterLinear = 1
};

typedef NSUInteger MTLSamplerMipFilter;
enum
{
  // NotMipmapped samples only the base level; Nearest and Linear pick one level or blend two.
  MTLSamplerMipFilterNotMipmapped = 0,
  MTLSamplerMipFilterNearest = 1,
  MTLSamplerMipFilterLinear = 2
};

typedef NSUInteger MTLSamplerAddressMode;
enum
{
  // What a coordinate outside 0 to 1 reads: the edge texel, the mirrored edge, a repeat, or a
  // mirrored repeat.
  MTLSamplerAddressModeClampToEdge = 0,
  MTLSamplerAddressModeMirrorClampToEdge = 1,
  MTLSamplerAddressModeRepeat = 2,
  MTLSamplerAddressModeMirrorRepeat = 3
};

API_AVAILABLE(macos(10.11))
@interface MTLSamplerDescriptor : NSObject <NSCopying>
@property(nonatomic) MTLSamplerMinMagFilter minFilter;
@property(nonatomic) MTLSamplerMinMagFilter magFilter;
@property(nonatomic) MTLSamplerMipFilter mipFilter;
@property(nonatomic) MTLSamplerAddressMode sAddressMode;
@property(nonatomic) MTLSamplerAddressMode tAddressMode;
@end

API_AVAILABLE(macos(10.11))
@protocol MTLSamplerState <NSObject>
@end
