// The cheat report.
#include "GameLogic/Logic/BehaviorComplain.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ServersTime.h"
#include "ConfigTables/Config/Md5.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMCheatReportParam.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/JsonObject.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace NLogic {

namespace {

// Remembers which round is being played and sends a cheat report about other players over the web.
// Table messages for a game start or a replay pass through onEvent into the store's round data,
// while a press on the report button gathers the player's own account data, signs it and posts a
// form body. The answer comes back through OnCgiRsp, is reduced to one code and a text, and goes
// out again as a UI event. The scene and round sent are those carried by the report parameter; the
// round data stored here is not read back.
constexpr const char* kComplainTag = "CBehaviorComplain";
constexpr int kGameStart = 101;
constexpr int kReplay = 18;
constexpr int kWildReplay = 43;

// Body must be the struct that belongs to the event, since the raw message bytes are simply viewed
// as that type. One template serves the three messages because each names its scene and round
// fields alike.
template <class Body>
void StoreFrom(CBehaviorComplain& unit, const LMEventParamGameMessage& message) {
  const auto* body = reinterpret_cast<const Body*>(message.body);
  // The length comes from the server: never read past the field.
  const int length = std::min<int>(body->nRoundIDLen, static_cast<int>(sizeof body->szRoundID));
  // The cap above limits only the upper end; a zero or negative length passes through unchanged
  // and is turned away in storeRoundId.
  unit.storeRoundId(body->iSceneID, reinterpret_cast<const char*>(body->szRoundID), length);
}

// The lambda takes unsigned char because std::toupper is undefined for negative char values.
std::string UpperHex(const std::string& lower) {
  std::string text = lower;
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

// Registering under the report's id is what routes the web answer to OnCgiRsp of this object.
CBehaviorComplain::CBehaviorComplain() { NovaMsgManager::GetInstance()->registerCgiHandler(kCheatReportCgiId, this); }

bool CBehaviorComplain::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  // The type is tested together with the id, as ids such as 18 or 43 are plain numbers that mean a
  // game message only under kTypeGameMsg.
  if (nType == kTypeGameMsg && (nEventID == kGameStart || nEventID == kReplay || nEventID == kWildReplay)) {
    if (const auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam)) {
      if (nEventID == kGameStart) StoreFrom<GameSvr::TableMsgGameStart>(*this, *message);
      if (nEventID == kReplay) StoreFrom<GameSvr::TableMsgReplay>(*this, *message);
      if (nEventID == kWildReplay) StoreFrom<GameSvr::TableMsgWildReplay>(*this, *message);
    }
    return true;  // the other units need these messages too
  }
  if (nType == kTypeUiEvent && nEventID == LM_EV_UIE_BTN_PRESS_CAMPLAIN) {
    if (const auto* report = dynamic_cast<LMCheatReportParam*>(pParam)) onCheatReport(*report);
    // Unlike the table messages, the button press answers false, even when the parameter is of
    // another type and no report was sent.
    return false;
  }
  return true;
}

void CBehaviorComplain::storeRoundId(int32_t nSceneId, const char* szRoundId, int nLength) {
  // An empty id leaves the previously stored scene and round untouched, so the two always change
  // together.
  if (nLength <= 0 || szRoundId == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kComplainTag, "round id str len is 0");
    return;
  }
  // Built from pointer and length, so the id needs no terminating zero.
  const std::string roundId(szRoundId, static_cast<size_t>(nLength));
  LM_LOG(NOVA::LOG_EVENT, kComplainTag, "roundiD=%s,sceneID=%d", roundId.c_str(), nSceneId);
  LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
  round->m_nSceneID = nSceneId;
  round->m_strRoundID = roundId;
}

// Joins the fields in a fixed order, takes the MD5 and returns it as 32 upper-case hex digits. The
// open id goes in raw here, while makeBody percent-encodes it; the key is part of the signed text
// only and never of the body.
std::string CBehaviorComplain::makeSign(uint32_t accountType, uint32_t clientType, int gameId,
                                        const std::string& openId, int64_t stamp, const std::string& signKey) {
  const std::string text = "accounttype=" + std::to_string(accountType) + "&clienttype=" + std::to_string(clientType) +
                           "&gameid=" + std::to_string(gameId) + "&openid=" + openId +
                           "&stamp=" + std::to_string(stamp) + "&quernname=ReportFlow&signkey=" + signKey;
  Md5 md5;
  md5.update(text.data(), text.size());
  unsigned char digest[16];
  md5.finish(digest);
  return UpperHex(Md5::toHex(digest));
}

