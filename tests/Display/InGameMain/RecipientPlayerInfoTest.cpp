// The seats' information panels on the shipped table: names and beans as the seats hold them,
// room events through the scene, the landlord flight after the real bidding unit's result, the
// trusteeship and doubling marks from the real units' table messages, a replay restoring the
// marks, and the bankrupt-relief and match variants.
#include "Display/InGameMain/RecipientPlayerInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/ViewInput.h"
#include "SeatPanelsFixture.h"

namespace {

using cocos2d::ui::Widget;

// The mode given to sitAt decides which panel set a case meets: the plain information panels, the
// ones ending in _Bankrupt, or the ones ending in _Challenge.
constexpr int kPlayerInfoNormalMode = 0;
constexpr int kBankruptMode = 28;
constexpr int kMatchMode = 2;
// Indexed by view chair: 0 is the own seat, 1 the right, 2 the left. These are the plain table's
// panels, so image() does not reach the bankrupt or match ones.
const char* const kSeatPanels[3] = {"Panel_Selfinformation", "Panel_Rightinformation", "Panel_Leftinformation"};

// Adds two kinds of helpers to the table fixture: readers that look a widget up by panel and name,
// and senders that drive the screen by a room event through the scene or by an injected table
// message.
class RecipientPlayerInfoTest : public seatpanels::SeatPanelsFixture {
protected:
  // The match case writes seat entries into the shared challenge data, so they are reset before
  // the base class takes the table down.
  void TearDown() override {
    store()->getChallengeData()->Reset(true);
    SeatPanelsFixture::TearDown();
  }

  Widget* seatWidget(const char* panel, const char* name) { return control(panel, name); }
  std::string nameOf(const char* panel) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(seatWidget(panel, "Lab_name_playing"));
    return label ? label->getStringValue() : "<none>";
  }
  // The default is the bean label. The bankrupt panels carry their score under the same widget
  // name, so the default serves there too.
  std::string bmfOf(const char* panel, const char* name = "LabelBMFont_douzi") {
    auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(seatWidget(panel, name));
    return label ? label->getStringValue() : "<none>";
  }
  // A widget that is not found fails the test here. Returning false alone would let an
  // EXPECT_FALSE on a misspelled name pass.
  bool visible(const char* panel, const char* name = nullptr) {
    Widget* widget = name ? seatWidget(panel, name) : control(panel);
    EXPECT_NE(widget, nullptr) << panel << "/" << (name ? name : "");
    return widget && widget->isVisible();
  }
  // A result of 0 is success; the cases send 1 and 3 as failures. The parameter lives on the stack
  // and is gone once this returns.
  void roomEvent(int id, int chair, int result) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = chair;
    param.m_nResultID = result;
    toScene(LM_EV_TP_LOGIC_EVENT, id, &param);
  }
  // The flags replace the seat's whole state: any one of 1, 2, 4 or 8 shows the mark, while 0 and
  // 0x10 alone leave it hidden.
  void trust(int8_t chair, int32_t flags) {
    GameSvr::TableMsg msg = msgOf(8);
    msg.stBody.stTrust.bTrustChair = chair;
    msg.stBody.stTrust.iTrustFlags = flags;
    inject(msg);
  }
  // The pairs used are mode 2 with 4 for the super double, mode 1 with 2 for the plain double, and
  // mode 0 with 1 for no double.
  void doubled(int8_t chair, int8_t mode, int8_t multi) {
    GameSvr::TableMsg msg = msgOf(11);
    msg.stBody.stMultiUp.chChair = chair;
    msg.stBody.stMultiUp.stMulti.chMultiMode = mode;
    msg.stBody.stMultiUp.stMulti.chMulti = multi;
    inject(msg);
  }
  void lordIs(int8_t chair) {
    GameSvr::TableMsg msg = msgOf(27);
    msg.stBody.stOrderResult.bLordChair = chair;
    inject(msg);
  }
  cocos2d::ui::ImageView* image(int chair, const char* name) {
    return dynamic_cast<cocos2d::ui::ImageView*>(seatWidget(kSeatPanels[chair], name));
  }
  // Counts the nodes rather than fetching one by tag, because a lookup by tag could not show that
  // an effect was added twice.
  static int nodesTagged(Widget* widget, int tag) {
    int n = 0;
    for (cocos2d::CCNode* node : widget->getNodes()) n += node->getTag() == tag ? 1 : 0;
    return n;
  }
};

