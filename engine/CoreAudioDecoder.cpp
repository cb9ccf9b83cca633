// The macOS system decoder: built only by the macOS lane.
#if defined(BRIMVALE_MACOS)

#include "engine/SampleFiles.h"

#include "engine/EngineMath.h"
#include "utility/FileOpen.h"

#include <AudioToolbox/AudioToolbox.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace brimvale::engine
{

namespace
{
class ScopedAudioFile
{
public:
  explicit ScopedAudioFile(ExtAudioFileRef file) : mFile(file) {}
  ~ScopedAudioFile() { Dispose(); }
  ScopedAudioFile(const ScopedAudioFile&) = delete;
  ScopedAudioFile& operator=(const ScopedAudioFile&) = delete;

  ExtAudioFileRef Get() const { return mFile; }
  void Dispose()
  {
    if (mFile)
      ExtAudioFileDispose(mFile);
    mFile = nullptr;
  }

private:
  ExtAudioFileRef mFile;
};

// A file that runs past its length estimate grows the buffer by half, and by at least this many
// frames, so that a small estimate does not make for many small reads.
constexpr size_t kFramesGrownAtLeast = 4096;

float LimitSample(float value)
{
  return std::isnan(value) ? 0.0f : static_cast<float>(Clamp(value, -1.0, 1.0));
}
} // namespace

bool LoadAudioFileWithCoreAudio(const std::string& path, SampleBuffer& out, const char* fallbackName)
{
  // The system opens the file by its name: a device's open has effects of its own, and a FIFO's
  // waits for a writer, so only a regular file gets that far.
  if (path.empty() || !brimvale::utility::IsRegularFilePath(path.c_str()))
    return false;

  CFURLRef url = CFURLCreateFromFileSystemRepresentation(
    kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.data()), static_cast<CFIndex>(path.size()), false);
  if (!url)
    return false;
  ExtAudioFileRef opened = nullptr;
  const OSStatus openStatus = ExtAudioFileOpenURL(url, &opened);
  CFRelease(url);
  if (openStatus != noErr || !opened)
    return false;
  ScopedAudioFile file(opened);

  AudioStreamBasicDescription fileFormat = {};
  UInt32 propertySize = sizeof(fileFormat);
  if (ExtAudioFileGetProperty(file.Get(), kExtAudioFileProperty_FileDataFormat, &propertySize, &fileFormat) != noErr ||
      fileFormat.mChannelsPerFrame == 0 || !(fileFormat.mSampleRate > 0.0))
    return false;

  // The buffer is made to what the file declares, so a length past the own reader's longest sample,
  // or more values than that sample in stereo, is refused before any of it is set aside.
  const UInt32 channels = fileFormat.mChannelsPerFrame;
  SInt64 lengthFrames = 0;
  propertySize = sizeof(lengthFrames);
  if (ExtAudioFileGetProperty(file.Get(), kExtAudioFileProperty_FileLengthFrames, &propertySize, &lengthFrames) !=
        noErr ||
      lengthFrames < 1 || static_cast<uint64_t>(lengthFrames) > kMaxSampleFrames ||
      static_cast<uint64_t>(lengthFrames) * channels > 2 * kMaxSampleFrames)
    return false;

  AudioStreamBasicDescription clientFormat = {};
  clientFormat.mSampleRate = fileFormat.mSampleRate;
  clientFormat.mFormatID = kAudioFormatLinearPCM;
  clientFormat.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
  clientFormat.mBitsPerChannel = 32;
  clientFormat.mChannelsPerFrame = channels;
  clientFormat.mBytesPerFrame = 4 * channels;
  clientFormat.mBytesPerPacket = 4 * channels;
  clientFormat.mFramesPerPacket = 1;
  if (ExtAudioFileSetProperty(file.Get(), kExtAudioFileProperty_ClientDataFormat, sizeof(clientFormat),
                              &clientFormat) != noErr)
    return false;

  // A compressed file's length is an estimate and a read may deliver less than it was asked for
  // before the end, so reading goes on until a read delivers nothing. The buffer starts one frame
  // past the estimate, where an exact one shows its end, and grows when a file runs longer, up to
  // one frame past the longest sample, where a file too long to load shows itself. Its byte count
  // stays within a read's 32-bit one: about 2^30 bytes at most.
  const size_t longest = std::min<size_t>(kMaxSampleFrames, 2 * kMaxSampleFrames / channels);
  size_t capacity = static_cast<size_t>(lengthFrames) + 1;

  try
  {
    std::vector<float> interleaved(capacity * channels);
    size_t delivered = 0;
    for (;;)
    {
      if (delivered == capacity)
      {
        capacity = std::min(longest + 1, capacity + std::max(capacity / 2, kFramesGrownAtLeast));
        interleaved.resize(capacity * channels);
      }
      UInt32 frames = static_cast<UInt32>(capacity - delivered);
      AudioBufferList list;
      list.mNumberBuffers = 1;
      list.mBuffers[0].mNumberChannels = channels;
      list.mBuffers[0].mDataByteSize = frames * channels * static_cast<UInt32>(sizeof(float));
      list.mBuffers[0].mData = interleaved.data() + delivered * channels;
      if (ExtAudioFileRead(file.Get(), &frames, &list) != noErr)
        return false;
      if (frames == 0)
        break;
      delivered += frames;
      if (delivered > longest)
        return false;
    }
    file.Dispose();
    if (delivered < 1)
      return false;

    std::vector<float> left(delivered);
    std::vector<float> right(delivered);
    for (size_t i = 0; i < delivered; ++i)
    {
      const float* frame = interleaved.data() + i * channels;
      left[i] = LimitSample(frame[0]);
      right[i] = channels >= 2 ? LimitSample(frame[1]) : left[i];
    }

    const std::string name = FileNameFromPath(path.c_str());
    out.left.swap(left);
    out.right.swap(right);
    out.sampleRate = fileFormat.mSampleRate;
    out.name = name.empty() ? std::string(fallbackName ? fallbackName : "") : name;
    return true;
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
}

} // namespace brimvale::engine

#endif
