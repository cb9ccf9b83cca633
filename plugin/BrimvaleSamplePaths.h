// The two sample paths a saved state names, and whether each layer plays the file its path names.
// A path is kept even when its file cannot be loaded (a drive not mounted, a session from another
// machine), so that saving again does not lose it. A host may save the state on any thread while
// the main thread loads, restores or clears samples, so each path is read and written whole, under
// a lock of its own that the audio thread never takes.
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
  /** The layer's path, and whether the layer plays the file it names (never for an empty path). */
  void Set(int layer, std::string path, bool loaded);
  /** The layer plays the file its path names; never for an empty path. */
  bool IsLoaded(int layer) const;
  /** The layer names a file but plays nothing, because the file did not load. */
  bool IsMissing(int layer) const;

private:
  mutable std::mutex mMutex;
  Pair mPaths;
  std::array<bool, 2> mLoaded{};
};

} // namespace brimvale
