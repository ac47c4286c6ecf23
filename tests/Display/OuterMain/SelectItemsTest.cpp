// Room and session items: a room item's texts from its scene record on the shipped template,
// the order of its own scaling and its owner's listener, and what a click on a room does: the
// entry through the room unit, the download wait while the table's package is missing, nothing
// for a room the configuration no longer holds.
#include <gtest/gtest.h>

#include "Display/OuterMain/SelectPanels/LMSelectPlayRoomNew.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "Source/GUI/CustomListView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "support/LobbyScreen.h"

namespace lobbyscreen {
namespace {

using NDisplay::LMSelectPlayRoomNew;
using NDisplay::UIRoomItem;

// Notes the content's scale when the owner's listener hears a touch.
class ScaleProbe : public cocos2d::CCObject {
public:
  // Each entry reads "type@scale" with the scale as it stands during the call, so it shows whether
  // the item had already scaled. A sender that is no room item is noted with scale -1.
  void onItem(cocos2d::ui::Widget* pItem, int nType) {
    auto* room = dynamic_cast<UIRoomItem*>(pItem);
    heard.push_back(std::to_string(nType) + "@" + std::to_string(room ? room->getItemRoot()->getScale() : -1.f));
  }
  std::vector<std::string> heard;
};

class SelectItemsTest : public LobbyScreenFixture {
protected:
  // The lobby may open on a mode's own panel, where the mode buttons are out of reach, hence the
  // way back first. The item lookups below rely on this having run.
  LMSelectPlayRoomNew* openRooms() {
    openLobby();
    if (!control("Panel_SelectArea_New", "Panel_SelectPlay")->isVisible()) backToModes();
    clickOn(modeButton(1));
    settle();
    return panel<LMSelectPlayRoomNew>();
  }
  // Counts list positions from 0: with the configured rooms, position 3 is scene 1004. Null when
  // the entry is not a room item.
  UIRoomItem* item(int index) {
    return dynamic_cast<UIRoomItem*>(
        panel<LMSelectPlayRoomNew>()->getRoomList()->getItem(static_cast<unsigned>(index)));
  }
  static std::string text(cocos2d::ui::Widget* root, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(root->getOffspringByName(name));
    return label ? label->getStringValue() : "<none>";
  }
};

TEST_F(SelectItemsTest, ARoomItemShowsItsRecord) {
  openRooms();
  cocos2d::ui::Widget* templ = control("Panel_SelectRoom_04", LMSelectPlayRoomNew::kTemplate);
  ASSERT_NE(templ, nullptr);
  struct Case {
    int64_t low, up;
    // Shown in whole percent, a hundred to one and cut down: 150 gives "+1%", 250 gives "+2%".
    // Zero and below hide the addition.
    int scoreUp;
    const char* beans;
    const char* addition;  // "" when hidden
  };
  // An upper bound of 0 or -1 means an open range. In a closed one both ends are shortened: 10000
  // and 25000 become 1万 and 2.5万. 1500 stays written out.
  const Case cases[] = {
      {50000, 0, 150, "5万豆以上", "+1%"},
      {1500, -1, 0, "1500豆以上", ""},
      {2000, 200000000, -5, "2千-2亿豆", ""},
      {10000, 25000, 250, "1万-2.5万豆", "+2%"},
  };
  int id = 5001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beans);
    LMOneSceneData scene;
    scene.unSceneID = static_cast<uint32_t>(id);
    scene.strShowIconName = "gaoji";
    scene.nBaseScore = 50;
    scene.n64BeanShowLow = c.low;
    scene.n64BeanShowUp = c.up;
    scene.nRoomTypeScoreUp = c.scoreUp;
    scene.unOnlineNumber = 42;
    outer()->m_vecSceneData.push_back(scene);
    // The item is handed the record's address, so it is taken after the push_back, which may move
    // the records. The checks on this item end before the next case grows the vector again.
    UIRoomItem* room = UIRoomItem::create(templ->clone(), &outer()->m_vecSceneData.back());
    ASSERT_NE(room, nullptr);
    room->retain();
    cocos2d::ui::Widget* content = room->getItemRoot();
    EXPECT_EQ(room->getSceneID(), id);
    EXPECT_EQ(text(content, "Lab_DouziNum"), c.beans);
    EXPECT_EQ(text(content, "Lab_difen"), "50");
    // The base score appears twice, and text() reads only a Label, so the atlas digits need their
    // own cast.
    EXPECT_EQ(dynamic_cast<cocos2d::ui::LabelAtlas*>(content->getOffspringByName("LabelAtlas_difen"))->getStringValue(),
              "50");
    EXPECT_EQ(text(content, "Lab_PlayerNum"), "42");
    EXPECT_EQ(content->getOffspringByName("Img_RoomAdd")->isVisible(), *c.addition != 0);
    if (*c.addition) {
      EXPECT_EQ(text(content, "Lab_RoomAdd"), c.addition);
    }
    EXPECT_FALSE(content->getOffspringByName("Img_ItemSelect")->isVisible());
    auto* title = dynamic_cast<cocos2d::ui::ImageView*>(content->getOffspringByName("Img_ItemTitle"));
    // The record's icon name is the last part of the picture's file name.
    EXPECT_EQ(title->getTextureFile(), "image/Icon/SelectPlay/room_title_gaoji.png");
    EXPECT_EQ(room->getContentSize().width, templ->getSize().width);
    room->release();
    ++id;
  }
}

