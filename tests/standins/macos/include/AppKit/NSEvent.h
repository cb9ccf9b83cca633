#pragma once

#import <Foundation/Foundation.h>

@class NSWindow;

typedef NSUInteger NSEventType;
enum
{
  NSEventTypeLeftMouseDown = 1,
  NSEventTypeLeftMouseUp = 2,
  NSEventTypeRightMouseDown = 3,
  NSEventTypeRightMouseUp = 4,
  NSEventTypeMouseMoved = 5,
  NSEventTypeLeftMouseDragged = 6,
  NSEventTypeRightMouseDragged = 7,
  NSEventTypeMouseEntered = 8,
  NSEventTypeMouseExited = 9,
  NSEventTypeKeyDown = 10,
  NSEventTypeKeyUp = 11,
  NSEventTypeFlagsChanged = 12,
  NSEventTypeAppKitDefined = 13,
  NSEventTypeSystemDefined = 14,
  NSEventTypeApplicationDefined = 15,
  NSEventTypePeriodic = 16,
  NSEventTypeScrollWheel = 22,
  NSEventTypeTabletPoint = 23,
  NSEventTypeTabletProximity = 24,
  NSEventTypeOtherMouseDown = 25,
  NSEventTypeOtherMouseUp = 26,
  NSEventTypeOtherMouseDragged = 27
};

typedef unsigned long long NSEventMask;
// A type's mask bit is 1 shifted left by the type's number, so the type must be below 64 for the
// shift to be defined. For example, KeyDown is 10 and gives 1 << 10 = 1024.
static inline NSEventMask NSEventMaskFromType(NSEventType type)
{
  return 1ULL << type;
}
// Only some types have a named mask here. Any other type still gets its bit from
// NSEventMaskFromType, and NSEventMaskAny sets all 64 bits, so it matches every type.
enum : unsigned long long
{
  NSEventMaskLeftMouseDown = 1ULL << NSEventTypeLeftMouseDown,
  NSEventMaskLeftMouseUp = 1ULL << NSEventTypeLeftMouseUp,
  NSEventMaskRightMouseDown = 1ULL << NSEventTypeRightMouseDown,
  NSEventMaskRightMouseUp = 1ULL << NSEventTypeRightMouseUp,
  NSEventMaskMouseMoved = 1ULL << NSEventTypeMouseMoved,
  NSEventMaskLeftMouseDragged = 1ULL << NSEventTypeLeftMouseDragged,
  NSEventMaskRightMouseDragged = 1ULL << NSEventTypeRightMouseDragged,
  NSEventMaskMouseEntered = 1ULL << NSEventTypeMouseEntered,
  NSEventMaskMouseExited = 1ULL << NSEventTypeMouseExited,
  NSEventMaskKeyDown = 1ULL << NSEventTypeKeyDown,
  NSEventMaskKeyUp = 1ULL << NSEventTypeKeyUp,
  NSEventMaskFlagsChanged = 1ULL << NSEventTypeFlagsChanged,
  NSEventMaskScrollWheel = 1ULL << NSEventTypeScrollWheel,
  NSEventMaskAny = ~0ULL
};

typedef NSUInteger NSEventModifierFlags;
enum
{
  // The flags use bits 16 to 23, which all lie inside the high half that the device-independent
  // mask keeps. So flags & 0xffff0000 keeps every flag listed here and drops the low 16 bits.
  NSEventModifierFlagCapsLock = 1 << 16,
  NSEventModifierFlagShift = 1 << 17,
  NSEventModifierFlagControl = 1 << 18,
  NSEventModifierFlagOption = 1 << 19,
  NSEventModifierFlagCommand = 1 << 20,
  NSEventModifierFlagNumericPad = 1 << 21,
  NSEventModifierFlagHelp = 1 << 22,
  NSEventModifierFlagFunction = 1 << 23,
  NSEventModifierFlagDeviceIndependentFlagsMask = 0xffff0000UL
};

typedef short NSEventSubtype;
enum
{
  NSEventSubtypeMouseEvent = 0,
  NSEventSubtypeTabletPoint = 1,
  NSEventSubtypeTabletProximity = 2,
  NSEventSubtypeTouch = 3
};

// The characters of the keys that have no printable one (Unicode private use area).
enum
{
  NSUpArrowFunctionKey = 0xF700,
  NSDownArrowFunctionKey = 0xF701,
  NSLeftArrowFunctionKey = 0xF702,
  NSRightArrowFunctionKey = 0xF703,
  // The F keys count on from F1. F24 is F1 plus 23 (0xF704 + 0x17 = 0xF71B), and F35 is F1 plus 34
  // (0xF704 + 0x22 = 0xF726).
  NSF1FunctionKey = 0xF704,
  NSF24FunctionKey = 0xF71B,
  NSF35FunctionKey = 0xF726
};

/** An input event. Mouse positions are in the window's coordinates (origin bottom left). */
@interface NSEvent : NSObject {
  NSEventType mType;
  NSPoint mLocationInWindow;
  NSEventModifierFlags mModifierFlags;
  NSInteger mClickCount;
  NSEventSubtype mSubtype;
  unsigned short mKeyCode;
  NSString* mCharacters;
  NSString* mCharactersIgnoringModifiers;
  CGFloat mDeltaX;
  CGFloat mDeltaY;
  NSWindow* mWindow; // not retained
}
/** Where the pointer is, in screen coordinates (origin bottom left of the main screen). */
+ (NSPoint)mouseLocation;
+ (NSEventModifierFlags)modifierFlags;
- (NSEventType)type;
- (NSPoint)locationInWindow;
- (NSEventModifierFlags)modifierFlags;
- (NSInteger)clickCount;
- (NSEventSubtype)subtype;
- (unsigned short)keyCode;
- (NSString*)characters;
- (NSString*)charactersIgnoringModifiers;
- (CGFloat)deltaX;
- (CGFloat)deltaY;
- (NSWindow*)window;
- (NSTimeInterval)timestamp;
@end
