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
void SamplePaths::Set(int layer, std::string path)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mPaths[layer].swap(path);
}

void SamplePaths::SetBoth(Pair paths)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mPaths.swap(paths);
}

} // namespace brimvale
