/*
 * Test-host VST3 parameter queues, parameter-change lists and event lists that serve entries fixed
 * at construction. Each one counts every read in mReads and refuses any addition. Each constructor
 * takes a claimed count separately from the entries, so the two can differ.
 */
#include "tools/host/ClaimingLists.h"

#include <utility>

namespace testhost
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// This answers only the interface's own iid and FUnknown's iid, by handing out self without
// calling addRef. Any other iid sets *obj to null and returns kNoInterface.
template <typename Interface>
tresult QueryOwn(Interface* self, const TUID iid, void** obj)
{
  if (FUnknownPrivate::iidEqual(iid, Interface::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
  {
    *obj = self;
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

// Negative indices are rejected before the cast, since -1 would otherwise become a huge size_t and
// pass the size check.
template <typename T>
bool InRange(int32 index, const std::vector<T>& entries)
{
  return index >= 0 && static_cast<size_t>(index) < entries.size();
}

} // namespace

ClaimingQueue::ClaimingQueue(ParamID id, std::vector<Point> points, int32 claimedCount)
: mId(id)
, mPoints(std::move(points))
, mClaimedCount(claimedCount)
{}

tresult PLUGIN_API ClaimingQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
  // The read is counted before the range check, so out-of-range calls are counted too.
  ++mReads;
  if (!InRange(index, mPoints))
    return kInvalidArgument;
  sampleOffset = mPoints[static_cast<size_t>(index)].offset;
  value = mPoints[static_cast<size_t>(index)].value;
  return kResultTrue;
}

// Points can't be added; the queue keeps only the points it was built with.
tresult PLUGIN_API ClaimingQueue::addPoint(int32, ParamValue, int32&)
{
  return kResultFalse;
}

tresult PLUGIN_API ClaimingQueue::queryInterface(const TUID iid, void** obj)
{
  return QueryOwn<IParamValueQueue>(this, iid, obj);
}

ClaimingParameterChanges::ClaimingParameterChanges(std::vector<ClaimingQueue*> queues, int32 claimedCount)
: mQueues(std::move(queues))
, mClaimedCount(claimedCount)
{}

IParamValueQueue* PLUGIN_API ClaimingParameterChanges::getParameterData(int32 index)
{
  ++mReads;
  // An out-of-range index returns null instead of an error code, and it is still counted as a
  // read.
  return InRange(index, mQueues) ? mQueues[static_cast<size_t>(index)] : nullptr;
}

IParamValueQueue* PLUGIN_API ClaimingParameterChanges::addParameterData(const ParamID&, int32&)
{
  return nullptr;
}

tresult PLUGIN_API ClaimingParameterChanges::queryInterface(const TUID iid, void** obj)
{
  return QueryOwn<IParameterChanges>(this, iid, obj);
}

ClaimingEventList::ClaimingEventList(std::vector<Event> events, int32 claimedCount)
: mEvents(std::move(events))
, mClaimedCount(claimedCount)
{}

tresult PLUGIN_API ClaimingEventList::getEvent(int32 index, Event& e)
{
  ++mReads;
  if (!InRange(index, mEvents))
    return kInvalidArgument;
  e = mEvents[static_cast<size_t>(index)];
  return kResultTrue;
}

// Events can't be added, so the list always serves exactly the events given to the constructor.
tresult PLUGIN_API ClaimingEventList::addEvent(Event&)
{
  return kResultFalse;
}

tresult PLUGIN_API ClaimingEventList::queryInterface(const TUID iid, void** obj)
{
  return QueryOwn<IEventList>(this, iid, obj);
}

} // namespace testhost
