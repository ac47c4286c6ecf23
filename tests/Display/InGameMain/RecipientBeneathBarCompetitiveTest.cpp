// The ranked beneath bar's reverse skill at a ranked one-wild table: the skill announced with
// the initial wild rank, the change offered at the own bidding turn from the Order message
// through the table kit (the button clicked through the window asks for it once) or refused by
// the range, the server's answer, the bidding's end and a reconnection by section.
#include "Display/InGameMain/RecipientBeneathBarCompetitive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BottomCardsFixture.h"
#include "Data/Sub/CompetitiveData.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace {

using bottomcards::Log;

constexpr int32_t kReverseSkill = 50050001;

// A case runs in a fixed order: atTable seats the player and stores the skill record, local event
// 100331 announces the skill and sets m_bTriggerReverseSkill, and ownBiddingTurn then uses that
// flag up to make the offer or the refusal. The reconnection test instead sets the round's state
// by hand and sends 100413.
class RecipientBeneathBarCompetitiveTest : public bottomcards::BottomCardsFixture {
protected:
  void SetUp() override {
    BottomCardsFixture::SetUp();
    // 100333 is the bar's request to change the wild rank, so the log taken after a click shows
    // how many requests that click raised.
    locals.record({100333});
    auto& strings = store()->getOuterGameData()->m_mapStringInfo;
    strings[296] = "reverse skill ready";
    strings[297] = "no change possible";
    strings[298] = "change the wild rank";
    strings[299] = "the change was refused";
  }
  // Undoes what atTable and the announcement wrote into the seat and the ranked data, so that a
  // later test does not start with a reverse skill or a pending trigger.
  void TearDown() override {
    store()->getCompetitiveData()->resetSeatSkills();
    store()->getCompetitiveData()->m_bTriggerReverseSkill = false;
    seat(0)->m_iAvatarSkillNum = 0;
    BottomCardsFixture::TearDown();
  }
  // The base's panels come first and the ranked bar is added beside them. The provider's scene
  // owns the bar, so the fixture keeps a plain pointer and must not delete it.
  void makePanels(NDisplay::CProvider* provider, GameSceneMode mode) override {
    BottomCardsFixture::makePanels(provider, mode);
    ranked = new NDisplay::CRecipientBeneathBarCompetitive();
    ranked->init(provider);
    provider->addRecipient(ranked);
  }
  // At a ranked one-wild table, the local player owning the reverse skill with the record's
  // lowest, highest and initial ranks.
  void atTable(int low, int high, int initial) {
    ASSERT_NE(sitDown(bottomcards::kRankedWild), nullptr);
    LMPlayerData* self = seat(0);
    self->m_iAvatarSkillNum = 1;
    self->m_aiSkillID[0] = kReverseSkill;
    CompetitiveSkillMsg record;
    record.chChair = 0;
    record.iSkillID = kReverseSkill;
    // Indexes 1 to 3 carry the ranks, so the count is 4 with index 0 included, though index 0 is
    // not filled in here.
    record.iValueCount = 4;
    record.aiValue[1] = low;
    record.aiValue[2] = high;
    record.aiValue[3] = initial;
    store()->getCompetitiveData()->setSkill(0, record);
    // Drops what was noted while sitting down, so the next take holds just the events of the case.
    locals.take();
  }
  static void sendLocal(int id, LMFramework::LMEventParam* param = nullptr) {
    CEventManager::GetInstancePtr()->SendEvent(id, param);
  }
  // Children are looked up below the skill panel rather than the whole bar. The name is compared
  // as a std::string because comparing two char pointers would compare addresses.
  cocos2d::ui::Widget* skill(const char* name = "Panel_jineng") {
    cocos2d::ui::Widget* panel = control("Panel_dipaiLZ_playing", "Panel_jineng");
    return std::string(name) == "Panel_jineng" ? panel : panel->getOffspringByName(name);
  }
  std::string bubbleText(int bubble) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(skill(bubble == 1 ? "Lab_Content_01" : "Lab_Content_02"));
    return label ? label->getStringValue() : "<none>";
  }
  // Gives -1 unless the panel holds exactly one card, so a match with a rank also proves that no
  // second wild card was added.
  int firstWild() {
    cocos2d::ui::LMCardPanel* panel = barPanel(1, 1);
    return panel->getCardChildrenCount() == 1 ? panel->getCardAt(0)->getCardData().number : -1;
  }
  size_t effects() { return control("Panel_dipaiLZ_playing", "Img_ccb_Node")->getNodes().size(); }
  // Order: the local player (server chair 0) bids next.
  void ownBiddingTurn() { injectOrder(2, 0, -1); }

  NDisplay::CRecipientBeneathBarCompetitive* ranked = nullptr;  // owned by the scene
};

