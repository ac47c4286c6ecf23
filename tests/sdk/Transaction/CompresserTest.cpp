// The body compressor: zlib by type 1, a plugged-in second compressor by type 2, -1 or 0 for
// types nobody handles.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/Transaction/OtherTransaction/Compresser.h"

namespace {

using NOVA::CCompresser;

// A second compressor that copies bytes and records what it was asked.
class CopyCompresser : public NOVA::ICompresser {
public:
  int Compress(const uint8_t*, uint32_t, uint8_t*, uint32_t*, int) override { return 99; }
  int CompressBuffer(const uint8_t* src, uint32_t n, uint8_t* dest, uint32_t* destSize) override {
    calls.push_back("CompressBuffer");
    return Copy(src, n, dest, destSize);
  }
  int Uncompress(const uint8_t*, uint32_t, uint8_t*, uint32_t*, int) override { return 99; }
  int UncompressBuffer(const uint8_t* src, uint32_t n, uint8_t* dest, uint32_t* destSize) override {
    calls.push_back("UncompressBuffer");
    return Copy(src, n, dest, destSize);
  }
  int QueryByType(int32_t a, int32_t b, int type) override {
    calls.push_back("QueryByType(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(type) + ")");
    return 7;
  }
  std::vector<std::string> calls;

private:
  static int Copy(const uint8_t* src, uint32_t n, uint8_t* dest, uint32_t* destSize) {
    if (n > *destSize) return Z_BUF_ERROR;
    for (uint32_t i = 0; i < n; ++i) dest[i] = src[i];
    *destSize = n;
    return Z_OK;
  }
};

TEST(CompresserTest, ZlibRoundTripShrinksRepetitiveBodies) {
  CCompresser compresser;
  const std::vector<uint8_t> zeros(100, 0);
  std::vector<uint8_t> packed(10240);
  uint32_t packedSize = static_cast<uint32_t>(packed.size());
  ASSERT_EQ(Z_OK, compresser.Compress(zeros.data(), 100, packed.data(), &packedSize, 1));
  EXPECT_LT(packedSize, 20u);
  EXPECT_EQ(0x78, packed[0]);  // a zlib stream, not raw deflate

  std::vector<uint8_t> back(20480, 0xAA);
  uint32_t backSize = static_cast<uint32_t>(back.size());
  ASSERT_EQ(Z_OK, compresser.Uncompress(packed.data(), packedSize, back.data(), &backSize, 1));
  ASSERT_EQ(100u, backSize);
  EXPECT_EQ(zeros, std::vector<uint8_t>(back.begin(), back.begin() + 100));
}

TEST(CompresserTest, ZlibErrorsComeBackAsZlibCodes) {
  CCompresser compresser;
  const std::string text = "not a zlib stream at all, just text";
  const auto* textBytes = reinterpret_cast<const uint8_t*>(text.data());
  std::vector<uint8_t> packed(10240);
  uint32_t packedSize = static_cast<uint32_t>(packed.size());
  ASSERT_EQ(Z_OK, compresser.CompressBuffer(textBytes, static_cast<uint32_t>(text.size()), packed.data(), &packedSize));

  struct Case {
    const char* name;
    bool compress;
    const uint8_t* src;
    uint32_t srcSize;
    uint32_t capacity;
    int expected;
  } const kCases[] = {
      {"text is no zlib data", false, textBytes, static_cast<uint32_t>(text.size()), 1024, Z_DATA_ERROR},
      {"expansion into too small a buffer", false, packed.data(), packedSize, 5, Z_BUF_ERROR},
      {"compression into too small a buffer", true, textBytes, static_cast<uint32_t>(text.size()), 4, Z_BUF_ERROR},
      {"truncated stream", false, packed.data(), packedSize - 3, 1024, Z_DATA_ERROR},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> dest(1024);
    uint32_t size = c.capacity;
    const int result = c.compress ? compresser.Compress(c.src, c.srcSize, dest.data(), &size, 1)
                                  : compresser.Uncompress(c.src, c.srcSize, dest.data(), &size, 1);
    EXPECT_EQ(c.expected, result) << c.name;
  }
}

TEST(CompresserTest, TypesOtherThanZlibNeedTheSecondCompresser) {
  const uint8_t src[4] = {1, 2, 3, 4};
  for (int type : {0, 2, 3, -1}) {
    CCompresser compresser;
    uint8_t dest[64];
    uint32_t size = sizeof dest;
    EXPECT_EQ(-1, compresser.Compress(src, 4, dest, &size, type)) << type;
    size = sizeof dest;
    EXPECT_EQ(-1, compresser.Uncompress(src, 4, dest, &size, type)) << type;
    EXPECT_EQ(0, compresser.QueryByType(5, 6, type)) << type;
  }

  CopyCompresser second;
  {
    CCompresser compresser;
    compresser.SetSecondCompresser(&second);
    uint8_t dest[64];
    uint32_t size = sizeof dest;
    EXPECT_EQ(Z_OK, compresser.Compress(src, 4, dest, &size, 2));
    EXPECT_EQ(4u, size);
    size = sizeof dest;
    EXPECT_EQ(Z_OK, compresser.Uncompress(src, 4, dest, &size, 2));
    EXPECT_EQ(7, compresser.QueryByType(5, 6, 2));
    EXPECT_EQ(0, compresser.QueryByType(5, 6, 1));  // only type 2 is passed on
    EXPECT_EQ(-1, compresser.Compress(src, 4, dest, &size, 0));
  }
  // Destroying the compresser left the plugged one alone (it is still usable here).
  EXPECT_EQ((std::vector<std::string>{"CompressBuffer", "UncompressBuffer", "QueryByType(5,6,2)"}), second.calls);
}

}  // namespace
