// The mailbox: post-server fetch and delete, the mail web service and the unread counts.
#include "GameLogic/Logic/BehaviorMailSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorFuka.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/MailCgiReply.h"
#include "GameLogic/Logic/MailReplies.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemResp.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

// The mailbox is kept in the shared data store, and this code fills and trims it from two
// services. A request to the post server goes out through sendFetch or ReqDelMail and its answer
// comes back by message id in OnRecvMsg, while the web service is asked in onProcessMailSystemReq
// and answers in OnCgiRsp. Fetch replies move the cursor m_nFetchBeginID, from which the next
// fetch starts, and a single timer ends a fetch that failed or is still waiting for further
// replies. The outcome reaches the panel as local events, raised after the store has been changed
// so that listeners read the new state.
LMMailData* Mailbox() { return LMDataManager::GetInstancePtr()->getMailData(); }
CWelfareDuobaoAward* Awards() { return LMDataManager::GetInstancePtr()->getWelfareDuobaoAward(); }

// Several callers pass the address of a parameter on their own stack, so a listener must not keep
// the pointer after it returns.
void MailEvent(int id, LMFramework::LMEventParam* param) { CEventManager::GetInstancePtr()->DispatchEvent(id, param); }

// Unread mails of a list: those the local records do not mark as read.
int CountUnread(const std::vector<MailResponseMessage>& mails) {
  CBehaviorLocalRecord* records = nullptr;
  // Without the local records nothing can be told apart as read, and the count is 0 rather than
  // the size of the list.
  if (!getBehavior(&records)) return 0;
  int count = 0;
  for (const MailResponseMessage& mail : mails) {
    if (!records->getLocalRecordBool(CBehaviorLocalRecord::kMailSection, std::to_string(mail.unMsgID), false, false)) {
      ++count;
    }
  }
  return count;
}

// The session values travel as form values: encoded, so that none can add a field.
std::string MailFormValue(const std::string& value) { return NOVA::PercentEncode(value); }

}  // namespace

// The timer was added with this object as its observer, so it has to go before the object does.
CBehaviorMailSystem::~CBehaviorMailSystem() { cancelFetchTimeout(); }

void CBehaviorMailSystem::registerEvents() {
  subscribeEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, this, &CBehaviorMailSystem::onProcessMailSystemReq);
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Each id is registered twice: in the registry, which routes the message to OnRecvMsg, and with
  // the facade as a notify id. The second step is skipped while there is no facade.
  for (int id : {kFetchMsgId, kDeleteMsgId}) {
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
  registry->registerCgiHandler(kMailCgiId, this);
}

// Only the timer is dropped; the cursor, the lists and the message status stay as they are.
void CBehaviorMailSystem::reset() { cancelFetchTimeout(); }

// ---- post server -------------------------------------------------------------------------

int CBehaviorMailSystem::sendFetch(int32_t firstMailId) {
  if (firstMailId < 0) return -1;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  int result = -1;
  if (facade != nullptr) {
    auto req = std::make_unique<PostSvr::CReqFetchMsg>();
    FillFetchRequest(*req, facade->getUserNumber(), facade->getClientType(), firstMailId);
    LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorMailSystem::reqFetchMail beginId = %d", firstMailId);
    result = facade->SendMsgPara(kFetchMsgId, 0, 0, kPostService, req.get(), kTimeoutMs, nullptr);
  }
  Mailbox()->SetMsgStatus(E_MESSAGE_LOADING);
  return result;
}

void CBehaviorMailSystem::reqFetchMail(int32_t firstMailId) { sendFetch(firstMailId); }

// The cursor comes from the last good fetch reply or the last deletion, so this asks from there on
// and not for the whole mailbox.
void CBehaviorMailSystem::onMessageChange() { sendFetch(m_nFetchBeginID); }