TEST_F(RecipientBeneathBarCompetitiveTest, TheSkillIsAnnouncedAndOfferedAtTheOwnBiddingTurnByTheRange) {
  // The range runs upwards from low and may pass 13 to reach 1, with 2 ranking above 1. So 3..1
  // takes 3 to 13 and 1: 13 and 3 can change, 2 cannot. In 5..12 the rank 4 lies below the low
  // end.
  const struct {
    int low, high, initial;
    bool canChange;
  } kCases[] = {{3, 1, 2, false}, {3, 1, 13, true}, {3, 1, 3, true}, {5, 12, 4, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high) + " " + std::to_string(c.initial));
    atTable(c.low, c.high, c.initial);
    sendLocal(100331);
    EXPECT_EQ(firstWild(), c.initial) << "the initial wild rank";
    EXPECT_TRUE(skill()->isVisible());
    EXPECT_TRUE(skill("Img_Bubble_01")->isVisible());
    EXPECT_FALSE(skill("Img_Bubble_02")->isVisible());
    EXPECT_EQ(bubbleText(1), "reverse skill ready");
    EXPECT_EQ(effects(), 1u) << "the skill's effect";
    EXPECT_TRUE(store()->getCompetitiveData()->m_bTriggerReverseSkill);
    ownBiddingTurn();
    EXPECT_FALSE(store()->getCompetitiveData()->m_bTriggerReverseSkill) << "consumed by the own turn";
    EXPECT_TRUE(skill()->isVisible());
    if (c.canChange) {
      EXPECT_TRUE(skill("Img_Bubble_02")->isVisible());
      EXPECT_FALSE(skill("Img_Bubble_01")->isVisible());
      EXPECT_EQ(bubbleText(2), "change the wild rank");
      steps(0.5f);  // no double click with the last case's
      clickOn(skill("CBtn_change_wild"));
      EXPECT_EQ(locals.take(), (Log{"100333"})) << "one request per click";
      // The pause keeps the second click from being dropped as a double click, so an empty log
      // shows that the offer itself was used up.
      steps(0.5f);
      clickOn(skill("CBtn_change_wild"));
      EXPECT_TRUE(locals.take().empty()) << "one request per offer: the answer is on the way";
    } else {
      EXPECT_TRUE(skill("Img_Bubble_01")->isVisible());
      EXPECT_EQ(bubbleText(1), "no change possible");
      EXPECT_EQ(effects(), 0u);
      // 2.9 seconds stay just inside the three-second limit and the further 0.2 pass it, so the
      // pair pins the delay from both sides.
      steps(2.9f);
      EXPECT_TRUE(skill("Img_Bubble_01")->isVisible());
      steps(0.2f);
      EXPECT_FALSE(skill("Img_Bubble_01")->isVisible()) << "hidden after three seconds";
    }
    // The bidding's end hides the panel.
    inject(msgOf(27));
    EXPECT_FALSE(skill()->isVisible());
  }
}

TEST_F(RecipientBeneathBarCompetitiveTest, TheServersAnswerShowsTheNewRankOrTheRefusal) {
  atTable(3, 1, 13);
  sendLocal(100331);
  ownBiddingTurn();
  LMFramework::LMEventParamBase answer;
  answer.nResult = 0;
  answer.nParam1 = 7;
  sendLocal(100414, &answer);
  EXPECT_EQ(firstWild(), 7);
  EXPECT_FALSE(skill()->isVisible());
  // A rank below one is ignored.
  answer.nParam1 = 0x100;
  // 0x100 is 256, but its low byte is 0. It counts as below one once the rank is cut to eight
  // bits, so the bar must keep showing 7.
  sendLocal(100414, &answer);
  EXPECT_EQ(firstWild(), 7);

  // The accepted answer hid the panel, so the skill is announced and offered again; otherwise the
  // hidden panel after the refusal would prove nothing.
  sendLocal(100331);
  ownBiddingTurn();
  answer.nResult = 5;
  sendLocal(100414, &answer);
  step(2);
  EXPECT_FALSE(skill()->isVisible());
  // peekInstance may give null, so the lookup falls through to a null dialog and the assertion
  // below reports it.
  LMDialogManager* dialogs = LMDialogManager::peekInstance();
  auto* dialog = dialogs ? dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs->getCurrentDialog()) : nullptr;
  ASSERT_NE(dialog, nullptr);
  auto* text = dynamic_cast<cocos2d::ui::Label*>(dialog->getRootWidget()->getOffspringByName("Label_neir_tips"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getStringValue(), "the change was refused");
}

TEST_F(RecipientBeneathBarCompetitiveTest, AReconnectionRestoresTheSkillBySection) {
  // Range 3..1 is used throughout. Section 3, or section 4 with another chair on turn, announces
  // and waits. Section 4 with the own chair on turn decides at once by the range, while section 10
  // refuses even 13, which is in range. Section 5 hides the panel.
  const struct {
    int section;
    int8_t onTurn;
    int initial;
    const char* bubble;  // shown bubble's text, null: panel hidden
    bool waits;          // the skill waits for the own turn again
  } kCases[] = {
      {3, -1, 13, "reverse skill ready", true},  {4, 1, 13, "reverse skill ready", true},
      {4, 0, 13, "change the wild rank", false},  // nobody has bid yet
      {4, 0, 2, "no change possible", false},     // out of range
      {10, 0, 13, "no change possible", false},  {5, 0, 13, nullptr, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.section);
    atTable(3, 1, c.initial);
    // Forced visible so that the section 5 case shows the reconnection hiding the panel, not a
    // panel that was hidden already.
    skill()->setVisible(true);
    round()->m_nCurSOSection = c.section;
    round()->SetOnTurnViewChair(c.onTurn);
    round()->SetLastTurnChair(-1);
    sendLocal(100413);
    EXPECT_EQ(store()->getCompetitiveData()->m_bTriggerReverseSkill, c.waits);
    if (!c.bubble) {
      EXPECT_FALSE(skill()->isVisible());
      continue;
    }
    ASSERT_TRUE(skill()->isVisible());
    // One of the two bubbles is expected to be up, and its text tells an announcement or refusal
    // in the first from an offer in the second.
    const int shown = skill("Img_Bubble_01")->isVisible() ? 1 : 2;
    EXPECT_EQ(bubbleText(shown), c.bubble);
    // The waiting cases leave the flag set. Clearing it keeps it from leaking into the next case,
    // which may expect false.
    store()->getCompetitiveData()->m_bTriggerReverseSkill = false;
  }
}

}  // namespace
