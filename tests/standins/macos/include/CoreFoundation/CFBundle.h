#pragma once

#include <CoreFoundation/CFBase.h>

CF_EXTERN_C_BEGIN
/** The bundle at the folder url, made on first use; later calls for that folder return the same
 * bundle, +1. Null when there is no such folder. Not toll-free bridged with NSBundle. */
CFBundleRef CFBundleCreate(CFAllocatorRef alloc, CFURLRef url);
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
/** Contents/Resources, or Resources of a bundle without Contents (a framework). */
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
/** The file that CFBundleExecutable names, in Contents/MacOS or (a framework) the bundle's own
 * folder; null when the bundle names none or it is missing. */
CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
CFBundleRef CFBundleGetMainBundle(void);
/** Of the bundles that exist, the first made with that identifier (another copy of the same
 * bundle made later is not found this way). */
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier);
CF_EXTERN_C_END
