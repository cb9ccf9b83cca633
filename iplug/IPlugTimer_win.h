// The Windows framework timers tick on one message-only window of the thread that runs the host's
// UI. The module's entry names the thread that loaded the module; the host attaching the editor's
// view names its UI thread for sure; the entry also tells the timers when the module is about to go.
#pragma once

namespace iplug
{

/** Called on the thread that loads the module, which most hosts load on the thread of their UI:
 *  every timer ticks on this thread, whichever thread makes or stops it, until an editor's view is
 *  attached on another. Without this call the first timer's thread takes its place; when the
 *  thread ends, the next timer's thread does, and every running timer ticks there. */
void AttachTimersToThisThread();

/** Called where the host attaches the editor's view, on its UI thread, before the editor is made:
 *  every running timer, and every timer made later, ticks on this thread from now on. */
void MoveTimersToThisThread();

/** Called before the module is unloaded: every timer stops for good and its window goes, so that
 *  no timer message can reach the module once it is gone. */
void DetachTimers();

} // namespace iplug
