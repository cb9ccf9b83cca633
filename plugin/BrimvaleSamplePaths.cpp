#include "plugin/BrimvaleSamplePaths.h"

namespace brimvale
{

std::string SamplePaths::Get(int layer) const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mPaths[layer];
}

SamplePaths::Pair SamplePaths::GetBoth() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mPaths;
}

// Swapped, so that the path replaced is freed with the argument, after the lock is let go.
void SamplePaths::Set(int layer, std::string path, bool loaded)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mLoaded[layer] = loaded && !path.empty();
  mPaths[layer].swap(path);
}

bool SamplePaths::IsLoaded(int layer) const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mLoaded[layer];
}

bool SamplePaths::IsMissing(int layer) const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return !mPaths[layer].empty() && !mLoaded[layer];
}

} // namespace brimvale
