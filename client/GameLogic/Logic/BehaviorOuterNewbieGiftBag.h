// The lobby's two gift units. NLogic::CBehaviorOuterNewbieGiftBag asks the gift service for the
// beginner's gift progress, keeps it in the newbie gift data and the local records and claims a
// day's prize; NLogic::CBehaviorOuterDownloadGift asks for the one-time download reward, claims
// it at once, has the main UI show it and remembers in the application file that it was taken.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorOuterNewbieGiftBag : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOuterNewbieGiftBag";
  static constexpr int kInfoCgiId = 32778;
  static constexpr int kClaimCgiId = 32779;
  static constexpr const char* kPath = "/cgi-bin/CommonMobileCGI/new_pc_krl_newbie_gift";

  void registerEvents() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;

  void onRequestGiftInfo();
  void onRequestGetPrize();
  void onNewPlayerGiftInfoRsp(int nResult, const std::string& strResponse);
  void OnGetNewbieGiftPrizeRsp(int nResult, const std::string& strResponse);

  uint32_t getLastRewardTime() const { return m_uLastRewardTime; }

private:
  uint32_t m_uLastRewardTime = 0;
};

class CBehaviorOuterDownloadGift : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOuterDownloadGift";
  static constexpr int kInfoCgiId = 32780;
  static constexpr int kClaimCgiId = 32781;
  static constexpr const char* kPath = "/cgi-bin/CommonMobileCGI/Common_DownloadGift";

  void init() override;
  void registerEvents() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;

  void onRequestGiftInfo();
  void onDownloadGiftInfoRsp(int nResult, const std::string& strResponse);
  void onPrizeDownloadRsp(int nResult, const std::string& strResponse);

private:
  void requestPrize();
  static void markGiftTaken();

  int32_t m_nRewardNum = 0;
  bool m_bNewbie = false;
};

// The gift services' form: "openid=..&openkey=..&paytoken=..&pf=..&pfkey=pfkey[&seq=0]&gameid=..
// &clienttype=..&accounttype=..[&downloadver=217020015]&op=N", the account strings encoded.
std::string MakeGiftForm(bool withSeq, bool download, int op);

}  // namespace NLogic
