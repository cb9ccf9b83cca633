/*
 * Loads a VST3 module, lists its audio-effect classes and hosts one class as a combined processor
 * and controller. `Create` makes and initialises the component, then queries the processor and
 * controller interfaces from that same object. `Start` sets up processing, activates buses,
 * prepares buffers and context, and enables processing. `Process` runs one block and advances
 * project time, `Stop` undoes `Start`, and the destructor stops, releases and terminates. State
 * round-trips through an in-memory stream.
 */
#include "tools/host/ModuleHost.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstring>

namespace testhost
{

using namespace Steinberg;
using namespace Steinberg::Vst;

std::shared_ptr<LoadedModule> LoadedModule::Load(const std::string& bundlePath, std::string& error)
{
  auto module = VST3::Hosting::Module::create(bundlePath, error);
  if (!module)
    return nullptr;
  // The constructor is private, so `make_shared` cannot reach it.
  return std::shared_ptr<LoadedModule>(new LoadedModule(std::move(module)));
}

std::vector<VST3::Hosting::ClassInfo> LoadedModule::AudioClasses() const
{
  std::vector<VST3::Hosting::ClassInfo> found;
  for (auto& info : Factory().classInfos())
  {
    // Any class of another category is skipped.
    if (info.category() == kVstAudioEffectClass)
      found.push_back(info);
  }
  return found;
}

std::unique_ptr<HostedInstance> HostedInstance::Create(std::shared_ptr<LoadedModule> module, const VST3::UID& classId,
                                                       FUnknown* hostContext, std::string& error)
{
  std::unique_ptr<HostedInstance> instance(new HostedInstance());
  instance->mModule = module;
  instance->mComponent = module->Factory().createInstance<IComponent>(classId);
  if (!instance->mComponent)
  {
    error = "the factory made no component";
    return nullptr;
  }
  if (instance->mComponent->initialize(hostContext) != kResultOk)
  {
    error = "initialize failed";
    // Clearing the pointer keeps the destructor from terminating a component whose initialize
    // failed.
    instance->mComponent = nullptr;
    return nullptr;
  }
  // Both are queries on the one component, so a split processor/controller plug-in leaves one of
  // them null.
  instance->mProcessor = FUnknownPtr<IAudioProcessor>(instance->mComponent.get());
  instance->mController = FUnknownPtr<IEditController>(instance->mComponent.get());
  if (!instance->mProcessor || !instance->mController)
  {
    error = "the component is not a single-component processor and controller";
    return nullptr; // the destructor terminates the component
  }
  return instance;
}

HostedInstance::~HostedInstance()
{
  // Processing stops and the component deactivates while the buffers still exist; only then are
  // they freed.
  Stop();
  mData.unprepare();
  mController = nullptr;
  mProcessor = nullptr;
  if (mComponent)
    mComponent->terminate();
  // `mModule` is declared first, so it is destroyed last, keeping the library loaded while these
  // releases run.
  mComponent = nullptr;
}

bool HostedInstance::Start(double sampleRate, int32 maxBlock, int32 sampleSize, int32 processMode)
{
  ProcessSetup setup{processMode, sampleSize, maxBlock, sampleRate};
  if (mProcessor->setupProcessing(setup) != kResultOk)
    return false;
  // Buses are activated before `setActive(true)`, since `prepare` below sizes buffers from the
  // component's buses.
  for (auto type : {kAudio, kEvent})
  {
    for (auto dir : {kInput, kOutput})
    {
      for (int32 i = 0; i < mComponent->getBusCount(type, dir); ++i)
        mComponent->activateBus(type, dir, i, true);
    }
  }
  if (mComponent->setActive(true) != kResultOk)
    return false;
  // The SDK's prepare keeps buffers whose channel layout still fits, whatever their length.
  if (maxBlock != mBufferFrames)
    mData.unprepare();
  mData.prepare(*mComponent, maxBlock, sampleSize);
  // Remembered so `Process` can reject larger blocks: after `Start` with 512, `Process(1024)`
  // returns `kInvalidArgument`.
  mBufferFrames = maxBlock;
  mData.processMode = processMode;
  // Each start resets project time to zero and plays at a fixed 120 BPM.
  mContext = {};
  mContext.sampleRate = sampleRate;
  mContext.tempo = 120.0;
  mContext.state = ProcessContext::kPlaying | ProcessContext::kTempoValid;
  mProcessor->setProcessing(true);
  mStarted = true;
  return true;
}

void HostedInstance::Stop()
{
  if (!mStarted)
    return;
  mProcessor->setProcessing(false);
  mComponent->setActive(false);
  mStarted = false;
}

tresult HostedInstance::Process(int32 nFrames, IParameterChanges* changes, IEventList* events)
{
  if (nFrames > mBufferFrames)
    return kInvalidArgument;
  mData.numSamples = nFrames;
  mData.inputParameterChanges = changes;
  mData.inputEvents = events;
  mData.processContext = &mContext;
  tresult result = mProcessor->process(mData);
  // Time advances even when `process` fails.
  mContext.projectTimeSamples += nFrames;
  return result;
}

int32 HostedInstance::OutputChannels() const
{
  // Only the first output bus is read; with no output bus this is 0.
  return mData.numOutputs > 0 ? mData.outputs[0].numChannels : 0;
}

double HostedInstance::OutputSample(int32 channel, int32 frame) const
{
  const AudioBusBuffers& bus = mData.outputs[0];
  // The buffer type follows the sample size given to `prepare`.
  if (mData.symbolicSampleSize == kSample64)
    return bus.channelBuffers64[channel][frame];
  return bus.channelBuffers32[channel][frame];
}

bool HostedInstance::GetState(std::vector<char>& bytes)
{
  auto stream = owned(new MemoryStream());
  if (mComponent->getState(stream) != kResultOk)
    return false;
  int64 size = 0;
  // After writing, the position is the end, so `tell` gives the byte count.
  stream->tell(&size);
  bytes.assign(stream->getData(), stream->getData() + size);
  return true;
}

tresult HostedInstance::SetState(const std::vector<char>& bytes)
{
  auto stream = owned(new MemoryStream());
  int32 written = 0;
  stream->write(const_cast<char*>(bytes.data()), static_cast<int32>(bytes.size()), &written);
  // Rewound so `setState` reads from the first byte.
  stream->seek(0, IBStream::kIBSeekSet, nullptr);
  return mComponent->setState(stream);
}

} // namespace testhost
