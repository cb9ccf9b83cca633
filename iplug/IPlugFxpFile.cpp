/*
 * Helpers for fxp preset data and files. They write and read 32-bit integers and floats in
 * big-endian byte order, fixed-width zero-padded name fields, and a tag-plus-version prefix for
 * chunks. Put helpers return the chunk's size after the write. Get helpers return the next read
 * position, or a negative value on failure, and leave the output untouched when they fail. The
 * file helpers read a whole file into a chunk, capped at kMaxFxpFileBytes, and write or append it
 * back.
 */
#include "iplug/IPlugFxpFile.h"

#include <cstdio>
#include <cstring>

#include "utility/FileOpen.h"

#ifdef _WIN32
#include "iplug/IPlugUTF8.h"
#endif

namespace iplug
{

namespace
{
uint32_t ToBigEndian(uint32_t v)
{
  // The bytes are laid out most significant first, whatever the host's byte order; 0x01020304 is
  // stored as 01 02 03 04.
  const unsigned char bytes[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                  static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
  uint32_t out;
  std::memcpy(&out, bytes, 4);
  return out;
}

uint32_t FromBigEndian(uint32_t v)
{
  unsigned char bytes[4];
  std::memcpy(bytes, &v, 4);
  // Reassembles the value from memory order, the exact inverse of ToBigEndian.
  return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
         (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

bool FileSizeAtMost(FILE* file, long maxBytes)
{
  // Seeks to the end to learn the size, then rewinds so reading starts at byte 0.
  if (std::fseek(file, 0, SEEK_END) != 0)
    return false;
  const long size = std::ftell(file);
  return size >= 0 && size <= maxBytes && std::fseek(file, 0, SEEK_SET) == 0;
}

FILE* OpenFile(const char* path, const char* mode)
{
  if (!path || !*path)
    return nullptr;
#ifdef _WIN32
  return OpenFileUTF8(path, mode);
#else
  return std::fopen(path, mode);
#endif
}
} // namespace

int PutBigEndian(IByteChunk& chunk, int32_t value)
{
  const uint32_t be = ToBigEndian(static_cast<uint32_t>(value));
  return chunk.Put(&be);
}

int PutBigEndian(IByteChunk& chunk, float value)
{
  uint32_t bits;
  // Copies the float's bits into an integer through memcpy rather than a pointer cast.
  std::memcpy(&bits, &value, 4);
  const uint32_t be = ToBigEndian(bits);
  return chunk.Put(&be);
}

int GetBigEndian(const IByteChunk& chunk, int32_t& value, int pos)
{
  uint32_t be = 0;
  pos = chunk.Get(&be, pos);
  // The output is only assigned when the read succeeded.
  if (pos >= 0)
    value = static_cast<int32_t>(FromBigEndian(be));
  return pos;
}

int GetBigEndian(const IByteChunk& chunk, float& value, int pos)
{
  uint32_t be = 0;
  pos = chunk.Get(&be, pos);
  if (pos >= 0)
  {
    const uint32_t bits = FromBigEndian(be);
    std::memcpy(&value, &bits, 4);
  }
  return pos;
}

int PutFixedName(IByteChunk& chunk, const char* name, int fieldLen)
{
  char field[256] = {};
  // The field must fit the 256-byte buffer; an out-of-range length writes nothing and returns the
  // current size.
  if (fieldLen < 1 || fieldLen >= static_cast<int>(sizeof(field)))
    return chunk.Size();
  if (name)
    std::strncpy(field, name, static_cast<size_t>(fieldLen - 1));
  return chunk.PutBytes(field, fieldLen);
}

int GetFixedName(const IByteChunk& chunk, char* name, int fieldLen, int pos)
{
  char field[256] = {};
  if (fieldLen < 1 || fieldLen >= static_cast<int>(sizeof(field)))
    return -1;
  pos = chunk.GetBytes(field, fieldLen, pos);
  if (pos >= 0)
  {
    std::memcpy(name, field, static_cast<size_t>(fieldLen));
    // The caller's buffer needs room for fieldLen+1 bytes, because a terminator is added after the
    // field.
    name[fieldLen] = '\0';
  }
  return pos;
}

void PutChunkPrefix(IByteChunk& chunk)
{
  chunk.PutBytes("tffp", 4);
  chunk.Put(&kFxpChunkVersion);
}

int CheckChunkPrefix(const IByteChunk& chunk, int pos)
{
  char tag[4] = {};
  int32_t version = 0;
  pos = chunk.GetBytes(tag, 4, pos);
  pos = chunk.Get(&version, pos);
  // Returns the position after the prefix only when both reads succeeded and the tag and version
  // both match; otherwise -1.
  return (pos >= 0 && std::memcmp(tag, "tffp", 4) == 0 && version == kFxpChunkVersion) ? pos : -1;
}

bool ReadFileToChunk(const char* path, IByteChunk& chunk)
{
  // Only a regular file is opened: opening a FIFO would wait for a writer, and a device such as
  // /dev/zero never ends.
  FILE* file = brimvale::utility::OpenRegularFileForReading(path);
  if (!file)
    return false;
  chunk.Clear();
  bool ok = FileSizeAtMost(file, kMaxFxpFileBytes);
  char buffer[4096];
  size_t n;
  // Bounded while reading too, since the file may grow after its size was asked.
  while (ok && (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
  {
    const int before = chunk.Size();
    // The limit is checked before appending, written as a subtraction so before+n cannot overflow,
    // and the chunk never grows past kMaxFxpFileBytes.
    ok = static_cast<int>(n) <= kMaxFxpFileBytes - before &&
         chunk.PutBytes(buffer, static_cast<int>(n)) == before + static_cast<int>(n);
  }
  // ferror tells a read error apart from a normal end of file.
  ok = ok && !std::ferror(file);
  std::fclose(file);
  return ok;
}

bool WriteChunkToFile(const char* path, const IByteChunk& chunk)
{
  FILE* file = OpenFile(path, "wb");
  if (!file)
    return false;
  const size_t size = static_cast<size_t>(chunk.Size());
  // An empty chunk skips fwrite and counts as a success.
  const bool ok = size == 0 || std::fwrite(chunk.GetData(), 1, size, file) == size;
  // The fclose result counts, since buffered data is only flushed to the file there.
  return (std::fclose(file) == 0) && ok;
}

bool AppendLineToFile(const char* path, const char* line)
{
  FILE* file = OpenFile(path, "a");
  if (!file)
    return false;
  const bool ok = std::fputs(line, file) >= 0 && std::fputs("\n", file) >= 0;
  return (std::fclose(file) == 0) && ok;
}

} // namespace iplug
