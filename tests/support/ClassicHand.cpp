// One classic hand, server side and end state.
#include "support/ClassicHand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/HandOrder.h"

namespace classichand {

namespace {

// The cards the two others still hold at the end, by chair.
const uint8_t kRightLeft[17] = {2, 15, 28, 41, 14, 27, 40, 53, 54, 16, 29, 42, 18, 31, 44, 19, 32};
// These two hands, the twelve, five and three own cards together are codes 1 to 54, each exactly
// once. A card moved between hands must be swapped for another, or the deck holds a duplicate.
const uint8_t kLeftLeft[17] = {23, 36, 49, 24, 37, 50, 25, 38, 51, 26, 39, 52, 21, 34, 47, 43, 45};

}  // namespace

using peers::tablemsg::MsgOf;

const std::vector<uint8_t> kStraight = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};
// Codes climb by thirteen from one suit to the next: 22, 35 and 48 less 13, 26 and 39 are all 9,
// and 17 and 30 come down to 4 the same way.
const std::vector<uint8_t> kNinesAndFours = {22, 35, 48, 17, 30};
const std::vector<uint8_t> kSevens = {20, 33, 46};

// The cards left count down from 20, the 17 dealt and the 3 from the bottom: 20 - 12 = 8, 8 - 5 =
// 3, 3 - 3 = 0. The list copies the card vectors on the first call, so it must not be called
// before they are initialised.
const std::vector<Play>& Plays() {
  static const std::vector<Play> plays = {{kStraight, 2, 12, 8}, {kNinesAndFours, 8, 7, 3}, {kSevens, 5, 5, 0}};
  return plays;
}

GameSvr::TableMsg Deal() {
  GameSvr::TableMsg msg = MsgOf(1);
  std::vector<uint8_t> dealt = kStraight;
  dealt.insert(dealt.end(), kNinesAndFours.begin(), kNinesAndFours.end());
  // The count has to match the bytes copied below: 12 of the straight and 5 of the nines and
  // fours.
  msg.stBody.stDeal.nCardNum = 17;
  std::memcpy(msg.stBody.stDeal.acCards, dealt.data(), dealt.size());
  return msg;
}

GameSvr::TableMsg CallTurn() {
  GameSvr::TableMsg order = MsgOf(6);
  // -1 is no chair of the table (they are 0 to 2): nobody called before the local player, who is
  // both first and next.
  order.stBody.stOrder.chCurChair = -1;
  order.stBody.stOrder.chNextChar = kOwnChair;
  order.stBody.stOrder.chFirstChair = kOwnChair;
  return order;
}

GameSvr::TableMsg LordResult() {
  GameSvr::TableMsg lord = MsgOf(27);
  lord.stBody.stOrderResult.bLordChair = kOwnChair;
  return lord;
}

GameSvr::TableMsg Bottom() {
  GameSvr::TableMsg bottom = MsgOf(7);
  bottom.stBody.stBeneath.bLordChair = kOwnChair;
  bottom.stBody.stBeneath.chBeneathCardNum = 3;
  // The length is fixed at the count set above, so the sevens must stay at least three codes long.
  std::memcpy(bottom.stBody.stBeneath.acBeneathCards, kSevens.data(), 3);
  return bottom;
}

GameSvr::TableMsg OfferDoubling() {
  GameSvr::TableMsg offer = MsgOf(10);
  offer.stBody.stCanMulti.stModes.cModeCount = 1;
  offer.stBody.stCanMulti.stModes.astMulti[0].chMultiMode = 1;
  offer.stBody.stCanMulti.stModes.astMulti[0].chMulti = 2;
  return offer;
}

GameSvr::TableMsg RefusedDoubling() {
  GameSvr::TableMsg choice = MsgOf(11);
  choice.stBody.stMultiUp.chChair = kOwnChair;
  // The answer names the same mode as the offer, but with a multiple of 1 where the offer had 2.
  // ExpectHandCommands looks for that 1 in the player's own command too.
  choice.stBody.stMultiUp.stMulti.chMultiMode = 1;
  choice.stBody.stMultiUp.stMulti.chMulti = 1;
  choice.stBody.stMultiUp.chEnd = 1;
  return choice;
}

GameSvr::TableMsg FirstPlayOwn() {
  GameSvr::TableMsg first = MsgOf(46);
  first.stBody.stFirstGive.bFirstChair = kOwnChair;
  return first;
}

