// Reading the mail web service's JSON answer.
#include "GameLogic/Logic/MailCgiReply.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>

namespace NLogic {

namespace {

constexpr int32_t kMailBeanItem = 40000001;
constexpr int32_t kMailDiamondItem = 40000010;
constexpr int32_t kMailPowerItem = 30000000;

void MailInt(const rapidjson::Value& object, const char* name, int32_t& out, bool* present = nullptr) {
  const auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsInt()) return;
  out = it->value.GetInt();
  if (present != nullptr) *present = true;
}

void MailUint(const rapidjson::Value& object, const char* name, uint32_t& out) {
  const auto it = object.FindMember(name);
  if (it != object.MemberEnd() && it->value.IsUint()) out = it->value.GetUint();
}

const rapidjson::Value* MailArray(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  return it != object.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

// How many of the array's first elements a count allows.
rapidjson::SizeType MailFirst(const rapidjson::Value& array, int32_t count) {
  if (count <= 0) return 0;
  return std::min(array.Size(), static_cast<rapidjson::SizeType>(count));
}

}  // namespace

MailCgiReply ReadMailCgiReply(const std::string& body) {
  MailCgiReply reply;
  rapidjson::Document doc;
  doc.Parse(body.c_str(), body.size());
  if (doc.HasParseError() || !doc.IsObject()) return reply;
  reply.bObject = true;
  MailInt(doc, "a", reply.nA, &reply.bHasA);
  MailInt(doc, "cmd", reply.nCmd);
  MailInt(doc, "result", reply.nResult, &reply.bHasResult);
  MailInt(doc, "CgiRet", reply.nCgiRet);
  const auto text = doc.FindMember("CgiRetStr");
  if (text != doc.MemberEnd() && text->value.IsString()) {
    reply.strCgiRetStr.assign(text->value.GetString(), text->value.GetStringLength());
  }
  MailUint(doc, "DstUin", reply.unDstUin);
  MailInt(doc, "MaxDailyRecvMsgNum", reply.nMaxDailyRecvMsgNum);
  MailInt(doc, "CoolDownTime", reply.nCoolDownTime);
  MailInt(doc, "MsgSendInfoNum", reply.nMsgSendInfoNum);
  MailInt(doc, "MaxPower", reply.nMaxPower);
  MailInt(doc, "MsgType", reply.nMsgType);
  MailInt(doc, "CanRecvFriendMsgNumToday", reply.nCanRecvFriendMsgNumToday);
  MailInt(doc, "CanRecvFriendBeanNumToday", reply.nCanRecvFriendBeanNumToday);
  MailInt(doc, "RecvMsgNum", reply.nRecvMsgNum);
  MailInt(doc, "MaxSendBeanNum", reply.nMaxSendBeanNum);
  MailInt(doc, "MaxDailyRecvBeanNum", reply.nMaxDailyRecvBeanNum);
  MailInt(doc, "CanSendBeanToday", reply.nCanSendBeanToday);

  if (const rapidjson::Value* infos = MailArray(doc, "MsgSendInfo")) {
    const rapidjson::SizeType n = MailFirst(*infos, reply.nMsgSendInfoNum);
    for (rapidjson::SizeType i = 0; i < n; ++i) {
      const rapidjson::Value& e = (*infos)[i];
      if (!e.IsObject()) continue;
      MailMessageSendInfo info;
      MailUint(e, "Uin", info.Uin);
      MailUint(e, "SendTime", info.SendTime);
      reply.vecSendInfos.push_back(info);
    }
  }
  if (const rapidjson::Value* items = MailArray(doc, "ItemInfo")) {
    for (const rapidjson::Value& e : items->GetArray()) {
      if (!e.IsObject()) continue;
      MailItemInfo item;
      MailInt(e, "ItemID", item.m_nItemID);
      uint32_t count = 0;
      const auto c = e.FindMember("ItemCount");
      if (c != e.MemberEnd() && c->value.IsUint()) {
        count = c->value.GetUint();
        item.m_nItemCount = static_cast<int32_t>(count);
      }
      MailInt(e, "ItemDeltaCount", item.m_nItemDeltaCount);
      reply.vecItems.push_back(item);
    }
  }
  if (const rapidjson::Value* ids = MailArray(doc, "RecvMsgIDs")) {
    const rapidjson::SizeType n = MailFirst(*ids, reply.nRecvMsgNum);
    for (rapidjson::SizeType i = 0; i < n; ++i) {
      const rapidjson::Value& e = (*ids)[i];
      if (e.IsString()) reply.vecRecvMsgIDs.push_back(static_cast<int32_t>(std::strtol(e.GetString(), nullptr, 10)));
    }
  }
  return reply;
}

int64_t MailItemsQueryMask(const std::vector<MailItemInfo>& items, const std::function<bool(int32_t)>& isAvatar) {
  if (items.empty()) return 0;
  int64_t mask = 32;
  for (const MailItemInfo& item : items) {
    if (isAvatar && isAvatar(item.m_nItemID)) {
      mask |= 8;
    } else if (item.m_nItemID == kMailBeanItem) {
      mask |= 1;
    } else if (item.m_nItemID == kMailDiamondItem) {
      mask |= 2;
    } else if (item.m_nItemID == kMailPowerItem) {
      mask |= 4;
    }
  }
  return mask;
}

}  // namespace NLogic
