// The common-information table: attribute score limits, play-time limits, lobby tips with
// their show windows, unlock levels, report switches, retention and welfare switches, the
// HTTP-to-CS settings and links. The table parser sets the fields; the setters below are the
// values that the store normalises. Beside it the competitive-play level gate.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A tip of the treasure-hunt button with its show window.
struct BtnTipsInfo {
  std::string strBtnTips;
  uint64_t un64BeginShowBtnTipsTime = 0;
  uint64_t un64EndShowBtnTipsTime = 0;
};

// The button tips of one role of the role shop.
struct RoleTipsInfo {
  uint32_t unRoleID = 0;
  std::string strHuntBtnTips;
  uint64_t un64BeginShowHuntBtnTipsTime = 0;
  uint64_t un64EndShowHuntBtnTipsTime = 0;
  std::string strBuyBtnTips;
  uint64_t un64BeginShowBuyBtnTipsTime = 0;
  uint64_t un64EndShowBuyBtnTipsTime = 0;
  std::string strUpgradeBtnTips;
  uint64_t un64BeginShowUpgradeBtnTipsTime = 0;
  uint64_t un64EndShowUpgradeBtnTipsTime = 0;
};

struct MoreGamesItem {
  uint32_t unItemTag = 0;
  std::string strItemAppID;
  std::string strItemAppIconUrl;
  std::string strItemAppDownloadUrl;
  std::string strItemAppName;
  std::string strItemAppSize;
  std::string strItemAppDesc;
};

class LMCommonInfoManager {
public:
  // The one store, created on first use and kept until exit.
  static LMCommonInfoManager* getInstance();

  LMCommonInfoManager();

  // Copies the first tips of that role into `out`; false when the role has none.
  bool getOneRoleTipsInfoByRoleID(uint32_t roleId, RoleTipsInfo& out) const;
  // Whether the report button shows on the personal-information panel, respectively the
  // result board, of that scene.
  bool isPersonalInfoComplainVisible(int sceneId);
  bool isResultComplainVisible(int sceneId);
  void setOpenCsProtocol(int value) { m_bCloseCsProtocol = value == 0; }
  void setProtocolType(int key, int value) { m_mapProtocolType[key] = value; }

  // Values the table parser hands over and the store normalises.
  void setUnlockMatchLevel(int level);
  void setUnlockCompetitiveLevel(int level);
  // Keeps the address with "/pcpic/" replaced by "/"; a value of one character or none is
  // no address and leaves the old one.
  void setNetworkTextureAddress(const std::string& address);
  // The operations bridge never opens on the old system the login found.
  void setCassiaOpen(int value);
  // A new list text is parsed again on its next use.
  void setPersonalInfoComplain(const std::string& text);
  void setResultComplain(const std::string& text);

  int32_t m_nShunZiScore_Max = 0;
  int32_t m_nLianduiScore_Max = 0;
  int32_t m_nSanDaiScore_Max = 0;
  int32_t m_nPlaneScore_Max = 0;
  int32_t m_nBombScore_Max = 0;
  int32_t m_nSuppressScore_Max = 0;
  int32_t m_nFinishScore_Max = 0;
  int32_t m_nUpgradeAvatarPriceDiffer = 0;
  int32_t m_nLessObviousTime = 5;
  int32_t m_nLessJokerTime = 3;
  int32_t m_nLessNormalTime = 5;
  std::string m_strDailyRollingSubTitles;
  std::string m_strSpecialRollingSubTitles;
  int64_t m_n64SpecRollingSubTitlesShowTimeBegin = 0;
  int64_t m_n64SpecRollingSubTitlesShowTimeEnd = 0;
  // No table sets the next three texts: scripts fill and read them.
  std::string m_strDiamondBgURL;
  std::string m_strDailyRewardTips;
  std::string m_strSpecialRewardTips;
  int64_t m_n64SpecRewardTipsShowTimeBegin = 0;
  int64_t m_n64SpecRewardTipsShowTimeEnd = 0;
  std::string m_strDailyGiftTips;
  std::string m_strSpecialGiftTips;
  int64_t m_n64SpecGiftTipsShowTimeBegin = 0;
  int64_t m_n64SpecGiftTipsShowTimeEnd = 0;
  std::vector<BtnTipsInfo> m_vecTreasureHuntBtnTips;
  std::vector<RoleTipsInfo> m_vecRoleTipsInfo;
  std::vector<std::string> m_vecTreasureHuntPresentImg;
  bool m_bMoreGamesVisible = false;
  std::vector<MoreGamesItem> m_vecMoreGamesItem;
  int32_t m_nUnlockMatchLevel = kDefaultUnlockMatchLevel;
  int32_t m_nUnlockCompetitiveLevel = kDefaultUnlockCompetitiveLevel;
  std::string m_strMissionClientOpenUrl;
  bool m_bIosCheck = false;
  bool m_bHaoYouTongWan = false;
  std::string m_strGUID;
  std::string m_strXunBaoImg;
  std::string m_strPersonalInfoComplain;
  std::string m_strResultComplain;
  std::vector<int> m_vecPersonalInfoComplain;
  std::vector<int> m_vecResultComplain;
  std::vector<std::string> m_vecReportReason;
  int32_t m_nChatMsgSendInterval = 1;
  int32_t m_nBankruptDiamondNum = 20;
  bool m_bIsSysCheck = false;
  int32_t m_nMinStartGameBean = 1000;
  float m_fMissionAlmostDonePercent = 0.6f;
  int32_t m_nNextDayGiftMissionTimes = 5;
  bool m_bUseDownloadRes = true;
  int32_t m_nRVQGuideTipsTimes = 0;
  bool m_bEnableWelfareSystem = false;
  bool m_bShowInGameMissionBubbleTips = false;
  bool m_bHttpToCsCompress = true;
  bool m_bCloseCsProtocol = true;
  bool m_bRecommandDiamond = true;
  float m_fRecommandDiamondLeastPrice = 10.0f;
  std::map<int, int> m_mapProtocolType;
  bool m_bWeeklyReportAutoOpen = false;
  bool m_bWeeklyReportClickBigName = false;
  std::string m_strNetworkTextureAddress;
  bool m_bCassiaOpen = true;
  int32_t m_nFukaExpiredTips = 0;
  std::string m_strBuyLimitUrl;
  // The friend-mission help page; empty: the mission behaviour's built-in page.
  std::string m_strFriendMissionUrl;
  std::string m_strPrivacyURL;
  std::string m_strUserAgreeURL;
  // The dynamic-resource switch: set from the switch file at start-up, read by the resource check.
  bool m_bIsUseDynamicDownloadRes = true;

  static constexpr int32_t kDefaultUnlockMatchLevel = 2;
  static constexpr int32_t kDefaultUnlockCompetitiveLevel = 3;
};

// Parses a list of scene ids ("1,3,5") into `out`: tabs count as spaces, empty pieces are
// dropped, each piece is read as a base-10 number (stopping at its first non-digit).
void parseComplainSceneList(const std::string& text, std::vector<int>& out);

// Whether the local player has reached the level that unlocks competitive play.
class LMLevelGateData {
public:
  static LMLevelGateData* getInstance();

  bool isSelfLevelReached() const;
};
