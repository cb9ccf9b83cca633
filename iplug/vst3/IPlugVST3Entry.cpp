#include "iplug/vst3/IPlugVST3Entry.h"

#include "iplug/wdl/WdlMutex.h"

#if defined(_WIN32)
#include "iplug/IPlugTimer_win.h"
#elif defined(BRIMVALE_MACOS)
#include "iplug/IPlugPaths.h"
#endif

#include "base/source/fobject.h"
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "public.sdk/source/main/pluginfactory.h"

namespace iplug
{

using namespace Steinberg;

Vst::IComponent* MakePlug(const InstanceInfo& info)
{
  static WDL_Mutex sMutex;
  WDL_MutexLock lock(&sMutex);
  return ConstructPlug(info);
}

FUnknown* createInstance(void*)
{
  return MakePlug(InstanceInfo());
}

} // namespace iplug

#if defined(BRIMVALE_MACOS)
// The SDK's macOS entry keeps the bundle that bundleEntry received here (its moduleinit.cpp, which
// would define InitModule itself, reads it the same way).
extern void* moduleHandle;
#endif

bool InitModule()
{
#if defined(_WIN32)
  iplug::AttachTimersToThisThread();
#elif defined(BRIMVALE_MACOS)
  // The bundle the host loaded this copy of the module from.
  iplug::SetModuleBundle(moduleHandle);
#endif
  return true;
}
bool DeinitModule()
{
#if defined(_WIN32)
  iplug::DetachTimers();
#elif defined(BRIMVALE_MACOS)
  iplug::SetModuleBundle(nullptr); // the SDK lets go of the bundle next
#endif
  return true;
}

SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
  using namespace Steinberg;
  if (gPluginFactory)
  {
    gPluginFactory->addRef();
    return gPluginFactory;
  }
  const iplug::VST3ClassDescription& d = iplug::GetVST3ClassDescription();
  PFactoryInfo factoryInfo(d.vendor, d.url, d.email, PFactoryInfo::kUnicode);
  gPluginFactory = new CPluginFactory(factoryInfo);

  static const PClassInfo2 classInfo(
    FUID(d.classIdWords[0], d.classIdWords[1], d.classIdWords[2], d.classIdWords[3]).toTUID(),
    PClassInfo::kManyInstances, kVstAudioEffectClass, d.name, Vst::kSimpleModeSupported, d.subCategories, "", d.version,
    "VST 3.8.0");
  gPluginFactory->registerClass(&classInfo, iplug::createInstance, nullptr);
  return gPluginFactory;
}
