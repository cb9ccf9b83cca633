/*
 * Checks the VST3 helper functions on their own, each against a table of inputs and expected
 * outputs: speaker arrangements per channel count, MIDI messages made from proxy parameters and
 * from host events, and UTF-16 text conversion both ways. Conversions that fail must return false.
 * The tests show they write nothing by filling the message beforehand with a status no conversion
 * here would produce and checking that it survives. Non-numbers and out-of-range values are tried
 * alongside ordinary ones.
 */
#include "iplug/vst3/IPlugVST3Constants.h"
#include "iplug/vst3/IPlugVST3Utilities.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace iplug;
using namespace Steinberg::Vst;

// Counts with no layout (0, 11, 15 and a negative count) must give an empty arrangement. The
// expected bit masks are compared raw.
TEST(SpeakerArrangement, ChannelCountsMapToTheirLayouts)
{
  const struct
  {
    int nChans;
    uint64_t bits;
  } cases[] = {
    {1, 0x80000},
    {2, 0x3},
    {3, 0x7},
    {4, 0xF00000},
    {5, 0x37},
    {6, 0x3F},
    {7, 0xF7},
    {8, 0x63F},
    {9, 0x7C000F00000ull},
    {10, 0x300063F},
    {16, 0x3FFC000F00000ull},
    {0, 0},
    {11, 0},
    {15, 0},
    {-64, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<uint64_t>(GetVSTSpeakerArrangement(c.nChans)), c.bits) << c.nChans << " channels";
}

// A proxy's value is scaled onto 0..127 by truncation, so 0.5 gives 63 and 0.25 gives 31. Host
// values outside 0..1 are clamped first, so 7.0 gives 127 and -1.0 gives 0. Proxy 128 puts its
// value in the first data byte. Proxy 129 spreads it over both bytes, low then high: 1.0 gives
// 127,127, and 0.5 gives low byte 0 and high byte 64.
TEST(MidiProxy, ValuesBecomeChannelMessages)
{
  const struct
  {
    ParamID id;
    double value;
    uint8_t status, d1, d2;
  } cases[] = {
    {kMIDICCParamStartIdx + 1, 1.0, 0xB0, 1, 127}, // modulation
    {kMIDICCParamStartIdx + 7, 0.5, 0xB0, 7, 63},
    {kMIDICCParamStartIdx + 128, 0.25, 0xD0, 31, 0}, // channel pressure
    {kMIDICCParamStartIdx + 129, 1.0, 0xE0, 127, 127},
    {kMIDICCParamStartIdx + 129, 0.5, 0xE0, 0, 64},
    {kMIDICCParamStartIdx + 129, 0.0, 0xE0, 0, 0},
    {kMIDICCParamStartIdx + 3, 7.0, 0xB0, 3, 127}, // out-of-range host values are clamped
    {kMIDICCParamStartIdx + 3, -1.0, 0xB0, 3, 0},
  };
  for (const auto& c : cases)
  {
    IMidiMsg msg;
    // The offset passed in, 17, must reach the message unchanged.
    ASSERT_TRUE(MidiMsgFromProxyParam(c.id, c.value, 17, msg)) << c.id;
    EXPECT_EQ(msg.mOffset, 17);
    EXPECT_EQ(msg.mStatus, c.status) << c.id << " " << c.value;
    EXPECT_EQ(msg.mData1, c.d1) << c.id << " " << c.value;
    EXPECT_EQ(msg.mData2, c.d2) << c.id << " " << c.value;
  }
}

// Ids 0 and 36, the bypass and preset parameters, the first id just past the proxy block, and the
// largest id must all be refused.
TEST(MidiProxy, IdsOutsideTheRegisteredProxiesAreIgnored)
{
  for (ParamID id : {ParamID(0), ParamID(36), kBypassParam, kPresetParam, kMIDICCParamStartIdx + kCountCCParams,
                     ParamID(0x10002 + 130 * 16), ParamID(0xFFFFFFFF)})
  {
    // The message is preset so that any write by a refused call would show in its status.
    IMidiMsg msg(3, 0x90, 1, 2);
    EXPECT_FALSE(MidiMsgFromProxyParam(id, 1.0, 0, msg)) << id;
    EXPECT_EQ(msg.mStatus, 0x90);
  }
}

// The channel goes into the status byte's low nibble: note on channel 3 gives 0x93, and poly
// pressure on channel 15 gives 0xAF. Velocity 1.0 gives 127 and pressure 0.5 gives 63. The note
// off carries 0 as its second byte even though its velocity is 0.9.
TEST(MidiEvents, NotesAndPolyPressureBecomeMessages)
{
  Event on{};
  on.type = Event::kNoteOnEvent;
  on.sampleOffset = 5;
  on.noteOn = {3, 60, 0.0f, 1.0f, 0, -1};
  Event off{};
  off.type = Event::kNoteOffEvent;
  off.noteOff = {3, 60, 0.9f, -1, 0.0f};
  Event pressure{};
  pressure.type = Event::kPolyPressureEvent;
  pressure.polyPressure = {15, 64, 0.5f, -1};
  const struct
  {
    const Event* e;
    uint8_t status, d1, d2;
  } cases[] = {{&on, 0x93, 60, 127}, {&off, 0x83, 60, 0}, {&pressure, 0xAF, 64, 63}};
  for (const auto& c : cases)
  {
    IMidiMsg msg;
    ASSERT_TRUE(MidiMsgFromEvent(*c.e, msg));
    EXPECT_EQ(msg.mStatus, c.status);
    EXPECT_EQ(msg.mData1, c.d1);
    EXPECT_EQ(msg.mData2, c.d2);
    // Only the note on sets a sample offset (5); the others must carry 0.
    EXPECT_EQ(msg.mOffset, c.e->sampleOffset);
  }
  // A data event has no MIDI form, so the call returns false.
  Event data{};
  data.type = Event::kDataEvent;
  IMidiMsg msg;
  EXPECT_FALSE(MidiMsgFromEvent(data, msg));
}

TEST(MidiEvents, AVelocityOrPressureThatIsNoNumberDropsTheEventButNeverANoteOff)
{
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
  {
    Event on{};
    on.type = Event::kNoteOnEvent;
    on.noteOn = {0, 60, 0.0f, bad, 0, -1};
    Event pressure{};
    pressure.type = Event::kPolyPressureEvent;
    pressure.polyPressure = {0, 60, bad, -1};
    Event off{};
    off.type = Event::kNoteOffEvent;
    off.noteOff = {0, 60, bad, -1, 0.0f};
    // Status 0xB0 is preset so that the two refused conversions can be seen to leave it.
    IMidiMsg msg(3, 0xB0, 1, 2);
    EXPECT_FALSE(MidiMsgFromEvent(on, msg)) << bad;
    EXPECT_FALSE(MidiMsgFromEvent(pressure, msg)) << bad;
    EXPECT_EQ(msg.mStatus, 0xB0) << bad;
    // A note that sounds must always be able to stop.
    ASSERT_TRUE(MidiMsgFromEvent(off, msg)) << bad;
    // The note off is still made, and its bad velocity becomes 0 rather than being dropped.
    EXPECT_EQ(msg.mStatus, 0x80);
    EXPECT_EQ(msg.mData2, 0);
  }
}

TEST(MidiProxy, AValueThatIsNoNumberMakesNoMessage)
{
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
    for (int k : {1, kAftertouchCCParam, kPitchBendCCParam})
    {
      IMidiMsg msg(3, 0x90, 1, 2);
      // Each bad value is tried on a plain controller, the aftertouch proxy and the pitch-bend
      // proxy, since each takes its own scaling path.
      EXPECT_FALSE(MidiMsgFromProxyParam(kMIDICCParamStartIdx + static_cast<ParamID>(k), bad, 0, msg)) << k;
      EXPECT_EQ(msg.mStatus, 0x90) << k;
    }
}

namespace
{
// Makes a buffer four units longer than the capacity, filled with '#', so any write past the
// capacity shows. The whole buffer, guard included, is returned.
std::u16string Fixed(const char* text, int capacity)
{
  std::u16string buffer(static_cast<size_t>(capacity) + 4, u'#');
  UTF8ToUTF16Fixed(reinterpret_cast<TChar*>(&buffer[0]), capacity, text);
  return buffer;
}
} // namespace

TEST(Utf16Text, FixedBuffersAlwaysKeepTheirTerminator)
{
  const std::string longText(300, 'x');
  const std::u16string full = Fixed(longText.c_str(), 128);
  // With capacity 128 and 300 input characters, 127 'x' fit and the terminator lands at index 127.
  EXPECT_EQ(full.find(u'\0'), 127u);
  EXPECT_EQ(full[128], u'#'); // nothing written past the capacity

  // "a" then U+1F600 (two UTF-16 units): with room for two characters the pair is not split.
  const std::u16string cut = Fixed("a\xF0\x9F\x98\x80", 3);
  EXPECT_EQ(cut[0], u'a');
  EXPECT_EQ(cut[1], u'\0');

  const std::u16string bad = Fixed("\xC3(z", 8); // a lead byte without its continuation
  EXPECT_EQ(bad.substr(0, 3), std::u16string(u"\uFFFD(z"));
}

TEST(Utf16Text, RoundTripsThroughUtf8AndReplacesLoneSurrogates)
{
  // Element 6 is 0, so conversion stops there and 'q' is never read, even though the length given
  // is 8. 0xD83D and 0xDE00 form a pair, while the lone 0xDC00 becomes U+FFFD.
  TChar text[8] = {u'A', 0x00E9, 0xD83D, 0xDE00, 0xDC00, u'z', 0, u'q'};
  WDL_String out;
  UTF16ToUTF8(out, text, 8);
  EXPECT_STREQ(out.Get(), "A\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBDz");
  // A length of 2 converts only 'A' and U+00E9. The output replaces the earlier result rather than
  // appending to it.
  UTF16ToUTF8(out, text, 2);
  EXPECT_STREQ(out.Get(), "A\xC3\xA9");
}
