// The Base64 coder and its two readers: every byte value through a round trip at every length
// of the last group, and where each reader stops or refuses.
#include "platform/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bytes of every value, shifted so that each length ends on a different last group.
std::string Sweep(size_t length, size_t shift) {
  std::string bytes;
  for (size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>((i * 7 + shift) & 0xFF));
  return bytes;
}

TEST(Base64Test, EveryByteRoundTripsThroughBothReaders) {
  for (size_t length = 0; length <= 260; ++length) {
    const std::string bytes = Sweep(length, length);
    const std::string text = lm::EncodeBase64(bytes.data(), bytes.size());
    ASSERT_EQ(text.size(), (length + 2) / 3 * 4) << length;
    std::string strict = "unchanged";
    ASSERT_TRUE(lm::DecodeBase64(text, &strict)) << text;
    EXPECT_EQ(strict, bytes) << text;
    EXPECT_EQ(lm::DecodeBase64Prefix(text.data(), text.size()), bytes) << text;
    // The lenient reader also takes the text without its padding, and stops at a stray byte.
    const std::string unpadded = text.substr(0, text.find('='));
    EXPECT_EQ(lm::DecodeBase64Prefix(unpadded.data(), unpadded.size()), bytes) << text;
    const std::string stray = unpadded + "*QUJD";
    EXPECT_EQ(lm::DecodeBase64Prefix(stray.data(), stray.size()), bytes) << text;
  }
  EXPECT_EQ(lm::EncodeBase64("\xFB\xFF\xBF", 3), "+/+/");
  EXPECT_EQ(lm::EncodeBase64("Ma", 2), "TWE=");
}

TEST(Base64Test, TheStrictReaderRefusesWhatTheLenientOneCutsShort) {
  struct Case {
    const char* text;
    std::string lenient;  // what the lenient reader makes of it; the strict one refuses it
  };
  const std::vector<Case> cases = {
      {"TWFuTQ", "ManM"},     // no padding
      {"TWFu TWFu", "Man"},   // a blank inside
      {"TQ==TWFu", "M"},      // padding before the end
      {"TW=u", "M"},          // padding inside a group
      {"TWE==", "Ma"},        // one pad too many
      {"TWFuT===", "Man"},    // three pads
      {"TWF\xC3\xA9", "Ma"},  // a byte outside the alphabet
      {"-_-_", ""},           // the URL alphabet
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    std::string bytes = "unchanged";
    EXPECT_FALSE(lm::DecodeBase64(text, &bytes)) << text;
    EXPECT_EQ(bytes, "unchanged") << text;
    EXPECT_EQ(lm::DecodeBase64Prefix(text.data(), text.size()), c.lenient) << text;
  }
  // The lenient reader's bound may cut a group short.
  const std::string text = lm::EncodeBase64("foobar", 6);
  for (size_t bound = 0; bound <= 7; ++bound)
    EXPECT_EQ(lm::DecodeBase64Prefix(text.data(), text.size(), bound), std::string("foobar").substr(0, bound)) << bound;
}

}  // namespace
