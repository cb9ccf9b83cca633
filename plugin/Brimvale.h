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

#include <string>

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
  // Any thread but the audio thread, under the state lock: hosts save and restore on threads of
  // their own while the main thread changes the samples.
  bool SerializeState(iplug::IByteChunk& chunk) const override;
  int UnserializeState(const iplug::IByteChunk& chunk, int startPos) override;
  int StateEnd(const iplug::IByteChunk& chunk, int startPos) const override;
  void LoadRestoredSamples();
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

private:
  /** Under the state lock: the layer plays the file at path and its path names it, or neither
   *  changes. */
  bool LoadSample(int layer, const char* path);
  /** Loads the layer's restored path unless the layer already plays it. */
  void RestoreSample(int layer);
  void SendMotionPreviews();
  void SendParameterValuesToEditor();

  double mPreviewPhaseA = 0.0;
  double mPreviewPhaseB = 0.25;
  brimvale::SamplePaths mSamplePaths;
  brimvale::engine::BrimvaleEngine mEngine;
  iplug::IPeakAvgSender<2, 64> mMeterSender;
};
