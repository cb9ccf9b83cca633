/*
 * Declares dyld's image calls in the order a loader uses them: add an image by path, look a symbol
 * up in it, take the symbol's address, and later unlink the module that holds it.
 */
#pragma once

// dyld's image and symbol calls that the VST3 SDK's library loader names.
#include <stdint.h>
struct mach_header;
// NSSymbol and NSModule point to structs that are never defined, so they serve only as handles
// passed back to these calls.
typedef struct __NSSymbol* NSSymbol;
typedef struct __NSModule* NSModule;
#define NSADDIMAGE_OPTION_RETURN_ON_ERROR 0x1
#define NSADDIMAGE_OPTION_WITH_SEARCHING 0x2
#define NSLOOKUPSYMBOLINIMAGE_OPTION_BIND_NOW 0x1
#define NSLOOKUPSYMBOLINIMAGE_OPTION_RETURN_ON_ERROR 0x4
#define NSUNLINKMODULE_OPTION_NONE 0x0
#ifdef __cplusplus
extern "C"
{
#endif
  const struct mach_header* NSAddImage(const char* image_name, uint32_t options);
  NSSymbol NSLookupSymbolInImage(const struct mach_header* image, const char* symbolName, uint32_t options);
  void* NSAddressOfSymbol(NSSymbol symbol);
  NSModule NSModuleForSymbol(NSSymbol symbol);
  bool NSUnLinkModule(NSModule module, uint32_t options);
#ifdef __cplusplus
}
#endif
