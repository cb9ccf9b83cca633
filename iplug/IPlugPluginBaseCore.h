#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "iplug/IPlugConfig.h"
#include "iplug/IPlugConstants.h"
#include "iplug/IPlugEditorDelegate.h"
#include "iplug/IPlugHost.h"
#include "iplug/IPlugStructs.h"
#include "iplug/IPlugVersion.h"

namespace iplug
{

struct FxpParamsRecord;

/** What a restore read from outside its state (the files the state names) before it took the
 *  state lock, kept by the plug-in for the commit. */
class IStatePreparation
{
public:
  virtual ~IStatePreparation() = default;
};

/** The plug-in's identity, parameters and presets, and the framework's state formats: the
 *  parameter chunk, the preset list chunk and the older VST2 preset and bank files.
 *
 *  It reaches the parameters and the change notifications through the plug-in's editor delegate,
 *  which the template IPluginBase joins to it in one object. Its member functions live in
 *  IPlugPluginBaseCore.cpp (identity and parameters), IPlugPluginBasePresets.cpp (the preset list)
 *  and IPlugPluginBaseFxp.cpp (the VST2 files). */
class IPluginBaseCore
{
public:
  using ParamFunc = std::function<void(int paramIdx, IParam& param)>;

  /** delegate is the plug-in object's editor delegate, constructed before this core. */
  IPluginBaseCore(IEditorDelegate& delegate, const Config& config, EAPI plugAPI);
  virtual ~IPluginBaseCore();

  IPluginBaseCore(const IPluginBaseCore&) = delete;
  IPluginBaseCore& operator=(const IPluginBaseCore&) = delete;

  // Identity.
  const char* GetPluginName() const { return mPluginName.Get(); }
  const char* GetProductName() const { return mProductName.Get(); }
  const char* GetMfrName() const { return mMfrName.Get(); }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  /** The packed version, or major * 10000 + minor * 100 + patch. */
  int GetPluginVersion(bool decimal) const { return decimal ? GetDecimalVersion(mVersion) : mVersion; }
  void GetPluginVersionStr(WDL_String& str) const { GetVersionStr(mVersion, str); }
  int GetHostVersion(bool decimal) const { return decimal ? GetDecimalVersion(mHostVersion) : mHostVersion; }
  void GetHostVersionStr(WDL_String& str) const { GetVersionStr(mHostVersion, str); }
  EHost GetHost() const { return mHost; }
  EAPI GetAPI() const { return mAPI; }
  const char* GetAPIStr() const { return iplug::GetAPIStr(mAPI); }
  const char* GetArchStr() const { return iplug::GetArchStr(); }
  void GetBuildInfoStr(WDL_String& str, const char* date, const char* time) const
  {
    iplug::GetBuildInfoStr(str, mVersion, mAPI, date, time);
  }
  bool DoesStateChunks() const { return mStateChunks; }
  bool HasUI() const { return mHasUI; }
  bool GetHostResizeEnabled() const { return mHostResize; }
  const char* GetBundleID() const { return mBundleID.Get(); }
  const char* GetAppGroupID() const { return mAppGroupID.Get(); }

  // The distinct parameter group names, in order of first appearance.
  /** The group's position, adding it when new. */
  int AddParamGroup(const char* name);
  int NParamGroups() const { return mParamGroups.GetSize(); }
  const char* GetParamGroupName(int idx) const;

  // Hooks.
  virtual void InformHostOfParameterDetailsChange() {}
  virtual bool SerializeState(IByteChunk& chunk) const { return SerializeParams(chunk); }
  /** Restores the state at startPos; by default its parameter values. A plug-in whose state needs
   *  slow work restores it here through RestoreState and overrides the two halves below (and so
   *  CommitState, which would otherwise call back here). */
  virtual int UnserializeState(const IByteChunk& chunk, int startPos) { return UnserializeParams(chunk, startPos); }
  /** A restore's slow half, with no lock held: what the state at startPos needs from outside (the
   *  files it names), kept for CommitState. The default has nothing to prepare. */
  virtual std::unique_ptr<IStatePreparation> PrepareState(const IByteChunk& chunk, int startPos, uint64_t ticket);
  /** A restore's quick half, under the state lock: applies the state with what PrepareState kept.
   *  Returns the position after the state, -1 when it is damaged, or kPrepareStateAgain when the
   *  plug-in changed since in a way that leaves the preparation out of date (nothing changed then).
   *  The default is UnserializeState, as the parameter values: a change that started later and set
   *  them already leaves them as they are. */
  virtual int CommitState(const IByteChunk& chunk, int startPos, uint64_t ticket, IStatePreparation* prepared);
  static constexpr int kPrepareStateAgain = -2;
  /** Where the state at startPos ends, or -1 when it is not one UnserializeState would restore in
   *  full; changes nothing. A state it accepts is restored by UnserializeState without failing, so
   *  that a reader can check everything it was given before it changes anything. */
  virtual int StateEnd(const IByteChunk& chunk, int startPos) const { return ParamsEnd(chunk, startPos); }
  virtual bool SerializeVST3CtrlrState(IByteChunk&) const { return true; }
  virtual int UnserializeVST3CtrlrState(const IByteChunk&, int startPos) { return startPos; }
  virtual void OnPresetsModified() {}
  virtual void InformHostOfPresetChange() {}
  /** Under the state lock, once a change the host did not make (a preset recall, a reset) has set
   *  the parameter values: the host's side of them follows. It never calls into the host, which
   *  may call back in; the API binding asks the host to read them again from the UI thread. */
  virtual void InformHostOfParamValuesChange() {}

