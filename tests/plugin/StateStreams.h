// Saved states of a Brimvale instance as a host streams them: made, restored and read back
// through the instance's own VST3 getState and setState.
#pragma once

#include "plugin/Brimvale.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace statestreams
{

using Steinberg::int64;
using Steinberg::kResultOk;
using Steinberg::MemoryStream;
using Steinberg::owned;
using Steinberg::tresult;
using Steinberg::TSize;

struct ReleasePlug
{
  void operator()(Brimvale* plug) const { plug->release(); }
};

// A saved state naming two samples, with Blend and Master set: header, paths, 37 values, bypass.
inline std::vector<char> StateBytes(Brimvale& plug, const std::string& a, const std::string& b, double blend)
{
  auto out = owned(new MemoryStream());
  EXPECT_EQ(plug.getState(out), kResultOk);
  int64 size = 0;
  out->tell(&size);
  std::vector<char> bytes(out->getData(), out->getData() + size);
  std::vector<char> state;
  auto put = [&state](const void* p, size_t n) {
    state.insert(state.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
  };
  state.insert(state.end(), bytes.begin(), bytes.begin() + 8); // magic and version
  for (const std::string* path : {&a, &b})
  {
    const auto length = static_cast<uint32_t>(path->size());
    put(&length, sizeof(length));
    put(path->data(), path->size());
  }
  const long freshHeader = 16; // magic, version and two empty paths
  state.insert(state.end(), bytes.begin() + freshHeader, bytes.end());
  std::memcpy(state.data() + state.size() - 4 - 37 * 8 + 16 * 8, &blend, sizeof(blend));
  return state;
}

inline tresult SetState(Brimvale& plug, const std::vector<char>& bytes)
{
  auto in = owned(new MemoryStream(const_cast<char*>(bytes.data()), static_cast<TSize>(bytes.size())));
  return plug.setState(in);
}

// The two paths of a saved state, or nothing when the state is not one.
inline bool SavedPaths(Brimvale& plug, std::string& a, std::string& b)
{
  auto out = owned(new MemoryStream());
  if (plug.getState(out) != kResultOk)
    return false;
  int64 size = 0;
  out->tell(&size);
  const char* bytes = out->getData();
  int64 pos = 8; // magic and version
  for (std::string* path : {&a, &b})
  {
    uint32_t length = 0;
    if (pos + 4 > size)
      return false;
    std::memcpy(&length, bytes + pos, sizeof(length));
    pos += 4;
    if (pos + length > size)
      return false;
    path->assign(bytes + pos, length);
    pos += length;
  }
  return true;
}

inline std::vector<char> SavedBytes(Brimvale& plug)
{
  auto out = owned(new MemoryStream());
  EXPECT_EQ(plug.getState(out), kResultOk);
  int64 size = 0;
  out->tell(&size);
  return std::vector<char>(out->getData(), out->getData() + size);
}
} // namespace statestreams
