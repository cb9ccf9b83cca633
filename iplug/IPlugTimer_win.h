// The Windows framework timers tick on one message-only window of the thread that runs the host's
// UI. The module's entry tells them which thread that is, and when the module is about to go.
#pragma once

namespace iplug
{

/** Called on the thread that loads the module, which hosts load on the thread of their UI: every
 *  timer ticks on this thread from now on, whichever thread makes or stops it. Without this call
 *  the first timer's thread takes its place. */
void AttachTimersToThisThread();

/** Called before the module is unloaded: every timer stops for good and its window goes, so that
 *  no timer message can reach the module once it is gone. */
void DetachTimers();

} // namespace iplug