// The mail leaves the store before the request is sent, so lists and unread counts drop it without
// waiting for the server. The award notice with the same id goes too, and both removals precede
// the new cursor, which is computed from what is left.
int CBehaviorMailSystem::ReqDelMail(int32_t mailId) {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s,nMsgID = %d", "NLogic::CBehaviorMailSystem::ReqDelMail", mailId);
  Mailbox()->removeMailMessageByID(mailId);
  Awards()->m_mapAwards.erase(mailId);
  recomputeBeginIdAfterDelete();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return NovaGameService::kNoService;
  auto req = std::make_unique<PostSvr::CReqDelMsg>();
  FillDeleteRequest(*req, facade->getUserNumber(), mailId);
  req->iM_iReserver = 0;
  return facade->SendMsgPara(kDeleteMsgId, 0, 0, kPostService, req.get(), kTimeoutMs, nullptr);
}

// The cursor is the larger of the store's highest mail id and the highest award id, because mails
// and award notices share one id sequence here. With a mail maximum of 120 and awards 90 and 135
// it becomes 135; once award 135 is erased it falls back to 120. An empty award map counts as -1.
void CBehaviorMailSystem::recomputeBeginIdAfterDelete() {
  const auto& awards = Awards()->m_mapAwards;
  const int32_t newestAward = awards.empty() ? -1 : awards.rbegin()->first;
  m_nFetchBeginID = std::max(Mailbox()->m_iCurMaxID, newestAward);
}

// The body is checked here once, since both reply handlers unpack from it without a further test.
// nResult is only logged; success is judged from the unpacked reply.
void CBehaviorMailSystem::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr || pMsg == nullptr || pMsg->GetData() == nullptr) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorMailSystem::OnRecvMsg nResult = %d, id = %d", nResult,
         static_cast<int>(pMsgHead->shMsgID));
  if (pMsgHead->shMsgID == kFetchMsgId) onRspFetch(*pMsg);
  if (pMsgHead->shMsgID == kDeleteMsgId) onRspDelete(*pMsg);
}

void CBehaviorMailSystem::onRspFetch(const NOVA::CUnknowMsgPara& body) {
  // Any fetch reply stops the running time-out first; the branches below arm a new one when there
  // is still something to wait for.
  cancelFetchTimeout();
  LM_LOG(NOVA::LOG_INFO, kGame, "OnRecvMsg, ID_C2S_FETCH_MSG");
  auto rsp = std::make_unique<PostSvr::CRspFetchMsg>();
  const int unpacked = rsp->Unpack(body.GetData(), body.GetLength());
  if (unpacked != 0 || rsp->iM_iResultID != 0) {
    // An unreadable reply counts as a failed one: the lists stay, the time-out decides.
    LM_LOG(NOVA::LOG_ERROR, kNova, "CBehaviorMailSystem::OnRecvMsg resultId = %d",
           unpacked != 0 ? unpacked : rsp->iM_iResultID);
    armFetchTimeout();
    return;
  }
  m_nFetchBeginID = StoreFetchedMails(unpacked, *rsp, *Mailbox(), Awards());
  // The announced number is capped at the size of the reply's array, so the loop cannot index past
  // it.
  const int count =
      std::min<int>(rsp->wM_ushMsgNum, static_cast<int>(sizeof rsp->astM_astMsg / sizeof rsp->astM_astMsg[0]));
  // This loop only logs. The mails are already stored by StoreFetchedMails, and entries that
  // IsMailAccepted refuses are left out of the log.
  for (int i = 0; i < count; ++i) {
    const PostSvr::TMsg& mail = rsp->astM_astMsg[i];
    if (!IsMailAccepted(mail)) continue;
    LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorMailSystem::OnRecvMsg item[%d]: msgId = %d,itemInfo = %s", i,
           mail.iM_iMsgID, MailFromWire(mail).szItemInfo.c_str());
  }
  // A non-zero reserve field means more replies follow: the status stays loading, no refresh is
  // raised, and the next reply has five seconds to arrive. Zero marks the last reply and completes
  // the fetch.
  if (rsp->iM_iReserver != 0) {
    armFetchTimeout();
  } else {
    Mailbox()->SetMsgStatus(E_MESSAGE_SUCCESS);
    MailEvent(LM_EV_UI_REFRESH_MAIL_MSG_RSP, nullptr);
  }
  // Award notices are looked at after each readable reply, even when more replies are still to
  // come.
  notifyWelfareAwardEffect();
}

