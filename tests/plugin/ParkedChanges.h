// A Brimvale instance whose changes of state can be held between their slow half (reading and
// decoding files, with no lock held) and their commit, so that each interleaving of two changes is
// made on purpose rather than hoped for.
#pragma once

#include "plugin/Brimvale.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace parkedchanges
{

struct Gate
{
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;

  void Open()
  {
    {
      std::lock_guard<std::mutex> lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
  // False when it stayed shut: whatever waits on it never hangs the test.
  bool Wait()
  {
    std::unique_lock<std::mutex> lock(mutex);
    return opened.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
  }
};

// A change held after its slow half, before its commit, until the test lets it go.
struct Park
{
  Gate arrived;
  Gate release;
  std::atomic<bool> heldTooLong{false};

  void Hold()
  {
    arrived.Open();
    heldTooLong = !release.Wait();
  }
};

class ParkedRestores : public Brimvale
{
public:
  ParkedRestores() : Brimvale(iplug::InstanceInfo()) {}

  // The n-th restore's preparation waits at parks[n]; later ones go straight on.
  std::vector<Park*> parks;
  // The next sample decoded (a drop's, say) waits here once it is decoded.
  mutable std::atomic<Park*> nextDecode{nullptr};

  std::unique_ptr<iplug::IStatePreparation> PrepareState(const iplug::IByteChunk& chunk, int startPos,
                                                         uint64_t ticket) override
  {
    auto prepared = Brimvale::PrepareState(chunk, startPos, ticket);
    const size_t call = mPreparations++;
    if (call < parks.size())
      parks[call]->Hold();
    return prepared;
  }

protected:
  bool DecodeSample(int layer, const char* path, brimvale::engine::SampleBuffer& out) const override
  {
    const bool decoded = Brimvale::DecodeSample(layer, path, out);
    if (Park* park = nextDecode.exchange(nullptr))
      park->Hold();
    return decoded;
  }

private:
  std::atomic<size_t> mPreparations{0};
};

struct ReleaseParked
{
  void operator()(ParkedRestores* plug) const { plug->release(); }
};
using ParkedPtr = std::unique_ptr<ParkedRestores, ReleaseParked>;

} // namespace parkedchanges
