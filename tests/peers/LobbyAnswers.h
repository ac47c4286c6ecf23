// Answers of the loopback directory to what the lobby asks once it shows, for the end-to-end
// tests and the local-servers tool alike, each packed by the message's own codec: the rank
// pages (16013) and the marquee notices (the notification 1007 the marquee request 1008 is
// answered with).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gen/GameLogic/GnaNotifyClientMarqueeMsgPara/GnaNotifyClientMarqueeMsgPara.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "peers/PackedPara.h"
#include "peers/PeerServer.h"
#include "sdk/NewMsgPara/MsgPara.h"

namespace peers {

// The rank lists the directory holds: the rank id of the won-games list and of the global
// ranked list (any other id is the friends' ranked list), the length of each, the player's
// place in every list, the name of each other player by list and rank, and the end of the current
// ranking in the world's seconds (0: the pages carry no reserved block, so no ranking runs).
struct RankLists {
  static constexpr int kWinRoundId = 26004;
  static constexpr int kGlobalId = 26019;
  uint32_t uin = 0;
  int winRoundTotal = 50;
  int globalTotal = 75;
  int rankedTotal = 12;
  int playerRank = 5;
  int32_t rankingEnd = 0;
  std::string (*name)(int rankId, int rank) = [](int rankId, int rank) {
    return std::to_string(rankId) + "-" + std::to_string(rank);
  };
};

// The page a rank request asks for: its list, its ranks from the start (around the player: from
// 1), values falling from 100; with a ranking end, the reserved block: the player's own value
// (as on the page from rank 1), league and stars (none), two unused values and the end, each
// little-endian. Empty when the request does not unpack.
inline std::string RankPage(const RankLists& lists, const PeerPacket& request) {
  auto req = std::make_unique<MRNewKRLRank::CRequestFetchRankInfo>();
  if (request.para.size() < 2 || req->Unpack(request.para.data(), static_cast<int16_t>(request.para.size())) != 0)
    return std::string();
  const int total = req->iM_iRankID == RankLists::kWinRoundId ? lists.winRoundTotal
                    : req->iM_iRankID == RankLists::kGlobalId ? lists.globalTotal
                                                              : lists.rankedTotal;
  const int first = std::max(1, req->iM_iStartIndex);
  const int count = std::clamp(std::min(req->iM_iShowNum, total - first + 1), 0, 60);
  auto page = std::make_unique<MRNewKRLRank::CResponseFetchRankInfo>();
  page->dwM_uiUin = lists.uin;
  page->iM_iRankID = req->iM_iRankID;
  page->iM_iMyRank = lists.playerRank;
  page->iM_iAllFriendsCount = total;
  page->iM_iRankingStart = first;
  page->iM_iRankingEnd = first + count - 1;
  page->iM_iNodeNum = count;
  for (int i = 0; i < count; ++i) {
    MRNewKRLRank::RankDetail& detail = page->astM_astRankInfo[i].stM_stRankDetail;
    detail.iM_iRankIndex = first + i;
    detail.dwM_uiUin = first + i == lists.playerRank ? lists.uin : 900000u + static_cast<uint32_t>(first + i);
    detail.iM_iValue = 100 - i;
    const std::string nick = lists.name(req->iM_iRankID, first + i);
    detail.stM_stExData.set_szM_abNick(nick.data(), std::min(nick.size(), sizeof detail.stM_stExData.szM_abNick));
  }
  if (lists.rankingEnd != 0) {
    const int32_t reserved[6] = {100 - (lists.playerRank - 1), 0, 0, 0, 0, lists.rankingEnd};
    for (size_t k = 0; k < std::size(reserved); ++k)
      for (size_t b = 0; b < 4; ++b)
        page->szM_abReserved[4 * k + b] = static_cast<char>((static_cast<uint32_t>(reserved[k]) >> (8 * b)) & 0xFF);
    page->nM_shReservedLen = static_cast<int16_t>(4 * std::size(reserved));
  }
  return PackedPara(*page);
}

// One marquee notice: its text (rich-text markup) and the scene it scrolls in (10000 the lobby,
// 10002 the table).
struct MarqueeNotice {
  std::string text;
  int32_t scene = 10000;
};

// The notification of the notices (at most 16, each cut to its room); empty when it does not
// pack.
inline std::string MarqueePara(const std::vector<MarqueeNotice>& notices) {
  auto notify = std::make_unique<GnaNotifyClientMarqueeMsgPara::GnaNotifyClientMarqueeMsg>();
  const size_t count = std::min(notices.size(), std::size(notify->aszAszMarqeeBuf));
  notify->nNMarqeeNum = static_cast<int16_t>(count);
  for (size_t i = 0; i < count; ++i) {
    notify->set_aszAszMarqeeBuf(static_cast<int>(i), notices[i].text.c_str());
    notify->SceneFlag[i] = notices[i].scene;
  }
  return PackedPara(*notify);
}

}  // namespace peers
