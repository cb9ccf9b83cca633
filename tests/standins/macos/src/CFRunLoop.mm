// CFRunLoop over GNUstep's NSRunLoop: a run-loop timer is an object that drives an NSTimer in
// every mode it was added to. As on macOS, Create returns +1, the run loop holds a timer while it
// is scheduled, and invalidating it unschedules it and drops that hold.
//
// As on macOS, any thread may invalidate a timer, and that does not wait for a callout in
// progress on the run loop's thread: the run loop holds the timer, and through its context's
// retain and release the info, from the moment it finds the timer due until the callout returns.
// GNUstep's NSTimer and NSRunLoop are not for other threads, so an NSTimer that another thread let
// go is invalidated by its own run loop when it next fires.
//
// GNUstep's NSRunLoop has no common modes (its NSRunLoopCommonModes is a mode of its own that is
// never run), so they are kept here as macOS's CoreFoundation keeps them: each run loop has a set
// of common modes, the default one from the start, and what is added in kCFRunLoopCommonModes is
// scheduled in every mode of the set, also in one that joins it later. An NSTimer, which a Mac's
// CoreFoundation takes for one of its run-loop timers, may be added too (but not removed: it is
// invalidated instead).
#import <Foundation/Foundation.h>

#include <CoreFoundation/CoreFoundation.h>

#include <StandIns/RunLoopTimers.h>

#include <atomic>
#include <map>
#include <mutex>

const CFRunLoopMode kCFRunLoopDefaultMode = (CFRunLoopMode)NSDefaultRunLoopMode;
const CFRunLoopMode kCFRunLoopCommonModes = (CFRunLoopMode)NSRunLoopCommonModes;

static std::atomic<long> sLiveTimers{0};

// Guards the timers' state and the run loops' common modes; nothing calls out while holding it.
static std::mutex sLock;

static std::atomic<void (*)(void*)> sCalloutHook{nullptr};
static std::atomic<void*> sCalloutHookContext{nullptr};

void StandInSetTimerCalloutHook(void (*hook)(void* context), void* context)
{
  sCalloutHookContext = context;
  sCalloutHook = hook;
}

long StandInLiveRunLoopTimers(void)
{
  return sLiveTimers.load();
}

@class StandInTimerTrampoline;

@interface StandInRunLoopTimer : NSObject {
@public
  CFRunLoopTimerCallBack mCallout;
  CFRunLoopTimerContext mContext;
  CFTimeInterval mInterval;
  NSDate* mNextFire;
  NSRunLoop* mRunLoop; // not retained: a run loop lives as long as its thread
  NSMutableSet* mModes;
  NSTimer* mTimer;
  StandInTimerTrampoline* mTrampoline;
  BOOL mValid;
}
- (void)fire;
- (void)reschedule;
- (void)invalidate;
@end

// The NSTimer's target. An NSTimer retains its target, and an invalidated one may stay in a mode
// that does not run again, so the target is this small object and not the CF timer itself.
@interface StandInTimerTrampoline : NSObject {
@public
  StandInRunLoopTimer* mOwner; // not retained; cleared when the owner stops using the NSTimer
}
- (void)fire:(NSTimer*)timer;
@end

@implementation StandInTimerTrampoline
- (void)fire:(NSTimer*)timer
{
  StandInRunLoopTimer* owner;
  {
    std::lock_guard<std::mutex> hold(sLock);
    owner = [mOwner retain]; // the run loop's hold keeps it alive while mOwner is set
  }
  if (!owner)
  {
    [timer invalidate];
    return;
  }
  // The callout may invalidate and release the timer; it stays alive until the callout returns.
  [owner fire];
  [owner release];
}
@end

static void LeaveCommonModes(StandInRunLoopTimer* timer);

@implementation StandInRunLoopTimer
- (instancetype)init
{
  if ((self = [super init]))
  {
    mModes = [[NSMutableSet alloc] init];
    sLiveTimers++;
  }
  return self;
}

- (void)dealloc
{
  // A timer that is still scheduled is held by its run loop, so here it has no NSTimer.
  if (mValid && mContext.release)
    mContext.release(mContext.info);
  [mNextFire release];
  [mModes release];
  sLiveTimers--;
  [super dealloc];
}

- (void)fire
{
  void* info;
  void (*release)(const void*) = nullptr;
  {
    std::lock_guard<std::mutex> hold(sLock);
    if (!mValid)
      return;
    info = mContext.info;
    if (mContext.retain)
    {
      info = const_cast<void*>(mContext.retain(info));
      release = mContext.release;
    }
  }
  if (auto hook = sCalloutHook.load())
    hook(sCalloutHookContext.load());
  if (mCallout)
    mCallout((CFRunLoopTimerRef)self, info);
  if (mInterval <= 0)
    [self invalidate];
  if (release)
    release(info);
}

