// The parameters and units a host sees, and how host edits and text conversions behave.
#include "tests/host/BrimvaleModuleFixture.h"
#include "tests/support/CommaDecimalLocale.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "public.sdk/source/vst/utility/stringconvert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace testhost;
using namespace Steinberg;
using namespace Steinberg::Vst;

using ParametersTest = BrimvaleModuleTest;

namespace
{

// Parameters are listed by index and stored by id, so two entries sharing an id would collapse
// into one. Callers would then see that as a size shortfall.
std::map<ParamID, ParameterInfo> AllParameters(IEditController& controller)
{
  std::map<ParamID, ParameterInfo> all;
  for (int32 i = 0; i < controller.getParameterCount(); ++i)
  {
    ParameterInfo info{};
    EXPECT_EQ(controller.getParameterInfo(i, info), kResultOk);
    all[info.id] = info;
  }
  return all;
}

// Converts the UTF-16 title to a UTF-8 std::string for comparison with narrow literals.
std::string Title(const ParameterInfo& info)
{
  return VST3::StringConvert::convert(info.title);
}

} // namespace

// 167 is the 37 plugin parameters plus the proxies 0x10002 through 0x10083, which is 0x83 − 0x02 +
// 1 = 130 ids.
TEST_F(ParametersTest, The37ParametersAndThe130MidiProxiesAreRegistered)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  auto all = AllParameters(instance->Controller());
  ASSERT_EQ(all.size(), 167u);
  for (ParamID id = 0; id < 37; ++id)
    EXPECT_EQ(all.count(id), 1u) << id;
  for (ParamID id = 0x10002; id <= 0x10083; ++id)
    EXPECT_EQ(all.count(id), 1u) << id;
  EXPECT_EQ(all.count(0x10000), 0u) << "an instrument has no bypass parameter";

  // A step count of 1 marks an on/off switch, and a list's count is its items minus one. The proxy
  // rows carry flags 0, so hosts may not automate them. Their offsets from 0x10002 follow the
  // controller number: 7 is main volume, 128 aftertouch and 129 pitch bend.
  const struct
  {
    ParamID id;
    const char* title;
    int32 steps;
    int32 flags;
    const char* units;
  } cases[] = {
    {0, "Sample A Play", 1, ParameterInfo::kCanAutomate, ""},
    {6, "Sample A Semitones", 0, ParameterInfo::kCanAutomate, "st"},
    {18, "Filter Cutoff", 0, ParameterInfo::kCanAutomate, "Hz"},
    {23, "Filter Mode", 5, ParameterInfo::kCanAutomate | ParameterInfo::kIsList, ""},
    {26, "Motion A Shape", 6, ParameterInfo::kCanAutomate | ParameterInfo::kIsList, ""},
    {34, "Master", 0, ParameterInfo::kCanAutomate, ""},
    {36, "Space Width", 0, ParameterInfo::kCanAutomate, ""},
    {0x10002, "BankSel.MSB", 0, 0, ""},
    {0x10002 + 7, "MainVolume", 0, 0, ""},
    {0x10002 + 128, "Channel Aftertouch", 0, 0, ""},
    {0x10002 + 129, "Pitch Bend", 0, 0, ""},
  };
  for (const auto& c : cases)
  {
    const ParameterInfo& info = all[c.id];
    EXPECT_EQ(Title(info), c.title) << c.id;
    EXPECT_EQ(info.stepCount, c.steps) << c.id;
    EXPECT_EQ(info.flags, c.flags) << c.id;
    EXPECT_EQ(VST3::StringConvert::convert(info.units), c.units) << c.id;
  }
  // Pitch bend rests at the centre of its range; main volume starts at zero.
  EXPECT_DOUBLE_EQ(all[0x10002 + 129].defaultNormalizedValue, 0.5);
  EXPECT_DOUBLE_EQ(all[0x10002 + 7].defaultNormalizedValue, 0.0);
}

