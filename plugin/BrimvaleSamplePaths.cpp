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
void SamplePaths::SetLoaded(int layer, std::string path)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mLoaded[layer] = !path.empty();
  mPaths[layer].swap(path);
}

void SamplePaths::SetBoth(Pair paths)
{
  std::lock_guard<std::mutex> lock(mMutex);
  for (size_t layer = 0; layer < paths.size(); ++layer)
    mLoaded[layer] = mLoaded[layer] && paths[layer] == mPaths[layer];
  mPaths.swap(paths);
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
