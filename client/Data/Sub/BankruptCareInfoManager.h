// The bankrupt-care notice the server pushes when a player runs out of beans, and the state of
// the bean-earning task, kept for the bankrupt-care popup.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct BankruptCareInfo {
  // Kind of help: 100 go to work, 101 collect the welfare reward, 102 enter the earning room.
  int32_t m_eType = 0;
  std::string m_strTitle;
  std::string m_strContent;
  std::string m_strFakeUrl;
  bool m_bUTF8 = true;
  bool m_bRichContent = true;
  int32_t m_nTaskID = -1;
  bool m_bHasData = false;
};

class CBankruptCareInfoManager {
public:
  // Stores a notice, which from then on counts as present.
  void setData(const BankruptCareInfo& info);
  const BankruptCareInfo& getData() const { return m_stInfo; }
  // The notice is consumed.
  void resetCmdData();
  // The notice and the bean-earning state are dropped.
  void resetAllData();

  int32_t getTaoDouStatus() const { return iTaoDouStatus; }
  void setTaoDouStatus(int32_t status) { iTaoDouStatus = status; }
  int32_t getEndTimeStamp() const { return iEndTimeStamp; }
  void setEndTimeStamp(int32_t stamp) { iEndTimeStamp = stamp; }
  int32_t getSceneId() const { return iSceneId; }
  void setSceneId(int32_t id) { iSceneId = id; }

  // Entries and values kept for the bankrupt-care behaviour.
  std::vector<int32_t> m_vecEntries;
  BankruptCareInfo m_stInfo;
  int32_t iTaoDouStatus = 0;
  int32_t iEndTimeStamp = 0;
  int32_t iSceneId = 0;
  int32_t m_nValue1 = 0;
  int32_t m_nValue2 = 0;
  // The bean pool as the room entry reports it: score, a fourth value and its pairs.
  int32_t iTaoDouScore = 0;
  int32_t iTaoDouValue4 = 0;
  std::vector<std::pair<int32_t, int32_t>> m_vecTaoDouPairs;
};
