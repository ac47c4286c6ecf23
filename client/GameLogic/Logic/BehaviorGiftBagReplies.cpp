// Reading the gift services' answers.
#include "GameLogic/Logic/BehaviorGiftBagReplies.h"
#include "sdk/JsonObject.h"

#include <rapidjson/document.h>

#include <cmath>
#include <limits>

namespace NLogic {

namespace {

bool Parse(const std::string& text, rapidjson::Document* doc) {
  return NOVA::ParseJsonObject(text.data(), text.size(), doc);
}

using NOVA::JsonMember;

void Int(const rapidjson::Value& object, const char* name, int* out) {
  if (const rapidjson::Value* v = JsonMember(object, name); v && v->IsInt()) *out = v->GetInt();
}

// "Any number": a fraction or a value beyond int still reads as a non-zero code when it is one.
void AnyNumber(const rapidjson::Value& object, const char* name, int* out) {
  const rapidjson::Value* v = JsonMember(object, name);
  if (v == nullptr || !v->IsNumber()) return;
  if (v->IsInt()) {
    *out = v->GetInt();
    return;
  }
  const double value = v->GetDouble();
  if (std::isnan(value)) return;
  if (value >= std::numeric_limits<int>::max()) {
    *out = std::numeric_limits<int>::max();
  } else if (value <= std::numeric_limits<int>::min()) {
    *out = std::numeric_limits<int>::min();
  } else {
    const int truncated = static_cast<int>(value);
    *out = truncated != 0 ? truncated : (value > 0 ? 1 : -1);
  }
}

}  // namespace

NewbieGiftInfoReply ReadNewbieGiftInfo(int transportResult, const std::string& text) {
  NewbieGiftInfoReply reply;
  reply.result = transportResult;
  rapidjson::Document doc;
  if (!Parse(text, &doc)) {
    reply.result = kGiftReplyNotObject;
    return reply;
  }
  Int(doc, "result", &reply.result);
  Int(doc, "valid", &reply.valid);
  Int(doc, "reward_day", &reply.rewardDay);
  Int(doc, "login_day", &reply.loginDay);
  if (const rapidjson::Value* v = JsonMember(doc, "last_rewardtime"); v && v->IsUint())
    reply.lastRewardTime = v->GetUint();
  return reply;
}

NewbieGiftClaimReply ReadNewbieGiftClaim(int transportResult, const std::string& text) {
  NewbieGiftClaimReply reply;
  reply.result = transportResult;
  rapidjson::Document doc;
  if (!Parse(text, &doc)) {
    reply.result = kGiftReplyNotObject;
    return reply;
  }
  AnyNumber(doc, "result", &reply.result);
  Int(doc, "item_id_0", &reply.itemId);
  Int(doc, "item_count_0", &reply.itemCount);
  Int(doc, "reward_day", &reply.rewardDay);
  return reply;
}

DownloadGiftReply ReadDownloadGiftInfo(int transportResult, const std::string& text) {
  DownloadGiftReply reply;
  reply.result = transportResult;
  rapidjson::Document doc;
  if (!Parse(text, &doc)) {
    reply.result = kGiftReplyNotObject;
    return reply;
  }
  Int(doc, "result", &reply.result);
  Int(doc, "reward_num", &reply.rewardNum);
  int newbie = 0;
  Int(doc, "newbie", &newbie);
  reply.newbie = newbie == 1;
  return reply;
}

DownloadGiftReply ReadDownloadGiftClaim(int transportResult, const std::string& text) {
  DownloadGiftReply reply;
  reply.result = transportResult;
  rapidjson::Document doc;
  if (!Parse(text, &doc)) {
    reply.result = kGiftReplyNotObject;
    return reply;
  }
  Int(doc, "result", &reply.result);
  Int(doc, "reward_num", &reply.rewardNum);
  if (const rapidjson::Value* v = JsonMember(doc, "newbie"); v && v->IsBool()) reply.newbie = v->GetBool();
  if (const rapidjson::Value* details = JsonMember(doc, "reward_detail"); details && details->IsArray()) {
    for (const rapidjson::Value& entry : details->GetArray()) {
      int id = 0;
      int count = 0;
      if (entry.IsObject()) {
        Int(entry, "item_id", &id);
        Int(entry, "item_count", &count);
      }
      reply.rewards.emplace_back(id, count);
    }
  }
  return reply;
}

}  // namespace NLogic
