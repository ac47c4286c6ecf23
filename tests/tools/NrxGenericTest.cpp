// The generic codec suite: every registered structure of every family, driven by its
// registry entry (random fills within bounds, truncations and capacities at every field
// end, count bounds).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/MsgPara.h"
#include "sdk/NewMsgPara/NrxRegistry.h"
#include "NrxObject.h"
#include "support/AllocCounter.h"
#include "support/LogCapture.h"

void PrintTo(const NrxEntry* e, std::ostream* os) { *os << e->family << "::" << e->name; }

namespace {

constexpr int kSeeds = 12;
constexpr uint32_t kDumpRoom = 1u << 20;

using nrxtest::CutBuffer;
using nrxtest::Exact;
using nrxtest::Obj;

// Packs into a buffer of the structure's bound; the bytes written, the result in *rc.
// Bounded for families of owned values, whose bound counts 64 KiB per element; the fills
// stay far below it.
uint32_t BufferFor(const NrxEntry* e) { return e->maxPackedSize < (1u << 18) ? e->maxPackedSize + 1 : (1u << 18); }

std::string Pack(const NrxEntry* e, void* obj, uint32_t version, int* rc) {
  std::vector<char> buf(BufferFor(e));
  uint32_t used = 0;
  *rc = e->pack(obj, buf.data(), static_cast<uint32_t>(buf.size()), &used, version);
  return std::string(buf.data(), used);
}

std::string Filled(const NrxEntry* e, Obj& obj, uint64_t seed) {
  NrxRng rng(seed);
  e->fill(obj.get(), rng);
  int rc = -100;
  std::string bytes = Pack(e, obj.get(), 0, &rc);
  EXPECT_EQ(rc, 0) << "seed " << seed;
  return bytes;
}

// Cut points for a value of n packed bytes. Every cut catches the faults of the field it
// falls in, so one cut per field end and one byte either side catch what every prefix
// would, at a cost linear in the value's size. The field ends come from the codecs
// themselves: a pack refused for room and an unpack refused for input both report how far
// they got, which is where the last whole field ends; `check` runs one cut and returns that
// point, and each new one is tested in turn, so the walk reaches every field end from the
// last. `ends` seeds more of them; a fixed-seed sample adds cuts anywhere.
constexpr int kSampledCuts = 16;

template <class Check>
void ForEachCut(size_t n, uint64_t seed, const std::vector<size_t>& ends, Check check) {
  if (n == 0) return;
  std::vector<bool> seen(n, false);
  std::vector<size_t> todo;
  auto add = [&](size_t k) {
    if (k < n && !seen[k]) {
      seen[k] = true;
      todo.push_back(k);
    }
  };
  auto addAround = [&](size_t end) {
    if (end > 0) add(end - 1);
    add(end);
    add(end + 1);
  };
  addAround(0);
  addAround(n);
  for (size_t end : ends) addAround(end);
  NrxRng rng(seed * 7919);
  for (int i = 0; i < kSampledCuts; ++i) add(static_cast<size_t>(rng.range(0, static_cast<int64_t>(n) - 1)));
  while (!todo.empty()) {
    const size_t k = todo.back();
    todo.pop_back();
    const size_t stop = check(k);
    if (stop <= k) addAround(stop);
  }
}

// The field ends a refused pack reports, walking back from the whole value's end.
std::vector<size_t> PackEnds(const NrxEntry* e, void* obj, size_t n) {
  std::vector<size_t> ends;
  std::vector<char> out(n + 1);
  for (size_t k = n; k > 0;) {
    uint32_t used = 99999;
    e->pack(obj, out.data(), static_cast<uint32_t>(k - 1), &used, 0);
    if (used >= k) break;  // the capacity suite reports it
    ends.push_back(used);
    k = used;
  }
  return ends;
}

// The cut buffer stands for an exact-size copy: the cut's bytes (and the lead) read, the next
// byte is caught by the address checker.
TEST(NrxCutBuffer, ReadsTheCutAndNothingAfterIt) {
  CutBuffer in("abcdef", 2);
  const char* p = in.cut(3);
  EXPECT_EQ(std::string(p, 5), std::string("\0\0abc", 5));
  EXPECT_EQ(in.cut(6)[7], 'f') << "a longer cut reads again";
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_DEATH(
      {
        volatile char past = in.cut(3)[5];
        (void)past;
      },
      "AddressSanitizer");
#endif
}

class NrxGeneric : public testing::TestWithParam<const NrxEntry*> {};

TEST_P(NrxGeneric, RandomFillsRoundTripAtEveryVersion) {
  const NrxEntry* e = GetParam();
  if (!e->pack) GTEST_SKIP() << "receive-only";
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    Obj a(e);
    const std::string bytes = Filled(e, a, seed);
    ASSERT_LE(bytes.size(), e->maxPackedSize);
    // Version 0 and versions above the current one stand for the current version.
    for (uint32_t version : {e->baseVersion, e->curVersion, e->curVersion + 4}) {
      int rc = -100;
      EXPECT_EQ(Pack(e, a.get(), version, &rc), bytes) << "version " << version;
      EXPECT_EQ(rc, 0);
    }
    if (!e->unpack) continue;
    Obj b(e);
    uint32_t used = 0;
    std::unique_ptr<char[]> in = Exact(bytes, bytes.size());
    ASSERT_EQ(e->unpack(b.get(), in.get(), static_cast<uint32_t>(bytes.size()), &used, 0), 0) << seed;
    EXPECT_EQ(used, bytes.size());
    int rc = -100;
    EXPECT_EQ(Pack(e, b.get(), 0, &rc), bytes) << seed;
    EXPECT_EQ(rc, 0);
  }
}

