// A share offer handed to the share panels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/Event/Param/LMEventParam.h"

namespace NLogic {

class LMEventShareMsg : public LMFramework::LMEventParam {
public:
  static constexpr int kMaxTransparent = 20;
  static constexpr int kMaxCards = 54;

  LMEventShareMsg() = default;
  // Copy construction copies every field but the value slot; assignment copies it too.
  LMEventShareMsg(const LMEventShareMsg& other);
  LMEventShareMsg& operator=(const LMEventShareMsg& other);
  ~LMEventShareMsg() override = default;

  // Copies the two leading numbers, the flag, the first three texts, the count with the first
  // count transparent values, the card length with the first length card bytes, and the map
  // (counts bounded by their arrays); the other fields keep their defaults.
  LMFramework::LMEventParam* Clone() const override;

  int32_t m_nShareKind = -1;
  int32_t m_nTemplateID = 0;
  unsigned char m_cCanReward = 0;
  std::string m_strTitle;
  std::string m_strDesc;
  std::string m_strRewardDesc;
  std::string m_strText4;
  std::string m_strText5;
  // Values handed back to the server with the share report. A non-empty list whose first
  // value is not 0 makes the share panel show its role form, otherwise its event form.
  int32_t m_nTransparentCount = 0;
  int32_t m_aiTransparent[kMaxTransparent] = {};
  unsigned char m_acReserved[2] = {};
  uint16_t m_ushCardLen = 0;  // bytes used in m_acCards
  unsigned char m_acCards[kMaxCards] = {};
  std::map<int32_t, std::string> m_mapPosText;  // display text by position
  int32_t m_nExtra = 0;
  std::string m_strExtra1;
  std::string m_strExtra2;
  std::vector<int64_t> m_vecRecords;

private:
  void copyFields(const LMEventShareMsg& other);
};

}  // namespace NLogic
