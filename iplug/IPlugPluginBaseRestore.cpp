// Restoring a state in two halves, so that the state lock guards only the commit: hosts save,
// restore and load samples on threads of their own, and none of them may wait on the lock for
// another's reading of files.
#include "iplug/IPlugPluginBaseCore.h"

namespace iplug
{

std::unique_ptr<IStatePreparation> IPluginBaseCore::PrepareState(const IByteChunk&, int, uint64_t)
{
  return nullptr;
}

// A damaged state is refused before it claims the values: it changes nothing, so a change that
// started before it and commits after it must still set them.
int IPluginBaseCore::CommitState(const IByteChunk& chunk, int startPos, uint64_t ticket, IStatePreparation*)
{
  const int end = StateEnd(chunk, startPos);
  if (end < 0 || !ClaimParamValues(ticket))
    return end;
  return UnserializeState(chunk, startPos);
}

bool IPluginBaseCore::ClaimStatePart(uint64_t& partTicket, uint64_t ticket)
{
  if (partTicket > ticket)
    return false;
  partTicket = ticket;
  return true;
}

int IPluginBaseCore::CommitParamValues(const IByteChunk& chunk, int startPos, uint64_t ticket)
{
  const int end = ParamsEnd(chunk, startPos);
  if (end < 0 || !ClaimParamValues(ticket))
    return end;
  return UnserializeParams(chunk, startPos);
}

int IPluginBaseCore::RestoreState(const IByteChunk& chunk, int startPos,
                                  const std::function<void(uint64_t ticket)>& onCommit)
{
  const uint64_t ticket = TakeStateTicket();
  for (;;)
  {
    // Declared before the lock, so that whatever the commit hands back (a sample it replaced) is
    // freed after the lock is let go.
    const std::unique_ptr<IStatePreparation> prepared = PrepareState(chunk, startPos, ticket);
    std::lock_guard<std::recursive_mutex> lock(mStateMutex);
    const int pos = CommitState(chunk, startPos, ticket, prepared.get());
    if (pos == kPrepareStateAgain)
      continue;
    if (pos >= 0 && onCommit)
      onCommit(ticket);
    return pos;
  }
}

} // namespace iplug
