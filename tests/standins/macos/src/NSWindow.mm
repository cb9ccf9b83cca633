#import <AppKit/AppKit.h>

@implementation NSWindow
- (id)initWithContentRect:(NSRect)rect
                styleMask:(NSWindowStyleMask)style
                  backing:(NSBackingStoreType)backing
                    defer:(BOOL)defer
{
  (void)style;
  (void)backing;
  (void)defer;
  if ((self = [super init]))
  {
    mFrame = rect;
    mBackingScaleFactor = [[NSScreen mainScreen] backingScaleFactor];
    mOcclusionState = NSWindowOcclusionStateVisible;
    [self
      setContentView:[[[NSView alloc] initWithFrame:NSMakeRect(0, 0, rect.size.width, rect.size.height)] autorelease]];
  }
  return self;
}
- (void)dealloc
{
  [mContentView standInSetWindow:nil];
  [mContentView release];
  [super dealloc];
}
- (NSRect)frame
{
  return mFrame;
}
- (NSView*)contentView
{
  return mContentView;
}
- (void)setContentView:(NSView*)view
{
  if (view == mContentView)
    return;
  [mContentView standInSetWindow:nil];
  [mContentView setNextResponder:nil];
  [view retain];
  [mContentView release];
  mContentView = view;
  [mContentView setNextResponder:self];
  [mContentView standInSetWindow:self];
}
- (CGFloat)backingScaleFactor
{
  return mBackingScaleFactor;
}
static void TellBackingChanged(NSView* view)
{
  [view viewDidChangeBackingProperties];
  [view setNeedsDisplay:YES];
  for (NSView* v in [view subviews])
    TellBackingChanged(v);
}
- (void)standInSetBackingScaleFactor:(CGFloat)scale
{
  mBackingScaleFactor = scale;
  TellBackingChanged(mContentView);
}
- (BOOL)makeFirstResponder:(NSResponder*)responder
{
  if (mFirstResponder == responder)
    return YES;
  if (mFirstResponder && ![mFirstResponder resignFirstResponder])
    return NO;
  mFirstResponder = nil;
  if (responder && ![responder becomeFirstResponder])
    return NO;
  mFirstResponder = responder;
  return YES;
}
- (NSResponder*)firstResponder
{
  return mFirstResponder ? mFirstResponder : self;
}
- (void)setAcceptsMouseMovedEvents:(BOOL)accepts
{
  mAcceptsMouseMovedEvents = accepts;
}
- (BOOL)acceptsMouseMovedEvents
{
  return mAcceptsMouseMovedEvents;
}
- (NSRect)convertRectFromScreen:(NSRect)rect
{
  return NSOffsetRect(rect, -mFrame.origin.x, -mFrame.origin.y);
}
- (NSRect)convertRectToScreen:(NSRect)rect
{
  return NSOffsetRect(rect, mFrame.origin.x, mFrame.origin.y);
}
- (void)makeKeyAndOrderFront:(id)sender
{
  (void)sender;
  mKey = YES;
}
- (BOOL)isKeyWindow
{
  return mKey;
}
- (NSWindowOcclusionState)occlusionState
{
  return mOcclusionState;
}
- (void)standInSetOcclusionState:(NSWindowOcclusionState)state
{
  mOcclusionState = state;
}
- (NSScreen*)screen
{
  return [NSScreen mainScreen];
}
- (void)close
{
  mKey = NO;
}
- (void)displayIfNeeded
{
  [mContentView displayIfNeeded];
}

static BOOL TrackingAreaIsActive(NSTrackingArea* area, NSView* view, NSWindow* window)
{
  const NSTrackingAreaOptions options = [area options];
  if (options & NSTrackingActiveAlways)
    return YES;
  if (![window isKeyWindow])
    return NO;
  return !(options & NSTrackingActiveWhenFirstResponder) || [window firstResponder] == view;
}

static void AddMoveReceivers(NSView* view, NSWindow* window, NSPoint inWindow, NSMutableArray* receivers)
{
  if ([view isHidden])
    return;
  const NSPoint p = [view convertPoint:inWindow fromView:nil];
  for (NSTrackingArea* area in [view trackingAreas])
  {
    const NSRect rect = ([area options] & NSTrackingInVisibleRect) ? [view bounds] : [area rect];
    if (([area options] & NSTrackingMouseMoved) && NSMouseInRect(p, rect, [view isFlipped]) &&
        TrackingAreaIsActive(area, view, window))
      [receivers addObject:[area owner]];
  }
  for (NSView* v in [view subviews])
    AddMoveReceivers(v, window, inWindow, receivers);
}

- (void)standInRouteMouseMoved:(NSEvent*)event
{
  NSMutableArray* receivers = [NSMutableArray array];
  AddMoveReceivers(mContentView, self, [event locationInWindow], receivers);
  if (mKey && mAcceptsMouseMovedEvents)
    [receivers addObject:[self firstResponder]];
  for (NSResponder* receiver in receivers)
    [receiver mouseMoved:event];
}
@end
