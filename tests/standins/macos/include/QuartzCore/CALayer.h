#pragma once

#import <Foundation/Foundation.h>

#include <CoreGraphics/CGGeometry.h>
#include <os/availability.h>

@class CALayer;

/** What a layer asks its delegate (a layer-backed view is its layer's). */
@protocol CALayerDelegate <NSObject>
@optional
/** Gives the layer its content when it is displayed. */
- (void)displayLayer:(CALayer*)layer;
@end

/** A layer records what the view sets on it. */
@interface CALayer : NSObject {
  CGRect mFrame;
  BOOL mOpaque;
  CGFloat mContentsScale;
  id mContents;
  id mDelegate; // not retained: a view's backing layer has the view as its delegate
}
+ (id)layer;
- (CGRect)frame;
- (void)setFrame:(CGRect)frame;
- (BOOL)isOpaque;
- (void)setOpaque:(BOOL)opaque;
- (CGFloat)contentsScale API_AVAILABLE(macos(10.7));
- (void)setContentsScale:(CGFloat)scale API_AVAILABLE(macos(10.7));
/** What the layer shows in place of what it renders itself (a Metal layer: its last presented
 * drawable); nil when nothing was set, and presenting a drawable clears it. */
- (id)contents;
- (void)setContents:(id)contents;
/** Asks the delegate for the layer's content (displayLayer:). */
- (void)display;
- (id)delegate;
- (void)setDelegate:(id)delegate;
@end
