// A host's parameter changes and events whose counts may claim more entries than they hold, as a
// faulty host's do: every getter past the real entries fails, and each call is counted, so that a
// caller's work can be weighed against what was really there.
#pragma once

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace testhost
{

/** One parameter's points; the count it reports is claimedCount. */
class ClaimingQueue final : public Steinberg::Vst::IParamValueQueue
{
public:
  struct Point
  {
    Steinberg::int32 offset;
    Steinberg::Vst::ParamValue value;
  };

  ClaimingQueue(Steinberg::Vst::ParamID id, std::vector<Point> points, Steinberg::int32 claimedCount);

  Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return mId; }
  Steinberg::int32 PLUGIN_API getPointCount() override { return mClaimedCount; }
  Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32, Steinberg::Vst::ParamValue, Steinberg::int32&) override;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  // Owned by the test or fuzzer that made it, never by the plug-in.
  Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
  Steinberg::uint32 PLUGIN_API release() override { return 1; }

  long long Reads() const { return mReads; }

private:
  Steinberg::Vst::ParamID mId;
  std::vector<Point> mPoints;
  Steinberg::int32 mClaimedCount;
  long long mReads = 0;
};

/** The queues of one block, not owned; the count it reports is claimedCount. */
class ClaimingParameterChanges final : public Steinberg::Vst::IParameterChanges
{
public:
  ClaimingParameterChanges(std::vector<ClaimingQueue*> queues, Steinberg::int32 claimedCount);

  Steinberg::int32 PLUGIN_API getParameterCount() override { return mClaimedCount; }
  Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID&,
                                                                Steinberg::int32&) override;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
  Steinberg::uint32 PLUGIN_API release() override { return 1; }

  long long Reads() const { return mReads; }

private:
  std::vector<ClaimingQueue*> mQueues;
  Steinberg::int32 mClaimedCount;
  long long mReads = 0;
};

/** The events of one block; the count it reports is claimedCount. */
class ClaimingEventList final : public Steinberg::Vst::IEventList
{
public:
  ClaimingEventList(std::vector<Steinberg::Vst::Event> events, Steinberg::int32 claimedCount);

  Steinberg::int32 PLUGIN_API getEventCount() override { return mClaimedCount; }
  Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& e) override;
  Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event&) override;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
  Steinberg::uint32 PLUGIN_API release() override { return 1; }

  long long Reads() const { return mReads; }

private:
  std::vector<Steinberg::Vst::Event> mEvents;
  Steinberg::int32 mClaimedCount;
  long long mReads = 0;
};

} // namespace testhost
