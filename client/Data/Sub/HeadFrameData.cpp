// Head frames and whether one may be shown.
#include "Data/Sub/HeadFrameData.h"
#include "Data/DataContext.h"

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ServersTime.h"

LMHeadFrameData* LMHeadFrameData::getInstance() { return DataSlot<LMHeadFrameData>::Get(); }

LMHeadFrameInfo& LMHeadFrameData::findHeadFrame(int32_t id) {
  for (LMHeadFrameInfo& frame : m_vecHeadFrames) {
    if (frame.nFrameID == id) return frame;
  }
  m_emptyFrame = LMHeadFrameInfo();
  return m_emptyFrame;
}

void LMHeadFrameData::clearHeadFrame(int32_t id) {
  for (LMHeadFrameInfo& frame : m_vecHeadFrames) {
    if (frame.nFrameID != id) continue;
    frame.bFrameOwned = false;
    frame.bFrameValid = false;
  }
}

bool LMHeadFrameData::isHeadFrameUsable(int32_t id) {
  const LMHeadFrameInfo& frame = findHeadFrame(id);
  if (!frame.bFrameOwned) return false;
  if (frame.nFrameValidTime <= 0) return true;
  const int64_t now = LMServersTime::getInstance()->getCurServersTime();
  return int64_t{frame.nFrameValidTime} - now >= 1;
}

LMHeadFrameInfo LMHeadFrameData::makeHeadFrameInfo(const ItemInfo& item) {
  LMHeadFrameInfo frame;
  frame.nFrameID = static_cast<int32_t>(item.m_nID);
  frame.sFrameName = item.m_sName;
  frame.sFrameIcon = item.m_sIconName;
  frame.sFrameFakeUrl2 = item.m_sFakeUrl2;
  frame.nFrameValidTime = 0;
  frame.bFrameOwned = frame.bFrameValid = frame.nFrameID == kDefaultFrameID;
  return frame;
}

void LMHeadFrameData::buildFromItemConfig() {
  std::vector<LMHeadFrameInfo> frames;
  for (const ItemInfo* item : LMItemInfoConfig::getInstance()->getItemInfosByType(kHeadFrameItemType)) {
    LMHeadFrameInfo frame = makeHeadFrameInfo(*item);
    // A table read again after the item list arrived (a download) must not make the player's
    // frames look unowned: the player's chosen frame would be replaced by the default one.
    const LMHeadFrameInfo& known = findHeadFrame(frame.nFrameID);
    if (frame.nFrameID != kDefaultFrameID && known.nFrameID == frame.nFrameID) {
      frame.bFrameOwned = known.bFrameOwned;
      frame.bFrameValid = known.bFrameValid;
      frame.nFrameValidTime = known.nFrameValidTime;
    }
    frames.push_back(std::move(frame));
  }
  if (!frames.empty()) m_vecHeadFrames = std::move(frames);
}
