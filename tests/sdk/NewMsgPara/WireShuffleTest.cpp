// The codecs' byte shuffles, 16 bytes a block: the processor's form against the byte-at-a-time
// one for masks that reverse, keep, repeat and zero bytes, the 16 bytes on either side exact
// heap blocks (an access past one fails under ASan); and the switch the codecs test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "sdk/NewMsgPara/WireShuffle.h"

namespace {

// A mask is 16-byte aligned, as the processor's form needs.
struct Mask {
  alignas(16) uint8_t bytes[16];
  const char* name;
};

// What the codecs' masks do: swap fields of each width, zero padding, pick from anywhere.
constexpr Mask kMasks[] = {
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "identity"},
    {{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, "reversed"},
    {{0, 1, 3, 2, 5, 4, 0x80, 0x80, 9, 8, 7, 6, 13, 12, 11, 10}, "mixed widths"},
    {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, "all zero"},
    {{7, 7, 7, 7, 0, 0, 15, 15, 0x80, 3, 3, 0x80, 12, 1, 1, 12}, "repeated"},
};

constexpr uint8_t kSource[16] = {0x3C, 0x9A, 0x01, 0xE7, 0x55, 0x0D, 0xB2, 0x48,
                                 0xF1, 0x6E, 0x23, 0x00, 0xC4, 0x8F, 0x7B, 0x19};

// The expected block: byte i is the source's byte mask[i], or zero where the mask's high bit is set.
std::string Expected(const uint8_t* mask) {
  std::string out(16, '\0');
  for (int i = 0; i < 16; ++i) out[i] = (mask[i] & 0x80) != 0 ? '\0' : static_cast<char>(kSource[mask[i]]);
  return out;
}

TEST(WireShuffle, BothFormsWriteWhatTheMaskSays) {
  for (const Mask& m : kMasks) {
    std::unique_ptr<char[]> from(new char[16]);
    std::memcpy(from.get(), kSource, 16);
    std::unique_ptr<char[]> plain(new char[16]);
    std::memset(plain.get(), 0xEE, 16);
    nrxwire::ShufflePlain(plain.get(), from.get(), m.bytes);
    EXPECT_EQ(std::string(plain.get(), 16), Expected(m.bytes)) << m.name;
    if (!nrxwire::ShufflesAvailable()) continue;
    std::unique_ptr<char[]> fast(new char[16]);
    std::memset(fast.get(), 0xEE, 16);
    nrxwire::Shuffle(fast.get(), from.get(), m.bytes);
    EXPECT_EQ(std::string(fast.get(), 16), Expected(m.bytes)) << m.name;
    EXPECT_EQ(std::string(from.get(), 16), std::string(reinterpret_cast<const char*>(kSource), 16)) << m.name;
  }
}

// The plain form reads all 16 bytes before it writes: a block shuffled onto itself.
TEST(WireShuffle, PlainFormShufflesInPlace) {
  char block[16];
  std::memcpy(block, kSource, 16);
  nrxwire::ShufflePlain(block, block, kMasks[1].bytes);
  EXPECT_EQ(std::string(block, 16), Expected(kMasks[1].bytes));
}

TEST(WireShuffle, SwitchFollowsTheProcessor) {
  EXPECT_EQ(nrxwire::ShufflesOn(), nrxwire::ShufflesAvailable());
  EXPECT_FALSE(nrxwire::UseShuffles(false));
  EXPECT_FALSE(nrxwire::ShufflesOn());
  EXPECT_EQ(nrxwire::UseShuffles(true), nrxwire::ShufflesAvailable());
  EXPECT_EQ(nrxwire::ShufflesOn(), nrxwire::ShufflesAvailable());
}

}  // namespace
