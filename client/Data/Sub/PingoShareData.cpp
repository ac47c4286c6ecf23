// The queue of pending share offers.
#include "Data/Sub/PingoShareData.h"

LMShareInfo LMPingoShareData::frontShareInfo() const {
  return m_queShareInfo.empty() ? LMShareInfo() : m_queShareInfo.front();
}

bool LMPingoShareData::popShareInfo() {
  if (m_queShareInfo.empty()) return false;
  m_queShareInfo.pop_front();
  return true;
}

void LMPingoShareData::reset() {
  m_bIsSharing = false;
  m_queShareInfo.clear();
}
