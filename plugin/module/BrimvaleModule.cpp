// The module's one class: how the factory describes it and how an instance is built.
#include "plugin/Brimvale.h"
#include "plugin/BrimvaleIDs.h"
#include "plugin/BrimvaleVersion.h"

#include "engine/cloudseed/WideVectors.h"
#include "iplug/vst3/IPlugVST3Entry.h"

#include <mutex>

namespace iplug
{

const VST3ClassDescription& GetVST3ClassDescription()
{
  static const VST3ClassDescription description{
    brimvale::kMakerName,
    brimvale::kMakerURL,
    brimvale::kMakerEmail,
    {brimvale::kClassIdWords[0], brimvale::kClassIdWords[1], brimvale::kClassIdWords[2], brimvale::kClassIdWords[3]},
    brimvale::kProductName,
    "Instrument|Sampler",
    brimvale::kVersionString,
  };
  return description;
}

Steinberg::Vst::IComponent* ConstructPlug(const InstanceInfo& info)
{
  return new Brimvale(info);
}

} // namespace iplug

#if !defined(BRIMVALE_MACOS)
// Whether layer 0 (A) or 1 (B) of an instance this module made plays a sample: 1 when it does, 0
// when not, -1 for another object or layer. A layer keeps the path of a file that did not load (a
// session finds the file again once it is back), so only the instance can tell the render program
// (tools/render) that a sample it was given plays nothing. No host calls it; the render runs on
// Linux and Windows, so the Mac bundle does not export it.
extern "C" SMTG_EXPORT_SYMBOL int BrimvaleLayerPlaysSample(Steinberg::Vst::IComponent* instance, int layer)
{
  const auto* plug = dynamic_cast<const Brimvale*>(instance);
  if (!plug || (layer != 0 && layer != 1))
    return -1;
  // Loads and clears change the engine's samples under the state lock.
  std::lock_guard<std::recursive_mutex> lock(plug->StateMutex());
  const auto& engine = plug->GetEngine();
  return (layer == 0 ? engine.GetSampleA() : engine.GetSampleB()).left.empty() ? 0 : 1;
}
#endif

#if defined(_WIN32)
// Which build of the vector loops this module chose when it loaded, 1 for the wide one: the render
// comparison (scripts/compare-render-speed) asks the loaded module itself, as no figure of speed can
// tell it for certain. No host calls it.
extern "C" __declspec(dllexport) int BrimvaleWideVectorsChosen()
{
  return Cloudseed::WideVectorsAvailable() ? 1 : 0;
}
#endif