void CBehaviorMailSystem::onRspDelete(const NOVA::CUnknowMsgPara& body) {
  auto rsp = std::make_unique<PostSvr::CRspDelMsg>();
  if (rsp->Unpack(body.GetData(), body.GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "%s: the delete reply does not unpack", "NLogic::CBehaviorMailSystem::OnRecvMsg");
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, resultId = %d", "NLogic::CBehaviorMailSystem::OnRecvMsg", rsp->iM_iResultID);
  // A refused deletion leaves the store and the cursor untouched.
  if (rsp->iM_iResultID != 0) return;
  constexpr int kRoom = static_cast<int>(sizeof rsp->m_aiResultIDPerMsg / sizeof rsp->m_aiResultIDPerMsg[0]);
  // The count comes from the network: a negative one becomes 0 and one beyond the array is cut to
  // its size.
  const int count = std::clamp<int32_t>(rsp->iM_iMsgNum, 0, kRoom);
  for (int i = 0; i < count; ++i) {
    const int32_t id = rsp->m_aiResultIDPerMsg[i];
    Mailbox()->removeMailMessageByID(id);
    Awards()->m_mapAwards.erase(id);
  }
  recomputeBeginIdAfterDelete();
}

// The old timer is dropped first, so at most one is pending, and each further partial reply starts
// the five seconds anew.
void CBehaviorMailSystem::armFetchTimeout() {
  cancelFetchTimeout();
  m_unFetchTimerID = NOVA::LMRunLoop::GetInstance()->AddTimer(kFetchTimeoutMs, false, this);
}

void CBehaviorMailSystem::cancelFetchTimeout() { NOVA::LMRunLoop::DropTimer(m_unFetchTimerID); }

void CBehaviorMailSystem::OnTimer(uint32_t timerId, int64_t) {
  // An id of 0 means no timer is armed, and a different id belongs to a timer that has since been
  // replaced; neither may fail the current fetch.
  if (timerId == 0 || timerId != m_unFetchTimerID) return;
  cancelFetchTimeout();
  Mailbox()->SetMsgStatus(E_MESSAGE_FAILURE);
  MailEvent(LM_EV_UI_REFRESH_MAIL_MSG_RSP, nullptr);
}

// The map is walked from the highest id down and the walk ends at the first notice that is not
// shown and whose iDuobao is not -1. With 9 already shown and 7 and 4 open, the event carries 7.
// bShown is not set here, so a later call raises the same notice until it is set elsewhere.
void CBehaviorMailSystem::notifyWelfareAwardEffect() {
  const auto& awards = Awards()->m_mapAwards;
  for (auto it = awards.rbegin(); it != awards.rend(); ++it) {
    if (it->second.bShown || it->second.iDuobao == -1) continue;
    LMFramework::LMEventParamBase param;
    param.nParam1 = it->first;
    MailEvent(LM_EV_LTU_WELFARE_REWARD_EFFECT, &param);
    return;
  }
}

// ---- unread counts -----------------------------------------------------------------------

int CBehaviorMailSystem::getUnreadSysMailNum() {
  const std::vector<MailResponseMessage> mails = Mailbox()->m_vecMailSysList;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "vecMailSYS.size() = %d", static_cast<int>(mails.size()));
  const int count = CountUnread(mails);
  LM_LOG(NOVA::LOG_INFO, kGame, "cnti = %d", count);
  return count;
}

