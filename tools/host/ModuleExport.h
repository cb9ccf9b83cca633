// Finds an export of the module that made an object, from the object's own code: the SDK's module
// loader keeps its library handle to itself.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace testhost
{

// The address of the named export of the module whose code implements object; null when that
// module exports no such name.
void* FindModuleExport(Steinberg::FUnknown& object, const char* name);

} // namespace testhost
