// Tests of message dumps in the log and of version numbers.
#include "ConfigTables/ResTable/LMDataUtil.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/LogCapture.h"

namespace {

// Fills the dump buffer with `total` bytes in lines of `lineLength` bytes (line feed included).
void fillDump(size_t total, size_t lineLength) {
  char* buffer = LMDataUtil::visualizeBuffer();
  std::memset(buffer, 0, LMDataUtil::kVisualizeBufferSize);
  for (size_t i = 0; i < total; ++i) buffer[i] = (i + 1) % lineLength == 0 ? '\n' : static_cast<char>('a' + i % 26);
}

// The chunk of a record: the text after the header line.
std::string chunkOf(const std::string& text) { return text.substr(text.find('\n') + 1); }

TEST(LMDataUtil, DumpsAreLoggedInWholeLines) {
  struct Case {
    size_t total;
    size_t lineLength;
    std::vector<size_t> chunks;
  };
  const Case kCases[] = {
      {6000, 100, {2800, 2800, 400}},
      {2872, 3000, {2872}},             // no line feed, but short enough for one record
      {6000, 7000, {2872, 2872, 256}},  // one long line is split inside the line
      {2873, 2873, {2872, 1}},          // the only line feed is the last byte
      {0, 10, {}},
  };
  for (const auto& c : kCases) {
    fillDump(c.total, c.lineLength);
    const std::string dump(LMDataUtil::visualizeBuffer(), c.total);
    lmtest::LogCapture log;
    LMDataUtil::OutputVisualize("S2C", "NLogic::CBehaviorAvartarExpCard::OnRecvMsg");
    const auto records = log.records();
    ASSERT_EQ(records.size(), c.chunks.size()) << c.total;
    size_t pos = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      const std::string header =
          "OutputVisualize S2C NLogic::CBehaviorAvartarExpCard::OnRecvMsg logIndex=" + std::to_string(i) + "\n";
      std::string chunk = dump.substr(pos, c.chunks[i]);
      pos += c.chunks[i];
      if (c.lineLength == 100 && i < 2) {
        EXPECT_EQ(chunk.back(), '\n');  // cut right after a line feed
      }
      if (!chunk.empty() && chunk.back() == '\n') chunk.pop_back();  // the logger drops a final line feed
      EXPECT_EQ(records[i].text, header + chunk) << c.total << " record " << i;
      EXPECT_EQ(records[i].level, 4);
      EXPECT_EQ(records[i].tag, "GAME");
    }
    EXPECT_EQ(pos, c.total);
  }
  std::memset(LMDataUtil::visualizeBuffer(), 0, LMDataUtil::kVisualizeBufferSize);
}

TEST(LMDataUtil, FullBufferWithoutTerminatorStaysInside) {
  std::memset(LMDataUtil::visualizeBuffer(), 'x', LMDataUtil::kVisualizeBufferSize);
  lmtest::LogCapture log;
  LMDataUtil::OutputVisualize("S2C", "f");
  const auto records = log.records();
  ASSERT_EQ(records.size(), 36u);  // 102400 bytes in pieces of 2872
  size_t total = 0;
  for (const auto& r : records) total += chunkOf(r.text).size();
  EXPECT_EQ(total, LMDataUtil::kVisualizeBufferSize);
  std::memset(LMDataUtil::visualizeBuffer(), 0, LMDataUtil::kVisualizeBufferSize);
}

TEST(LMDataUtil, PackedVersions) {
  struct Case {
    const char* text;
    uint32_t packed;
  };
  const Case kCases[] = {
      {"1.2.3", 0x01020003u},
      {"7", 0x07000000u},
      {"1.300.5", 0x012C0005u},
      {"2.17.70000", 0x02110000u + 70000u - 65536u},
      {"1.2", 0x01020000u},
      {"1.2.3.4", 0x01020003u},
      {"", 0u},
      {"a.b.c", 0u},
  };
  for (const auto& c : kCases) EXPECT_EQ(parseVersionText(c.text), c.packed) << c.text;
}

TEST(LMDataUtil, ClientVersionNumbers) {
  struct Case {
    const char* text;
    int number;
  };
  const Case kCases[] = {
      {"5.12.7", 512007}, {"5.1", 501000},          {"5", 500000}, {"1.2.3.4", 102003}, {"", 0}, {"..3", 300000},
      {"x.y", 0},         {"99999.0.0", 2147483647}};
  for (const auto& c : kCases) EXPECT_EQ(computeClientVersion(c.text), c.number) << c.text;
  EXPECT_GT(computeClientVersion(), 0);  // this build's own version text
}

}  // namespace
