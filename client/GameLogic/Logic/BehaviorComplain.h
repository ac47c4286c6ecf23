// NLogic::CBehaviorComplain: the table's cheat report. It remembers the current round's scene
// and round id from the table messages (the report panel copies them from the data store),
// turns the panel's report into a signed request to the report CGI and hands the answer to
// the UI as LM_EV_UI_CGIMSG_CHEAT_REPORT_RSP.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Logic/Behavior.h"

class LMCheatReportParam;

namespace NLogic {

class CBehaviorComplain : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorComplain";
  static constexpr int kCheatReportCgiId = 32784;
  static constexpr const char* kReportPath = "/cgi-bin/CommonMobileCGI/Mobile_ClientReportQuErn";

  // Registers for the report's answer at once: the unit has no enter-time registration.
  CBehaviorComplain();

  // Game start and the two replays carry the round identity (offered on, not consumed); the
  // panel's report button sends the report.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;

  void storeRoundId(int32_t nSceneId, const char* szRoundId, int nLength);
  void onCheatReport(const LMCheatReportParam& report);
  void onCheatReportRsp(int nResult, const std::string& strResponse);

  // "accounttype=..&clienttype=..&gameid=..&openid=..&stamp=..&quernname=ReportFlow&signkey=.."
  // digested as 32 upper-case hexadecimal digits.
  static std::string makeSign(uint32_t accountType, uint32_t clientType, int gameId, const std::string& openId,
                              int64_t stamp, const std::string& signKey);
  // The request body; empty when the report's lists are shorter than its count.
  static std::string makeBody(const LMCheatReportParam& report, uint32_t uin, uint32_t accountType, uint32_t clientType,
                              int gameId, const std::string& openId, const std::string& nickname, int64_t stamp,
                              const std::string& sign);
  // The answer's result code and text: the transport's result unless the answer is a JSON
  // object with a numeric "result"; a 0 there yields "CgiResult" and "CgiRetStr".
  static int readReply(int transportResult, const std::string& text, std::string* message);
};

}  // namespace NLogic