TEST_F(ParametersTest, DefaultsMatchTheParameterTable)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  IEditController& c = instance->Controller();
  // Each row gives a default in normalised form and its display text. Parameter 4 spans 0.125 to
  // 2.0 linearly, so 1.0 gives (1.0 − 0.125) / 1.875 ≈ 0.4667. Parameter 18 maps 20 to 20000 Hz
  // through a cube: 6200 Hz gives cbrt(6180 / 19980) ≈ 0.676. Parameter 35 spans 0.1 to 12.0, so
  // 8.5 gives 8.4 / 11.9 ≈ 0.706.
  const struct
  {
    ParamID id;
    double normalised;
    const char16_t* text;
  } cases[] = {
    {0, 1.0, u"on"},
    {1, 0.5, u"0.750"},
    {4, (1.0 - 0.125) / 1.875, u"1.000"},
    {18, std::cbrt((6200.0 - 20.0) / 19980.0), u"6200.0"},
    {23, 0.0, u"Lowpass"},
    {27, 0.25, u"Filter"},
    {35, (8.5 - 0.1) / 11.9, u"8.50"},
  };
  for (const auto& p : cases)
  {
    EXPECT_NEAR(c.getParamNormalized(p.id), p.normalised, 1e-12) << p.id;
    String128 text{};
    ASSERT_EQ(c.getParamStringByValue(p.id, c.getParamNormalized(p.id), text), kResultOk);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), p.text) << p.id;
  }
  // The saved state holds plain values, not normalised ones, which is why 6200 and 8.5 appear
  // unchanged.
  auto state = StateOf(*instance);
  ASSERT_EQ(state.params.size(), 37u);
  EXPECT_DOUBLE_EQ(state.params[18], 6200.0);
  EXPECT_DOUBLE_EQ(state.params[35], 8.5);
}

TEST_F(ParametersTest, GroupsBecomeUnitsAndTheProxiesSitInTheMidiChannelUnit)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  auto units = instance->Query<IUnitInfo>();
  ASSERT_TRUE(units);
  // Units are stored by name, so the size check below also catches two units with the same name.
  std::map<std::string, UnitInfo> byName;
  for (int32 i = 0; i < units->getUnitCount(); ++i)
  {
    UnitInfo info{};
    ASSERT_EQ(units->getUnitInfo(i, info), kResultOk);
    byName[VST3::StringConvert::convert(info.name)] = info;
  }
  const struct
  {
    const char* name;
    UnitID id;
    UnitID parent;
  } expected[] = {
    {"Root", 0, -1},  {"Sample A", 1, 0}, {"Sample B", 2, 0}, {"Blend", 3, 0},    {"Filter", 4, 0},
    {"Motion", 5, 0}, {"Space", 6, 0},    {"Output", 7, 0},   {"MIDI CCs", 9, 0}, {"CH1", 10, 9},
  };
  ASSERT_EQ(byName.size(), std::size(expected));
  for (const auto& u : expected)
  {
    ASSERT_EQ(byName.count(u.name), 1u) << u.name;
    EXPECT_EQ(byName[u.name].id, u.id) << u.name;
    EXPECT_EQ(byName[u.name].parentUnitId, u.parent) << u.name;
  }

  // Each row pairs a parameter with its unit. Both ends of the proxy range sit in the per-channel
  // unit 10, which is a child of the MIDI CC unit.
  auto all = AllParameters(instance->Controller());
  const struct
  {
    ParamID id;
    UnitID unit;
  } members[] = {
    {0, 1},  {15, 2}, {16, 3}, {17, 3}, {23, 4},       {24, 5},       {32, 6},
    {33, 6}, {34, 7}, {35, 6}, {36, 6}, {0x10002, 10}, {0x10083, 10},
  };
  for (const auto& m : members)
    EXPECT_EQ(all[m.id].unitId, m.unit) << m.id;
}

TEST_F(ParametersTest, AHostEditStoresTheValueWithoutEchoingAnEdit)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  auto handler = owned(new RecordingComponentHandler());
  // A recording handler is attached so that any edit the controller echoed back would be seen.
  instance->Controller().setComponentHandler(handler);

  EXPECT_EQ(instance->Controller().setParamNormalized(18, 0.5), kResultOk);
  EXPECT_DOUBLE_EQ(instance->Controller().getParamNormalized(18), 0.5);
  // Normalised 0.5 cubed is 0.125, so the plain value is 20 + 0.125 × 19980 = 2517.5 Hz. The
  // tolerance of 0.05 allows for rounding to the 0.1 Hz grid.
  EXPECT_NEAR(StateOf(*instance).params[18], 20.0 + 0.125 * 19980.0, 0.05 + 1e-9); // on the 0.1 Hz grid
  EXPECT_TRUE(handler->Calls().empty());

  // Stepped parameters land on their steps; unknown ids are refused and change nothing.
  EXPECT_EQ(instance->Controller().setParamNormalized(23, 0.55), kResultOk);
  EXPECT_DOUBLE_EQ(StateOf(*instance).params[23], 3.0);
  // 0x10000 is not registered on an instrument and 0x20000 is no id at all. Both are refused, and
  // the unknown id reads back as 0.
  EXPECT_EQ(instance->Controller().setParamNormalized(0x10000, 1.0), kResultFalse);
  EXPECT_EQ(instance->Controller().setParamNormalized(0x20000, 1.0), kResultFalse);
  EXPECT_DOUBLE_EQ(instance->Controller().getParamNormalized(0x20000), 0.0);
  // The handler is detached before the local reference to it is released.
  instance->Controller().setComponentHandler(nullptr);
}

