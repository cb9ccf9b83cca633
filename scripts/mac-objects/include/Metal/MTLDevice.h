#pragma once

// A Mac's MTLDevice, as far as the bundle's sources use it: the stand-in's device names itself only,
// while MetalNanoVG makes its queue, buffers, textures, states and shader library from it. Every
// "new" method hands its object over to the caller, as Objective-C's naming rule says.
#ifdef __OBJC__
#import <Foundation/Foundation.h>

#include <Metal/MTLCommands.h>
#include <Metal/MTLPipeline.h>
#include <Metal/MTLResource.h>
#include <dispatch/dispatch.h>
#include <os/availability.h>

API_AVAILABLE(macos(10.11))
@protocol MTLDevice <NSObject>
@property(readonly) NSString* name;
- (id<MTLCommandQueue>)newCommandQueue;
- (id<MTLBuffer>)newBufferWithLength:(NSUInteger)length options:(MTLResourceOptions)options;
- (id<MTLTexture>)newTextureWithDescriptor:(MTLTextureDescriptor*)descriptor;
- (id<MTLSamplerState>)newSamplerStateWithDescriptor:(MTLSamplerDescriptor*)descriptor;
- (id<MTLDepthStencilState>)newDepthStencilStateWithDescriptor:(MTLDepthStencilDescriptor*)descriptor;
- (id<MTLLibrary>)newLibraryWithData:(dispatch_data_t)data error:(NSError**)error;
- (id<MTLRenderPipelineState>)newRenderPipelineStateWithDescriptor:(MTLRenderPipelineDescriptor*)descriptor
                                                             error:(NSError**)error;
@end
#endif
