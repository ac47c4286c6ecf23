// The gift services' JSON answers as the two lobby gift units read them. A member of another
// JSON type keeps its default; an answer that is no JSON object reads as a failure (-1), so no
// gift step ever runs on default fields.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace NLogic {

constexpr int kGiftReplyNotObject = -1;

struct NewbieGiftInfoReply {
  int result = 0;
  int valid = 0;
  int rewardDay = 0;
  int loginDay = 0;
  uint32_t lastRewardTime = 0;
};

struct NewbieGiftClaimReply {
  int result = 0;
  int itemId = 0;
  int itemCount = 0;
  int rewardDay = 0;
};

struct DownloadGiftReply {
  int result = 0;
  int rewardNum = 0;
  bool newbie = false;
  // Item id and count of each entry of "reward_detail" (the claim only).
  std::vector<std::pair<int, int>> rewards;
};

// Each starts from the transport's result code, which a numeric "result" replaces.
NewbieGiftInfoReply ReadNewbieGiftInfo(int transportResult, const std::string& text);
NewbieGiftClaimReply ReadNewbieGiftClaim(int transportResult, const std::string& text);
// The info answer carries "newbie" as a number, the claim as a boolean with the details.
DownloadGiftReply ReadDownloadGiftInfo(int transportResult, const std::string& text);
DownloadGiftReply ReadDownloadGiftClaim(int transportResult, const std::string& text);

}  // namespace NLogic