  /** Held across a save and across a restore's commit, and by whatever else changes what a state
   *  holds (a sample loaded from the editor) while it commits: hosts save and restore on threads
   *  of their own, and a save taken during a restore must be the old state or the new one, never a
   *  mix. Never held across slow work (reading or decoding a file), which another thread, above
   *  all the UI thread, would then wait for. Recursive, because a commit may save the state. The
   *  audio thread never takes it. */
  std::recursive_mutex& StateMutex() const { return mStateMutex; }

  /** Restores the state at startPos as one step that no save sees half done: PrepareState with no
   *  lock held, then CommitState and onCommit (given the restore's ticket) under the state lock, so
   *  that the lock is never held across slow work. The restore sets each part of the state only
   *  where no change that started after it has set that part already, and leaves the rest as it
   *  is: racing changes end as the order they started in would leave them. A restore overtaken in
   *  every part changes nothing and still answers the position after the state, as if it had been
   *  applied and then replaced. Returns the position after the state, or -1. */
  int RestoreState(const IByteChunk& chunk, int startPos,
                   const std::function<void(uint64_t ticket)>& onCommit = nullptr);
  /** Every change of what a state holds takes a ticket as it starts; of two that change the same
   *  part, the one with the later ticket wins, whichever commits first. */
  uint64_t TakeStateTicket() { return ++mStateTickets; }
  /** Under the state lock, by a change with ticket about to set one part of the state, which keeps
   *  in partTicket the ticket of the change that set it last: false when a change that started
   *  later has set it already, which the caller then leaves alone; otherwise the part is the
   *  caller's. */
  static bool ClaimStatePart(uint64_t& partTicket, uint64_t ticket);
  /** Under the state lock: ClaimStatePart for the parameter values. */
  bool ClaimParamValues(uint64_t ticket) { return ClaimStatePart(mParamValuesTicket, ticket); }
  /** Under the state lock: the parameter chunk at startPos, unless a change that started after
   *  ticket has set the values already, which then stay. Returns the position after the chunk, or
   *  -1 when it is cut short, which changes nothing and claims nothing. */
  int CommitParamValues(const IByteChunk& chunk, int startPos, uint64_t ticket);

  // Parameter state.
  bool SerializeParams(IByteChunk& chunk) const;
  /** Restores the values, then OnParamValuesRestored even when the chunk ended early. */
  int UnserializeParams(const IByteChunk& chunk, int startPos);
  /** Where a parameter chunk at startPos ends, or -1 when it is cut short. */
  int ParamsEnd(const IByteChunk& chunk, int startPos) const;
  void DefaultParamValues();
  void DefaultParamValues(int startIdx, int endIdx);
  void DefaultParamValues(const char* paramGroup);
  void RandomiseParamValues();
  void RandomiseParamValues(int startIdx, int endIdx);
  void RandomiseParamValues(const char* paramGroup);
  /** Calls func for each parameter of startIdx..endIdx (both included). */
  void ForParamInRange(int startIdx, int endIdx, const ParamFunc& func);
  void ForParamInGroup(const char* paramGroup, const ParamFunc& func);
  void PrintParamValues();
  /** InitDouble on each parameter of the range, named from nameFmt and a count from countStart. */
  void InitParamRange(int startIdx, int endIdx, int countStart, const char* nameFmt, double defaultVal, double minVal,
                      double maxVal, double step, const char* label = "", int flags = 0, const char* group = "",
                      const IParam::Shape& shape = IParam::ShapeLinear(), IParam::EParamUnit unit = IParam::kUnitCustom,
                      IParam::DisplayFunc displayFunc = nullptr);
  void CloneParamRange(int cloneStartIdx, int cloneEndIdx, int startIdx, const char* searchStr = "",
                       const char* replaceStr = "", const char* newGroup = "");
  void CopyParamValues(int startIdx, int destIdx, int nParams);
  void CopyParamValues(const char* inGroup, const char* outGroup);