// Besides counting, this reorders the store's own friend list by descending id: 5, 9, 7 becomes 9,
// 7, 5. Iterators or indexes held into that list do not survive the call with their meaning
// intact.
int CBehaviorMailSystem::getUnreadFriMailNum() {
  std::vector<MailResponseMessage>& list = Mailbox()->m_vecMailFriList;
  std::stable_sort(list.begin(), list.end(),
                   [](const MailResponseMessage& a, const MailResponseMessage& b) { return a.unMsgID > b.unMsgID; });
  const std::vector<MailResponseMessage> mails = list;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "vecMailFRI.size() = %d", static_cast<int>(mails.size()));
  const int count = CountUnread(mails);
  LM_LOG(NOVA::LOG_INFO, kGame, "cntj = %d", count);
  return count;
}

// ---- mail web service --------------------------------------------------------------------

int CBehaviorMailSystem::onProcessMailSystemReq(int, LMFramework::LMEventParam* pParam) {
  const auto* req = dynamic_cast<const LMEventParamUIProcessMailSystemReq*>(pParam);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (req == nullptr || facade == nullptr) return 0;
  std::string headUrl;
  std::string nickname;
  // Only the two sending commands carry the player's picture and name; for the others both fields
  // are sent empty.
  if (req->cmd == ECFMC_SEND_MSG || req->cmd == ECFMC_SEND_FRIEND_BEAN) {
    if (const NOVA::LoginResult* account = facade->GetAccountInfo()) {
      headUrl = StringUtil::urlEncode(account->profile.strAvatar);
      std::string name = account->profile.strNickName;
      // Percent signs are taken out of the name before it is encoded, so "50%off" is sent as
      // "50off".
      name.erase(std::remove(name.begin(), name.end(), '%'), name.end());
      nickname = StringUtil::urlEncode(name);
    }
  }
  LMDataManager* store = LMDataManager::GetInstancePtr();
  std::string text = "cmd=" + std::to_string(req->cmd);
  text += "&msgtype=" + std::to_string(req->msgtype);
  text += "&headurl=" + headUrl;
  text += "&nickname=" + nickname;
  text += "&dstuin=" + std::to_string(req->dstuin);
  text += "&msgid=" + std::to_string(req->msgid);
  // The session strings pass through MailFormValue, while the picture and name were encoded above
  // and the numbers need no encoding. A new text field has to be encoded as well, or an ampersand
  // in its value would start another field.
  text += "&paytoken=" + MailFormValue(facade->getPayToken());
  text += "&curpower=" + std::to_string(store->getCompetitiveData()->m_nPower);
  text += "&accounttype=" + std::to_string(facade->getAccountType());
  text += "&clienttype=" + std::to_string(facade->getClientType());
  text += "&uin=" + std::to_string(facade->getUserNumber());
  text += "&gameid=" + std::to_string(store->getOuterGameData()->m_nGameID);
  text += "&openid=" + MailFormValue(facade->getOpenId());
  text += "&openkey=" + MailFormValue(facade->getOpenKey());
  text += "&pf=" + MailFormValue(facade->getPf());
  text += "&pfkey=pfkey";
  text += std::string("&sendtomyself=") + (req->sendtomyself ? "1" : "0");
  text += "&";
  // The text holds the pay token and the open key, so it is masked before it is logged; the
  // unmasked text goes only into the request.
  LM_LOG(NOVA::LOG_DEBUG, kGame, "%s", NOVA::MaskSecretValues(text).c_str());
  facade->SendCgiRequest(kMailCgiId, facade->getCgiBaseUrl() + kMailCgiPath, text, kCgiRequestType, kCgiTimeoutSec, 0);
  return 0;
}

// The success flag is not consulted. The response code is passed on and serves as the result when
// the body brings none.
void CBehaviorMailSystem::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  (void)bSuccess;
  if (nCgiId == kMailCgiId) OnPspMailSystem(nResponseCode, strResponse);
}

