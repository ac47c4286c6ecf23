// The codecs' runs of 16-bit and 32-bit fields swapped 16 wire bytes at a time, in both forms
// (the SSE2 one, its 32-bit fields by SSSE3's byte shuffle where the processor has it and by
// SSE2's shifts otherwise, and the field-by-field one taken without SSE2), against big-endian values
// assembled byte by byte: each field read and written, and nothing on either side touched;
// and the counted arrays' form, blocks with the last one overlapping.
// The wire bytes are heap blocks of exactly 16, so an access past them fails under ASan.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "sdk/NewMsgPara/WireLanes.h"
#include "sdk/NewMsgPara/WireShuffle.h"

namespace {

constexpr uint32_t kGuard = 0xA5C3E10Fu;

// Wire blocks: zeros, ones, ascending bytes, high bits alternating, and a scramble.
constexpr uint8_t kWires[][16] = {
    {0},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F},
    {0x80, 0x01, 0x80, 0x01, 0x7F, 0xFE, 0x7F, 0xFE, 0x01, 0x80, 0x01, 0x80, 0xFE, 0x7F, 0xFE, 0x7F},
    {0x3C, 0x9A, 0x01, 0xE7, 0x55, 0x0D, 0xB2, 0x48, 0xF1, 0x6E, 0x23, 0x00, 0xC4, 0x8F, 0x7B, 0x19},
};

template <typename T>
struct Run {
  uint32_t before = kGuard;
  T fields[16 / sizeof(T)];
  uint32_t after = kGuard;
};

template <typename T>
T BigEndianAt(const uint8_t* wire, size_t i) {
  T v = 0;
  for (size_t b = 0; b < sizeof(T); ++b) v = static_cast<T>((v << 8) | wire[i * sizeof(T) + b]);
  return v;
}

template <typename T>
void CheckForms(const std::string& width) {
  constexpr int W = sizeof(T);
  using Get = void (*)(void*, const char*);
  using Put = void (*)(char*, const void*);
  struct Form {
    const char* name;
    Get get;
    Put put;
  };
  const Form forms[] = {{"fast", [](void* f, const char* p) { nrxwire::GetLanes<W>(f, p); },
                         [](char* p, const void* f) { nrxwire::PutLanes<W>(p, f); }},
                        {"plain", &nrxwire::GetLanesPlain<W>, &nrxwire::PutLanesPlain<W>}};
  for (const Form& form : forms) {
    for (size_t c = 0; c < std::size(kWires); ++c) {
      const std::string where = width + " " + form.name + " wire " + std::to_string(c);
      std::unique_ptr<char[]> wire(new char[16]);
      std::memcpy(wire.get(), kWires[c], 16);
      Run<T> run;
      std::memset(run.fields, 0xEE, sizeof run.fields);
      form.get(run.fields, wire.get());
      for (size_t i = 0; i < 16 / sizeof(T); ++i) EXPECT_EQ(run.fields[i], BigEndianAt<T>(kWires[c], i)) << where;
      EXPECT_EQ(run.before, kGuard) << where;
      EXPECT_EQ(run.after, kGuard) << where;

      std::unique_ptr<char[]> out(new char[16]);
      std::memset(out.get(), 0xEE, 16);
      form.put(out.get(), run.fields);
      EXPECT_EQ(std::memcmp(out.get(), kWires[c], 16), 0) << where;
    }
  }
}

// The check both ways where the processor has SSSE3: the byte shuffle for the 32-bit fields, and
// the SSE2 shifts and word shuffles taken without it.
template <typename F>
void InEveryMode(F check) {
  for (bool shuffles : {true, false}) {
    SCOPED_TRACE(nrxwire::UseShuffles(shuffles) ? "byte shuffle" : "SSE2 shifts");
    check();
  }
  nrxwire::UseShuffles(true);
}

TEST(WireLanes, BothFormsSwapEveryFieldOfARunAndNothingElse) {
  InEveryMode([] {
    CheckForms<uint16_t>("16-bit");
    CheckForms<uint32_t>("32-bit");
  });
}

// A counted array's first `count` fields, for every count up to three blocks and a bit: each
// field as its big-endian bytes say, the fields past the count and the wire past its bytes
// untouched (the wire and the fields are exact heap blocks: an access past one fails under ASan).
template <typename T>
void CheckCounted(const std::string& width) {
  constexpr int W = sizeof(T);
  constexpr int kMax = 3 * 16 / W + 3;
  uint8_t source[kMax * W];
  for (size_t b = 0; b < sizeof source; ++b) source[b] = static_cast<uint8_t>(b * 37 + 11);
  for (int count = 0; count <= kMax; ++count) {
    const std::string where = width + " count " + std::to_string(count);
    const size_t bytes = static_cast<size_t>(count) * W;
    std::unique_ptr<char[]> wire(new char[bytes + 1]);
    std::memcpy(wire.get(), source, bytes);
    std::unique_ptr<T[]> fields(new T[kMax]);
    for (int i = 0; i < kMax; ++i) fields[i] = static_cast<T>(0xEEEE);
    nrxwire::GetLanesCounted<W>(fields.get(), wire.get(), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ(fields[i], BigEndianAt<T>(source, static_cast<size_t>(i))) << where;
    for (int i = count; i < kMax; ++i) EXPECT_EQ(fields[i], static_cast<T>(0xEEEE)) << where << " field " << i;

    std::unique_ptr<char[]> out(new char[bytes + 1]);
    std::memset(out.get(), 0x5A, bytes + 1);
    nrxwire::PutLanesCounted<W>(out.get(), fields.get(), count);
    EXPECT_EQ(std::memcmp(out.get(), source, bytes), 0) << where;
    EXPECT_EQ(out[bytes], 0x5A) << where;
  }
}

TEST(WireLanes, CountedArraysTakeBlocksWhereTheCountAllowsAndNothingPastIt) {
  InEveryMode([] {
    CheckCounted<uint16_t>("16-bit");
    CheckCounted<uint32_t>("32-bit");
  });
}

}  // namespace