TEST_F(ParametersTest, TextConversionsFollowThePluginRules)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  IEditController& c = instance->Controller();
  // A list's or a switch's text names an item whatever its letter case and the blanks around it;
  // one that names none is refused and changes nothing.
  constexpr double kRefused = -1.0;
  // Parameter 23's texts give 0.6, which is step 3 of 5. Master clamps both 1.5 and 99 to the top
  // of its range, and parameter 2 clamps −100 to the bottom. kRefused both marks an expected
  // refusal and fills v, so a refused call must leave v untouched.
  const struct
  {
    ParamID id;
    const char16_t* text;
    double normalised;
  } cases[] = {
    {23, u"Notch", 0.6},       {23, u"notch", 0.6}, {23, u" Notch  ", 0.6}, {27, u"B Speed", 1.0},
    {27, u"b speed\t", 1.0},   {0, u"off", 0.0},    {5, u"SEMI ", 1.0},     {23, u"nonsense", kRefused},
    {23, u"Not ch", kRefused}, {0, u"1", kRefused}, {5, u"", kRefused},     {34, u"1.5", 1.0},
    {34, u"99", 1.0},          {2, u"-100", 0.0},   {6, u"12", 0.75},
  };
  for (const auto& t : cases)
  {
    const std::string shown = testing::PrintToString(std::u16string(t.text));
    // The stored value is captured so the test can check that converting text alone never moves
    // the parameter.
    const ParamValue before = c.getParamNormalized(t.id);
    ParamValue v = kRefused;
    // The text is copied into a mutable string because the interface takes a non-const TChar
    // pointer.
    std::u16string text(t.text);
    ASSERT_EQ(c.getParamValueByString(t.id, reinterpret_cast<TChar*>(&text[0]), v),
              t.normalised == kRefused ? kResultFalse : kResultOk)
      << t.id << " " << shown;
    EXPECT_NEAR(v, t.normalised, 1e-12) << t.id << " " << shown;
    EXPECT_EQ(c.getParamNormalized(t.id), before) << t.id << " " << shown;
  }
  String128 out{};
  // 0.4 × 5 = 2 picks the third filter mode.
  ASSERT_EQ(c.getParamStringByValue(23, 0.4, out), kResultOk);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(out)), u"Bandpass");
}

// The MIDI controller proxies hold normalised values: their texts are those of the value they
// stand for, clamped to 0..1, and never run past the host's 128 characters, whatever it asks (a
// value that is no number or infinite is refused, but is no exception to the bound).
TEST_F(ParametersTest, ProxyTextsStayInsideTheHostsBuffer)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  IEditController& c = instance->Controller();
  const double inf = std::numeric_limits<double>::infinity();
  const struct
  {
    double value;
    const char16_t* text;
  } cases[] = {
    {0.5, u"0.5000"},    {0.0, u"0.0000"}, {1e123, u"1.0000"}, {std::numeric_limits<double>::max(), u"1.0000"},
    {-1e300, u"0.0000"}, {inf, nullptr},   {-inf, nullptr},    {std::nan(""), nullptr},
  };
  for (ParamID id : {0x10002u, 0x10082u, 0x10083u})
    for (const auto& t : cases)
    {
      // Room far beyond the host's buffer, so that a text written past it shows here.
      std::vector<TChar> room(1024, 0x7E7E);
      const tresult result = c.getParamStringByValue(id, t.value, room.data());
      EXPECT_EQ(std::count(room.begin() + 128, room.end(), 0x7E7E), 1024 - 128) << id << " " << t.value;
      // For infinite and NaN inputs only the bound is checked, not the result or the text.
      if (!t.text)
        continue;
      ASSERT_EQ(result, kResultOk) << id << " " << t.value;
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(room.data())), t.text) << id << " " << t.value;
    }
}

