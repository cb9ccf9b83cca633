#pragma once

// Cocoa.h of a Mac, and the NSPasteboard reading calls (macOS 10.6 on) that the VST3 SDK's clipboard
// uses and the stand-ins lack.
#import <Foundation/Foundation.h>
#import <AppKit/AppKit.h>
@interface NSPasteboard (CheckAdditions)
- (BOOL)canReadItemWithDataConformingToTypes:(NSArray*)types;
- (NSArray*)readObjectsForClasses:(NSArray*)classArray options:(NSDictionary*)options;
@end
