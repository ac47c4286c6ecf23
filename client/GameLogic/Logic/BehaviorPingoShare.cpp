// The share offers and reports.
#include "GameLogic/Logic/BehaviorPingoShare.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PingoShareData.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/PfKey.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventShareReport.h"
#include "gen/GameLogic/MRReactRtiMsgPara/MRReactRtiMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

constexpr const char* kPingoShareTag = "CBehaviorPingoShare";

// A counted text of the offer; a count outside the field (a torn body) reads as empty.
template <size_t N>
std::string PingoShareText(const char (&field)[N], int16_t count) {
  // The sign is tested before the cast, because a negative count would turn into a huge size_t.
  // The text needs no closing zero: the count alone ends it, and a count equal to N is still
  // valid.
  if (count <= 0 || static_cast<size_t>(count) > N) return std::string();
  return std::string(field, static_cast<size_t>(count));
}

// Copies an account string with its length; one longer than the field goes empty, so the
// server never gets a cut open id or token.
template <size_t N>
void CopyField(const std::string& text, char (&field)[N], int16_t& count) {
  // Cleared first, so that an empty or refused text leaves a count of 0. A text of exactly N bytes
  // fits, as no closing zero is written; the bytes behind the count are left as they were.
  count = 0;
  if (text.empty() || text.size() > N) return;
  std::memcpy(field, text.data(), text.size());
  count = static_cast<int16_t>(text.size());
}

}  // namespace

// Reports come in as a local event, offers as a service message to OnRecvMsg. Without a game
// service the handler is still registered, but the message id is not announced to the service.
void CBehaviorPingoShare::registerEvents() {
  subscribeEvent(LM_EV_LOGIC_REPORT_SHARE, this, &CBehaviorPingoShare::onReportShare);
  NovaMsgManager::GetInstance()->registerMsgHandler(kShareInfoMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kShareInfoMsgId);
}

// Turns the raw message into an offer for onShareInfoNotify. The result code is ignored: the body
// alone decides, and a message without one is dropped.
void CBehaviorPingoShare::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  (void)nResult;
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kShareInfoMsgId) return;
  if (pMsg == nullptr || pMsg->GetData() == nullptr) return;
  // A body that does not decode whole is used as far as it decoded.
  auto offer = std::make_unique<MRReactRtiMsgPara::CNotifyShareInfo>();
  (void)offer->Unpack(pMsg->GetData(), pMsg->GetLength());
  onShareInfoNotify(*offer);
}

// The offer is stored before the event is posted, because the event carries one flag and the rest
// has to be found in the share data.
void CBehaviorPingoShare::onShareInfoNotify(const MRReactRtiMsgPara::CNotifyShareInfo& offer) {
  // Both counts come from the message and serve as copy lengths below, so they are cut to what
  // LMShareInfo can hold; a negative one becomes 0.
  const int params = std::clamp<int>(offer.nTransparentParamLen, 0, LMShareInfo::kMaxTransParams);
  const int cards = std::clamp<int>(offer.nCardSetLen, 0, LMShareInfo::kMaxCards);
  LM_LOG(NOVA::LOG_EVENT, kPingoShareTag,
         "onShareInfoNotify nTransparentParamLen=%d,iTemplateId=%d,nCanReward=%d,nCardLen=%d", params,
         offer.iTemplateId, offer.nCanReward, cards);
  for (int i = 0; i < params; ++i)
    LM_LOG(NOVA::LOG_EVENT, kPingoShareTag, "transparentIndex=%d,value=%d", i, offer.TransparentparamList[i]);

  LMShareInfo info;
  // Folds the server's number to 0 or 1, so 2 and -1 both mean that a reward is possible.
  info.bCanReward = offer.nCanReward != 0 ? 1 : 0;
  info.iTemplateId = offer.iTemplateId;
  info.shCardLen = static_cast<int16_t>(cards);
  std::memcpy(info.acCards, offer.szCardSet, static_cast<size_t>(cards));
  info.strTitle = PingoShareText(offer.szShareToLanYardTitle, offer.nShareToLanYardTitleLen);
  info.strDesc = PingoShareText(offer.szShareToLanYardInfoText, offer.nShareToLanYardInfoTextLen);
  if (offer.nRewardDescTextLen > 0)
    info.strRewardDesc = PingoShareText(offer.szRewardDescText, offer.nRewardDescTextLen);
  info.nTransParamCount = params;
  std::copy_n(offer.TransparentparamList, params, info.aiTransParam);
  // Cut to 20 entries before the list is indexed; a negative count reads none.
  const int metas = std::clamp<int>(offer.nClientDisplayMetaLen, 0, 20);
  for (int i = 0; i < metas; ++i) {
    const auto& meta = offer.astClientDisplayMetaList[i];
    // Keyed by position: when two entries name the same one, the later text replaces the earlier.
    // A text with a bad count still creates its entry, as an empty string.
    info.mapPosText[meta.nPosition] = PingoShareText(meta.szDisplayText, meta.nDisplayTextLen);
    LM_LOG(NOVA::LOG_EVENT, kPingoShareTag, "pos=%d,conten=t=%s", meta.nPosition,
           info.mapPosText[meta.nPosition].c_str());
  }
  LM_LOG(NOVA::LOG_EVENT, kPingoShareTag, "strDec=%s,strTitle=%s", info.strDesc.c_str(), info.strTitle.c_str());

  // Without the store or its share data the offer is not kept, yet the UI is still told below.
  if (LMDataManager* store = LMDataManager::GetInstancePtr()) {
    if (LMPingoShareData* shares = store->getPingoShareData()) shares->addShareInfo(info);
  }

  LMFramework::LMEventParamBase param;
  // True without parameters or when the first one is 0: {} and {0, 5} give true, {3} gives false.
  // The count is tested first, so an empty list is not read.
  param.bParam1 = params == 0 || offer.TransparentparamList[0] == 0;
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_SHARE_EMISSION, &param);
}

