#pragma once

#import <AppKit/NSResponder.h>

#include <os/availability.h>

@class NSView;
@class NSScreen;

typedef NSUInteger NSWindowStyleMask;
typedef NS_OPTIONS(NSUInteger, NSWindowOcclusionState) {
  NSWindowOcclusionStateVisible = 1UL << 1,
};
typedef NSUInteger NSBackingStoreType;
enum
{
  NSWindowStyleMaskBorderless = 0,
  NSBackingStoreBuffered = 2
};

/** A window: a content view filling it, a first responder, and a backing scale that tests set. Its
 * frame is in screen coordinates, which count up from the bottom left of the main screen. */
@interface NSWindow : NSResponder {
  NSRect mFrame;
  NSView* mContentView;
  NSResponder* mFirstResponder; // not retained
  CGFloat mBackingScaleFactor;
  BOOL mAcceptsMouseMovedEvents;
  BOOL mKey;
  NSWindowOcclusionState mOcclusionState;
}
- (id)initWithContentRect:(NSRect)rect
                styleMask:(NSWindowStyleMask)style
                  backing:(NSBackingStoreType)backing
                    defer:(BOOL)defer;
- (NSRect)frame;
- (NSView*)contentView;
- (void)setContentView:(NSView*)view;
- (CGFloat)backingScaleFactor API_AVAILABLE(macos(10.7));
- (BOOL)makeFirstResponder:(NSResponder*)responder;
- (NSResponder*)firstResponder;
- (void)setAcceptsMouseMovedEvents:(BOOL)accepts;
- (BOOL)acceptsMouseMovedEvents;
- (NSRect)convertRectFromScreen:(NSRect)rect API_AVAILABLE(macos(10.7));
- (NSRect)convertRectToScreen:(NSRect)rect API_AVAILABLE(macos(10.7));
- (void)makeKeyAndOrderFront:(id)sender;
- (BOOL)isKeyWindow;
/** Visible while any part of the window could be seen; not when it is hidden, minimised or covered. */
- (NSWindowOcclusionState)occlusionState API_AVAILABLE(macos(10.9));
- (NSScreen*)screen;
- (void)close;
/** The display pass: the views of the content view's tree that need display are displayed. */
- (void)displayIfNeeded;
@end

@interface NSWindow (StandIn)
/** Moves the window to a screen of another scale: the content view tree hears
 * viewDidChangeBackingProperties. */
- (void)standInSetBackingScaleFactor:(CGFloat)scale;
/** What occlusionState answers from now on (visible at start). */
- (void)standInSetOcclusionState:(NSWindowOcclusionState)state;
/** Hands a mouse-moved event on as AppKit does: to the owner of each tracking area under the pointer
 * that asks for moves and is active (always; in the key window; as the key window's first
 * responder; the app counts as active only while this window is key), then, in the key window when
 * it accepts mouse-moved events, to its first responder as well, even one an area gave it to. */
- (void)standInRouteMouseMoved:(NSEvent*)event;
@end
