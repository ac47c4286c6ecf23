// The red-dot reminders in the lobby and at the table: items switched on and off by the reminder
// data and announced with 100355 reach the widgets of the running scene, their bubbles and
// animations; items whose widget only another scene has wait for it; a rebuilt panel's 100186
// gets every state again; the top items are drawn by the top layer of the scene entered last.
#include "Display/CommonRecipient/RecipientRemindWare.h"

#include <gtest/gtest.h>

#include <string>

#include "Data/Sub/RemindWareData.h"
#include "RetentionWorld.h"
#include "Source/GUI/DelayVisitPanel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace retentiontest {
namespace {

using NDisplay::CRecipientRemindWare;

constexpr const char* kMissionDot = "llcustom@mission_ui_RedDot_ForYunying";
constexpr const char* kBubble = "Bubble_Activity";
constexpr const char* kPlainBubble = "Bubble_Plain";
constexpr const char* kShopDot = "Img_Shop_RedDot";
constexpr const char* kLobbyOnly = "Img_Lobby_RedDot";

// The scene's widgets come from m_extra, which a test steers through m_bLobbyWidgets, so that flag
// has to be set before enter(). Items live in the CRemindWareData singleton and therefore outlast
// a scene change inside one test.
class RemindWareTest : public RetentionFixture {
protected:
  // The reminder data is a singleton shared by the whole process, so it is cleared here and again
  // in TearDown; a leftover item would shift the positions that item() hands out.
  void SetUp() override {
    RetentionFixture::SetUp();
    CRemindWareData::getInstance()->clear();
    m_recipients.push_back([] { return new CRecipientRemindWare(); });
    // Widgets of both scenes; the lobby has one more.
    m_extra = [this](cocos2d::ui::Layout* root) {
      auto* bubble = RetentionScene::panel(root, kBubble, 100, 400, 140, 40);
      // Hidden at the start, as are the other reminder widgets, so a later visible() can only be
      // true because the behaviour showed the widget.
      bubble->setVisible(false);
      auto* body = cocos2d::ui::ImageView::create();
      body->setName(CRecipientRemindWare::kBubbleBody);
      body->setScale9Enabled(true);
      // The widget must stop following its content before setSize, or the content's natural size
      // would win over the 100 x 40 given here.
      body->ignoreContentAdaptWithSize(false);
      body->setSize(cocos2d::CCSize(100, 40));
      bubble->addChild(body);
      auto* label = cocos2d::ui::Label::create();
      label->setName(CRecipientRemindWare::kBubbleLabel);
      label->ignoreContentAdaptWithSize(false);
      label->setSize(cocos2d::CCSize(100, 30));
      body->addChild(label);  // below the body: only the descendant search finds it
      // This bubble has its label directly under the panel and no body image, so it covers the
      // case where a text is set but nothing can be resized.
      auto* plain = RetentionScene::panel(root, kPlainBubble, 300, 400, 140, 40);
      plain->setVisible(false);
      auto* plainLabel = cocos2d::ui::Label::create();
      plainLabel->setName(CRecipientRemindWare::kBubbleLabel);
      plain->addChild(plainLabel);
      auto* dot = cocos2d::ui::ImageView::create();
      dot->setName(kShopDot);
      dot->setVisible(false);
      auto* count = cocos2d::ui::Label::create();
      count->setName(CRecipientRemindWare::kBubbleLabel);
      dot->addChild(count);
      root->addChild(dot);
      // The flag is read when the lambda runs, not when SetUp stores it; a test can therefore give
      // the table and the lobby different widgets.
      if (m_bLobbyWidgets) {
        auto* lobby = cocos2d::ui::ImageView::create();
        lobby->setName(kLobbyOnly);
        lobby->setVisible(false);
        root->addChild(lobby);
      }
    };
    m_dots.listen(LM_EV_UIE_NOTIFY_RED_DOT);
  }
  void TearDown() override {
    CRemindWareData::getInstance()->clear();
    RetentionFixture::TearDown();
  }