TEST_F(RecipientPlayerInfoTest, OpponentsShowTheirNamesAndBeansAndEmptySeatsNoPanel) {
  // A 20-letter name is cut to 12 and an empty one becomes "--". Negative beans show as 0. From
  // ten thousand on the unit is 万 with two decimals cut off, not rounded: 123456 is 12.3456万 and
  // shows 12.34, where rounding would give 12.35. 9999 is still written out.
  const struct {
    const char* nickname;
    int64_t beans;
    const char* name;
    const char* shown;
  } kCases[] = {
      {"abcdefghijklmnopqrst", 5, "abcdefghijkl", "5"},
      {"", -20, "--", "0"},
      {"seat", 123456, "seat", "12.34万"},
      {"牌友小王", 9999, "牌友小王", "9999"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    seat(1)->SetNickname(c.nickname);
    seat(1)->m_n64Bean = c.beans;
    // State 0 empties the left seat. It has to be set before sitAt, which builds the table from
    // the seats; the end of the loop body puts 2 back for the next case.
    seat(2)->m_nPlayerState = 0;
    ASSERT_NE(sitAt(kPlayerInfoNormalMode), nullptr);
    EXPECT_EQ(nameOf("Panel_Rightinformation"), c.name);
    EXPECT_EQ(bmfOf("Panel_Rightinformation"), c.shown);
    EXPECT_TRUE(visible("Panel_Rightinformation"));
    EXPECT_FALSE(visible("Panel_Leftinformation")) << "nobody sits on the left";
    for (const char* other : {"Panel_Rightinformation_Bankrupt", "Panel_Rightinformation_Challenge"})
      EXPECT_FALSE(visible(other)) << other;
    seat(2)->m_nPlayerState = 2;
  }
}

TEST_F(RecipientPlayerInfoTest, RoomEventsWithAFailureOrAStrangeChairChangeNothing) {
  ASSERT_NE(sitAt(kPlayerInfoNormalMode), nullptr);
  ASSERT_TRUE(visible("Panel_Rightinformation"));
  ASSERT_TRUE(visible("Panel_Leftinformation"));
  // Three exits that must be ignored: a valid chair with a failed result, then a successful result
  // with a chair above the range and one below it.
  roomEvent(LM_EV_LGE_USER_EXIT, 1, 3);
  roomEvent(LM_EV_LGE_USER_EXIT, 5, 0);
  roomEvent(LM_EV_LGE_USER_EXIT, -1, 0);
  EXPECT_TRUE(visible("Panel_Rightinformation"));
  EXPECT_TRUE(visible("Panel_Leftinformation"));
  roomEvent(LM_EV_LGE_USER_EXIT, 2, 0);
  EXPECT_TRUE(visible("Panel_Rightinformation"));
  EXPECT_FALSE(visible("Panel_Leftinformation"));

  // A newcomer on the left: panel, name, beans and head; a failed entry shows nothing.
  seat(2)->SetNickname("newcomer");
  // The seat is filled before the events, so the failed entry that follows is refused for its
  // result and not for lack of data.
  seat(2)->m_n64Bean = 700;
  roomEvent(LM_EV_LGE_USER_ENTER, 2, 1);
  EXPECT_FALSE(visible("Panel_Leftinformation"));
  roomEvent(LM_EV_LGE_USER_ENTER, 2, 0);
  EXPECT_TRUE(visible("Panel_Leftinformation"));
  EXPECT_EQ(nameOf("Panel_Leftinformation"), "newcomer");
  EXPECT_EQ(bmfOf("Panel_Leftinformation"), "700");
  Widget* head = seatWidget("Panel_Leftinformation", "Img_head");
  ASSERT_NE(head, nullptr);
  // The head may hang there as a child widget or as a plain node, so both counts are added.
  EXPECT_GT(head->getChildrenCount() + head->getNodes().size(), 0u) << "the head view hangs on the image";

  // The own player left: both opponents' panels go.
  roomEvent(LM_EV_LGE_USER_EXIT, 0, 0);
  EXPECT_FALSE(visible("Panel_Rightinformation"));
  EXPECT_FALSE(visible("Panel_Leftinformation"));
}

TEST_F(RecipientPlayerInfoTest, TheLandlordMarkFliesToItsSeatWithAnOvershoot) {
  // The offset's sign tells on which side of the end point the flight overshoots: smaller x for
  // the right seat, larger x for the own and left seats.
  const struct {
    int8_t chair;
    float offset;
  } kCases[] = {{1, -50.f}, {0, 50.f}, {2, 50.f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.chair));
    ASSERT_NE(sitAt(kPlayerInfoNormalMode), nullptr);
    lordIs(c.chair);
    ASSERT_EQ(round()->GetViewChairOfLord(), c.chair);
    Widget* start = control("Img_LordStart_Pos");
    ASSERT_NE(start, nullptr);
    auto* flight = dynamic_cast<CCSpriteCCB*>(start->getNodeByTag(NDisplay::CRecipientPlayerInfo::kTagLordFly));
    ASSERT_NE(flight, nullptr);
    cocos2d::ui::ImageView* lord = image(c.chair, "Img_Landlord_playing");
    ASSERT_NE(lord, nullptr);
    // The landlord image stays hidden during the flight; its turning visible is what the loop
    // below takes as the arrival.
    EXPECT_FALSE(lord->isVisible());
    // Taken before any step, so later positions minus this one are distances from the start and
    // can be compared with the end point.
    const cocos2d::CCPoint origin = flight->getPosition();
    const cocos2d::CCPoint lordAt = lord->getPositionInWorld();
    const cocos2d::CCPoint startAt = start->getPositionInWorld();
    // The end point, 30 above the landlord image, in the start image's own units (the table
    // here is fitted to the window: world and table units differ).
    const cocos2d::CCPoint end = start->convertToNodeSpaceAR(lordAt) + cocos2d::CCPoint(0.f, 30.f);
    // World length of one unit of the start image. Subtracting two converted points cancels the
    // image's own position and leaves the scale, which later turns the 30 units into world
    // distance.
    const float unit =
        start->convertToWorldSpace(cocos2d::CCPoint(0, 1)).y - start->convertToWorldSpace(cocos2d::CCPointZero).y;
    // Where the effect is drawn: it starts on the start image's anchor point.
    EXPECT_NEAR(viewinput::DrawnAt(flight).x, startAt.x, 0.01f);
    EXPECT_NEAR(viewinput::DrawnAt(flight).y, startAt.y, 0.01f);
    // The first leg heads for the overshoot point: on the line from the start through the end
    // point, beyond the end on the seat's far side. The last frame before the arrival is close to it.
    steps(1.f);
    cocos2d::CCPoint before = flight->getPosition() - origin;
    // The position is stored before each step, so when the image appears it holds the last frame
    // before the arrival. The cap of 12 frames ends the loop if the flight does not land.
    for (int frame = 0; frame < 12 && !lord->isVisible(); ++frame) {
      before = flight->getPosition() - origin;
      step();
    }
    ASSERT_TRUE(lord->isVisible()) << "arrived after 0.12 s";
    // Moves x by the offset and y by the slope times the offset. With an end of (100, 50) and an
    // offset of 50 this gives (150, 75), still on the line with slope 0.5.
    const cocos2d::CCPoint over(end.x + c.offset, end.y + end.y / end.x * c.offset);
    EXPECT_NEAR(before.y / before.x, over.y / over.x, 0.01f);
    // The product is positive when both differences point the same way, so one check covers
    // offsets of either sign: with -50, an x below the end's gives minus times minus.
    EXPECT_GT((before.x - end.x) * c.offset, 0.f) << before.x << " beyond " << end.x;
    // The last frame before the arrival has not quite reached the overshoot point, hence the wide
    // tolerance of 15 percent.
    EXPECT_NEAR(before.x, over.x, 0.15f * std::fabs(over.x));
    EXPECT_EQ(nodesTagged(lord, NDisplay::CRecipientPlayerInfo::kTagLordAppear), 1);
    steps(0.1f);
    EXPECT_NEAR((flight->getPosition() - origin).x, end.x, 1.f) << "back to the end point";
    EXPECT_NEAR(viewinput::DrawnAt(flight).x, lordAt.x, 1.f) << "30 above the landlord image's anchor point";
    EXPECT_NEAR(viewinput::DrawnAt(flight).y, lordAt.y + 30.f * unit, 1.f);
    // The appearing logo ends in the standing mark, both on the landlord image's anchor point.
    steps(0.8f);
    EXPECT_EQ(nodesTagged(lord, NDisplay::CRecipientPlayerInfo::kTagLordAppear), 0);
    ASSERT_EQ(nodesTagged(lord, NDisplay::CRecipientPlayerInfo::kTagLordMark), 1);
    cocos2d::CCNode* mark = lord->getNodeByTag(NDisplay::CRecipientPlayerInfo::kTagLordMark);
    EXPECT_NEAR(viewinput::DrawnAt(mark).x, lordAt.x, 0.01f);
    EXPECT_NEAR(viewinput::DrawnAt(mark).y, lordAt.y, 0.01f);
  }
}

