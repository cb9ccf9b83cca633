/*
 * Declares Metal's memory objects: buffers whose bytes the CPU reaches through contents, and
 * textures that take and give pixels by region. It also declares the storage, option and usage
 * values a device reads when it makes them, which a texture's descriptor carries. The inline
 * helpers build origins, sizes and regions by value for the region copies, here and in the blit
 * encoder.
 */
#pragma once

// A Mac's Metal buffers and textures, with the regions that copies into and out of textures name.
#import <Foundation/Foundation.h>

#include <Metal/MTLPixelFormat.h>
#include <os/availability.h>

typedef NSUInteger MTLStorageMode;
enum
{
  MTLStorageModeShared = 0,
  MTLStorageModeManaged = 1,
  MTLStorageModePrivate = 2
};

/** A buffer's CPU cache mode in the low bits, its storage mode from bit 4. */
typedef NSUInteger MTLResourceOptions;
// The cache mode fills the low bits and the storage mode is shifted left by 4. For example,
// Private with WriteCombined is 2 << 4 | 1, which is 33.
enum
{
  MTLResourceCPUCacheModeDefaultCache = 0,
  MTLResourceCPUCacheModeWriteCombined = 1,
  MTLResourceStorageModeShared = MTLStorageModeShared << 4,
  MTLResourceStorageModeManaged = MTLStorageModeManaged << 4,
  MTLResourceStorageModePrivate = MTLStorageModePrivate << 4
};

// A bit set, so one texture can be both sampled and rendered into, 1 | 4.
typedef NSUInteger MTLTextureUsage;
enum
{
  MTLTextureUsageShaderRead = 1,
  MTLTextureUsageShaderWrite = 2,
  MTLTextureUsageRenderTarget = 4
};

typedef struct
{
  NSUInteger x, y, z;
} MTLOrigin;
typedef struct
{
  NSUInteger width, height, depth;
} MTLSize;
typedef struct
{
  MTLOrigin origin;
  MTLSize size;
} MTLRegion;

// Inline in Metal's headers: the framework exports no such functions.
static inline MTLOrigin MTLOriginMake(NSUInteger x, NSUInteger y, NSUInteger z)
{
  MTLOrigin origin = {x, y, z};
  return origin;
}
static inline MTLSize MTLSizeMake(NSUInteger width, NSUInteger height, NSUInteger depth)
{
  MTLSize size = {width, height, depth};
  return size;
}
static inline MTLRegion MTLRegionMake2D(NSUInteger x, NSUInteger y, NSUInteger width, NSUInteger height)
{
  // A 2D region starts at z 0 with depth 1, so it covers exactly one slice.
  MTLRegion region = {{x, y, 0}, {width, height, 1}};
  return region;
}

API_AVAILABLE(macos(10.11))
@protocol MTLResource <NSObject>
@property(readonly) MTLStorageMode storageMode;
@end

API_AVAILABLE(macos(10.11))
@protocol MTLBuffer <MTLResource>
@property(readonly) NSUInteger length;
- (void*)contents;
@end

API_AVAILABLE(macos(10.11))
@protocol MTLTexture <MTLResource>
@property(readonly) MTLPixelFormat pixelFormat;
// The format fixes the bytes per pixel behind bytesPerRow in replaceRegion and getBytes: a
// 100-pixel row is 400 bytes in RGBA8Unorm and 100 bytes in R8Unorm.
@property(readonly) NSUInteger width;
@property(readonly) NSUInteger height;
- (void)replaceRegion:(MTLRegion)region
          mipmapLevel:(NSUInteger)level
            withBytes:(const void*)bytes
          bytesPerRow:(NSUInteger)bytesPerRow;
- (void)getBytes:(void*)bytes
     bytesPerRow:(NSUInteger)bytesPerRow
      fromRegion:(MTLRegion)region
     mipmapLevel:(NSUInteger)level;
@end

API_AVAILABLE(macos(10.11))
@interface MTLTextureDescriptor : NSObject <NSCopying>
+ (MTLTextureDescriptor*)texture2DDescriptorWithPixelFormat:(MTLPixelFormat)pixelFormat
                                                      width:(NSUInteger)width
                                                     height:(NSUInteger)height
                                                  mipmapped:(BOOL)mipmapped;
// The usage and storage mode are read when the device makes the texture, so they are set before
// newTextureWithDescriptor.
@property(nonatomic) MTLTextureUsage usage;
@property(nonatomic) MTLStorageMode storageMode;
@end
