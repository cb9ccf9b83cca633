// The thread that paces the Windows editor's redraws by the display's vertical blank.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>

namespace iplug
{
namespace igraphics
{

/** Posts a message to a window for every vertical blank of the window's display (every 16 ms where
 * the system cannot wait for blanks), with a count that grows by one for every post. The thread's
 * own state is shared with it, and it holds the module loaded, so that a thread still inside the
 * display driver's wait when the editor goes touches nothing of the editor and runs no unloaded
 * code when the driver returns. */
class WinVBlankThread
{
public:
  /** Starts posting message to window; null when no thread could be started. */
  static std::unique_ptr<WinVBlankThread> Start(HWND window, UINT message);
  /** Asks the thread to end. Every wait of its own ends at once; a wait inside the display driver
   * is waited for a few blank periods at most, and then the thread is let go: it ends on its own,
   * posting nothing more, when the driver returns. Never terminated. */
  ~WinVBlankThread();
  WinVBlankThread(const WinVBlankThread&) = delete;
  WinVBlankThread& operator=(const WinVBlankThread&) = delete;

  /** The count that the last post carried. */
  int Count() const;
  /** The window took a tick: the thread may post the next one. */
  void TickTaken();

private:
  struct State;
  struct Launch;
  WinVBlankThread(std::shared_ptr<State> state, HANDLE thread);
  static DWORD WINAPI ThreadProc(LPVOID param);
  static void Run(State& state);

  std::shared_ptr<State> mState;
  HANDLE mThread;
};

} // namespace igraphics
} // namespace iplug