TEST_F(RecipientPlayerInfoTest, AFlightStraightUpLandsWithoutDividingByZero) {
  // With x at 0 the slope y / x does not exist. The point is then moved sideways alone: (0, 80)
  // with 50 becomes (50, 80).
  const cocos2d::CCPoint vertical = NDisplay::CRecipientPlayerInfo::overshootPoint(cocos2d::CCPoint(0.f, 80.f), 50.f);
  EXPECT_FLOAT_EQ(vertical.x, 50.f);
  EXPECT_FLOAT_EQ(vertical.y, 80.f);
  // The start right below the landlord's mark at the table.
  ASSERT_NE(sitAt(kPlayerInfoNormalMode), nullptr);
  Widget* start = control("Img_LordStart_Pos");
  cocos2d::ui::ImageView* lord = image(2, "Img_Landlord_playing");
  const cocos2d::CCPoint lordWorld = lord->getPositionInWorld();
  // The target is worked out in world coordinates and converted to the parent's space, which
  // setPosition expects. It must come before lordIs, which launches the flight from this spot.
  start->setPosition(start->getParent()->convertToNodeSpace(cocos2d::CCPoint(lordWorld.x, lordWorld.y - 100.f)));
  lordIs(2);
  auto* flight = dynamic_cast<CCSpriteCCB*>(start->getNodeByTag(NDisplay::CRecipientPlayerInfo::kTagLordFly));
  ASSERT_NE(flight, nullptr);
  steps(1.3f);
  // A division by zero would show up as infinity or NaN in the position rather than as a crash.
  EXPECT_TRUE(std::isfinite(flight->getPosition().x) && std::isfinite(flight->getPosition().y));
  EXPECT_TRUE(lord->isVisible());
}