  // An item of the reminder table at the next position.
  TRemindWareItem* item(const char* name, const char* text = "", const char* anim = "") {
    // Both maps have to agree: the position is the map's size plus one, so the first item gets 1
    // and the second 2. This holds as long as nothing is removed in between. The item starts
    // switched off and is not yet in the pending list.
    CRemindWareData* data = CRemindWareData::getInstance();
    TRemindWareItem* created = data->createItem();
    created->strName = name;
    created->strText = text;
    created->strAnim = anim;
    const auto index = static_cast<int16_t>(data->m_mapIndexToItem.size() + 1);
    data->m_mapIndexToItem[index] = created;
    data->m_mapNameToIndex[name] = index;
    return created;
  }
  // What a panel or behaviour does after changing an item.
  static void changed(TRemindWareItem* changedItem) {
    // The returned index is dropped on purpose. The call is made for its side effect of putting
    // the item on m_vecChangedItems; without it the check event below would find nothing to do for
    // this item.
    CRemindWareData::getInstance()->indexOf(changedItem);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
  }
  static size_t pending() { return CRemindWareData::getInstance()->m_vecChangedItems.size(); }
  // Looks in the scene running at the time of the call, so a pointer kept from before an enter()
  // must not be used for the new scene.
  cocos2d::ui::Widget* widget(const char* name) { return FindIn(scene()->getWidget(), name); }
  // A missing widget also gives false, so an expected false does not tell hidden from absent.
  bool visible(const char* name) {
    cocos2d::ui::Widget* w = widget(name);
    return w && w->isVisible();
  }
  // Builds the line the probe records: event number, widget name, 1 or 0, count. The shop's dot
  // switched on with a count of 3 ends in ",Img_Shop_RedDot,1,3".
  static std::string dot(const char* name, bool on, int count) {
    return std::to_string(LM_EV_UIE_NOTIFY_RED_DOT) + "," + name + "," + (on ? "1" : "0") + "," + std::to_string(count);
  }

