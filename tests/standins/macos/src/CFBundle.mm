// CFBundle as macOS keeps it: one bundle object per folder, each read from the macOS layout
// (Contents/Info.plist, or Resources/Info.plist of a framework), and a process-wide table in the
// order the bundles were made, so that a search by identifier finds the first of two copies of one
// bundle (macOS, too, answers with one copy of its choosing, not necessarily the caller's). GNUstep's NSBundle cannot stand in: it turns a second bundle with a known identifier into
// the first one.
#import <Foundation/Foundation.h>

#include <CoreFoundation/CoreFoundation.h>

#include <algorithm>
#include <mutex>
#include <vector>

@interface StandInCFBundle : NSObject {
@public
  NSString* mPath;
  NSString* mContents; // the folder that holds Info.plist and Resources
  NSDictionary* mInfo;
}
@end

namespace
{
std::mutex sMutex;
std::vector<StandInCFBundle*> sBundles; // not retained: a bundle leaves the table as it goes

bool IsFolder(NSString* path)
{
  BOOL isFolder = NO;
  return [[NSFileManager defaultManager] fileExistsAtPath:path isDirectory:&isFolder] && isFolder;
}

// +1; the table's bundle for the folder, or a new one that joins the table last.
StandInCFBundle* BundleAt(NSString* path)
{
  path = [path stringByStandardizingPath];
  if (!IsFolder(path))
    return nil;
  std::lock_guard<std::mutex> lock(sMutex);
  for (StandInCFBundle* bundle : sBundles)
    if ([bundle->mPath isEqualToString:path])
      return [bundle retain];
  StandInCFBundle* bundle = [[StandInCFBundle alloc] init];
  bundle->mPath = [path copy];
  NSString* contents = [path stringByAppendingPathComponent:@"Contents"];
  bundle->mContents = [(IsFolder(contents) ? contents : path) copy];
  NSString* info = IsFolder(contents) ? [contents stringByAppendingPathComponent:@"Info.plist"]
                                      : [path stringByAppendingPathComponent:@"Resources/Info.plist"];
  bundle->mInfo = [[NSDictionary alloc] initWithContentsOfFile:info];
  sBundles.push_back(bundle);
  return bundle;
}

CFURLRef CopyFileURL(NSString* path, bool isFolder)
{
  return (CFURLRef)[[NSURL alloc] initFileURLWithPath:path isDirectory:isFolder ? YES : NO];
}
} // namespace

@implementation StandInCFBundle
- (void)dealloc
{
  {
    std::lock_guard<std::mutex> lock(sMutex);
    sBundles.erase(std::remove(sBundles.begin(), sBundles.end(), self), sBundles.end());
  }
  [mPath release];
  [mContents release];
  [mInfo release];
  [super dealloc];
}
@end

static StandInCFBundle* Bundle(CFBundleRef bundle)
{
  return (StandInCFBundle*)bundle;
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef url)
{
  return url ? (CFBundleRef)BundleAt([(NSURL*)url path]) : nullptr;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
{
  return bundle ? CopyFileURL(Bundle(bundle)->mPath, true) : nullptr;
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle)
{
  return bundle ? CopyFileURL([Bundle(bundle)->mContents stringByAppendingPathComponent:@"Resources"], true) : nullptr;
}

CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle)
{
  NSString* name = bundle ? [Bundle(bundle)->mInfo objectForKey:@"CFBundleExecutable"] : nil;
  if (!name)
    return nullptr;
  NSString* folder = Bundle(bundle)->mContents;
  if (![folder isEqualToString:Bundle(bundle)->mPath])
    folder = [folder stringByAppendingPathComponent:@"MacOS"];
  NSString* path = [folder stringByAppendingPathComponent:name];
  return [[NSFileManager defaultManager] fileExistsAtPath:path] ? CopyFileURL(path, false) : nullptr;
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle)
{
  return bundle ? (CFStringRef)[Bundle(bundle)->mInfo objectForKey:@"CFBundleIdentifier"] : nullptr;
}

CFBundleRef CFBundleGetMainBundle(void)
{
  static StandInCFBundle* const main = BundleAt([[NSBundle mainBundle] bundlePath]);
  return (CFBundleRef)main;
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier)
{
  std::lock_guard<std::mutex> lock(sMutex);
  for (StandInCFBundle* bundle : sBundles)
    if ([[bundle->mInfo objectForKey:@"CFBundleIdentifier"] isEqual:(NSString*)identifier])
      return (CFBundleRef)bundle;
  return nullptr;
}
