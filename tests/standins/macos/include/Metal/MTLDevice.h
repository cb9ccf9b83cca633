/*
 * The Metal device protocol, for Objective-C only; a device reports its name.
 */
#pragma once

#ifdef __OBJC__
#import <Foundation/Foundation.h>

#include <os/availability.h>

API_AVAILABLE(macos(10.11))
@protocol MTLDevice <NSObject>
- (NSString*)name;
@end
#endif