TEST_F(RecipientPlayerInfoTest, TrusteeshipMarksFollowTheTableMessages) {
  ASSERT_NE(sitAt(kPlayerInfoNormalMode), nullptr);
  cocos2d::ui::ImageView* right = image(1, "Img_Trust");
  ASSERT_NE(right, nullptr);
  const int tag = NDisplay::CRecipientPlayerInfo::kTagTrust;
  // Trusteeship of the own chair puts a mark on no seat, the own one included.
  trust(0, 1);
  for (int chair = 0; chair < 3; ++chair) EXPECT_FALSE(image(chair, "Img_Trust")->isVisible()) << chair;
  trust(1, 0x10);  // trusteeship on, but neither chosen nor offline
  EXPECT_FALSE(right->isVisible());
  EXPECT_EQ(nodesTagged(right, tag), 0);
  // Each flag is sent alone and the mark is not cleared in between, so a count of 1 after every
  // round proves that the effect is reused and not stacked.
  for (int32_t flags : {1, 2, 4, 8}) {
    SCOPED_TRACE(flags);
    trust(1, flags);
    EXPECT_TRUE(right->isVisible());
    ASSERT_EQ(nodesTagged(right, tag), 1) << "one effect, run again";
    auto* effect = dynamic_cast<CCSpriteCCB*>(right->getNodeByTag(tag));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getCurrentAnimation(), "tuoguan_PC");
  }
  trust(1, 0);
  EXPECT_FALSE(right->isVisible());
  EXPECT_FALSE(image(2, "Img_Trust")->isVisible());
}

TEST_F(RecipientPlayerInfoTest, DoublingMarksAndAReplayRestoresTheMarks) {
  ASSERT_NE(sitAt(kPlayerInfoNormalMode), nullptr);
  doubled(2, 2, 4);
  EXPECT_TRUE(image(2, "Img_jiabei")->isVisible());
  EXPECT_EQ(image(2, "Img_jiabei")->getTextureFile(), "image/UI/playing_pc/chaojijiabei_playing.png");
  doubled(1, 1, 2);
  EXPECT_TRUE(image(1, "Img_jiabei")->isVisible());
  EXPECT_EQ(image(1, "Img_jiabei")->getTextureFile(), "image/UI/playing_pc/jiabei_playing.png");
  doubled(0, 0, 1);
  EXPECT_FALSE(image(0, "Img_jiabei")->isVisible()) << "no double";

  // After a reconnection the replay shows the landlord and every seat's decision again.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_OTHERMSG_ENTER_GAMESCENE, nullptr);
  // Entering the scene clears the marks set above, so those seen after the replay can come from
  // nothing but the replay.
  for (int chair = 0; chair < 3; ++chair) EXPECT_FALSE(image(chair, "Img_jiabei")->isVisible()) << chair;
  round()->m_cLordViewChair = 1;
  // The replay reads the stored state, not a message. The multiplier alone picks the mark: 4 the
  // super double, 2 the plain one, 1 none.
  seat(0)->m_eMulti = 4;
  seat(1)->m_eMulti = 1;
  seat(2)->m_eMulti = 2;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LOCAL_REPLAY, nullptr);
  step();
  EXPECT_TRUE(image(1, "Img_Landlord_playing")->isVisible());
  // The standing mark is there after a single step, whereas a landlord chosen by message gets it
  // after a flight of more than a second.
  EXPECT_EQ(nodesTagged(image(1, "Img_Landlord_playing"), NDisplay::CRecipientPlayerInfo::kTagLordMark), 1);
  EXPECT_FALSE(image(0, "Img_Landlord_playing")->isVisible());
  EXPECT_EQ(image(0, "Img_jiabei")->getTextureFile(), "image/UI/playing_pc/chaojijiabei_playing.png");
  EXPECT_TRUE(image(0, "Img_jiabei")->isVisible());
  EXPECT_FALSE(image(1, "Img_jiabei")->isVisible());
  EXPECT_TRUE(image(2, "Img_jiabei")->isVisible());
  EXPECT_EQ(image(2, "Img_jiabei")->getTextureFile(), "image/UI/playing_pc/jiabei_playing.png");
}

