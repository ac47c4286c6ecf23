// Share offers of the server waiting to be shown by the share panels, oldest first, and whether
// the next one may be shown now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

// One share offer as the server's share-information notification carries it.
struct LMShareInfo {
  static constexpr int kMaxTransParams = 20;
  static constexpr int kMaxCards = 54;

  int32_t nReserved = 0;
  int32_t iTemplateId = 0;
  uint8_t bCanReward = 0;
  std::string strTitle;
  std::string strDesc;
  std::string strRewardDesc;
  // Valid entries of aiTransParam, 0 to kMaxTransParams.
  int32_t nTransParamCount = 0;
  int32_t aiTransParam[kMaxTransParams] = {};
  // Valid entries of acCards, 0 to kMaxCards.
  int16_t shCardLen = 0;
  uint8_t acCards[kMaxCards] = {};
  // Display texts by position.
  std::map<int32_t, std::string> mapPosText;
};

class LMPingoShareData {
public:
  void addShareInfo(const LMShareInfo& info) { m_queShareInfo.push_back(info); }
  size_t getShareInfoCount() const { return m_queShareInfo.size(); }
  // A copy of the oldest offer; an empty record when none waits.
  LMShareInfo frontShareInfo() const;
  // Takes the oldest offer off the queue; false when none waits.
  bool popShareInfo();
  // A copy of the first role offer (values: count above 0, first 0, second the role) of the
  // role; an empty record when none waits.
  LMShareInfo findRoleShareInfo(int32_t nRoleId) const;
  // Takes the first role offer of the role off the queue; false when none waits.
  bool removeRoleShareInfo(int32_t nRoleId);
  // A new game: not ready and no offer waiting.
  void reset();

  // An event offer: values counted, the first one set. A role offer has a first value of 0.
  static bool isEventOffer(const LMShareInfo& info) { return info.nTransParamCount > 0 && info.aiTransParam[0] != 0; }
  static bool isRoleOffer(const LMShareInfo& info, int32_t nRoleId) {
    return info.nTransParamCount > 0 && info.aiTransParam[0] == 0 && info.aiTransParam[1] == nRoleId;
  }

  // 1 when the next offer may be shown (the result board showed, the previous share closed);
  // 0 while a game is played and while a share is shown.
  uint8_t m_cReady = 0;
  // The role offer at the front has waited through a show: its grant may never come.
  bool m_bFrontRoleWaits = false;
  std::deque<LMShareInfo> m_queShareInfo;
};
