// The run form of the generated codecs against field-by-field coding of the same
// description: the fixture family is generated a second time with --fieldwise (family
// NrxFixtureFieldwise), and every structure of both must write the same bytes at every room
// and read every cut, and every corruption, of an input alike: the same result, the same
// bytes taken or written, as many failure traces, and the same values afterwards. Where the
// processor takes byte shuffles, every case runs with them and again with the run form's
// field-by-field code.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "NrxObject.h"
#include "sdk/NewMsgPara/MsgPara.h"
#include "sdk/NewMsgPara/NrxRegistry.h"
#include "sdk/NewMsgPara/WireShuffle.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"

namespace {

using nrxtest::CutBuffer;
using nrxtest::Exact;
using nrxtest::Obj;

constexpr const char* kRunFamily = "NrxFixture";
constexpr const char* kFieldFamily = "NrxFixtureFieldwise";
constexpr uint64_t kRunFormSeeds = 3;
constexpr uint32_t kRoom = 1u << 16;  // far above what the fixture's fills pack to

struct Twin {
  const NrxEntry* runs;
  const NrxEntry* fields;
};

void PrintTo(const Twin& t, std::ostream* os) { *os << t.runs->name; }

std::vector<Twin> Twins() {
  std::vector<Twin> out;
  for (const NrxEntry* e : NrxEntries()) {
    if (std::strcmp(e->family, kRunFamily) != 0) continue;
    const NrxEntry* twin = nullptr;
    for (const NrxEntry* f : NrxEntries())
      if (std::strcmp(f->family, kFieldFamily) == 0 && std::strcmp(f->name, e->name) == 0) twin = f;
    out.push_back({e, twin});
  }
  return out;
}

// One side of a comparison: a structure object of one form, filled from a seed.
struct Side {
  const NrxEntry* e;
  Obj obj;
  Side(const NrxEntry* entry, uint64_t seed) : e(entry), obj(entry) {
    NrxRng rng(seed);
    e->fill(obj.get(), rng);
  }
};

// What an operation left behind, compared whole between the two forms.
struct Outcome {
  int rc = -100;
  uint32_t used = 0;
  size_t traces = 0;
  std::string bytes;  // output written, or the object's values afterwards
};

bool operator==(const Outcome& a, const Outcome& b) {
  return a.rc == b.rc && a.used == b.used && a.traces == b.traces && a.bytes == b.bytes;
}

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "rc " << o.rc << " used " << o.used << " traces " << o.traces << " bytes "
            << lmtest::Hex(o.bytes.substr(0, 256));
}

size_t Traces(const lmtest::LogCapture& capture) { return capture.count("Halyard_NRX_TRACE... "); }

// The values an object holds: its dump and what it packs to (pack settles a text's last
// byte, so the dump goes first).
std::string ValuesOf(Side& s) {
  std::string out;
  std::vector<char> buf(kRoom);
  uint32_t used = 0;
  if (s.e->visualize) {
    const int rc = s.e->visualize(s.obj.get(), buf.data(), kRoom, &used);
    out += std::to_string(rc) + ":" + std::string(buf.data(), used) + "|";
  }
  if (s.e->pack) {
    used = 0;
    const int rc = s.e->pack(s.obj.get(), buf.data(), kRoom, &used, 0);
    out += std::to_string(rc) + ":" + std::string(buf.data(), used);
  }
  return out;
}

Outcome PackInto(Side& s, uint32_t room, lmtest::LogCapture& capture, uint32_t version = 0) {
  std::vector<char> out(room == 0 ? 1 : room, static_cast<char>(0xEE));
  capture.clear();
  Outcome o;
  o.used = 99999;
  o.rc = s.e->pack(s.obj.get(), out.data(), room, &o.used, version);
  o.traces = Traces(capture);
  o.bytes.assign(out.data(), room);  // the whole room: nothing past `used` may change
  return o;
}

// Reads `size` bytes at `in`, nothing after them readable.
Outcome UnpackFrom(Side& s, const char* in, size_t size, lmtest::LogCapture& capture) {
  capture.clear();
  Outcome o;
  o.used = 99999;
  o.rc = s.e->unpack(s.obj.get(), in, static_cast<uint32_t>(size), &o.used, 0);
  o.traces = Traces(capture);
  o.bytes = ValuesOf(s);
  return o;
}

