// The two sample paths a saved state names. A host may save the state on any thread while the main
// thread loads, restores or clears samples, so each path is read and written whole, under a lock of
// its own that the audio thread never takes.
#pragma once

#include <array>
#include <mutex>
#include <string>

namespace brimvale
{

class SamplePaths
{
public:
  static constexpr int kLayerA = 0;
  static constexpr int kLayerB = 1;
  using Pair = std::array<std::string, 2>;

  std::string Get(int layer) const;
  /** Both at once, so that a save never pairs one restore's path A with another's path B. */
  Pair GetBoth() const;
  void Set(int layer, std::string path);
  void SetBoth(Pair paths);

private:
  mutable std::mutex mMutex;
  Pair mPaths;
};

} // namespace brimvale
