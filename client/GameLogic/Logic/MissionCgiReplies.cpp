// Reading the mission CGI's answers.
#include "GameLogic/Logic/MissionCgiReplies.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "sdk/JsonObject.h"

namespace NLogic {

namespace {

void ReadMissionCodes(const rapidjson::Value& doc, MissionCgiCodes* codes) {
  const rapidjson::Value* result = NOVA::JsonMember(doc, "result");
  codes->hasResult = result != nullptr && result->IsNumber();
  NOVA::JsonInt(doc, "result", &codes->result);
  NOVA::JsonInt(doc, "CgiRet", &codes->cgiRet);
  NOVA::JsonInt(doc, "RPCRet", &codes->rpcRet);
  NOVA::JsonInt(doc, "ServiceRet", &codes->serviceRet);
}

// The elements to read: the count, cut to the array; 0 for a negative count.
int MissionElementCount(int32_t count, const rapidjson::Value& array) {
  // Clamped in 64 bits, where the signed count and the unsigned array size compare correctly: 5
  // over three elements gives 3, and -2 gives 0.
  return std::clamp<int64_t>(count, 0, static_cast<int64_t>(array.Size()));
}

// A decimal number, clamped to an int; false when the piece does not start with one.
bool ReadMissionDecimal(const std::string& piece, int32_t* out) {
  errno = 0;
  char* end = nullptr;
  // strtoll stops at its own limits on overflow, so even an overlong number ends up at the nearest
  // 32-bit limit.
  const long long value = std::strtoll(piece.c_str(), &end, 10);
  // `out` is left alone here, which is how a mission keeps the value carried over from the element
  // before it.
  if (end == piece.c_str()) return false;
  *out = static_cast<int32_t>(
      std::clamp<long long>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  return true;
}

}  // namespace

std::vector<std::string> SplitMissionCountVal(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // `start` may equal the size after a trailing "_"; that last round finds an empty piece and
  // stops. "3__10_" gives "3" and "10", and an empty text gives no pieces.
  while (start <= text.size()) {
    const size_t cut = text.find('_', start);
    const size_t end = cut == std::string::npos ? text.size() : cut;
    if (end > start) pieces.push_back(text.substr(start, end - start));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  return pieces;
}

MissionStatusCgiReply ReadMissionStatusCgi(const std::string& text) {
  MissionStatusCgiReply reply;
  rapidjson::Document doc;
  if (!NOVA::ParseJsonObject(text.data(), text.size(), &doc)) return reply;
  reply.isObject = true;
  ReadMissionCodes(doc, &reply.codes);
  // The codes start at -1, so a missing one ends the reading just as a failing one does. The
  // caller still gets isObject and the codes.
  if (!reply.codes.allZero()) return reply;
  int32_t count = 0;
  const rapidjson::Value* info = NOVA::JsonMember(doc, "MissionInfo");
  if (!NOVA::JsonInt(doc, "MissionNum", &count) || info == nullptr || !info->IsArray()) return reply;
  // Declared outside the loop on purpose: whatever an element lacks is carried over from the one
  // before. After id 1 with status 2, an element holding only id 5 is stored as id 5 with status
  // 2.
  MissionCgiStatus current;
  const int n = MissionElementCount(count, *info);
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& element = (*info)[static_cast<rapidjson::SizeType>(i)];
    if (element.IsObject()) {
      NOVA::JsonInt(element, "MissionID", &current.missionId);
      NOVA::JsonInt(element, "Status", &current.status);
      // Fresh for each element, so an earlier text is not parsed again for one without "CountVal".
      std::string countVal;
      NOVA::JsonString(element, "CountVal", &countVal);
      const std::vector<std::string> pieces = SplitMissionCountVal(countVal);
      // Only the first piece is tried: "3_10" gives 3, and "x_10" keeps the carried value instead
      // of moving on to 10.
      if (!pieces.empty()) ReadMissionDecimal(pieces.front(), &current.value);
    }
    // Outside the object test, so an element that is no object adds a copy of the previous entry
    // and the list keeps one entry per counted element.
    reply.missions.push_back(current);
  }
  return reply;
}

MissionRewardCgiReply ReadMissionRewardCgi(const std::string& text) {
  MissionRewardCgiReply reply;
  rapidjson::Document doc;
  if (!NOVA::ParseJsonObject(text.data(), text.size(), &doc)) return reply;
  reply.isObject = true;
  ReadMissionCodes(doc, &reply.codes);
  if (!reply.codes.allZero()) return reply;
  // Read before the list is looked for, so the mission id and send type are filled even when the
  // answer carries no usable rewards.
  NOVA::JsonInt(doc, "MissionID", &reply.missionId);
  NOVA::JsonInt(doc, "RewardSendType", &reply.rewardSendType);
  int32_t count = 0;
  const rapidjson::Value* info = NOVA::JsonMember(doc, "RewardInfo");
  if (!NOVA::JsonInt(doc, "RewardNum", &count) || info == nullptr || !info->IsArray()) return reply;
  const int n = MissionElementCount(count, *info);
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& element = (*info)[static_cast<rapidjson::SizeType>(i)];
    // Reset for each element, unlike in the status reader: an incomplete reward is dropped and
    // borrows nothing from its neighbour. It still uses up one of the counted positions.
    int32_t id = 0;
    int32_t itemCount = 0;
    if (!element.IsObject() || !NOVA::JsonInt(element, "ItemID", &id) ||
        !NOVA::JsonInt(element, "ItemCount", &itemCount))
      continue;
    reply.rewards.emplace_back(id, itemCount);
  }
  return reply;
}

}  // namespace NLogic
