/*
 * Turns the JSON answer of a shop purchase into a ShopBuyRspParam. The text is parsed first, and
 * only an object gets as far as the fields; two helpers then copy the plain 32-bit numbers, while
 * the bean balance and the message are taken by hand.
 */
#include "GameLogic/Logic/ShopBuyRspParam.h"

#include <rapidjson/document.h>

#include "platform/JsonRead.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// A number such as 3000000000 or 1.5 is no 32-bit integer and leaves the field alone.
template <class Field>
void TakeInt(const rapidjson::Value& doc, const char* key, Field& field) {
  auto it = doc.FindMember(key);
  if (it != doc.MemberEnd() && it->value.IsInt()) field = static_cast<Field>(it->value.GetInt());
}

// Unlike TakeInt, this passes over negative numbers.
template <class Field>
void TakeUint(const rapidjson::Value& doc, const char* key, Field& field) {
  auto it = doc.FindMember(key);
  if (it != doc.MemberEnd() && it->value.IsUint()) field = static_cast<Field>(it->value.GetUint());
}

}  // namespace

int FillShopBuyRsp(const std::string& json, ShopBuyRspParam& out) {
  rapidjson::Document doc;
  const lm::JsonRead read = lm::ReadJson(&doc, json.data(), json.size());
  if (read != lm::JsonRead::kParsed || !doc.IsObject()) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "the purchase answer is refused: it %s",
           read == lm::JsonRead::kParsed ? "is no object" : lm::JsonReadText(read));
    return -1;
  }
  // A missing "ret" does not stop the reading: the other keys still reach the record, so -1 alone
  // does not mean that it is unchanged.
  int ret = -1;
  TakeInt(doc, "ret", ret);
  TakeInt(doc, "goodsindex", out.m_nIndex);
  TakeInt(doc, "querylimitgoodscount", out.m_nQueryLimitGoodsCount);
  TakeInt(doc, "alreadybuycount", out.m_nAlreadyBuyCount);
  TakeInt(doc, "maxbuycount", out.m_nMaxBuyCount);
  TakeInt(doc, "AvatarSeq", out.m_nSeq);
  TakeInt(doc, "leftdiamond", out.m_nleftdiamond);
  // A balance may pass 2^31: any integer that fits 64 bits.
  auto bean = doc.FindMember("leftbean");
  if (bean != doc.MemberEnd() && bean->value.IsInt64()) out.m_n64LeftBean = bean->value.GetInt64();
  auto msg = doc.FindMember("msg");
  if (msg != doc.MemberEnd() && msg->value.IsString())
    out.m_strTips.assign(msg->value.GetString(), msg->value.GetStringLength());
  TakeUint(doc, "buyTime", out.m_nBuyTime);
  TakeUint(doc, "validTime", out.m_nValidTime);
  TakeUint(doc, "finalCount", out.m_nItemCount);
  TakeUint(doc, "shopType", out.m_nShopType);
  return ret;
}

}  // namespace NLogic
