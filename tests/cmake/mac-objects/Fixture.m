// The object check's fixture: one class with the product's suffix, one without, and a call that
// no library of the Mac answers beside calls that libSystem and libobjc do.
#import <Foundation/Foundation.h>

#include <stdlib.h>
#include <string.h>

int FixtureCallNobodyDefines(void);

@interface FixtureView_vBrimvale_vst3 : NSObject
@end

@implementation FixtureView_vBrimvale_vst3
@end

@interface FixtureUnsuffixed : NSObject
@end

@implementation FixtureUnsuffixed
- (int)answer
{
  return FixtureCallNobodyDefines() + (int)strlen(getenv("HOME"));
}
@end
