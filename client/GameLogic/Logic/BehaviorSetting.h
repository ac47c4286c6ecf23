// NLogic::CBehaviorSetting: the card-sort setting (kept in the shared local record, cached
// here) and the player's feedback: the text goes at once as the SDK's feedback report and
// 600 ms later as a signed JSON request to the configured upload address.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/Logic/HandOrder.h"
#include "framework/Logic/Behavior.h"
#include "sdk/RunLoopObserver.h"

namespace NLogic {

// The two fixed texts mixed into the feedback's signature, agreed with the receiving service:
// settings with these defaults, which a deployment may replace. Never logged.
struct FeedbackSigning {
  std::string strBusinessId = "20537";   // five digits
  std::string strFixedText = "7301946";  // seven digits
};
FeedbackSigning& GetFeedbackSigning();

// What the feedback request carries besides the texts it is built from.
struct FeedbackFields {
  std::string strTime;  // server seconds, decimal
  int64_t llCreateTime = 0;
  uint32_t uUin = 0;
  int nGameId = 0;
  std::string strNickname;
  std::string strPlatform;
  std::string strVersion;
  std::string strDeviceName;
  std::string strApnType;
  std::string strDeviceId;
  std::string strOpenId;
  int nLoginType = 0;
  bool bPunished = false;
};

class CBehaviorSetting : public LMFramework::CBehavior, public IHandOrderSetting, public NOVA::IRunLoopObserver {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorSetting";
  static constexpr int kFeedbackCgiId = 32789;
  static constexpr uint32_t kFeedbackDelayMs = 600;
  static constexpr const char* kFeedbackReportId = "1176";
  static constexpr int kFeedbackTimeoutSec = 120;
  static constexpr const char* kSortSection = "CardSetting";
  static constexpr const char* kSortKey = "IsSortByLevel";
  static constexpr const char* kPunishedPrefix = "CheatLevel4_";

  ~CBehaviorSetting() override;

  // Binds the feedback reply id with the message registry.
  void registerEvents() override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // The cached setting, read from the shared record on first use (default true).
  bool IsSortByLevel();
  bool isSortByLevel() const override { return const_cast<CBehaviorSetting*>(this)->IsSortByLevel(); }
  // Written through to the record when the record unit exists; cached in any case.
  void setSortByLevel(bool bByLevel) override;

  // Sends the SDK report, asks for the log upload and arms the request; a later submission
  // within the delay replaces the text. Always true.
  bool submitFeedback(const std::string& text);
  void SendQuillonRequest();
  // The reply is only logged.
  void OnSendQuillonbackRsp(const std::string& body);

  // The signature: the four texts sorted byte-wise, joined, cut to 63 bytes, SHA-1 in hex.
  static std::string makeSign(const std::string& businessId, const std::string& time, const std::string& fixedText);
  // The request's JSON text, members in their fixed order; with `forLog` the comment id (the
  // uin and the time) is rendered by the logger's secret form, the log masking the others.
  static std::string makeFeedbackJson(const FeedbackFields& fields, const std::string& content,
                                      const FeedbackSigning& signing, bool forLog);

  uint32_t getFeedbackTimerId() const { return m_unFeedbackTimerID; }
  const std::string& getFeedbackContent() const { return m_strFeedbackContent; }

private:
  bool m_bSortByLevelLoaded = false;
  bool m_bSortByLevel = true;
  uint32_t m_unFeedbackTimerID = 0;
  std::string m_strFeedbackContent;
};

}  // namespace NLogic