// Any UTF-16 a host hands over, unpaired surrogates included, is read or refused with a result.
TEST_F(ParametersTest, TextsToValuesAnswerAnyUtf16)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  IEditController& c = instance->Controller();
  const struct
  {
    ParamID id;
    // Case 0x10083 shows out-of-range numbers clamp to 0..1. A lone high surrogate, or one placed
    // before a digit, is refused. A trailing low surrogate after a number still reads as 0.5.
    std::u16string text;
    tresult result;
    double normalised;
  } cases[] = {
    {0x10002, u"0.25", kResultOk, 0.25},
    {0x10083, u"7", kResultOk, 1.0},
    {0x10083, u"-7", kResultOk, 0.0},
    {0x10002, u"nan", kResultFalse, 0.0},
    {0x10002, u"Loud", kResultFalse, 0.0},
    {0x10002, std::u16string(1, char16_t(0xD800)), kResultFalse, 0.0},
    {0x10002, u"0.5" + std::u16string(1, char16_t(0xDC00)), kResultOk, 0.5},
    {0x10082, std::u16string(1, char16_t(0xDBFF)) + u"1", kResultFalse, 0.0},
    {23, std::u16string(1, char16_t(0xD800)), kResultFalse, 0.0},
  };
  for (const auto& t : cases)
  {
    std::u16string text = t.text;
    ParamValue v = -1.0;
    ASSERT_EQ(c.getParamValueByString(t.id, reinterpret_cast<TChar*>(&text[0]), v), t.result) << t.id;
    // v is compared only on success, since a refused call's output is not specified here.
    if (t.result == kResultOk)
    {
      EXPECT_DOUBLE_EQ(v, t.normalised) << t.id;
    }
  }
}

// A host that set a comma-decimal locale for its whole process still gets the controllers' texts
// with a point, and may type either separator.
TEST_F(ParametersTest, ProxyTextsIgnoreTheHostsLocale)
{
  // The guard switches the process to a comma-decimal locale for this scope. When no such locale
  // exists on the machine, it reports why and the test is skipped.
  const CommaDecimalLocale locale;
  if (!locale.Unavailable().empty())
    GTEST_SKIP() << "no comma-decimal locale: " << locale.Unavailable();
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  IEditController& c = instance->Controller();
  String128 out{};
  ASSERT_EQ(c.getParamStringByValue(0x10002, 0.5, out), kResultOk);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(out)), u"0.5000");
  for (std::u16string text : {u"0,25", u"0.25"})
  {
    ParamValue v = -1.0;
    ASSERT_EQ(c.getParamValueByString(0x10002, reinterpret_cast<TChar*>(&text[0]), v), kResultOk);
    EXPECT_DOUBLE_EQ(v, 0.25);
  }
}

TEST_F(ParametersTest, MidiControllersMapOnlyOnTheFirstBusAndChannel)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  auto mapping = instance->Query<IMidiMapping>();
  ASSERT_TRUE(mapping);
  // Proxy ids are 0x10002 plus the controller number, so CC 7 maps to 0x10009, aftertouch (128) to
  // 0x10082 and pitch bend (129) to 0x10083. Program change (130) and negative numbers have no
  // proxy, and any bus or channel other than 0 maps nothing.
  const struct
  {
    int32 bus;
    int16 channel;
    CtrlNumber cc;
    tresult result;
    ParamID id;
  } cases[] = {
    {0, 0, 0, kResultTrue, 0x10002},
    {0, 0, 7, kResultTrue, 0x10009},
    {0, 0, kAfterTouch, kResultTrue, 0x10082},
    {0, 0, kPitchBend, kResultTrue, 0x10083},
    {1, 0, 7, kResultFalse, 0},
    {0, 1, 7, kResultFalse, 0},
    {0, -1, 7, kResultFalse, 0},
    {0, 0, kCtrlProgramChange, kResultFalse, 0},
    {0, 0, -5, kResultFalse, 0},
  };
  for (const auto& m : cases)
  {
    ParamID id = 0;
    EXPECT_EQ(mapping->getMidiControllerAssignment(m.bus, m.channel, m.cc, id), m.result)
      << m.bus << "/" << m.channel << "/" << m.cc;
    if (m.result == kResultTrue)
    {
      EXPECT_EQ(id, m.id);
    }
  }
}

TEST_F(ParametersTest, ProgramQueriesCheckTheirRanges)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  auto units = instance->Query<IUnitInfo>();
  ASSERT_TRUE(units);
  // No program lists are reported, yet list id 0x10001 still answers a name for index 0. Every
  // other index, and any other list id such as 7, is refused.
  EXPECT_EQ(units->getProgramListCount(), 0);
  ProgramListInfo listInfo{};
  EXPECT_EQ(units->getProgramListInfo(0, listInfo), kResultFalse);
  String128 name{};
  EXPECT_EQ(units->getProgramName(0x10001, 0, name), kResultOk);
  EXPECT_EQ(VST3::StringConvert::convert(name), "empty");
  for (int32 index : {-1, 1, 1000000})
    EXPECT_EQ(units->getProgramName(0x10001, index, name), kResultFalse) << index;
  EXPECT_EQ(units->getProgramName(7, 0, name), kResultFalse);
}