TEST_F(SelectItemsTest, TheOwnerHearsATouchAfterTheItemScaled) {
  openRooms();
  ScaleProbe probe;
  UIRoomItem* room = item(2);
  room->setTouchListener(&probe, static_cast<NDisplay::UISelectItem::SEL_ItemTouch>(&ScaleProbe::onItem));
  moveOnto(room);
  moveAway();
  moveOnto(room);
  pressOn(room);
  const std::string hover = std::to_string(UIRoomItem::kHoverScale);
  // Were the listener told before the scaling, each entry would carry the scale of the step before
  // it. The second hover makes the press start from the hover scale.
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"6@" + hover, "7@" + std::to_string(1.f), "6@" + hover,
                                                   "0@" + std::to_string(UIRoomItem::kPressScale)}));
  // The content scales about its centre.
  EXPECT_FLOAT_EQ(room->getItemRoot()->getAnchorPoint().x, 0.5f);
  EXPECT_FLOAT_EQ(room->getItemRoot()->getPositionX(), room->getSize().width / 2);
}

TEST_F(SelectItemsTest, ARoomClickEntersThroughTheRoomUnit) {
  openRooms();
  // Set beforehand so that the click can be seen to clear it.
  LMDataManager::GetInstancePtr()->m_bClickedQuickStart = true;
  log.clear();
  clickOn(item(3));
  EXPECT_FALSE(LMDataManager::GetInstancePtr()->m_bClickedQuickStart);
  EXPECT_EQ(outer()->m_nCurSelectSceneID, 1004);
  // The filter also lets the download request through, so equality proves one entry and no wait.
  EXPECT_EQ(only({"check", "lm_mainUI 8"}), Log{"check 1004"}) << "one entry";
}

TEST_F(SelectItemsTest, WhileTheTablePackageIsMissingAClickWaitsForTheDownload) {
  openRooms();
  m_program.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                NLogic::CGameLogicComponent::PackageName(2) + "=doing\n");
  outer()->m_nCurSelectSceneID = 0;  // the quick start's recommendation is not a room click
  log.clear();
  clickOn(item(0));
  // The wait takes the place of the entry: no "check" is logged, and the selected scene keeps its
  // 0.
  EXPECT_EQ(only({"check", "lm_mainUI 8"}), Log{"lm_mainUI 8,100547"});
  EXPECT_EQ(outer()->m_nCurSelectSceneID, 0);
}

TEST_F(SelectItemsTest, ARoomGoneAfterAReloadEntersNothing) {
  openRooms();
  // Fetched before the reload, so this item was built from the old record.
  UIRoomItem* room = item(1);
  // The configuration is read again: new records in new memory, scene 1002 gone.
  configure(4);
  auto& scenes = outer()->m_vecSceneData;
  scenes.erase(scenes.begin() + 1);
  // Asks for a smaller block, which usually moves the remaining records once more, so an address
  // kept from earlier no longer fits.
  scenes.shrink_to_fit();
  log.clear();
  clickOn(room);
  EXPECT_TRUE(only({"check", "lm_mainUI 8"}).empty());
  // Another room still enters.
  clickOn(item(2));
  // Scene 1003 now sits at index 1 of the records but still at position 2 of the list, so the
  // entry must go by scene id, not by position.
  EXPECT_EQ(only({"check"}), Log{"check 1003"});
}

}  // namespace
}  // namespace lobbyscreen