TEST_F(RecipientPlayerInfoTest, TheBankruptTableShowsScoresAndNeverWritesBeans) {
  // Beans and score differ on purpose: if a bean refresh wrote to the label, 999 would replace
  // 345.
  seat(1)->m_n64Bean = 999;
  seat(1)->m_n64Score = 345;
  seat(2)->m_n64Score = -12;
  ASSERT_NE(sitAt(kBankruptMode), nullptr);
  EXPECT_FALSE(visible("Panel_Rightinformation"));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_GET_INROOM, nullptr);
  step();
  EXPECT_TRUE(visible("Panel_Rightinformation_Bankrupt"));
  EXPECT_EQ(bmfOf("Panel_Rightinformation_Bankrupt"), "345");
  // A negative score keeps its sign, unlike negative beans on the plain table, which show as 0.
  EXPECT_EQ(bmfOf("Panel_Leftinformation_Bankrupt"), "-12");
  // The bean refresh is sent along both routes, through the scene and through the event manager,
  // and neither may touch the score.
  roomEvent(LM_EV_LGE_REFRESH_PLAYER_BEAN, 1, 0);
  LMFramework::LMEventParamBase param;
  param.nParam1 = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_REFRESH_PLAYER_BEAN, &param);
  EXPECT_EQ(bmfOf("Panel_Rightinformation_Bankrupt"), "345") << "beans are never written here";
  seat(1)->m_n64Score = 400;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_UPDATE_TAODOU_SCORE_NOTIFY, nullptr);
  EXPECT_EQ(bmfOf("Panel_Rightinformation_Bankrupt"), "400");
}

TEST_F(RecipientPlayerInfoTest, AMatchWithoutBeansTakesItsLabelsFromTheNoBeanPanel) {
  for (int32_t resultType : {0, 1}) {
    SCOPED_TRACE(resultType);
    // Set before sitAt, as the table picks its panel from it: 1 takes the panel without beans, 0
    // the one with beans.
    store()->getInGameUserData()->m_nMatchResultType = resultType;
    seat(1)->SetNickname("rival");
    ASSERT_NE(sitAt(kMatchMode), nullptr);
    const char* used = resultType == 1 ? "Pnl_NoBean" : "Pnl_HaveBean";
    const char* other = resultType == 1 ? "Pnl_HaveBean" : "Pnl_NoBean";
    Widget* panel = control("Panel_Rightinformation_Challenge");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->getChildByName(used)->isVisible());
    EXPECT_FALSE(panel->getChildByName(other)->isVisible());
    // Both panels hold labels of the same names, so the lookup starts from the panel in use and
    // not from the whole table.
    auto* name = dynamic_cast<cocos2d::ui::Label*>(panel->getChildByName(used)->getChildByName("Lab_name_playing"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getStringValue(), "rival");
    // The value differs per round, 1500 then 1501, so a score left from the first round cannot
    // pass in the second. The event that follows carries no data; the label is filled from this
    // entry.
    store()->getChallengeData()->m_matchIntro.aaiSeatEntry[1][1] = 1500 + resultType;
    toScene(LM_EV_TP_OTHER_MSG, LM_EV_LGE_MATCH_PLAYERDATA);
    auto* score =
        dynamic_cast<cocos2d::ui::LabelBMFont*>(panel->getChildByName(used)->getChildByName("LabelBMFont_score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getStringValue(), std::to_string(1500 + resultType));
  }
}

}  // namespace