  // Presets. Each is read and changed under the state lock: a host recalls them on a thread of its
  // own, and a recall copies the preset's state there.
  /** Locks too: another thread may prune the presets. */
  int NPresets() const
  {
    std::lock_guard<std::recursive_mutex> lock(mStateMutex);
    return mPresets.GetSize();
  }
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }
  bool RestorePreset(int idx);
  bool RestorePreset(const char* name);
  /** Points into the preset: only for the thread that alone changes the presets. */
  const char* GetPresetName(int idx) const;
  /** The preset's name copied under the state lock, for a host's thread; false outside the range. */
  bool CopyPresetName(int idx, WDL_String& name) const;
  void ModifyCurrentPreset(const char* name = nullptr);
  void MakeDefaultPreset(const char* name = nullptr, int nPresets = 1);
  void EnsureDefaultPreset() { MakeDefaultPreset("Empty", NPresets()); }
  void PruneUninitializedPresets();
  /** One value per parameter follows the name: an int for bool, int and enum parameters, else a double. */
  void MakePreset(const char* name, ...);
  /** nParamsNamed (int index, double value) pairs follow; the other parameters keep their values. */
  void MakePresetFromNamedParams(const char* name, int nParamsNamed, ...);
  void MakePresetFromChunk(const char* name, const IByteChunk& chunk);
  void MakePresetFromBlob(const char* name, const char* blob, int sizeOfChunk);
  bool DumpMakePresetSrc(const char* path) const;
  bool DumpMakePresetFromNamedParamsSrc(const char* path, const char* paramEnumNames[]) const;
  bool DumpPresetBlob(const char* path) const;
  bool SerializePresets(IByteChunk& chunk) const;
  /** Reads one entry per preset, checks them all, then stores each preset's name and the bytes of
   *  its state as the chunk holds them, and recalls the current preset as a restore. Returns the
   *  position after the list, or -1 when any of it is damaged (nothing changed then). */
  int UnserializePresets(const IByteChunk& chunk, int startPos);

  // The older VST2 preset and bank files. A load reads and checks the whole file first (a file
  // refused anywhere changes nothing), stores what it holds in the presets, then recalls the
  // current preset as a restore; a value a parameter-form record lacks is the parameter's current
  // one.
  bool SavePresetAsFXP(const char* path) const;
  bool SaveBankAsFXB(const char* path) const;
  /** Into the current preset, with the file's name; restored directly when there is no preset. */
  bool LoadPresetFromFXP(const char* path);
  bool LoadBankFromFXB(const char* path);

protected:
  IEditorDelegate& Delegate() { return mDelegate; }
  /** After UnserializeParams has set the values; by default OnParamReset(kPresetRecall). */
  virtual void OnParamValuesRestored() { mDelegate.OnParamReset(kPresetRecall); }
  /** After a preset was recalled; by default OnRestoreState. */
  virtual void OnStateRestored() { mDelegate.OnRestoreState(); }
  const IEditorDelegate& Delegate() const { return mDelegate; }

  WDL_String mHostName;
  EHost mHost = kHostUninit;
  int mHostVersion = 0;

private:
  static void SetPresetName(IPreset& preset, const char* name);
  /** Under the state lock. */
  IPreset* FirstUninitializedPreset();
  /** Stores state under name in the first uninitialised preset, when one is left. */
  void StoreInUninitializedPreset(const char* name, const IByteChunk& state);
  /** Under the state lock: marks preset initialised under name and fills it with the plug-in's current state. */
  void StoreCurrentStateIn(IPreset& preset, const char* name);
  /** Copies the state at startPos, as far as StateEnd says it reaches, into state: the position
   *  after it, or -1 when StateEnd refuses it. */
  int CopyStateAt(const IByteChunk& chunk, int startPos, IByteChunk& state) const;
  /** Reads one preset list entry into each of presets: the position after them, or -1 when any is
   *  damaged. Changes nothing of the plug-in. */
  int ReadPresetList(const IByteChunk& chunk, int startPos, std::vector<IPreset>& presets) const;
  /** Puts loaded in place of the first presets, under the state lock, then recalls the current
   *  preset. The presets replaced are left in loaded, to be freed with no lock held. */
  void CommitLoadedPresets(std::vector<IPreset>& loaded);
  /** Under the state lock, since the values the record lacks are the current ones: the preset a
   *  parameter-form record stands for, its state a bare parameter chunk. */
  IPreset PresetFromFxpRecord(const FxpParamsRecord& record) const;
  void PutFxpParamsRecord(IByteChunk& out, const IPreset* preset) const;

  IEditorDelegate& mDelegate;
  int mCurrentPresetIdx = 0;
  bool mStateChunks;
  WDL_String mPluginName;
  WDL_String mProductName;
  WDL_String mMfrName;
  int mUniqueID;
  int mMfrID;
  int mVersion;
  EAPI mAPI;
  bool mHasUI;
  bool mHostResize;
  WDL_String mBundleID;
  WDL_String mAppGroupID;
  WDL_PtrList<WDL_String> mParamGroups;
  WDL_PtrList<IPreset> mPresets;
  mutable std::recursive_mutex mStateMutex;
  std::atomic<uint64_t> mStateTickets{0};
  uint64_t mParamValuesTicket = 0; // under mStateMutex
};

} // namespace iplug
