// Share offers of the server waiting to be shown by the messenger-share panel, oldest first,
// and whether a share is under way.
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
  // A new game: no share under way and no offer waiting.
  void reset();

  // Set by the share panel while a share is under way.
  bool m_bIsSharing = false;
  std::deque<LMShareInfo> m_queShareInfo;
};
