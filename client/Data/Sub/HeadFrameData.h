// The head frames drawn around players' avatar pictures: items of the item table, with the
// player's ownership and its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ItemInfo;

struct LMHeadFrameInfo {
  int32_t nFrameID = -1;
  std::string sFrameName;
  // End of validity in server time; 0 or less: permanent.
  int32_t nFrameValidTime = 0;
  std::string sFrameIcon;
  bool bFrameOwned = false;
  bool bFrameValid = false;
  std::string sFrameFakeUrl2;
};

class LMHeadFrameData {
public:
  // The frame every player owns, and its picture drawn for unknown frames.
  static constexpr int32_t kDefaultFrameID = 32010000;
  static constexpr const char* kDefaultFrameIcon = "image/Icon/HeadFrame/32010000.png";
  // Item type of head frames in the item table.
  static constexpr int32_t kHeadFrameItemType = 38;

  static LMHeadFrameData* getInstance();

  // The first frame of that id, else an empty frame (id -1) that is not to be kept.
  LMHeadFrameInfo& findHeadFrame(int32_t id);
  void clearHeadFrame(int32_t id);
  // Owned, and permanent or valid for at least one more second of server time.
  bool isHeadFrameUsable(int32_t id);
  static LMHeadFrameInfo makeHeadFrameInfo(const ItemInfo& item);
  // For the item-table reader: the frames of the item configuration replace the list, unless
  // it holds none; a frame already listed keeps what the item list said of its ownership.
  void buildFromItemConfig();

  std::vector<LMHeadFrameInfo> m_vecHeadFrames;

private:
  LMHeadFrameInfo m_emptyFrame;
};
