// Query texts and answer readers of the avatar and skill upgrades.
#include "GameLogic/Logic/AvatarUpgradeReplies.h"

#include <limits>
#include <sstream>

#include "framework/StringUtil.h"
#include "sdk/JsonObject.h"

namespace NLogic {

namespace {

// "&name=" and the value percent-encoded (no "&" before the first).
void AddQueryValue(std::string& query, const char* name, const std::string& value) {
  if (!query.empty()) query += '&';
  query += name;
  query += '=';
  query += StringUtil::urlEncode(value);
}

void AddAccountValues(std::string& query, const UpgradeAccount& account) {
  AddQueryValue(query, "paytoken", account.payToken);
  AddQueryValue(query, "pf", account.pf);
  AddQueryValue(query, "pfkey", "pfkey");
}

// The answer's common members; false when the body is no JSON object (result -1).
bool ReadUpgradeCommon(int transportResult, const std::string& body, rapidjson::Document* doc,
                       AvatarUpgradeReply* reply) {
  reply->result = transportResult;
  if (!NOVA::ParseJsonObject(body.data(), body.size(), doc)) {
    reply->result = -1;
    return false;
  }
  reply->isObject = true;
  NOVA::JsonInt(*doc, "result", &reply->result);
  NOVA::JsonString(*doc, "resultstr", &reply->resultText);
  NOVA::JsonUint(*doc, "avatarid", &reply->avatarId);
  NOVA::JsonInt(*doc, "costtype", &reply->costType);
  const rapidjson::Value* money = NOVA::JsonMember(*doc, "curmoney");
  if (money != nullptr && money->IsUint64() &&
      money->GetUint64() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    reply->hasMoney = true;
    reply->curMoney = money->GetUint64();
  }
  return true;
}

}  // namespace

std::string DefaultFloatText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string SkillUpgradeQuery(const SkillUpgradeOrder& order, const UpgradeAccount& account) {
  std::string query;
  AddQueryValue(query, "avatarid", std::to_string(order.avatarId));
  AddQueryValue(query, "avatarseq", std::to_string(order.avatarSeq));
  AddQueryValue(query, "costtype", std::to_string(order.costType));
  AddQueryValue(query, "costval", std::to_string(order.cost));
  AddQueryValue(query, "curskillid", std::to_string(order.curSkillId));
  AddQueryValue(query, "dstskillid", std::to_string(order.dstSkillId));
  AddAccountValues(query, account);
  return query;
}

std::string AvatarUpgradeQuery(const AvatarUpgradeOrder& order, const UpgradeAccount& account) {
  std::string query;
  AddQueryValue(query, "avatarid", std::to_string(order.avatarId));
  AddQueryValue(query, "avatarseq", std::to_string(order.avatarSeq));
  AddQueryValue(query, "costtype", std::to_string(order.costType));
  AddQueryValue(query, "costval", DefaultFloatText(order.cost));
  AddQueryValue(query, "expitems", order.expItems);
  AddQueryValue(query, "addexp", std::to_string(order.addExp));
  AddQueryValue(query, "curexp", std::to_string(order.curExp));
  AddQueryValue(query, "curlvl", std::to_string(order.curLevel));
  AddQueryValue(query, "dstlvl", std::to_string(order.dstLevel));
  AddAccountValues(query, account);
  return query;
}

AvatarUpgradeReply ReadSkillUpgradeReply(int transportResult, const std::string& body) {
  AvatarUpgradeReply reply;
  rapidjson::Document doc;
  if (ReadUpgradeCommon(transportResult, body, &doc, &reply)) NOVA::JsonInt(doc, "dstskillid", &reply.dstSkillId);
  return reply;
}

AvatarUpgradeReply ReadAvatarUpgradeReply(int transportResult, const std::string& body) {
  AvatarUpgradeReply reply;
  rapidjson::Document doc;
  if (ReadUpgradeCommon(transportResult, body, &doc, &reply)) {
    NOVA::JsonUint(doc, "avatarexp", &reply.avatarExp);
    NOVA::JsonInt(doc, "avatarlvl", &reply.avatarLevel);
  }
  return reply;
}

std::string UpgradeMonitorText(const AvatarUpgradeReply& reply) {
  return "m_nResult=" + std::to_string(reply.result) + "&avatarid=" + std::to_string(reply.avatarId) +
         "&curmoney=" + std::to_string(reply.curMoney) + "&costtype=" + std::to_string(reply.costType);
}

}  // namespace NLogic