// The reply is handled in stages: a query for the items it names, the outcome copied for the
// panel, then the store update for the command, and last a single event. The event is raised for
// failed commands too, so the panel can choose its message from the codes.
void CBehaviorMailSystem::OnPspMailSystem(int nResult, const std::string& body) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  LM_LOG(NOVA::LOG_EVENT, kGame, "LMNOVACgiEvent::OnProcessMailSystemPsp:uin = %d lpHttpBinary:%s\n",
         facade != nullptr ? static_cast<int>(facade->getUserNumber()) : 0, NOVA::MaskSecretValues(body).c_str());
  const MailCgiReply reply = ReadMailCgiReply(body);
  if (reply.bObject) {
    // The lookup tells the mask builder whether an item id has an avatar configuration. A mask of
    // 0 means there is nothing to query.
    const int64_t mask = MailItemsQueryMask(
        reply.vecItems, [](int32_t id) { return LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(id) != nullptr; });
    IPlayerInfoEvents* playerInfo = nullptr;
    if (mask != 0 && getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(mask);
    // This return comes before the time-out is cancelled and before any event, so such a reply has
    // no effect beyond the query above.
    if (reply.bHasA && reply.nA != 0) return;
  }
  cancelFetchTimeout();

  LMEventParamUIProcessMailSystemResp out;
  out.m_nCgiRet = reply.nCgiRet;
  out.m_nCmd = reply.nCmd;
  // A result in the body wins. Without one the response code takes its place, and a code other
  // than 0 then makes ok false below.
  out.m_nResult = reply.bHasResult ? reply.nResult : nResult;
  out.m_strCgiRetStr = reply.strCgiRetStr;
  const int cmd = reply.nCmd;
  // Commands 1 to 8 pass; 0, negative values and 9 upwards are dropped without an event.
  if (cmd <= ECFMC_BEGIN || cmd > 8) return;
  const bool ok = out.m_nCgiRet == 0 && out.m_nResult == 0;
  LMMailData* mailbox = Mailbox();
  int eventId = LM_EV_UI_RECV_ITEM_RSP;
  if (cmd == ECFMC_QUERY_LIMIT) {
    if (ok) {
      mailbox->m_nMaxDailyMsgNum = reply.nMaxDailyRecvMsgNum;
      mailbox->m_nMaxDailyRecvBeanNum = reply.nMaxDailyRecvBeanNum;
      mailbox->m_nMaxPowerNum = reply.nMaxPower;
      mailbox->m_nCanRecvMsgNumToday = reply.nCanRecvFriendMsgNumToday;
      mailbox->m_nCanRecvFriendBeanNumToday = reply.nCanRecvFriendBeanNumToday;
      mailbox->m_nCanSendBeanToday = reply.nCanSendBeanToday;
      mailbox->m_nMaxDailySendBeanNum = reply.nMaxSendBeanNum;
      // Cool-downs are kept per message type, 1 for hearts and 3 for beans; other types leave both
      // values alone.
      if (reply.nMsgType == 1) mailbox->m_nCoolDownTime_Heart = static_cast<uint32_t>(reply.nCoolDownTime);
      if (reply.nMsgType == 3) mailbox->m_nCoolDownTime_Bean = static_cast<uint32_t>(reply.nCoolDownTime);
      for (const MailMessageSendInfo& info : reply.vecSendInfos) mailbox->SaveSendInfo(reply.nMsgType, info);
    }
    out.m_nType = reply.nMsgType;
    eventId = LM_EV_UI_QUERY_IF_CAN_SEND_ITEM_RSP;
  } else if (cmd == ECFMC_SEND_MSG || cmd == ECFMC_SEND_FRIEND_BEAN) {
    if (reply.nMsgType == 3 && ok) mailbox->m_nCanSendBeanToday = reply.nCanSendBeanToday;
    out.m_nType = reply.nMsgType;
    out.m_dwDstUin = reply.unDstUin;
    eventId = LM_EV_UI_SEND_ITEM_TO_FRIEND_RSP;
  } else {
    // applyReceived fills the list of received ids used just below. When the command failed the
    // list stays empty, and no read mark is removed.
    if (ok) applyReceived(reply, cmd, out);
    CBehaviorLocalRecord* records = nullptr;
    if (getBehavior(&records)) {
      for (int32_t id : out.m_vecRecvMsgIDs) records->removeMailReadInfo(id);
    }
  }
  MailEvent(eventId, &out);
}

