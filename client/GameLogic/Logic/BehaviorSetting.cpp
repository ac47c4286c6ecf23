// The card-sort setting and the feedback submission.
#include "GameLogic/Logic/BehaviorSetting.h"

#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/BehaviorSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/JsonObject.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Network/Socket/LMApnManager.h"

namespace NLogic {

namespace {

// The number put in the request's "entityId" member; makeFeedbackJson writes it for every feedback
// alike.
constexpr int kEntityId = 9;
constexpr int kFeedbackType = 1001;
// Compared with the local player's m_shPunishType in CollectFields. A match puts kPunishedPrefix
// in front of both the title and the content.
constexpr int kPunishState = 7;
// The signature's input is formatted into a 64-byte buffer.
constexpr size_t kSignInputMax = 63;

// Login types 3 and 4 are both reported as "PINGO" in "LandType"; every other value, the default 0
// included, becomes "Natter".
bool IsPingoLogin(int loginType) { return loginType == 3 || loginType == 4; }

// Takes the snapshot when the request goes out, not when the player submits, so the network type
// or nickname may have changed during the delay. Without a local player the uin stays 0, the
// nickname empty and the punished mark false; without the service the open id stays empty.
FeedbackFields CollectFields() {
  FeedbackFields f;
  LMServersTime* clock = LMServersTime::getInstance();
  // This text form is the one that is signed, sent as "t" and joined into the comment id. The
  // number read below only fills "createTime" and is not part of the signature.
  f.strTime = std::to_string(clock->getCurServersTime());
  f.llCreateTime = clock->getCurServersTime();
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMPlayerData* self = store->GetSelfPlayer();
  if (self != nullptr) {
    f.uUin = self->GetPlayerUin();
    f.strNickname = self->GetNickname();
    f.bPunished = self->m_shPunishType == kPunishState;
  }
  f.nGameId = store->getOuterGameData()->m_nGameID;
  f.nLoginType = store->getLoginInfoData()->getLoginType();
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  f.strPlatform = device->GetPlatformName();
  f.strVersion = device->GetClientVersion();
  f.strDeviceName = device->GetDeviceModel();
  f.strDeviceId = device->GetMacAddress();
  f.strApnType = NOVA::LMApnManager::GetInstance()->GetApnTypeName();
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) f.strOpenId = facade->getOpenId();
  return f;
}

}  // namespace

// Built with the defaults on first use and returned as a mutable reference. SendQuillonRequest
// reads it afresh for each request, so replaced settings apply from the next feedback on.
FeedbackSigning& GetFeedbackSigning() {
  static FeedbackSigning s_signing;
  return s_signing;
}

// The run loop holds this object as the timer's observer, so the timer has to go before the object
// does, or OnTimer would run on a destroyed unit. A text still waiting for its timer is not sent.
CBehaviorSetting::~CBehaviorSetting() { NOVA::LMRunLoop::DropTimer(m_unFeedbackTimerID); }

// SendQuillonRequest passes the same id to SendCgiRequest; that shared id is what brings the
// answer back to OnCgiRsp.
void CBehaviorSetting::registerEvents() { NovaMsgManager::GetInstance()->registerCgiHandler(kFeedbackCgiId, this); }

// The success flag and the response code are not looked at: an answer of any outcome goes to the
// reply handler, which logs its body.
void CBehaviorSetting::OnCgiRsp(int nCgiId, int, int, const std::string& strResponse) {
  if (nCgiId == kFeedbackCgiId) OnSendQuillonbackRsp(strResponse);
}

bool CBehaviorSetting::IsSortByLevel() {
  // A separate flag tells whether the record was read, since true is both the default and a value
  // the player may have stored.
  if (m_bSortByLevelLoaded) return m_bSortByLevel;
  m_bSortByLevel = getLocalRecordBool(kSortSection, kSortKey, true, true);
  m_bSortByLevelLoaded = true;
  return m_bSortByLevel;
}

void CBehaviorSetting::setSortByLevel(bool bByLevel) {
  CBehaviorLocalRecord* records = nullptr;
  // Stored as a number under the same section and key that IsSortByLevel reads back.
  if (getBehavior(&records)) records->setLocalRecordInt(kSortSection, kSortKey, bByLevel);
  m_bSortByLevel = bByLevel;
}

// The SDK report goes out on each call, the JSON request only once the delay has passed
// undisturbed. Texts submitted at 0 ms and 400 ms give two SDK reports but one request, at about
// 1000 ms, with the second text. Without the service the timer is armed all the same, and
// SendQuillonRequest looks the service up again.
bool CBehaviorSetting::submitFeedback(const std::string& text) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade != nullptr) {
    facade->SendFeedBack(text, kFeedbackReportId, std::string(), NOVA::LMDeviceInfo::GetInstance()->GetPlatformName(),
                         kFeedbackTimeoutSec);
  }
  IRefreshToken* refresh = nullptr;
  if (getBehavior(&refresh)) refresh->startUploadTimer();
  // A pending request is replaced: its timer goes, so only the last text is sent.
  NOVA::LMRunLoop::DropTimer(m_unFeedbackTimerID);
  m_unFeedbackTimerID = NOVA::LMRunLoop::GetInstance()->AddTimer(kFeedbackDelayMs, false, this);
  m_strFeedbackContent = text;
  return true;
}

