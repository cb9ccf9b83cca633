// The instrument: one object per instance, at once the VST3 processor, edit controller and editor
// delegate. It owns the sound engine, the meter sender, the sample paths and the 37 parameters.
#pragma once

#include "plugin/BrimvaleIDs.h"
#include "plugin/BrimvaleSamplePaths.h"
#include "plugin/editor/BrimvaleEditorHost.h"

#include "engine/BrimvaleEngine.h"
#include "igraphics/IGraphicsEditorDelegate.h"
#include "iplug/IPlugPeakAvgSender.h"
#include "iplug/vst3/IPlugVST3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace brimvale
{
struct RestoredSamples;
}

class Brimvale : public iplug::IPlugVST3<iplug::igraphics::IGEditorDelegate>, public brimvale::editor::EditorHost
{
public:
  explicit Brimvale(const iplug::InstanceInfo& info);
  ~Brimvale() override;

  // Audio thread.
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override;
  void OnReset() override;
  brimvale::engine::BrimvaleEngine::Params ReadEngineParams() const;

  // Main thread: the timer's, and the editor's.
  void OnIdle() override;
  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override;
  // Any thread but the audio thread: hosts save and restore on threads of their own while the
  // main thread changes the samples. A save and a restore's commit hold the state lock; a restore
  // decodes the samples its state names before it takes the lock.
  bool SerializeState(iplug::IByteChunk& chunk) const override;
  int UnserializeState(const iplug::IByteChunk& chunk, int startPos) override;
  int StateEnd(const iplug::IByteChunk& chunk, int startPos) const override;
  std::unique_ptr<iplug::IStatePreparation> PrepareState(const iplug::IByteChunk& chunk, int startPos,
                                                         uint64_t ticket) override;
  int CommitState(const iplug::IByteChunk& chunk, int startPos, uint64_t ticket,
                  iplug::IStatePreparation* prepared) override;
  /** On the timer after a state restore: every control's value, both sample labels and the
   *  speed-mode knobs. */
  void OnRestoreState() override;

  // Main thread: the editor keeps the proportion of its design size within its scale range.
  bool OnHostRequestingSupportedViewConfiguration(int width, int height) override;
  bool ConstrainEditorResize(int& width, int& height) const override;
  void OnHostSelectedViewConfiguration(int width, int height) override;
  void OnParentWindowResize(int width, int height) override;

  // Main thread: the editor's side of the plug-in. The editor is open while a surface exists.
  bool LoadSampleA(const char* path) override;
  bool LoadSampleB(const char* path) override;
  void UpdateSampleLoadLabels();
  void UpdateSampleSpeedModeControls() override;
  void ResetToInitState() override;

  std::string GetSampleAPath() const override { return mSamplePaths.Get(brimvale::SamplePaths::kLayerA); }
  std::string GetSampleBPath() const override { return mSamplePaths.Get(brimvale::SamplePaths::kLayerB); }
  bool IsSampleAMissing() const override { return mSamplePaths.IsMissing(brimvale::SamplePaths::kLayerA); }
  bool IsSampleBMissing() const override { return mSamplePaths.IsMissing(brimvale::SamplePaths::kLayerB); }
  /** What plays; read it only while nothing loads or clears a sample. */
  const brimvale::engine::BrimvaleEngine& GetEngine() const { return mEngine; }
  double GetPreviewPhaseA() const { return mPreviewPhaseA; }
  double GetPreviewPhaseB() const { return mPreviewPhaseB; }

  static constexpr uint32_t kStateMagic = 0x42565331; // 'BVS1'
  static constexpr uint32_t kStateVersion = 1;

protected:
  /** With no lock held, for a drop and a restore alike: the layer's sample decoded from path. */
  virtual bool DecodeSample(int layer, const char* path, brimvale::engine::SampleBuffer& out) const;

private:
  /** Decodes with no lock held, then the layer plays the file at path and its path names it, or
   *  neither changes. */
  bool LoadSample(int layer, const char* path);
  /** Under the state lock: unless a change that started after ticket has set the layer already,
   *  the layer plays sample (which takes what the layer held, for the caller to free unlocked) and
   *  its path becomes path. */
  bool CommitSample(int layer, uint64_t ticket, brimvale::engine::SampleBuffer& sample, std::string path, bool loaded);
  /** With no lock held: decodes each restored path that its layer does not play already. */
  void LoadRestoredSamples(brimvale::RestoredSamples& restored);
  bool CommitRestoredSamples(brimvale::RestoredSamples& restored, uint64_t ticket);
  void SendMotionPreviews();
  void SendParameterValuesToEditor();

  double mPreviewPhaseA = 0.0;
  double mPreviewPhaseB = 0.25;
  brimvale::SamplePaths mSamplePaths;
  /** Under the state lock: the ticket of the change that last set each layer. */
  std::array<uint64_t, 2> mLayerTickets{};
  brimvale::engine::BrimvaleEngine mEngine;
  iplug::IPeakAvgSender<2, 64> mMeterSender;
};