TEST_P(NrxGeneric, TruncationAtEveryFieldEndGivesTheFamilysResult) {
  const NrxEntry* e = GetParam();
  if (!e->pack || !e->unpack) GTEST_SKIP() << "one direction only";
  // The readers are constructed again for each cut rather than made anew: the same state, without
  // a large record's allocation per cut.
  Obj b(e);
  Obj c(e);
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    Obj a(e);
    const std::string bytes = Filled(e, a, seed);
    // Each cut reads the value's first k bytes, the rest unreadable; through the message class
    // after the 2-byte prefix.
    CutBuffer in(bytes);
    CutBuffer msg(bytes, 2);
    ForEachCut(bytes.size(), seed, PackEnds(e, a.get(), bytes.size()), [&](size_t k) -> size_t {
      EXPECT_EQ(e->construct(b.get()), 0);
      uint32_t used = 99999;
      EXPECT_EQ(e->unpack(b.get(), in.cut(k), static_cast<uint32_t>(k), &used, 0), -2) << k;
      EXPECT_LE(used, k);
      if (!e->isMessage) return used;
      EXPECT_EQ(e->construct(c.get()), 0);
      const int rc = e->asMsgPara(c.get())->Unpack(msg.cut(k), static_cast<int16_t>(k + 2));
      if (!e->acceptsShortBody) {
        EXPECT_EQ(rc, -2) << k;
        return used;
      }
      EXPECT_TRUE(rc == 0 || rc == -2) << rc;
      if (k == 0) {
        EXPECT_EQ(rc, 0) << "an empty body is a clean cut";
      }
      if (rc == 0) {
        // Accepted: what was read is exactly the cut, the rest kept its defaults.
        int prc = -100;
        const std::string again = Pack(e, c.get(), 0, &prc);
        EXPECT_EQ(prc, 0) << k;
        EXPECT_EQ(again.substr(0, k), bytes.substr(0, k)) << k;
      }
      return used;
    });
  }
}

TEST_P(NrxGeneric, TooSmallCapacityAtEveryFieldEndGivesNoRoomAndAPrefix) {
  const NrxEntry* e = GetParam();
  if (!e->pack) GTEST_SKIP();
  Obj filled(e);
  const std::string bytes = Filled(e, filled, 7);
  // A value that fails inside a size-prefixed record leaves its stored size as the placeholder:
  // read back, every stored size is the one pack writes, and each refused output is a prefix.
  Obj settled(e);
  const bool reread =
      e->unpack && e->unpack(settled.get(), bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, 0) == 0;
  Obj& a = reread ? settled : filled;
  // Room for k bytes, nothing after them writable; through the message class after the prefix.
  CutBuffer room(std::string(bytes.size(), '\0'));
  CutBuffer framedRoom(std::string(bytes.size(), '\0'), 2);
  ForEachCut(bytes.size(), 7, {}, [&](size_t k) -> size_t {
    char* out = room.room(k);
    uint32_t used = 99999;
    EXPECT_EQ(e->pack(a.get(), out, static_cast<uint32_t>(k), &used, 0), -1) << k;
    if (used > k) {
      ADD_FAILURE() << "wrote " << used << " into " << k;
      return used;
    }
    EXPECT_EQ(std::string(out, used), bytes.substr(0, used)) << k;
    if (!e->isMessage) return used;
    char* framed = framedRoom.room(k);
    int16_t length = static_cast<int16_t>(k + 2);
    EXPECT_EQ(e->asMsgPara(a.get())->Pack(framed, length), -1) << k;
    if (length < 2 || static_cast<size_t>(length) > k + 2) {
      ADD_FAILURE() << "framed length " << length << " for room " << k + 2;
      return used;
    }
    EXPECT_EQ((static_cast<uint8_t>(framed[0]) << 8) | static_cast<uint8_t>(framed[1]), length);
    EXPECT_EQ(std::string(framed + 2, length - 2), bytes.substr(0, length - 2));
    return used;
  });
}