// Builds the form body; an empty string means refusal, which cannot be confused with a valid body
// because that always begins with "uin=".
std::string CBehaviorComplain::makeBody(const LMCheatReportParam& report, uint32_t uin, uint32_t accountType,
                                        uint32_t clientType, int gameId, const std::string& openId,
                                        const std::string& nickname, int64_t stamp, const std::string& sign) {
  const int count = report.beportnum;
  if (count == 1 || count == 2) {
    const size_t need = static_cast<size_t>(count);
    // Each list needs at least as many entries as players reported, since the loop below indexes
    // all four. With a count of 2 and only one zruin, the report is refused; surplus entries are
    // ignored.
    if (report.zrnick.size() < need || report.zruin.size() < need || report.zropenid.size() < need ||
        report.zraccount.size() < need) {
      return std::string();
    }
  }
  std::string body = "uin=" + std::to_string(uin) + "&";
  body += "accounttype=" + std::to_string(accountType) + "&";
  body += "gameid=" + std::to_string(gameId) + "&";
  body += "clienttype=" + std::to_string(clientType) + "&";
  body += "openid=" + NOVA::PercentEncode(openId) + "&";
  body += "quernname=ReportFlow&";
  body += "sceneid=" + std::to_string(report.sceneid) + "&";
  body += "reason1=" + std::to_string(report.reason1) + "&";
  body += "roundid=" + NOVA::PercentEncode(report.roundid) + "&";
  body += "nick=" + StringUtil::urlEncode(nickname) + "&";
  body += "stamp=" + std::to_string(stamp) + "&";
  body += "beportnum=" + std::to_string(count) + "&";
  body += "sign=" + sign;
  // Any other count, 0 or 3 for example, still gives a valid body, with beportnum as it stands but
  // no player entries.
  if (count != 1 && count != 2) return body;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    body += "&zrnick" + n + "=" + StringUtil::urlEncode(report.zrnick[i]);
    // Keys are numbered from 0, so two players give zruin0 and zruin1. The cast writes the number
    // as unsigned: a signed -1 would appear as 4294967295.
    body += "&zruin" + n + "=" + std::to_string(static_cast<uint32_t>(report.zruin[i]));
    body += "&zropenid" + n + "=" + NOVA::PercentEncode(report.zropenid[i]);
    body += "&zraccount" + n + "=" + std::to_string(static_cast<uint32_t>(report.zraccount[i]));
  }
  return body;
}

void CBehaviorComplain::onCheatReport(const LMCheatReportParam& report) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  const NOVA::LoginResult* account = facade->GetAccountInfo();
  const NOVA::UserInfo* user = facade->GetUserInfo();
  // Missing account or user data does not stop the report; the fields concerned are sent as 0.
  const uint32_t accountType = account != nullptr ? static_cast<uint32_t>(account->nAccountType) : 0;
  const uint32_t uin = account != nullptr ? account->dwUin : 0;
  const uint32_t clientType = user != nullptr ? user->dwClientType : 0;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const int gameId = store->getOuterGameData()->m_nGameID;
  const LMPlayerData* self = store->GetSelfPlayer();
  const std::string nickname = self != nullptr ? self->m_szNickname : std::string();
  // Read once and handed to both makeSign and makeBody, so the signed stamp and the sent stamp are
  // equal.
  const int64_t stamp = LMServersTime::getInstance()->calcCurServersTime();
  const std::string openId = facade->getOpenId();
  const std::string sign = makeSign(accountType, clientType, gameId, openId, stamp,
                                    NOVA::CNovaDataMgr::GetInstance()->m_strCheatReportSignKey);
  const std::string body = makeBody(report, uin, accountType, clientType, gameId, openId, nickname, stamp, sign);
  if (body.empty()) {
    LM_LOG(NOVA::LOG_ERROR, kComplainTag, "cheat report refused: %d reported, lists of %d/%d/%d/%d", report.beportnum,
           static_cast<int>(report.zrnick.size()), static_cast<int>(report.zruin.size()),
           static_cast<int>(report.zropenid.size()), static_cast<int>(report.zraccount.size()));
    return;
  }
  facade->SendCgiRequest(kCheatReportCgiId, facade->getCgiBaseUrl() + kReportPath, body, kCgiRequestType,
                         kCgiTimeoutSec, 0);
}

// Picks the code in steps: the transport result if the text is no JSON object or lacks a numeric
// "result", then a non-zero "result", and finally "CgiResult". For example, result 0 with
// CgiResult 3 returns 3, and result 5 returns 5 with an empty message.
int CBehaviorComplain::readReply(int transportResult, const std::string& text, std::string* message) {
  message->clear();
  rapidjson::Document doc;
  if (!NOVA::ParseJsonObject(text.data(), text.size(), &doc)) return transportResult;
  // A number outside int reads as the nearest int, never as success.
  int32_t result = 0;
  if (!NOVA::JsonAnyNumber(doc, "result", &result)) return transportResult;
  if (result != 0) return result;
  int32_t code = 0;
  NOVA::JsonInt(doc, "CgiResult", &code);
  // The text is read only on this last path; on the earlier returns the message stays cleared.
  NOVA::JsonString(doc, "CgiRetStr", message);
  return code;
}

void CBehaviorComplain::onCheatReportRsp(int nResult, const std::string& strResponse) {
  LM_LOG(NOVA::LOG_EVENT, kComplainTag, "onCheatReportRsp rsp=%s", NOVA::MaskSecretValues(strResponse).c_str());
  LMFramework::LMEventParamBase param;
  // One call fills both parameters: the code is returned and the text written into strParam1. A
  // negative code is carried as unsigned, -1 as 4294967295, so a listener has to cast it back.
  param.unParam1 = static_cast<uint32_t>(readReply(nResult, strResponse, &param.strParam1));
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UI_CGIMSG_CHEAT_REPORT_RSP, &param);
}

void CBehaviorComplain::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  (void)bSuccess;
  // The success flag is ignored; the response code serves as the fallback when the body yields no
  // result.
  if (nCgiId == kCheatReportCgiId) onCheatReportRsp(nResponseCode, strResponse);
}

}  // namespace NLogic