GameSvr::TableMsg Result() {
  GameSvr::TableMsg result = MsgOf(5);
  auto& r = result.stBody.stResult;
  r.bSpring = 1;
  // The scores add up to zero, and the beans are ten times as much: 400 gives the 4000 that
  // ExpectEndOfHand looks for, -200 gives -2000.
  const int64_t scores[3] = {-200, 400, -200};  // by chair: the local player is chair 1
  for (int c = 0; c < 3; ++c) {
    r.allOffsetScore[c] = scores[c];
    r.allOffsetBean[c] = scores[c] * 10;
    r.allMulti[c] = 4;
    // The others never played a card, so they still show all 17, while the winner's hand is empty.
    r.astHandCards[c].iCardNum = c == kOwnChair ? 0 : 17;
  }
  std::memcpy(r.astHandCards[kRightChair].acCards, kRightLeft, 17);
  std::memcpy(r.astHandCards[kLeftChair].acCards, kLeftLeft, 17);
  return result;
}

// Meant for the right and left chairs only: any other number, the local player's chair included,
// yields the left hand.
std::vector<uint8_t> OthersHand(int chair) {
  const uint8_t* cards = chair == kRightChair ? kRightLeft : kLeftLeft;
  return std::vector<uint8_t>(cards, cards + 17);
}

// ExpectHandCommands picks commands by their place in this list (0 the section end, 1 the call, 2
// the doubling, 3 to 5 the plays, 6 trusteeship), so a change here must be followed there.
const std::vector<int32_t>& CommandTypes() {
  // The deal's section end, the call, no doubling, three plays, and trusteeship off at the end.
  static const std::vector<int32_t> types = {1002, 6, 11, 4, 4, 4, 8};
  return types;
}

void ExpectHandCommands(const std::vector<const GameSvr::TableCmd*>& commands) {
  std::vector<int32_t> types;
  // A null command becomes type -1, which fails the comparison below instead of being
  // dereferenced.
  for (const GameSvr::TableCmd* cmd : commands) types.push_back(cmd ? cmd->iMsgType : -1);
  // A fatal check: it leaves the function on a mismatch, so the fixed indices below are reached
  // only with seven non-null commands.
  ASSERT_EQ(types, CommandTypes());
  EXPECT_EQ(commands[0]->stBody.stSectionEnd.nSectionID, 3);
  EXPECT_EQ(commands[1]->stBody.stOrder.bOrder, 1);
  EXPECT_EQ(commands[2]->stBody.stMultiUp.stMulti.chMulti, 1);
  for (size_t i = 0; i < Plays().size(); ++i) {
    const auto& give = commands[3 + i]->stBody.stGive;
    // The count is held to 0 to 20 before it bounds the copy, so a wild value shows up as a wrong
    // hand and not as a wild read.
    std::vector<uint8_t> sent(give.acCards, give.acCards + std::max<int>(0, std::min<int>(give.nCardNum, 20)));
    // A copy, since sorting must not disturb the shared list; both sides are sorted because the
    // order of the cards within a play does not matter.
    std::vector<uint8_t> meant = Plays()[i].codes;
    std::sort(sent.begin(), sent.end());
    std::sort(meant.begin(), meant.end());
    EXPECT_EQ(sent, meant) << i;
  }
  EXPECT_EQ(commands[6]->stBody.stTrust.bTrust, 0);
}

void ExpectEndOfHand() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMRoundData* round = store->getRoundData();
  CCardManager* cards = store->getCardManager();
  EXPECT_EQ(round->m_nCurSOSection, 8);
  EXPECT_EQ(round->m_cSpring, 1);
  EXPECT_EQ(round->m_cFirstFinish, 0);
  EXPECT_FALSE(round->getIsPlaying());
  // The local player is chair 1 on the server but view chair 0 here, and is the lord.
  EXPECT_EQ(round->m_cLordViewChair, 0);
  EXPECT_TRUE(store->GetSelfPlayer()->m_bLord);
  EXPECT_EQ(store->GetSelfPlayer()->m_n64OffsetBean, 4000);
  EXPECT_EQ(store->GetPlayerDataByViewChair(1)->m_n64OffsetBean, -2000);
  EXPECT_EQ(store->GetPlayerDataByViewChair(2)->m_n64OffsetBean, -2000);
  for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store->GetPlayerDataByViewChair(v)->m_n64Multi, 4) << int{v};
  EXPECT_EQ(cards->GetHandCards(0)->GetCount(), 0);
  EXPECT_EQ(*cards->GetHandCount(0), 0);
  CardSet right;
  right.AddCardsByCode(kRightLeft, 17);
  // The expected cards are put through the hand ordering before they are compared with the stored
  // hand of view chair 1, which is server chair 2.
  NLogic::OrderHandCards(right);
  EXPECT_TRUE(*cards->GetHandCards(1) == right);
  EXPECT_EQ(*cards->GetHandCount(2), 17);
  EXPECT_EQ(cards->lastGive().GetCount(), static_cast<int>(kSevens.size()));
  EXPECT_EQ(store->GetSelfPlayer()->m_cTrust, 0);
  EXPECT_TRUE(store->getOuterGameData()->m_bWinRoundRankDirty);
}

}  // namespace classichand
