// The seats' card counts at the end of the deal, on the figures seated at the shipped table:
// however the deal ends (its last card, the own hand redrawn whole by a wild reveal during the
// deal, the no-shuffle animations' reports), every seat's figure shows the count the data store
// holds, read from the figure's skeleton as drawn.
#include <gtest/gtest.h>

#include <string>

#include "BottomCardsFixture.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Display/InGameMain/RecipientAvatarAtDesk.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/ResManager/AnimationManager.h"
#include "support/SeatFigures.h"

namespace {

class DealSeatCountsTest : public bottomcards::BottomCardsFixture {
protected:
  void SetUp() override {
    BottomCardsFixture::SetUp();
    locals.record({100276});
    auto& figures = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
    figures[kAvatar] = avatartest::avatarConfig(kAvatar, "Moren");
    figures[LMAvatarBase::kDefaultAvatarId] = avatartest::avatarConfig(LMAvatarBase::kDefaultAvatarId, "Moren");
  }
  void TearDown() override {
    BottomCardsFixture::TearDown();
    LMAvatarDeskManager::getInstancePtr()->onExit();
    LMAnimationManager::getInstance()->stopAll();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
  }
  // The mode managers' order: the figures, the deal, then the wild announcer and the bar.
  void makePanels(NDisplay::CProvider* provider, GameSceneMode mode) override {
    auto* avatars = new NDisplay::CRecipientAvatarAtDesk();
    avatars->setProvider(provider);
    provider->addRecipient(avatars);
    deal =
        mode == GameSceneMode::Competitive ? new NDisplay::CRecipientDealCompetitive() : new NDisplay::CRecipientDeal();
    deal->setProvider(provider);
    provider->addRecipient(deal);
    BottomCardsFixture::makePanels(provider, mode);
  }
  // At the table of the mode with the other two figures seated (their avatars changed in).
  void seatEveryone(int mode) {
    ASSERT_NE(sitDown(mode), nullptr);
    seat(0)->SetAvatarID(kAvatar);
    for (uint32_t chair = 1; chair < 3; ++chair) {
      LMFramework::LMEventParamBase param;
      param.unParam1 = chair;
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_AVATAR_CHANGE, &param);
      step();
    }
    steps(0.5f);
    for (int chair = 1; chair < 3; ++chair)
      ASSERT_NE(seatfigures::FigureAt(chair), nullptr) << "the figure at view chair " << chair;
  }
  static int storeCount(int viewChair) { return *store()->getCardManager()->GetHandCount(viewChair); }
  // Every seat's figure against the data store.
  void expectFiguresShowTheStore(const std::string& when) {
    for (int chair = 0; chair < 3; ++chair) {
      SCOPED_TRACE("view chair " + std::to_string(chair) + " " + when);
      const int count = storeCount(chair);
      EXPECT_EQ(seatfigures::HeldCards(chair), seatfigures::HeldCardsFor(count)) << "held cards, store " << count;
      if (chair == 0) continue;
      EXPECT_EQ(seatfigures::CounterNumber(chair), count) << "the counter's number";
      EXPECT_EQ(LMAvatarDeskManager::getInstancePtr()->getAvatarLeftCardNum(chair), count);
    }
  }
};

TEST_F(DealSeatCountsTest, EverySeatShowsTheStoresCountHoweverTheDealEnds) {
  const struct {
    const char* name;
    int mode;
    int revealAfter;  // the wild announced after that many own cards (-1: none)
    int wildType;
  } kCases[] = {
      {"classic, the last card dealt", bottomcards::kClassic, -1, 0},
      {"one wild, revealed after card 13", bottomcards::kOneWild, 13, 0},
      {"one wild, revealed after card 3", bottomcards::kOneWild, 3, 0},
      {"two wilds, the second revealed after card 13", bottomcards::kTwoWild, 13, 2},
      {"ranked, revealed after card 13", bottomcards::kRankedWild, 13, 0},
      {"no-shuffle animations", roundpanels::kNoShuffleMode, -1, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(seatEveryone(c.mode));
    locals.take();
    injectDeal();
    for (int chair = 0; chair < 3; ++chair) ASSERT_EQ(storeCount(chair), 17) << "the deal unit's counts";
    if (c.revealAfter >= 0) {
      for (int i = 0; i < c.revealAfter; ++i) steps(0.2f);
      ASSERT_EQ(handPanel()->getCardChildrenCount(), c.revealAfter);
      injectWild(9, c.wildType);
      // The reveal's first part ends: the own hand is drawn again whole, marked.
      CEventManager::GetInstancePtr()->SendEvent(100267, nullptr);
      step();
      ASSERT_EQ(handPanel()->getCardChildrenCount(), 17);
    }
    for (int i = 0; i < 40 && deal->isDealing(); ++i) steps(0.2f);
    ASSERT_FALSE(deal->isDealing());
    EXPECT_EQ(heard(locals.take(), "100276"), 1) << "the deal's end";
    expectFiguresShowTheStore("after the deal");
  }
}

}  // namespace