  RetentionLocalProbe m_dots;
  bool m_bLobbyWidgets = true;
};

TEST_F(RemindWareTest, AnItemWhoseWidgetOnlyTheLobbyHasWaitsAtTheTableForTheLobby) {
  m_bLobbyWidgets = false;
  enter(LMSceneManager::kGameScene);
  TRemindWareItem* lobbyDot = item(kLobbyOnly);
  TRemindWareItem* shop = item(kShopDot);
  // The two items are switched on through different flags, which shows that either bOperateShow or
  // bScheduleShow is enough alone.
  lobbyDot->bOperateShow = true;
  shop->bScheduleShow = true;
  shop->nCount = 3;
  changed(lobbyDot);
  changed(shop);
  EXPECT_EQ(m_dots.heard, (Lines{dot(kShopDot, true, 3)})) << "the table has the shop's dot only";
  EXPECT_TRUE(visible(kShopDot));
  // The shop's item left the list once it was handled; the lobby's item stays because no widget of
  // that name exists at the table.
  ASSERT_EQ(pending(), 1u);
  EXPECT_EQ(CRemindWareData::getInstance()->m_vecChangedItems[0], lobbyDot);

  m_dots.heard.clear();
  m_bLobbyWidgets = true;
  enter(LMSceneManager::kOuterMainScene);
  EXPECT_TRUE(visible(kLobbyOnly));
  EXPECT_EQ(m_dots.heard, (Lines{dot(kLobbyOnly, true, 0)})) << "announced once, on entering";
  EXPECT_EQ(pending(), 0u);
  // A second check with an empty list must not repeat the announcement, so the count of heard
  // lines stays at 1.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
  EXPECT_EQ(m_dots.heard.size(), 1u) << "nothing pending any more";
}

TEST_F(RemindWareTest, AnItemSwitchedOffHidesItsWidgetAndTellsTheListeners) {
  enter();
  TRemindWareItem* shop = item(kShopDot);
  shop->bOperateShow = true;
  changed(shop);
  ASSERT_TRUE(visible(kShopDot));
  shop->bOperateShow = false;
  changed(shop);
  EXPECT_FALSE(visible(kShopDot));
  EXPECT_EQ(m_dots.heard, (Lines{dot(kShopDot, true, 0), dot(kShopDot, false, 0)}));

  // An item is also on while one of its children is.
  TRemindWareItem* child = item(kLobbyOnly);
  // The shop's own flags are both off at this point, so its dot can come back only through the
  // child. The child itself is never queued; changing it has to be followed by queuing the parent.
  ASSERT_TRUE(shop->addChild(child));
  child->bScheduleShow = true;
  changed(shop);
  EXPECT_TRUE(visible(kShopDot));
}

TEST_F(RemindWareTest, AFullCheckAnnouncesEveryItemWithAWidgetAndLeavesThePendingListAlone) {
  m_bLobbyWidgets = false;
  enter(LMSceneManager::kGameScene);
  TRemindWareItem* shop = item(kShopDot);
  TRemindWareItem* lobbyDot = item(kLobbyOnly);
  TRemindWareItem* plain = item(kPlainBubble, "New!");
  shop->bOperateShow = true;
  plain->bOperateShow = true;
  // Queued without the check event, so there is one pending item that the full check could wrongly
  // consume.
  CRemindWareData::getInstance()->indexOf(lobbyDot);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT, nullptr);
  // The lines are compared in order: the shop stands at position 1 and the plain bubble at 3,
  // while the lobby's item at 2 has no widget here and is passed over.
  EXPECT_EQ(m_dots.heard, (Lines{dot(kShopDot, true, 0), dot(kPlainBubble, true, 0)}));
  EXPECT_TRUE(visible(kShopDot));
  EXPECT_TRUE(visible(kPlainBubble));
  auto* label = dynamic_cast<cocos2d::ui::Label*>(widget(kPlainBubble)->getChildByName("Lbl_Content"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringValue(), "New!");
  EXPECT_EQ(pending(), 1u);

  // Off items are announced too.
  m_dots.heard.clear();
  // The flag changes without changed() being called: a full check reads the present state of the
  // items and does not need them queued.
  shop->bOperateShow = false;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT, nullptr);
  EXPECT_EQ(m_dots.heard, (Lines{dot(kShopDot, false, 0), dot(kPlainBubble, true, 0)}));
  EXPECT_FALSE(visible(kShopDot));
}

// The bubble's body follows its text: at least 138 wide, else the text and a margin of 26.
struct BubbleCase {
  const char* text;
  // True when the natural text width is above 112, which is the minimum body width 138 less the
  // margin 26.
  bool wide;
};

class RemindWareBubble : public RemindWareTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(RemindWareBubble, TheBodyFollowsTheTextWidth) {
  enter();
  TRemindWareItem* bubble = item(kBubble, GetParam().text);
  bubble->bAutoSize = true;
  bubble->bOperateShow = true;
  changed(bubble);
  ASSERT_TRUE(visible(kBubble));
  auto* label = dynamic_cast<cocos2d::ui::Label*>(widget("Lbl_Content"));
  auto* body = dynamic_cast<cocos2d::ui::ImageView*>(widget("Img_Body"));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(label->getStringValue(), GetParam().text);
  // A short text leaves the label at a fixed size, and getSize would then return that size.
  // Following the content again gives the natural width that the expectations below are built on.
  label->ignoreContentAdaptWithSize(true);
  const float textWidth = label->getSize().width;
  // Guards the case itself: with another font the text could fall on the other side of 112 and the
  // wrong branch would be checked. A text 200 wide needs a body of 226.
  ASSERT_EQ(textWidth > 112.f, GetParam().wide) << "the case's text is " << textWidth << " wide";
  if (GetParam().wide) {
    EXPECT_FLOAT_EQ(body->getSize().width, textWidth + 26.f);
  } else {
    EXPECT_FLOAT_EQ(body->getSize().width, 138.f);
  }
  // Only the width follows the text; the height is still the 40 set when the scene was built.
  EXPECT_FLOAT_EQ(body->getSize().height, 40.f);
}