TEST_P(NrxGeneric, MessageFramingCountsItsPrefix) {
  const NrxEntry* e = GetParam();
  if (!e->isMessage) GTEST_SKIP();
  Obj a(e);
  const std::string bytes = Filled(e, a, 3);
  std::vector<char> buf(bytes.size() + 2);
  int16_t length = static_cast<int16_t>(buf.size());
  ASSERT_EQ(e->asMsgPara(a.get())->Pack(buf.data(), length), 0);
  ASSERT_EQ(static_cast<size_t>(length), bytes.size() + 2);
  EXPECT_EQ((static_cast<uint8_t>(buf[0]) << 8) | static_cast<uint8_t>(buf[1]), length);
  EXPECT_EQ(std::string(buf.data() + 2, bytes.size()), bytes);
  // The prefix is not read: a prefix that disagrees changes nothing.
  buf[0] = buf[1] = 0x7F;
  Obj b(e);
  ASSERT_EQ(e->asMsgPara(b.get())->Unpack(buf.data(), length), 0);
  int rc = -100;
  EXPECT_EQ(Pack(e, b.get(), 0, &rc), bytes);
  // Too short for even the prefix: refused, nothing outside the buffer touched.
  char one = 0x55;
  int16_t tiny = 1;
  EXPECT_EQ(e->asMsgPara(a.get())->Pack(&one, tiny), -1);
  EXPECT_EQ(one, 0x55);
}

TEST_P(NrxGeneric, NullBufferGivesMinus19AndOneTrace) {
  const NrxEntry* e = GetParam();
  Obj a(e);
  struct Step {
    const char* what;
    bool present;
    int (*run)(const NrxEntry*, void*);
  };
  const Step kSteps[] = {
      {"pack", e->pack != nullptr, [](const NrxEntry* x, void* p) { return x->pack(p, nullptr, 100, nullptr, 0); }},
      {"unpack", e->unpack != nullptr,
       [](const NrxEntry* x, void* p) { return x->unpack(p, nullptr, 100, nullptr, 0); }},
      {"visualize", e->visualize != nullptr,
       [](const NrxEntry* x, void* p) { return x->visualize(p, nullptr, 100, nullptr); }},
      {"Pack", e->isMessage,
       [](const NrxEntry* x, void* p) {
         int16_t n = 100;
         return x->asMsgPara(p)->Pack(nullptr, n);
       }},
      {"Unpack", e->isMessage, [](const NrxEntry* x, void* p) { return x->asMsgPara(p)->Unpack(nullptr, 100); }},
  };
  for (const auto& s : kSteps) {
    if (!s.present) continue;
    lmtest::LogCapture capture;
    EXPECT_EQ(s.run(e, a.get()), -19) << s.what;
    EXPECT_EQ(capture.count("Halyard_NRX_TRACE... "), 1u) << s.what;
  }
}

TEST_P(NrxGeneric, CloneIsEqualAndIndependent) {
  const NrxEntry* e = GetParam();
  if (!e->isMessage) GTEST_SKIP();
  auto original = std::make_unique<Obj>(e);
  const std::string bytes = Filled(e, *original, 11);
  std::unique_ptr<NOVA::CMsgPara> clone = e->asMsgPara(original->get())->Clone();
  ASSERT_NE(clone, nullptr);
  int rc = -100;
  EXPECT_EQ(Pack(e, clone.get(), 0, &rc), bytes);
  NrxRng rng(12345);
  e->fill(original->get(), rng);
  original.reset();  // the clone owns nothing of the original
  EXPECT_EQ(Pack(e, clone.get(), 0, &rc), bytes);
  EXPECT_EQ(rc, 0);
}