void CBehaviorSetting::OnTimer(uint32_t timerId, int64_t) {
  // m_unFeedbackTimerID is 0 before anything was submitted, so without the first test a timer id
  // of 0 would count as a match. The second test ignores a timer that a later submission has
  // replaced.
  if (timerId == 0 || timerId != m_unFeedbackTimerID) return;
  NOVA::LMRunLoop::DropTimer(m_unFeedbackTimerID);
  // The request is built from m_strFeedbackContent, so the text may be cleared only after this
  // call.
  SendQuillonRequest();
  m_strFeedbackContent.clear();
}

// The business id goes in twice. The order is that of texts, not of numbers: id "12", time "100"
// and fixed text "9" sort to "100", "12", "12", "9" and are hashed as "10012129". The receiver can
// get the same hash only if it sorts the same way.
std::string CBehaviorSetting::makeSign(const std::string& businessId, const std::string& time,
                                       const std::string& fixedText) {
  std::vector<std::string> parts = {businessId, businessId, time, fixedText};
  std::sort(parts.begin(), parts.end());
  std::string input;
  for (const std::string& part : parts) input += part;
  // The cut falls on the joined text, so it takes bytes from the texts that sort last: 70 joined
  // bytes lose their final 7.
  if (input.size() > kSignInputMax) input.resize(kSignInputMax);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP_Digest returns 1 on success. On failure the signature is empty, and makeFeedbackJson still
  // writes it as an empty "sign". SHA-1 yields 20 bytes, hence 40 hex characters.
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha1(), nullptr) != 1) return std::string();
  std::string hex;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    // Two digits and the terminator fill the three bytes of the buffer. The zero padding keeps
    // each byte two digits wide, so 10 becomes "0a".
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

// Works from its arguments alone, so the sent text and the logged one can be built from the same
// snapshot. Game 5 on platform "P" with version "1.2" gets the title "5_P_1.2", preceded by the
// prefix for a punished player.
std::string CBehaviorSetting::makeFeedbackJson(const FeedbackFields& f, const std::string& content,
                                               const FeedbackSigning& signing, bool forLog) {
  const std::string prefix = f.bPunished ? kPunishedPrefix : "";
  const std::string title = prefix + std::to_string(f.nGameId) + "_" + f.strPlatform + "_" + f.strVersion;
  const std::string uin = std::to_string(f.uUin);
  auto secret = [forLog](const std::string& value) { return forLog ? NOVA::LogSecret(value) : value; };
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> w(out);
  auto text = [&w](const char* name, const std::string& value) {
    w.Key(name);
    // The explicit length keeps a text with a zero byte whole, and the writer escapes quotes and
    // line breaks in what the player typed.
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  };
  w.StartObject();
  // "buid", "t" and "r" carry the very values that makeSign gets below; changing one here without
  // the other would make the signature disagree with the request.
  text("buid", signing.strBusinessId);
  text("t", f.strTime);
  text("r", signing.strFixedText);
  w.Key("entityId");
  w.Int(kEntityId);
  text("commentId", secret(uin + f.strTime));
  text("parentCommentId", "");
  w.Key("orderId");
  w.Int(0);
  text("gid", std::to_string(f.nGameId));
  w.Key("type");
  w.Int(kFeedbackType);
  text("author", f.strNickname);
  w.Key("createTime");
  w.Int64(f.llCreateTime);
  text("title", title);
  text("content", prefix + content);
  text("GameVersion", f.strVersion);
  text("DeviceName", f.strDeviceName);
  text("APNTypeStr", f.strApnType);
  text("Platform", f.strPlatform);
  text("uin", uin);
  text("LandType", IsPingoLogin(f.nLoginType) ? "PINGO" : "Natter");
  text("DeviceID", f.strDeviceId);
  text("OpenID", f.strOpenId);
  text("sign", makeSign(signing.strBusinessId, f.strTime, signing.strFixedText));
  w.EndObject();
  return std::string(out.GetString(), out.GetSize());
}

void CBehaviorSetting::SendQuillonRequest() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Without the service nothing is sent, and OnTimer clears the text afterwards, so the feedback
  // request is not tried again.
  if (facade == nullptr) return;
  const std::string url = facade->getUploadUrl();
  const FeedbackFields fields = CollectFields();
  const FeedbackSigning& signing = GetFeedbackSigning();
  const std::string json = makeFeedbackJson(fields, m_strFeedbackContent, signing, false);
  facade->SendCgiRequest(kFeedbackCgiId, url, json, kCgiRequestType, kFeedbackTimeoutSec, 0);
  // The log gets its own build of the JSON, with the comment id already in secret form before the
  // masking runs over the whole text.
  LM_LOG(NOVA::LOG_EVENT, kGame, "LMNOVACgiEvent::SendQuillonRequest, strUrlQuilLon=%s, strBuf=%s", url.c_str(),
         NOVA::MaskSecretValues(makeFeedbackJson(fields, m_strFeedbackContent, signing, true)).c_str());
}

void CBehaviorSetting::OnSendQuillonbackRsp(const std::string& body) {
  rapidjson::Document doc;
  // A body that does not parse as a JSON object leaves -1 here, which is then what the log shows.
  int32_t ret = -1;
  if (NOVA::ParseJsonObject(body.data(), body.size(), &doc)) NOVA::JsonInt(doc, "ret", &ret);
  LM_LOG(NOVA::LOG_EVENT, kGame, "LMNOVACgiEvent::OnSendQuillonbackRsp %s", NOVA::MaskSecretValues(body).c_str());
  LM_LOG(NOVA::LOG_DEBUG, kGame, "feedback answer ret=%d", ret);
}

}  // namespace NLogic
