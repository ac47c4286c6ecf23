// The player's own profile panel opened from the lobby's head in a real window, on its shipped
// layout, the lobby fitted to the window: the tier line stands clear of the avatar's frame, and the
// like and dislike buttons lie under the avatar beside their counts. LM_WINDOW_SHOTS=<folder>
// keeps the frame as lobby_profile.png.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "Source/GUI/RichText.h"
#include "support/LobbyScreen.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

// The lobby's player-information unit holding the records the panel shows.
class ProfileInfoUnit : public gamescenetest::LobbyPlayerInfoUnit, public NLogic::IPlayerInfoQueries {
public:
  // Asking for an unknown uin inserts an empty record, so the caller gets something it can fill.
  // The returned reference stays valid when records for other players are added later, because a
  // std::map does not move its entries; the test relies on that when it holds its own record.
  NLogic::PlayerInfoRecord& getPlayerInfo(uint32_t uin) override { return records[uin]; }
  // Unlike getPlayerInfo, this look-up inserts nothing: an unknown uin gives null and the map
  // stays as it was.
  const NLogic::PlayerInfoRecord* findPlayerInfo(uint32_t uin) const override {
    auto it = records.find(uin);
    return it == records.end() ? nullptr : &it->second;
  }
  // The requests do nothing, so no answer can arrive later and overwrite what the test put into
  // records.
  void QueryPlayerInfo(uint32_t, int32_t, int32_t, int) override {}
  void sendTableMessage(int, const std::vector<uint8_t>&) override {}
  void clearRequestMarks() override {}
  std::map<uint32_t, NLogic::PlayerInfoRecord> records;
};

class ProfilePanelWindowTest : public LobbyScreenFixture {
protected:
  ProfilePanelWindowTest() { m_bWindowed = true; }
  // The unit has to be in place before the test opens the lobby and asks for IPlayerInfoQueries.
  // The cast stops the set-up at once if the lobby's logic runs on another kind of unit manager.
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new ProfileInfoUnit(), NLogic::IPlayerInfoQueries::kUnitName);
  }
  // The tier table belongs to a singleton that outlives the fixture; an entry left in it would
  // show up in the next test that reads tiers.
  void TearDown() override {
    LobbyScreenFixture::TearDown();
    LMCompetitiveData* competitive = LMDataManager::GetInstancePtr()->getCompetitiveData();
    competitive->m_vecFightDuan.clear();
  }
  // The gap between two boxes along x (negative when they overlap).
  static float gapX(const cocos2d::CCRect& left, const cocos2d::CCRect& right) {
    // With a left box ending at 200 and a right one starting at 225 the gap is 25. The order of
    // the arguments matters: swapped, the same boxes give a negative number.
    return right.getMinX() - left.getMaxX();
  }
};

TEST_F(ProfilePanelWindowTest, TheTierLineStandsClearOfTheAvatarAndTheVotesSitUnderIt) {
  LMCompetitiveData* competitive = LMDataManager::GetInstancePtr()->getCompetitiveData();
  FightDisplayEntry group;
  group.strText[4] = "image/Icon/Competitive/Pic_Star_big.png";
  competitive->setFightDisplay(3, group);
  FightDuanEntry tier;
  // Tier 31 with 2 stars must match the pair written into the player's record below, since the
  // profile joins the two.
  tier.iFightDuanID = 31;
  tier.iFightStar = 2;
  tier.strName = "黄金 II";
  competitive->m_vecFightDuan.push_back(tier);
  selfPlayer()->SetNickname("地主老李");
  openFitted();
  NLogic::IPlayerInfoQueries* info = nullptr;
  ASSERT_TRUE(fetchLogicBehavior(&info));
  // A reference, not a copy: the writes below land in the unit's map. They come before the click,
  // so the panel finds them when it opens.
  NLogic::PlayerInfoRecord& self = info->getPlayerInfo(LMDataManager::GetInstancePtr()->getLoginInfoData()->m_uUin);
  self.nFightDuanID = 31;
  self.nFightStar = 2;
  clickOn(control("Panel_headTop_main"));
  settle();
  cocos2d::ui::Widget* panel = control("Panel_gerenxinxi");
  ASSERT_NE(panel, nullptr) << "the head opens the profile";
  ASSERT_TRUE(panel->isVisible());
  // Nothing steps the lobby after this picture, so the colours read from it and the boxes read
  // from the live widgets describe the same moment.
  windowtest::Frame frame(m_window.get(), "lobby_profile.png");
  cocos2d::ui::Widget* avatar = panel->getOffspringByName("Img_avatar_grzl");
  auto* line = dynamic_cast<cocos2d::ui::RichText*>(panel->getOffspringByName("RichText_FightDuanInfon"));
  ASSERT_NE(avatar, nullptr);
  ASSERT_NE(line, nullptr);
  ASSERT_FALSE(line->getElements().empty()) << "the tier is written";
  const cocos2d::CCRect avatarBox = viewinput::WorldBox(avatar);
  const cocos2d::CCRect lineBox = viewinput::WorldBox(line);
  // A line without width could pass the gap check with no letter drawn, so its size is checked
  // first.
  ASSERT_GT(lineBox.size.width, 0.f);
  EXPECT_GE(gapX(avatarBox, lineBox), 20.f)
      << "the tier line (from " << lineBox.getMinX() << ") starts well right of the avatar's frame (to "
      << avatarBox.getMaxX() << ")";
  EXPECT_GE(frame.colourAt(line, 0.5f, 0.5f), 0) << "inside the window";
  // These labels are the tier line's neighbours in the panel; moving the line away from the avatar
  // must not push it over one of them.
  for (const char* neighbour : {"Label_dengji_grzl", "Label_cap_zongduiju_grzl", "Label_cap_shengju_grzl"}) {
    cocos2d::ui::Widget* label = panel->getOffspringByName(neighbour);
    ASSERT_NE(label, nullptr) << neighbour;
    EXPECT_FALSE(lineBox.intersectsRect(viewinput::WorldBox(label))) << "the tier line clear of " << neighbour;
  }

  // Like and dislike under the avatar, side by side, each left of its count.
  cocos2d::ui::Widget* like = panel->getOffspringByName("Button_dianzan_grzl");
  cocos2d::ui::Widget* dislike = panel->getOffspringByName("Button_beicai_grzl");
  cocos2d::ui::Widget* likes = panel->getOffspringByName("Lbl_GoodNum");
  cocos2d::ui::Widget* dislikes = panel->getOffspringByName("Lbl_BadNum");
  ASSERT_TRUE(like && dislike && likes && dislikes);
  for (cocos2d::ui::Widget* vote : {like, dislike}) {
    EXPECT_TRUE(vote->isVisible()) << vote->getName();
    // World y grows upwards, so "under" means that the button's top edge is no higher than the
    // avatar's bottom edge.
    EXPECT_LE(viewinput::WorldBox(vote).getMaxY(), avatarBox.getMinY()) << vote->getName() << " under the avatar";
  }
  // Zero is allowed, so a button may touch its count. gapX looks at x alone; a count on another
  // row would pass too.
  EXPECT_GE(gapX(viewinput::WorldBox(like), viewinput::WorldBox(likes)), 0.f);
  EXPECT_GE(gapX(viewinput::WorldBox(dislike), viewinput::WorldBox(dislikes)), 0.f);
  // Two buttons left undrawn over one plain ground would give the same colour and fail here.
  EXPECT_NE(frame.colourAt(like, 0.5f, 0.5f), frame.colourAt(dislike, 0.5f, 0.5f)) << "two different pictures";
}

}  // namespace
}  // namespace lobbyscreen
