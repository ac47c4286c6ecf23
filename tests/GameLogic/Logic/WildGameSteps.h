// The classic game at a table of any wild kind, on the classic game's steps and checks
// (ClassicGameSteps.h). The room type gives the pool its card class; with two wild ranks the
// first number comes before the deal and starts it over, every seat playing; the number after
// the deal turns the own cards of each wild rank wild; the plays go out as wild plays (42) and
// the server repeats the own play as the command said it. A table without wild ranks plays as
// the classic table. A mode's test gives its table's wild play and adds its own steps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ClassicGameSteps.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "support/ClassicHand.h"

namespace wildgame {

class GameFixture : public classicgame::GameFixture {
protected:
  GameFixture() {
    clearWildState();
    ui.recordLocal({100084});
  }
  ~GameFixture() override { clearWildState(); }

  // The table's wild play, as the test's parameter gives it.
  virtual const classichand::WildTable& wildTable() const = 0;
  bool wild() const { return wildTable().ranks > 0; }

  // Wild numbers and the wild card class outlive a table; every game here starts without them.
  void clearWildState() {
    round()->m_nWildNumber = 0;
    round()->m_nExWildNumber = 0;
    round()->m_cWildType = 0;
    cards()->pool().destroy();
  }

  int32_t roomType() const override { return wildTable().roomType; }
  uint8_t poolWildKind() const override { return static_cast<uint8_t>(wildTable().ranks); }
  int32_t playMsgType() const override { return wild() ? 42 : classicgame::GameFixture::playMsgType(); }
  // The last wild play sent (all zero before the first).
  GameSvr::TableMsgWildGiveCmd lastWildCommand() {
    const auto sent = kit.sdk().commandsOfType(42);
    return sent.empty() ? GameSvr::TableMsgWildGiveCmd() : sent.back().cmd->stBody.stWildGive;
  }
  int16_t lastSentPlayCount() override {
    return wild() ? lastWildCommand().nCardNum : classicgame::GameFixture::lastSentPlayCount();
  }
  // The server repeats the own play as the command said it; the others' plays (passes here)
  // carry no cards.
  GameSvr::TableMsg playNotice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type,
                               int8_t max, int32_t eno) override {
    if (!wild()) return classicgame::GameFixture::playNotice(giveChair, nextChair, codes, type, max, eno);
    if (giveChair != classichand::kOwnChair || codes.empty()) {
      return classichand::WildNotice(giveChair, nextChair, codes, type, max, {}, eno);
    }
    const GameSvr::TableMsgWildGiveCmd sent = lastWildCommand();
    const std::vector<uint8_t> cards(sent.acCards, sent.acCards + sent.nCardNum);
    const std::vector<uint8_t> playsAs(sent.acPlayAsCards, sent.acPlayAsCards + sent.nCardNum);
    // The cards stand for the ranks they show: the wild cards of the straight fill its gaps.
    EXPECT_EQ(SortedRanks(playsAs), SortedRanks(codes));
    return classichand::WildNotice(giveChair, nextChair, cards, type, max, playsAs, eno);
  }

  // With two wild ranks the first comes before the deal: the deal starts over, the seats play.
  void afterGameStart() override {
    if (wildTable().ranks != 2) return;
    announce(wildTable().firstWild, 1);
    EXPECT_EQ(round()->m_nExWildNumber, wildTable().firstWild);
    EXPECT_EQ(round()->m_nWildNumber, 0);
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 0);
    for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_nPlayerState, 4) << int{v};
  }
  // The wild number after the deal: the own cards of each wild rank turn wild.
  void afterDeal() override {
    if (!wild()) return;
    announce(wildTable().wild, wildTable().wildType());
    EXPECT_EQ(round()->m_nWildNumber, wildTable().wild);
    if (wildTable().ranks == 2) {
      EXPECT_EQ(round()->m_nExWildNumber, wildTable().firstWild);
    }
    expectWildHand(17);
  }

  // A wild announcement: the table hears it and nothing goes out.
  void announce(uint8_t number, uint8_t type) {
    inject(classichand::WildCard(number, type));
    EXPECT_EQ(round()->m_cWildType, type);
    EXPECT_EQ(heardSinceLast(), givetest::Calls{"local 100084"});
    EXPECT_TRUE(sentSinceLast().empty());
  }
  static std::vector<bool> wildFlags(const CardSet& set) {
    std::vector<bool> flags;
    for (int16_t i = 0; i < set.GetCount(); ++i) {
      const auto* card = dynamic_cast<const CCardWild*>(set.GetCard(i));
      EXPECT_NE(card, nullptr) << "a plain card at a wild table";
      flags.push_back(card != nullptr && card->isWild());
    }
    return flags;
  }
  // The hand's cards of the wild ranks are wild, no other card: one per wild rank.
  void expectWildHand(int count) {
    const CardSet& hand = *cards()->GetHandCards(0);
    ASSERT_EQ(hand.GetCount(), count);
    const std::vector<bool> flags = wildFlags(hand);
    int wildCards = 0;
    for (int16_t i = 0; i < hand.GetCount(); ++i) {
      const uint8_t number = hand.GetCard(i)->getNumber();
      const bool expected = wildTable().isWild(number);
      EXPECT_EQ(flags[static_cast<size_t>(i)], expected) << int{number};
      wildCards += expected ? 1 : 0;
    }
    EXPECT_EQ(wildCards, wildTable().ranks);
  }

  // The ranks of the codes, sorted; the jokers keep their codes.
  static std::vector<int> SortedRanks(const std::vector<uint8_t>& codes) {
    std::vector<int> ranks;
    for (uint8_t code : codes) ranks.push_back(code > 52 ? code : (code - 1) % 13 + 1);
    std::sort(ranks.begin(), ranks.end());
    return ranks;
  }
};

}  // namespace wildgame
