// Named colour spaces: a space is an object that knows its name and nothing of colour matching.
#import <Foundation/Foundation.h>

#include <CoreGraphics/CoreGraphics.h>

const CFStringRef kCGColorSpaceSRGB = (CFStringRef) @"kCGColorSpaceSRGB";

@interface StandInColorSpace : NSObject {
@public
  NSString* mName;
}
@end

@implementation StandInColorSpace
- (void)dealloc
{
  [mName release];
  [super dealloc];
}
@end

CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name)
{
  if (!name || ![(NSString*)name isEqualToString:(NSString*)kCGColorSpaceSRGB])
    return nullptr;
  StandInColorSpace* space = [[StandInColorSpace alloc] init];
  space->mName = [(NSString*)name copy];
  return (CGColorSpaceRef)space;
}

CFStringRef CGColorSpaceCopyName(CGColorSpaceRef space)
{
  return (CFStringRef)[((StandInColorSpace*)space)->mName retain];
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space)
{
  [(id)space retain];
  return space;
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
  [(id)space release];
}
