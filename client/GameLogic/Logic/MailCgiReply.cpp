// Reading the mail web service's JSON answer.
#include "GameLogic/Logic/MailCgiReply.h"

#include <algorithm>
#include <cstdlib>

#include "sdk/JsonObject.h"

namespace NLogic {

namespace {

// MailItemsQueryMask matches item ids against these three; an id equal to none of them, and not an
// avatar, adds no bit of its own.
constexpr int32_t kMailBeanItem = 40000001;
constexpr int32_t kMailDiamondItem = 40000010;
constexpr int32_t kMailPowerItem = 30000000;

// Null stands both for a missing member and for one of another kind, so each reader below needs a
// single test before it walks the array.
const rapidjson::Value* MailArray(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* v = NOVA::JsonMember(object, name);
  return v != nullptr && v->IsArray() ? v : nullptr;
}

// How many of the array's first elements a count allows.
rapidjson::SizeType MailFirst(const rapidjson::Value& array, int32_t count) {
  // Zero and negative counts must leave before the cast: -1 as an unsigned size would be
  // 4294967295, and the minimum would then let the whole array through.
  if (count <= 0) return 0;
  return std::min(array.Size(), static_cast<rapidjson::SizeType>(count));
}

}  // namespace

// The scalar members are read before the arrays because nMsgSendInfoNum and nRecvMsgNum limit how
// much of two of those arrays is taken.
MailCgiReply ReadMailCgiReply(const std::string& body) {
  MailCgiReply reply;
  rapidjson::Document doc;
  if (!NOVA::ParseJsonObject(body.data(), body.size(), &doc)) return reply;
  reply.bObject = true;
  // The answer of the read is kept beside the value, so that a missing "a" can be told from one
  // that is 0; "result" is handled the same way.
  reply.bHasA = NOVA::JsonInt(doc, "a", &reply.nA);
  NOVA::JsonInt(doc, "cmd", &reply.nCmd);
  reply.bHasResult = NOVA::JsonInt(doc, "result", &reply.nResult);
  NOVA::JsonInt(doc, "CgiRet", &reply.nCgiRet);
  NOVA::JsonString(doc, "CgiRetStr", &reply.strCgiRetStr);
  NOVA::JsonUint(doc, "DstUin", &reply.unDstUin);
  NOVA::JsonInt(doc, "MaxDailyRecvMsgNum", &reply.nMaxDailyRecvMsgNum);
  NOVA::JsonInt(doc, "CoolDownTime", &reply.nCoolDownTime);
  NOVA::JsonInt(doc, "MsgSendInfoNum", &reply.nMsgSendInfoNum);
  NOVA::JsonInt(doc, "MaxPower", &reply.nMaxPower);
  NOVA::JsonInt(doc, "MsgType", &reply.nMsgType);
  // This member and the next start at -1 in the record, so an answer without them differs from one
  // that allows 0 more today.
  NOVA::JsonInt(doc, "CanRecvFriendMsgNumToday", &reply.nCanRecvFriendMsgNumToday);
  NOVA::JsonInt(doc, "CanRecvFriendBeanNumToday", &reply.nCanRecvFriendBeanNumToday);
  NOVA::JsonInt(doc, "RecvMsgNum", &reply.nRecvMsgNum);
  NOVA::JsonInt(doc, "MaxSendBeanNum", &reply.nMaxSendBeanNum);
  NOVA::JsonInt(doc, "MaxDailyRecvBeanNum", &reply.nMaxDailyRecvBeanNum);
  NOVA::JsonInt(doc, "CanSendBeanToday", &reply.nCanSendBeanToday);

  if (const rapidjson::Value* infos = MailArray(doc, "MsgSendInfo")) {
    // Without "MsgSendInfoNum" the count is still 0 and no record is read, even when the array has
    // elements.
    const rapidjson::SizeType n = MailFirst(*infos, reply.nMsgSendInfoNum);
    for (rapidjson::SizeType i = 0; i < n; ++i) {
      const rapidjson::Value& e = (*infos)[i];
      // A skipped element still uses up one of the counted positions: with a count of 3, an
      // object, a number and two more objects give two records, not three.
      if (!e.IsObject()) continue;
      MailMessageSendInfo info;
      NOVA::JsonUint(e, "Uin", &info.Uin);
      NOVA::JsonUint(e, "SendTime", &info.SendTime);
      reply.vecSendInfos.push_back(info);
    }
  }
  if (const rapidjson::Value* items = MailArray(doc, "ItemInfo")) {
    for (const rapidjson::Value& e : items->GetArray()) {
      if (!e.IsObject()) continue;
      MailItemInfo item;
      NOVA::JsonInt(e, "ItemID", &item.m_nItemID);
      uint32_t count = 0;
      // The count is read unsigned into a temporary and stored only when that read succeeds;
      // otherwise the item keeps its default count.
      if (NOVA::JsonUint(e, "ItemCount", &count)) item.m_nItemCount = static_cast<int32_t>(count);
      NOVA::JsonInt(e, "ItemDeltaCount", &item.m_nItemDeltaCount);
      reply.vecItems.push_back(item);
    }
  }
  if (const rapidjson::Value* ids = MailArray(doc, "RecvMsgIDs")) {
    const rapidjson::SizeType n = MailFirst(*ids, reply.nRecvMsgNum);
    for (rapidjson::SizeType i = 0; i < n; ++i) {
      const rapidjson::Value& e = (*ids)[i];
      // The ids arrive as text. strtol takes the leading number and ignores what follows it, so
      // "10012" gives 10012.
      if (e.IsString()) reply.vecRecvMsgIDs.push_back(static_cast<int32_t>(std::strtol(e.GetString(), nullptr, 10)));
    }
  }
  return reply;
}

int64_t MailItemsQueryMask(const std::vector<MailItemInfo>& items, const std::function<bool(int32_t)>& isAvatar) {
  if (items.empty()) return 0;
  // Any item at all sets 32. Beans and diamonds together give 32 + 1 + 2 = 35, and repeating an
  // item changes nothing because the bits are or-ed.
  int64_t mask = 32;
  for (const MailItemInfo& item : items) {
    // An empty function must not be called, since std::function would throw, so it counts as "no
    // avatar". The avatar test comes first: an item it claims sets 8 and is not compared with the
    // ids below.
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
