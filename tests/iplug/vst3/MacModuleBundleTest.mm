// The module entry of the VST3 SDK, as a host calls it, tells the resource searches which bundle is
// the module's own: the one the host loaded, not the first copy of the plug-in that the process
// made a bundle of.
#import <Foundation/Foundation.h>
#include <CoreFoundation/CoreFoundation.h>

#include <gtest/gtest.h>

#include "iplug/IPlugPaths.h"
#include "iplug/vst3/IPlugVST3Entry.h"

#include <cstdlib>
#include <string>

extern "C" bool bundleEntry(CFBundleRef);
extern "C" bool bundleExit();

// The entry's factory needs a class; none is made here.
namespace iplug
{
const VST3ClassDescription& GetVST3ClassDescription()
{
  static const VST3ClassDescription description{"", "", "", {0, 0, 0, 0}, "", "", ""};
  return description;
}

Steinberg::Vst::IComponent* ConstructPlug(const InstanceInfo&)
{
  return nullptr;
}
} // namespace iplug

namespace
{
constexpr char kID[] = "com.quillfen.test.Entered";

// +1: a bundle in the macOS layout with the plug-in's identifier, made as a host makes one.
CFBundleRef MakeBundle(NSString* path)
{
  NSString* resources = [path stringByAppendingPathComponent:@"Contents/Resources"];
  [[NSFileManager defaultManager] createDirectoryAtPath:resources
                            withIntermediateDirectories:YES
                                             attributes:nil
                                                  error:nullptr];
  [@{
    @"CFBundleIdentifier" : @(kID)
  } writeToFile:[path stringByAppendingPathComponent:@"Contents/Info.plist"]
     atomically:YES];
  return CFBundleCreate(kCFAllocatorDefault, (CFURLRef)[NSURL fileURLWithPath:path]);
}

std::string Real(const char* path)
{
  char* resolved = realpath(path, nullptr);
  const std::string real = resolved ? resolved : "";
  free(resolved);
  return real;
}
} // namespace

TEST(MacModuleBundle, TheBundleTheHostEntersWithHoldsTheResources)
{
  @autoreleasepool
  {
    char folder[] = "/tmp/MacModuleBundleTest.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    NSString* root = @(folder);
    CFBundleRef elder = MakeBundle([root stringByAppendingPathComponent:@"Old/Plug.vst3"]);
    CFBundleRef own = MakeBundle([root stringByAppendingPathComponent:@"New/Plug.vst3"]);
    ASSERT_TRUE(elder && own);
    ASSERT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.quillfen.test.Entered")), elder);

    ASSERT_TRUE(bundleEntry(own));
    iplug::WDL_String path;
    iplug::BundleResourcePath(path, kID);
    EXPECT_EQ(Real(path.Get()), Real((std::string(folder) + "/New/Plug.vst3/Contents/Resources").c_str()))
      << path.Get();
    EXPECT_TRUE(bundleExit());

    CFRelease(own);
    CFRelease(elder);
    [[NSFileManager defaultManager] removeItemAtPath:root error:nullptr];
  }
}