// With sLock held.
- (void)unschedule
{
  if (!mTimer)
    return;
  if ([mTimer isValid])
  {
    [mNextFire release];
    mNextFire = [[mTimer fireDate] retain];
  }
  mTrampoline->mOwner = nil;
  if ([NSRunLoop currentRunLoop] == mRunLoop)
    [mTimer invalidate];
  [mTimer release];
  mTimer = nil;
  [mTrampoline release];
  mTrampoline = nil;
}

// An NSTimer cannot leave one mode and stay in the others, so a change of modes makes a new one
// that goes on from the old one's next fire date. With sLock held.
- (void)reschedule
{
  [self unschedule];
  if (!mValid || [mModes count] == 0)
    return;
  mTrampoline = [[StandInTimerTrampoline alloc] init];
  mTrampoline->mOwner = self;
  mTimer = [[NSTimer alloc] initWithFireDate:mNextFire
                                    interval:mInterval
                                      target:mTrampoline
                                    selector:@selector(fire:)
                                    userInfo:nil
                                     repeats:mInterval > 0 ? YES : NO];
  for (NSString* mode in mModes)
    [mRunLoop addTimer:mTimer forMode:mode];
}

- (void)invalidate
{
  void* info;
  BOOL scheduled;
  [self retain]; // the holds dropped here may be the last ones
  {
    std::lock_guard<std::mutex> hold(sLock);
    if (!mValid)
    {
      [self release];
      return;
    }
    mValid = NO;
    scheduled = [mModes count] > 0;
    [mModes removeAllObjects];
    [self unschedule];
    LeaveCommonModes(self);
    info = mContext.info;
    mContext.info = nullptr;
  }
  if (mContext.release)
    mContext.release(info);
  if (scheduled)
    [self release]; // the run loop's hold
  [self release];
}
@end

static StandInRunLoopTimer* TimerObject(CFRunLoopTimerRef timer)
{
  return (StandInRunLoopTimer*)timer;
}

CFRunLoopRef CFRunLoopGetMain(void)
{
  return (CFRunLoopRef)[NSRunLoop mainRunLoop];
}

CFRunLoopRef CFRunLoopGetCurrent(void)
{
  return (CFRunLoopRef)[NSRunLoop currentRunLoop];
}

CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef, CFAbsoluteTime fireDate, CFTimeInterval interval, CFOptionFlags,
                                       CFIndex, CFRunLoopTimerCallBack callout, CFRunLoopTimerContext* context)
{
  StandInRunLoopTimer* timer = [[StandInRunLoopTimer alloc] init];
  timer->mCallout = callout;
  if (context)
  {
    timer->mContext = *context;
    if (context->retain)
      timer->mContext.info = const_cast<void*>(context->retain(context->info));
  }
  timer->mInterval = interval;
  timer->mNextFire = [[NSDate alloc] initWithTimeIntervalSinceReferenceDate:fireDate];
  timer->mValid = YES;
  return (CFRunLoopTimerRef)timer;
}

/** A run loop's common modes and what was added in them, each item retained. */
struct CommonModes
{
  NSMutableSet* modes;
  NSMutableArray* items;
};

static bool IsCommonModes(CFRunLoopMode mode)
{
  return [(NSString*)mode isEqualToString:(NSString*)kCFRunLoopCommonModes];
}

// Run loops live as long as their threads, so their records are never freed. The main run loop's
// common modes are those an AppKit application has: the host's, which adds its modal-panel and
// event-tracking modes to the default one. With sLock held, as are the helpers below.
static CommonModes& CommonModesOf(NSRunLoop* runLoop)
{
  static std::map<NSRunLoop*, CommonModes> sRunLoops;
  auto found = sRunLoops.find(runLoop);
  if (found == sRunLoops.end())
  {
    NSMutableSet* modes = [[NSMutableSet alloc] initWithObjects:NSDefaultRunLoopMode, nil];
    if (runLoop == [NSRunLoop mainRunLoop])
    {
      [modes addObject:@"NSModalPanelRunLoopMode"];
      [modes addObject:@"NSEventTrackingRunLoopMode"];
    }
    found = sRunLoops.emplace(runLoop, CommonModes{modes, [[NSMutableArray alloc] init]}).first;
  }
  // An invalidated NSTimer is in no mode any more.
  NSMutableArray* items = found->second.items;
  for (NSUInteger i = [items count]; i-- > 0;)
  {
    id item = [items objectAtIndex:i];
    if ([item isKindOfClass:[NSTimer class]] && ![item isValid])
      [items removeObjectAtIndex:i];
  }
  return found->second;
}

