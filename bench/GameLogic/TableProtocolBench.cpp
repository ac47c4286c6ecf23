// The table protocol's hot messages: unpack through the message frame as the message channel
// does, and pack of the play commands into the facade's 1040-byte buffer, each against a
// memcpy of the same bytes; a counting hook shows that no call allocates.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "CodecBench.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "support/AllocCounter.h"

namespace {

using namespace GameSvr;

// Sample makers fill a message body close to a busy table's, and MessageOf turns it into framed
// bytes. BM_UnpackMessage and BM_MemcpyMessage take the same maker, so both figures of a pair
// cover the same bytes. Commands go the other way: GiveCommand builds the structure,
// BM_PackCommand times packing it, and BM_MemcpyCommand packs it once and times only the copy.
constexpr uint32_t kCommandBuffer = 1040;

// A full message of `type`: the frame, then the body of a filled record packed as is.
template <class Body>
std::string MessageOf(int32_t type, const Body& body) {
  // The first 8 bytes are the frame: the type in four bytes, then four zero bytes. The body is
  // packed behind them.
  std::vector<char> buf(8 + Body::kMaxPackedSize);
  Body copy = body;
  uint32_t used = 0;
  // A failed pack yields an empty string, which BM_UnpackMessage checks for before it starts
  // timing.
  if (copy.pack(buf.data() + 8, Body::kMaxPackedSize, &used, 0) != 0) return std::string();
  // The type goes out high byte first, with shifts of 24, 16, 8 and 0: type 42 becomes 00 00 00
  // 2A.
  for (int i = 0; i < 4; ++i) buf[i] = static_cast<char>(static_cast<uint32_t>(type) >> (24 - 8 * i));
  std::memset(buf.data() + 4, 0, 4);
  // Cut to the frame plus the bytes pack really used, since the buffer is sized for the largest
  // body.
  return std::string(buf.data(), 8 + used);
}

std::string GiveMessage() {
  TableMsgGive g;
  g.nCardNum = 20;
  for (int i = 0; i < 20; ++i) g.acCards[i] = static_cast<uint8_t>(i + 1);
  return MessageOf(4, g);
}

std::string WildGiveMessage() {
  TableMsgWildGive g;
  g.nCardNum = 20;
  for (int i = 0; i < 20; ++i) g.acCards[i] = g.acPlayAsCards[i] = static_cast<uint8_t>(i + 1);
  return MessageOf(42, g);
}

std::string ResultMessage() {
  TableMsgResult r;
  for (auto& hand : r.astHandCards) hand.iCardNum = 17;
  for (auto& tip : r.astWinLimitTips) tip.nWinLimitTipsLen = 128;
  r.nResultTextLen = 512;
  // One extra is announced, so only stExtra[0] is filled.
  r.chExtraNum = 1;
  r.stExtra[0].nItemNum = 16;
  for (auto& item : r.stExtra[0].astItems) item.bDataLen = 32;
  for (auto& list : r.astTextLists) {
    list.nTextNum = 5;
    // Each text is 127 characters with its terminator at index 127, so the packed strings are long
    // ones.
    for (auto& text : list.astTexts) std::memset(text.szText, 'a', 127), text.szText[127] = '\0';
  }
  return MessageOf(5, r);
}

std::string ReplayMessage() {
  TableMsgReplay r;
  for (auto& hand : r.astHandCards) hand.nCardNum = 20;
  r.nLastCardNum = 17;
  r.nThisCardNum = 17;
  r.nRoundIDLen = 64;
  return MessageOf(18, r);
}

// The largest received body: three full skill lists and three full extra lists.
std::string ReplaySkillMessage() {
  TableMsgReplaySkill r;
  for (auto& list : r.astSkillRecordList) {
    // Eight records of eight values give 64 values in each list.
    list.iSkillCount = 8;
    for (auto& rec : list.astSkillRecord) rec.iValueCount = 8;
  }
  for (auto& list : r.astExtraList) {
    list.nExtraNum = 8;
    for (auto& e : list.astExtra) {
      e.iExtraType = 1;
      // The body is constructed for the same type as iExtraType before stExtraInfo is touched. The
      // eight items of 64 set below make 512 per extra, or 4096 per list.
      e.stExtra.construct(1);
      e.stExtra.stExtraInfo.nItemNum = 8;
      for (auto& item : e.stExtra.stExtraInfo.astItems) item.nDataLen = 64;
    }
  }
  return MessageOf(32, r);
}

using codecbench::Report;

void BM_UnpackMessage(benchmark::State& state, std::string (*make)()) {
  const std::string bytes = make();
  if (bytes.empty()) return state.SkipWithError("sample did not pack");
  // One message object serves all iterations, so its own construction is neither timed nor
  // counted.
  TableMsg msg;
  size_t allocations = 0;
  for (auto _ : state) {
    // A new counter in each iteration limits the count to the unpack and the calls around it; the
    // sum over all iterations goes to Report.
    lmtest::AllocCounter count;
    uint32_t used = 0;
    const int rc = msg.unpack(bytes.data(), static_cast<uint32_t>(bytes.size()), &used, 0);
    benchmark::DoNotOptimize(rc);
    benchmark::ClobberMemory();
    allocations += count.allocations();
  }
  Report(state, bytes.size(), allocations);
}

void BM_MemcpyMessage(benchmark::State& state, std::string (*make)()) { codecbench::MemcpyLoop(state, make()); }

TableCmd GiveCommand(bool wild) {
  TableCmd cmd;
  cmd.iMsgType = wild ? 42 : 4;
  // The body is constructed for the message type before its member is filled. The type, the
  // constructed body and the member written below must agree: 42 with stWildGive, 4 with stGive.
  cmd.stBody.construct(cmd.iMsgType);
  if (wild) {
    TableMsgWildGiveCmd& g = cmd.stBody.stWildGive;
    g.nCardNum = 20;
    for (int i = 0; i < 20; ++i) g.acCards[i] = g.acPlayAsCards[i] = static_cast<uint8_t>(i + 1);
  } else {
    TableMsgGiveCmd& g = cmd.stBody.stGive;
    g.nCardNum = 20;
    for (int i = 0; i < 20; ++i) g.acCards[i] = static_cast<uint8_t>(i + 1);
  }
  return cmd;
}

void BM_PackCommand(benchmark::State& state, bool wild) {
  TableCmd cmd = GiveCommand(wild);
  char buffer[kCommandBuffer];
  size_t allocations = 0;
  // Declared outside the loop because the last packed length is reported afterwards as the size of
  // the command.
  uint32_t used = 0;
  for (auto _ : state) {
    lmtest::AllocCounter count;
    const int rc = cmd.pack(buffer, kCommandBuffer, &used, 0);
    benchmark::DoNotOptimize(rc);
    benchmark::ClobberMemory();
    allocations += count.allocations();
  }
  Report(state, used, allocations);
}

void BM_MemcpyCommand(benchmark::State& state, bool wild) {
  TableCmd cmd = GiveCommand(wild);
  char buffer[kCommandBuffer];
  uint32_t used = 0;
  // Packed once before timing starts. The loop then copies only the used bytes, not the whole
  // 1040-byte buffer.
  if (cmd.pack(buffer, kCommandBuffer, &used, 0) != 0) return state.SkipWithError("command did not pack");
  char out[kCommandBuffer];
  for (auto _ : state) {
    std::memcpy(out, buffer, used);
    benchmark::ClobberMemory();
  }
  // The zero is a fixed argument; this loop has no allocation counter.
  Report(state, used, 0);
}

// Each unpack case is followed by its memcpy baseline with the same case name and maker.
BENCHMARK_CAPTURE(BM_UnpackMessage, Give, GiveMessage);
BENCHMARK_CAPTURE(BM_MemcpyMessage, Give, GiveMessage);
BENCHMARK_CAPTURE(BM_UnpackMessage, WildGive, WildGiveMessage);
BENCHMARK_CAPTURE(BM_MemcpyMessage, WildGive, WildGiveMessage);
BENCHMARK_CAPTURE(BM_UnpackMessage, Result, ResultMessage);
BENCHMARK_CAPTURE(BM_MemcpyMessage, Result, ResultMessage);
BENCHMARK_CAPTURE(BM_UnpackMessage, Replay, ReplayMessage);
BENCHMARK_CAPTURE(BM_MemcpyMessage, Replay, ReplayMessage);
BENCHMARK_CAPTURE(BM_UnpackMessage, ReplaySkill, ReplaySkillMessage);
BENCHMARK_CAPTURE(BM_MemcpyMessage, ReplaySkill, ReplaySkillMessage);
// The flag picks the command: false builds type 4, true builds type 42.
BENCHMARK_CAPTURE(BM_PackCommand, Give, false);
BENCHMARK_CAPTURE(BM_MemcpyCommand, Give, false);
BENCHMARK_CAPTURE(BM_PackCommand, WildGive, true);
BENCHMARK_CAPTURE(BM_MemcpyCommand, WildGive, true);

}  // namespace