TEST_P(NrxGeneric, CodingAllocatesNothing) {
  const NrxEntry* e = GetParam();
  if (e->allocates) GTEST_SKIP() << "holds owned values";
  if (!e->pack) GTEST_SKIP() << "receive-only: no bytes to fill it from";
  Obj a(e), b(e);
  const std::string bytes = Filled(e, a, 5);
  std::vector<char> out(BufferFor(e));
  lmtest::AllocCounter count;
  EXPECT_EQ(e->construct(b.get()), 0);
  uint32_t used = 0;
  if (e->pack) {
    EXPECT_EQ(e->pack(a.get(), out.data(), static_cast<uint32_t>(out.size()), &used, 0), 0);
  }
  if (e->unpack) {
    EXPECT_EQ(e->unpack(b.get(), bytes.data(), static_cast<uint32_t>(bytes.size()), &used, 0), 0);
  }
  EXPECT_EQ(count.allocations(), 0u);
}

TEST_P(NrxGeneric, CountBoundsAreEnforcedBothWays) {
  const NrxEntry* e = GetParam();
  if (!e->pack || e->countCount == 0) GTEST_SKIP();
  // Room for any dump, made once (not zeroed: the dump writes what it reports).
  std::unique_ptr<char[]> text(e->visualize ? new char[kDumpRoom] : nullptr);
  for (size_t i = 0; i < e->countCount; ++i) {
    const NrxCountProbe& c = e->counts[i];
    SCOPED_TRACE(c.field);
    struct Case {
      int64_t value;
      int result;
    };
    std::vector<Case> cases;
    if (c.packableAtMax) cases.push_back({c.max, 0});
    if (c.max + 1 <= c.typeMax) cases.push_back({c.max + 1, -7});
    if (c.typeMin < 0) cases.push_back({-1, -6});
    for (const auto& tc : cases) {
      Obj a(e);
      Filled(e, a, 9);
      c.set(a.get(), tc.value);
      int rc = -100;
      const std::string bytes = Pack(e, a.get(), 0, &rc);
      EXPECT_EQ(rc, tc.result) << tc.value;
      if (e->visualize) {
        EXPECT_EQ(e->visualize(a.get(), text.get(), kDumpRoom, nullptr), tc.result) << tc.value;
      }
      if (!e->unpack) continue;
      // What pack wrote before refusing ends with the count (and the fields up to its data):
      // reading it back refuses at the same check.
      Obj b(e);
      std::unique_ptr<char[]> in = Exact(bytes, bytes.size());
      EXPECT_EQ(e->unpack(b.get(), in.get(), static_cast<uint32_t>(bytes.size()), nullptr, 0), tc.result) << tc.value;
    }
  }
}

TEST_P(NrxGeneric, UnknownSelectorsCodeNothingForTheirUnion) {
  const NrxEntry* e = GetParam();
  if (!e->pack || e->selectorCount == 0) GTEST_SKIP();
  for (size_t i = 0; i < e->selectorCount; ++i) {
    const NrxSelectorProbe& s = e->selectors[i];
    Obj a(e);
    Filled(e, a, 21);
    s.set(a.get(), s.unknown);
    int rc = -100;
    const std::string bytes = Pack(e, a.get(), 0, &rc);
    ASSERT_EQ(rc, 0) << s.field;
    if (!e->unpack) continue;
    Obj b(e);
    uint32_t used = 0;
    ASSERT_EQ(e->unpack(b.get(), bytes.data(), static_cast<uint32_t>(bytes.size()), &used, 0), 0);
    EXPECT_EQ(used, bytes.size());
    EXPECT_EQ(Pack(e, b.get(), 0, &rc), bytes) << s.field;
  }
}

TEST_P(NrxGeneric, DumpFitsOrStopsTerminated) {
  const NrxEntry* e = GetParam();
  if (!e->visualize) GTEST_SKIP();
  Obj a(e);
  Filled(e, a, 13);
  std::vector<char> text(1 << 20);
  uint32_t used = 0;
  ASSERT_EQ(e->visualize(a.get(), text.data(), static_cast<uint32_t>(text.size()), &used), 0);
  ASSERT_EQ(std::strlen(text.data()), used);
  for (uint32_t size = 1; size <= used; size += (used / 16) + 1) {
    std::vector<char> small(size);
    uint32_t smallUsed = 99999;
    EXPECT_EQ(e->visualize(a.get(), small.data(), size, &smallUsed), -1) << size;
    EXPECT_LT(smallUsed, size);
    EXPECT_EQ(std::strlen(small.data()), smallUsed);
    EXPECT_EQ(std::string(small.data(), smallUsed), std::string(text.data(), smallUsed));
  }
}

std::string EntryName(const testing::TestParamInfo<const NrxEntry*>& info) {
  std::string n = std::string(info.param->family) + "_" + info.param->name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, NrxGeneric, testing::ValuesIn(NrxEntries()), EntryName);

}  // namespace
