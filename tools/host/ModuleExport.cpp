#include "tools/host/ModuleExport.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace testhost
{

void* FindModuleExport(Steinberg::FUnknown& object, const char* name)
{
  // A VST3 interface pointer points at its table of functions, as in COM: the first of them,
  // queryInterface, is code of the module that made the object.
  void* const code = (*reinterpret_cast<void* const* const*>(&object))[0];
#if defined(_WIN32)
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(code), &module))
    return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(module, name));
#else
  Dl_info where{};
  if (!dladdr(code, &where) || !where.dli_fname)
    return nullptr;
  // Already loaded, so this only counts one more user of the library, given back at once: the
  // module's loader keeps it loaded.
  void* const module = dlopen(where.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (!module)
    return nullptr;
  void* const symbol = dlsym(module, name);
  dlclose(module);
  return symbol;
#endif
}

} // namespace testhost