static void AddToMode(StandInRunLoopTimer* t, NSRunLoop* runLoop, NSString* name)
{
  if ([t->mModes containsObject:name])
    return;
  if ([t->mModes count] == 0)
    [t retain]; // the run loop holds the timers scheduled in it
  t->mRunLoop = runLoop;
  [t->mModes addObject:name];
  [t reschedule];
}

static void RemoveFromMode(StandInRunLoopTimer* t, NSString* name)
{
  if (![t->mModes containsObject:name])
    return;
  [t->mModes removeObject:name];
  [t reschedule];
  if ([t->mModes count] == 0)
    [t release];
}

static void ScheduleInMode(id item, NSRunLoop* runLoop, NSString* name)
{
  if ([item isKindOfClass:[NSTimer class]])
    [runLoop addTimer:item forMode:name];
  else
    AddToMode(item, runLoop, name);
}

static void LeaveCommonModes(StandInRunLoopTimer* timer)
{
  if (timer->mRunLoop)
    [CommonModesOf(timer->mRunLoop).items removeObjectIdenticalTo:timer];
}

void CFRunLoopAddTimer(CFRunLoopRef rl, CFRunLoopTimerRef timer, CFRunLoopMode mode)
{
  id item = (id)timer;
  NSRunLoop* runLoop = (NSRunLoop*)rl;
  if (!item || !runLoop || !mode)
    return;
  std::lock_guard<std::mutex> hold(sLock);
  if ([item isKindOfClass:[NSTimer class]])
  {
    if (![item isValid])
      return;
  }
  else
  {
    StandInRunLoopTimer* t = TimerObject(timer);
    if (!t->mValid || (t->mRunLoop && t->mRunLoop != runLoop))
      return; // a timer belongs to one run loop
  }
  if (!IsCommonModes(mode))
  {
    ScheduleInMode(item, runLoop, (NSString*)mode);
    return;
  }
  CommonModes& common = CommonModesOf(runLoop);
  if ([common.items indexOfObjectIdenticalTo:item] != NSNotFound)
    return;
  [common.items addObject:item];
  for (NSString* name in common.modes)
    ScheduleInMode(item, runLoop, name);
}

static void RemoveTimer(StandInRunLoopTimer* t, NSRunLoop* runLoop, CFRunLoopMode mode)
{
  if (runLoop != t->mRunLoop)
    return;
  if (!IsCommonModes(mode))
  {
    RemoveFromMode(t, (NSString*)mode);
    return;
  }
  CommonModes& common = CommonModesOf(t->mRunLoop);
  if ([common.items indexOfObjectIdenticalTo:t] == NSNotFound)
    return;
  [common.items removeObjectIdenticalTo:t];
  for (NSString* name in common.modes)
    RemoveFromMode(t, name);
}

void CFRunLoopRemoveTimer(CFRunLoopRef rl, CFRunLoopTimerRef timer, CFRunLoopMode mode)
{
  StandInRunLoopTimer* t = TimerObject(timer);
  if (!t || [(id)t isKindOfClass:[NSTimer class]] || !mode)
    return;
  [t retain]; // the holds dropped here may be the last ones, and it must not go while sLock is held
  {
    std::lock_guard<std::mutex> hold(sLock);
    RemoveTimer(t, (NSRunLoop*)rl, mode);
  }
  [t release];
}

void CFRunLoopAddCommonMode(CFRunLoopRef rl, CFRunLoopMode mode)
{
  NSRunLoop* runLoop = (NSRunLoop*)rl;
  if (!runLoop || !mode || IsCommonModes(mode))
    return;
  std::lock_guard<std::mutex> hold(sLock);
  CommonModes& common = CommonModesOf(runLoop);
  NSString* name = (NSString*)mode;
  if ([common.modes containsObject:name])
    return;
  [common.modes addObject:name];
  for (id item in common.items)
    ScheduleInMode(item, runLoop, name);
}

void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer)
{
  [TimerObject(timer) invalidate];
}

Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer)
{
  StandInRunLoopTimer* t = TimerObject(timer);
  if (!t)
    return false;
  std::lock_guard<std::mutex> hold(sLock);
  return t->mValid ? true : false;
}