INSTANTIATE_TEST_SUITE_P(Texts, RemindWareBubble,
                         ::testing::Values(BubbleCase{"Hi", false},
                                           BubbleCase{"A much longer bubble text for the activity", true}));

TEST_F(RemindWareTest, AShortBubbleTextGetsItsLabelBackToTheFixedSize) {
  enter();
  TRemindWareItem* bubble = item(kBubble, "Hi");
  bubble->bAutoSize = true;
  bubble->bOperateShow = true;
  changed(bubble);
  auto* label = dynamic_cast<cocos2d::ui::Label*>(widget("Lbl_Content"));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isIgnoreContentAdaptWithSize()) << "back to a fixed size";

  // The scene is not rebuilt, so the same label pointer stays good and the new text has to reach a
  // bubble that is already showing.
  bubble->strText = "A much longer bubble text for the activity";
  changed(bubble);
  EXPECT_TRUE(label->isIgnoreContentAdaptWithSize()) << "a long text keeps its natural size";
}

TEST_F(RemindWareTest, EnteringASceneReplaysTheAnimationsOfTextItemsOnImages) {
  // The three items are made before the scene and never queued, so whatever happens on entering
  // comes from the replay and not from the pending list. One is on and sits on an image, one is
  // off, and one is on but sits on a layout, which plays no animation.
  TRemindWareItem* shop = item(kShopDot, "9", "Anim_Shop");
  TRemindWareItem* off = item(kLobbyOnly, "x", "Anim_Off");
  TRemindWareItem* silent = item(kPlainBubble, "New!", "Anim_Layout");
  shop->bOperateShow = true;
  silent->bOperateShow = true;
  (void)off;
  enter();
  EXPECT_EQ(scene()->played, (Lines{"Anim_Shop"})) << "on, with a text and on an image";
  EXPECT_TRUE(visible(kShopDot));
  auto* count = dynamic_cast<cocos2d::ui::Label*>(widget(kShopDot)->getChildByName("Lbl_Content"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->getStringValue(), "9");
  EXPECT_EQ(pending(), 0u);

  enter(LMSceneManager::kGameScene);
  EXPECT_EQ(scene()->played, (Lines{"Anim_Shop"})) << "again in the next scene";
}

TEST_F(RemindWareTest, TheTopLayerBelongsToTheSceneEnteredLast) {
  TRemindWareItem* shop = item(kShopDot);
  CRemindWareData::getInstance()->m_vecTopItems.push_back(shop);
  // No scene has a widget of this name. The layer has to skip it, which is why one widget is
  // expected from two top items.
  CRemindWareData::getInstance()->m_vecTopItems.push_back(item("Img_Nowhere"));
  enter();
  LMDelayVisitPanel* layer = CRecipientRemindWare::getTopLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getParent(), scene()->getBody(1));
  ASSERT_EQ(layer->getDelayVisitWidgets().size(), 1u);
  EXPECT_EQ(layer->getDelayVisitWidgets()[0], widget(kShopDot));

  // Kept for comparing addresses only; after the next enter() it must not be dereferenced.
  cocos2d::ui::Widget* lobbyBody = scene()->getBody(1);
  enter(LMSceneManager::kGameScene);
  LMDelayVisitPanel* tableLayer = CRecipientRemindWare::getTopLayer();
  ASSERT_NE(tableLayer, nullptr);
  EXPECT_EQ(tableLayer->getParent(), scene()->getBody(1));
  EXPECT_NE(tableLayer->getParent(), lobbyBody);
  ASSERT_EQ(tableLayer->getDelayVisitWidgets().size(), 1u);
  EXPECT_EQ(tableLayer->getDelayVisitWidgets()[0], widget(kShopDot));
}

}  // namespace
}  // namespace retentiontest