Outcome UnpackFrom(Side& s, const std::string& input, lmtest::LogCapture& capture) {
  std::unique_ptr<char[]> in = Exact(input, input.size());
  return UnpackFrom(s, in.get(), input.size(), capture);
}

// Through the message class: the 2-byte prefix, then the body of `size` bytes, with the
// short-body rule.
Outcome MessageUnpackFrom(Side& s, const char* framed, size_t size, lmtest::LogCapture& capture) {
  capture.clear();
  Outcome o;
  o.rc = s.e->asMsgPara(s.obj.get())->Unpack(framed, static_cast<int16_t>(size + 2));
  o.traces = Traces(capture);
  o.bytes = ValuesOf(s);
  return o;
}

std::string PackedBytes(Side& s) {
  std::vector<char> out(kRoom);
  uint32_t used = 0;
  EXPECT_EQ(s.e->pack(s.obj.get(), out.data(), kRoom, &used, 0), 0) << s.e->name;
  return std::string(out.data(), used);
}

// A room that covers the structure's largest encoding where that is within kRoom: the run
// form then packs without room checks.
uint32_t WholeRoom(const NrxEntry* e) { return e->maxPackedSize < kRoom ? e->maxPackedSize : kRoom; }

// A structure, and whether its run form may take byte shuffles.
class NrxRunForm : public testing::TestWithParam<std::tuple<Twin, bool>> {
protected:
  void SetUp() override { nrxwire::UseShuffles(std::get<1>(GetParam())); }
  void TearDown() override { nrxwire::UseShuffles(true); }
  static Twin twin() { return std::get<0>(GetParam()); }
};

TEST(NrxRunFormFamily, EveryStructureHasItsFieldwiseTwin) {
  const std::vector<Twin> twins = Twins();
  ASSERT_GT(twins.size(), 10u);
  for (const Twin& t : twins) {
    ASSERT_NE(t.fields, nullptr) << t.runs->name;
    EXPECT_EQ(t.runs->maxPackedSize, t.fields->maxPackedSize) << t.runs->name;
  }
}

TEST_P(NrxRunForm, WritesTheSameBytesAtEveryRoom) {
  const Twin t = twin();
  if (!t.fields || !t.runs->pack) GTEST_SKIP();
  lmtest::LogCapture capture;
  for (uint64_t seed = 1; seed <= kRunFormSeeds; ++seed) {
    Side runs(t.runs, seed), fields(t.fields, seed);
    const std::string bytes = PackedBytes(runs);
    ASSERT_EQ(bytes, PackedBytes(fields)) << seed;
    for (uint32_t room = 0; room <= bytes.size(); ++room)
      ASSERT_EQ(PackInto(runs, room, capture), PackInto(fields, room, capture)) << "seed " << seed << " room " << room;
    // Just short of, and just covering, the largest encoding: with and without room checks.
    for (uint32_t room : {WholeRoom(t.runs) > 0 ? WholeRoom(t.runs) - 1 : 0u, WholeRoom(t.runs), kRoom})
      ASSERT_EQ(PackInto(runs, room, capture), PackInto(fields, room, capture)) << "seed " << seed << " room " << room;
  }
}

// Counts out of bounds and a version below the base are refused alike, also where the room
// covers the largest encoding (no room checks before the refusal).
TEST_P(NrxRunForm, RefusesAlikeWithRoomForTheWhole) {
  const Twin t = twin();
  if (!t.fields || !t.runs->pack) GTEST_SKIP();
  lmtest::LogCapture capture;
  const uint32_t room = WholeRoom(t.runs);
  for (uint32_t version : {0u, 1u}) {
    Side runs(t.runs, 5), fields(t.fields, 5);
    ASSERT_EQ(PackInto(runs, room, capture, version), PackInto(fields, room, capture, version)) << version;
  }
  for (size_t i = 0; i < t.runs->countCount; ++i) {
    const NrxCountProbe& c = t.runs->counts[i];
    ASSERT_LT(i, t.fields->countCount);
    for (int64_t value : {c.max + 1, int64_t{-1}}) {
      if (value > c.typeMax || value < c.typeMin) continue;
      Side runs(t.runs, 6), fields(t.fields, 6);
      c.set(runs.obj.get(), value);
      t.fields->counts[i].set(fields.obj.get(), value);
      const Outcome a = PackInto(runs, room, capture);
      ASSERT_NE(a.rc, 0) << c.field << " " << value;
      ASSERT_EQ(a, PackInto(fields, room, capture)) << c.field << " " << value;
    }
  }
}

