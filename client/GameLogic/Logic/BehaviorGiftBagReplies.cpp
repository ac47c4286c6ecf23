// Reading the gift services' answers.
#include "GameLogic/Logic/BehaviorGiftBagReplies.h"

#include <rapidjson/document.h>

#include "sdk/JsonObject.h"

namespace NLogic {

namespace {

using NOVA::JsonAnyNumber;
using NOVA::JsonInt;
using NOVA::JsonMember;
using NOVA::JsonUint;

// Every answer starts with the transport's result; an answer that is no JSON object says so
// in the result and is read no further (false).
bool ParseReply(int transportResult, const std::string& text, rapidjson::Document* doc, int* result) {
  *result = transportResult;
  // The transport result is stored before parsing, so each reader can then read the body's own
  // "result" over it. On a parse failure it is replaced by kGiftReplyNotObject, which hides the
  // transport's code.
  if (NOVA::ParseJsonObject(text.data(), text.size(), doc)) return true;
  *result = kGiftReplyNotObject;
  return false;
}

}  // namespace

NewbieGiftInfoReply ReadNewbieGiftInfo(int transportResult, const std::string& text) {
  NewbieGiftInfoReply reply;
  rapidjson::Document doc;
  // On a text that is no object the reply goes back with just its result set and the other fields
  // at their defaults.
  if (!ParseReply(transportResult, text, &doc, &reply.result)) return reply;
  JsonInt(doc, "result", &reply.result);
  JsonInt(doc, "valid", &reply.valid);
  JsonInt(doc, "reward_day", &reply.rewardDay);
  JsonInt(doc, "login_day", &reply.loginDay);
  JsonUint(doc, "last_rewardtime", &reply.lastRewardTime);
  return reply;
}

NewbieGiftClaimReply ReadNewbieGiftClaim(int transportResult, const std::string& text) {
  NewbieGiftClaimReply reply;
  rapidjson::Document doc;
  if (!ParseReply(transportResult, text, &doc, &reply.result)) return reply;
  // This answer's result is read with JsonAnyNumber, where the other readers use JsonInt.
  JsonAnyNumber(doc, "result", &reply.result);
  // Only the item with index 0 is read; further numbered items in the answer are ignored.
  JsonInt(doc, "item_id_0", &reply.itemId);
  JsonInt(doc, "item_count_0", &reply.itemCount);
  JsonInt(doc, "reward_day", &reply.rewardDay);
  return reply;
}

DownloadGiftReply ReadDownloadGiftInfo(int transportResult, const std::string& text) {
  DownloadGiftReply reply;
  rapidjson::Document doc;
  if (!ParseReply(transportResult, text, &doc, &reply.result)) return reply;
  JsonInt(doc, "result", &reply.result);
  JsonInt(doc, "reward_num", &reply.rewardNum);
  int newbie = 0;
  JsonInt(doc, "newbie", &newbie);
  // In this answer the flag is a number and only 1 means true; 2 or 0 gives false.
  reply.newbie = newbie == 1;
  return reply;
}

DownloadGiftReply ReadDownloadGiftClaim(int transportResult, const std::string& text) {
  DownloadGiftReply reply;
  rapidjson::Document doc;
  if (!ParseReply(transportResult, text, &doc, &reply.result)) return reply;
  JsonInt(doc, "result", &reply.result);
  JsonInt(doc, "reward_num", &reply.rewardNum);
  // Here the same member must be a JSON boolean, unlike in ReadDownloadGiftInfo. A number 1 is
  // ignored and leaves the default.
  if (const rapidjson::Value* v = JsonMember(doc, "newbie"); v && v->IsBool()) reply.newbie = v->GetBool();
  if (const rapidjson::Value* details = JsonMember(doc, "reward_detail"); details && details->IsArray()) {
    for (const rapidjson::Value& entry : details->GetArray()) {
      // Fresh zeros for each entry, so no value carries over from the one before. An entry that is
      // no object still adds a pair, which keeps the list as long as the array:
      // [{"item_id":7,"item_count":2}, 5] gives (7,2) and (0,0).
      int id = 0;
      int count = 0;
      if (entry.IsObject()) {
        JsonInt(entry, "item_id", &id);
        JsonInt(entry, "item_count", &count);
      }
      reply.rewards.emplace_back(id, count);
    }
  }
  return reply;
}

}  // namespace NLogic