// Applies a successful receipt: the day's allowances, then each item, then the removal of the
// received mails, and finally the new highest mail id. It also completes the parameter that
// OnPspMailSystem sends to the panel.
void CBehaviorMailSystem::applyReceived(const MailCgiReply& reply, int cmd, LMEventParamUIProcessMailSystemResp& out) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMMailData* mailbox = store->getMailData();
  mailbox->m_nCanRecvMsgNumToday = reply.nCanRecvFriendMsgNumToday;
  mailbox->m_nCanRecvFriendBeanNumToday = reply.nCanRecvFriendBeanNumToday;
  out.m_nRecvMsgNum = reply.nRecvMsgNum;
  bool refreshBag = false;
  for (const MailItemInfo& item : reply.vecItems) {
    out.m_vecItemInfo.push_back(item);
    LMPlayerData* self = store->GetSelfPlayer();
    if (item.m_nItemID == kPowerItem) {
      // The item count is the new total and not an increase: 30 power and an item count of 35 give
      // 35, not 65. Beans, diamonds and fuka are assigned in the same way.
      store->getCompetitiveData()->m_nPower = item.m_nItemCount;
    } else if (item.m_nItemID == kBeanItem) {
      if (self != nullptr) self->m_n64Bean = item.m_nItemCount;
    } else if (item.m_nItemID == kDiamondItem) {
      if (self != nullptr) self->m_n64Diamond = item.m_nItemCount;
    } else if (item.m_nItemID == kFukaItem) {
      LM_LOG(NOVA::LOG_INFO, kGame, "NLogic::CBehaviorMailSystem::OnPspMailSystem");
      CBehaviorFuka* fuka = nullptr;
      if (getBehavior(&fuka)) fuka->setFukaCount(item.m_nItemCount);
    } else if (item.m_nItemID != kNoRefreshItem) {
      refreshBag = true;
    }
    // Raised after the balance is written, so that listeners who read the store see the new
    // amount. It is sent once per item, whatever the item's kind.
    LMFramework::LMEventParamBase change;
    change.nParam1 = kEconomicChangeKind;
    MailEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, &change);
    IItemQuery* items = nullptr;
    if (refreshBag && getBehavior(&items)) items->reqQueryItems();
    IPlayerInfoEvents* playerInfo = nullptr;
    if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kItemQueryFlag);
  }
  if (cmd > ECFMC_RECV_MSG) {
    // The type is the command's distance from 3: command 4 gives 1, 5 gives 2, 7 gives 4 and 8
    // gives 5.
    out.m_nType = cmd - ECFMC_RECV_MSG;
    for (int32_t id : reply.vecRecvMsgIDs) {
      out.m_vecRecvMsgIDs.push_back(id);
      mailbox->removeMailMessageByID(id);
    }
  } else if (reply.vecRecvMsgIDs.size() == 1) {
    const int32_t id = reply.vecRecvMsgIDs.front();
    out.m_vecRecvMsgIDs.push_back(id);
    // This is a reference to the mailbox's data, so the type has to be read before the mail is
    // removed below.
    const MailResponseMessage& mail = mailbox->getMailDataByMsgID(id);
    // An id of -1 marks a mail that was not found; the type in the event then keeps its initial
    // value.
    if (mail.unMsgID != -1) {
      // Types from 1000 are system mails and 0 to 999 friend mails. The unsigned comparison turns
      // a negative type into a large number, so it counts as a system mail.
      out.m_nType = static_cast<uint32_t>(mail.unMsgType) > 999u ? E_MAIL_TYPE_SYS : E_MAIL_TYPE_FRI;
    }
    mailbox->removeMailMessageByID(id);
  }
  // Computed after the removals, since the received mail may have been the one with the highest
  // id.
  mailbox->m_iCurMaxID = mailbox->findMailMessageMaxID();
}

}  // namespace NLogic