TEST_P(NrxRunForm, ReadsEveryCutAlike) {
  const Twin t = twin();
  if (!t.fields || !t.runs->pack || !t.runs->unpack) GTEST_SKIP();
  lmtest::LogCapture capture;
  for (uint64_t seed = 1; seed <= kRunFormSeeds; ++seed) {
    Side source(t.runs, seed);
    const std::string bytes = PackedBytes(source);
    CutBuffer in(bytes);
    CutBuffer framed(bytes, 2);
    for (size_t k = 0; k <= bytes.size(); ++k) {
      // Objects that hold other values first, so what a cut leaves untouched shows.
      Side runs(t.runs, seed + 100), fields(t.fields, seed + 100);
      ASSERT_EQ(UnpackFrom(runs, in.cut(k), k, capture), UnpackFrom(fields, in.cut(k), k, capture))
          << "seed " << seed << " cut " << k;
      if (!t.runs->isMessage) continue;
      Side runsMsg(t.runs, seed + 200), fieldsMsg(t.fields, seed + 200);
      ASSERT_EQ(MessageUnpackFrom(runsMsg, framed.cut(k), k, capture),
                MessageUnpackFrom(fieldsMsg, framed.cut(k), k, capture))
          << "seed " << seed << " cut " << k;
    }
  }
}

// Bytes changed at random (counts, sizes, selectors and text lengths among them) reach the
// count, length and text refusals inside and between runs.
TEST_P(NrxRunForm, ReadsCorruptedInputAlike) {
  const Twin t = twin();
  if (!t.fields || !t.runs->pack || !t.runs->unpack) GTEST_SKIP();
  lmtest::LogCapture capture;
  NrxRng rng(77);
  for (uint64_t seed = 1; seed <= kRunFormSeeds; ++seed) {
    Side source(t.runs, seed);
    const std::string bytes = PackedBytes(source);
    if (bytes.empty()) continue;
    for (int round = 0; round < 64; ++round) {
      std::string input = bytes;
      const int changes = static_cast<int>(rng.range(1, 3));
      for (int c = 0; c < changes; ++c)
        input[static_cast<size_t>(rng.range(0, static_cast<int64_t>(input.size()) - 1))] =
            static_cast<char>(rng.next());
      Side runs(t.runs, seed + 300), fields(t.fields, seed + 300);
      ASSERT_EQ(UnpackFrom(runs, input, capture), UnpackFrom(fields, input, capture))
          << "seed " << seed << " input " << lmtest::Hex(input);
      // A refused read may leave counts out of bounds anywhere inside: packing what it left
      // refuses alike, with and without room checks.
      ASSERT_EQ(PackInto(runs, WholeRoom(t.runs), capture), PackInto(fields, WholeRoom(t.fields), capture))
          << "seed " << seed << " input " << lmtest::Hex(input);
    }
  }
}

std::string TwinName(const testing::TestParamInfo<std::tuple<Twin, bool>>& info) {
  std::string n = std::get<0>(info.param).runs->name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n + (std::get<1>(info.param) ? "" : "_FieldByField");
}

// With the shuffles and without; where the processor lacks them, the run form is field by
// field anyway and once is enough.
std::vector<bool> ShuffleForms() {
  if (nrxwire::ShufflesAvailable()) return {true, false};
  return {false};
}

INSTANTIATE_TEST_SUITE_P(Fixture, NrxRunForm,
                         testing::Combine(testing::ValuesIn(Twins()), testing::ValuesIn(ShuffleForms())), TwinName);

}  // namespace