bool CBehaviorPingoShare::fillReport(const LMEventShareReport& report,
                                     MRReactRtiMsgPara::CNotifyReportShareResult& msg) {
  // Tested before the copy loop that relies on it. A report with too many values is refused whole
  // rather than cut, so the server gets the complete list or nothing.
  if (report.m_shCount < 0 || report.m_shCount > LMEventShareReport::kMaxValues) {
    LM_LOG(NOVA::LOG_ERROR, kPingoShareTag, "report share refused: %d values", report.m_shCount);
    return false;
  }
  msg.nTransparentParamLen = report.m_shCount;
  for (int i = 0; i < report.m_shCount; ++i) {
    msg.TransparentparamList[i] = static_cast<int32_t>(report.m_auValues[i]);
    LM_LOG(NOVA::LOG_EVENT, kPingoShareTag, "report index=%d,value=%d", i, msg.TransparentparamList[i]);
  }
  msg.nNeedReward = report.m_cCanReward;
  msg.nSharePlatform = report.m_shShareKind;
  LM_LOG(NOVA::LOG_EVENT, kPingoShareTag, "report share nNeedReward=%d,platform=%d", msg.nNeedReward,
         msg.nSharePlatform);

  auto& user = msg.stUserInfo;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  user.iGameId = store != nullptr && store->getOuterGameData() != nullptr ? store->getOuterGameData()->m_nGameID : 0;
  // Nickname and open key go out empty: a length of 0 is what marks a field as empty.
  user.nNickLen = 0;
  user.nOpenKeyLen = 0;
  CopyField(std::string(Protocol::kPfKey), user.szPfKey, user.nPfKeyLen);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Still true without a game service, with the account left empty apart from the game id and the
  // pf key set above. onReportShare looks for the service itself and then sends nothing.
  if (facade == nullptr) {
    user.iClientType = user.iAccountType = 0;
    user.nOpenIDLen = user.nPfLen = user.nPayTokenLen = 0;
    return true;
  }
  user.iClientType = facade->getClientType();
  user.iAccountType = facade->getAccountType();
  CopyField(facade->getOpenId(), user.szOpenID, user.nOpenIDLen);
  CopyField(facade->getPf(), user.szPf, user.nPfLen);
  CopyField(facade->getPayToken(), user.szPayToken, user.nPayTokenLen);
  return true;
}

int CBehaviorPingoShare::onReportShare(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  // The cast gives null for a null parameter as well as for another type, so one test covers both.
  const auto* report = dynamic_cast<const LMEventShareReport*>(pParam);
  if (report == nullptr) return 0;
  auto msg = std::make_unique<MRReactRtiMsgPara::CNotifyReportShareResult>();
  if (!fillReport(*report, *msg)) return 0;
  // The message is owned by this method and freed when it returns; the service gets a plain
  // pointer to it for the call.
  if (NovaGameService* facade = NovaGameService::GetInstancePtr())
    facade->SendMsgPara(kReportShareMsgId, 0, 0, kService, msg.get(), kTimeoutMs, nullptr);
  return 0;
}

}  // namespace NLogic
