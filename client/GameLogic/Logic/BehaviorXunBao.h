// NLogic::CBehaviorXunBao connects the welfare centre's treasure-hunt panel with the treasure-hunt
// service (160): the panel asks for the status page (16025) and sends purchases (16026); each
// answer goes back to the panel at once as an event (100444, 100445) carrying a plain copy of
// its fields. Nothing is kept here and nothing is written to the data store.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Logic/Behavior.h"

struct LMXunBaoPageData;
struct LMXunBaoBuyData;

namespace NLogic {

class CBehaviorXunBao : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorXunBao";
  static constexpr int kPageMsgId = 16025;
  static constexpr int kBuyMsgId = 16026;
  static constexpr uint8_t kService = 160;
  static constexpr int kTimeoutMs = 8000;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // The status page request; the low 32 bits of the send result.
  int32_t queryXunBaoStatus();
  // A purchase of gift level `iBuyGiftType` (1 normal, 2 high, 3 top) at the buy type and price
  // the status page gave. Not sent (logged) when a session text does not fit its field.
  void requestXunBaoBuy(int32_t iBuyGiftType, int32_t iBuyType, int32_t iBuyValue);
  void OnResponseXunBaoBuyInfo(int nResult, const NOVA::CUnknowMsgPara* pMsg);

  // A status answer's bytes into the page record; false when they do not decode.
  static bool readPage(const char* body, int16_t length, LMXunBaoPageData& page);
  // A purchase answer's bytes into the purchase record (zeroed first); false when they do not
  // decode (the codec refuses more than 32 items).
  static bool readBuy(const char* body, int16_t length, LMXunBaoBuyData& buy);
  // "{index,count,level,color,order}" for each item won, joined without separator.
  static std::string itemText(const LMXunBaoBuyData& buy);

private:
  void onResponseXunBaoStatus(int nResult, const NOVA::CUnknowMsgPara* pMsg);
};

}  // namespace NLogic
