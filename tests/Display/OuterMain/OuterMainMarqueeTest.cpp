// The lobby's notice line where the lobby around it is missing: no provider, a lobby layout
// without the strip, and the welfare centre's hand-over without the marquee unit. The line on
// the real lobby is tested with the lobby scene.
#include <gtest/gtest.h>

#include "Display/Logic/Provider.h"
#include "Display/OuterMain/RecipientOuterMainMarquee.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "support/LogCapture.h"
#include "support/UIFixture.h"

namespace {

class BareRootProvider : public NDisplay::CProvider {
public:
  explicit BareRootProvider(cocos2d::ui::Widget* root) : m_root(root) {}
  cocos2d::ui::Widget* getWidget() override { return m_root; }

private:
  cocos2d::ui::Widget* m_root;
};

class OuterMainMarqueeTest : public enginetest::UIFixture {};

TEST_F(OuterMainMarqueeTest, WithoutItsLobbyTheLineFindsNothingAndAsksNothing) {
  auto* lone = new NDisplay::CRecipientOuterMainMarquee();
  EXPECT_EQ(lone->getSceneFlag(), 10000);
  EXPECT_EQ(lone->getPanelNotice(), nullptr) << "no provider";
  EXPECT_EQ(lone->getNoticeLabel(), nullptr);
  EXPECT_EQ(lone->getRichTextNotice(), nullptr);
  lone->release();

  cocos2d::ui::Layout* root = cocos2d::ui::Layout::create();
  root->setName("Panel_root");
  m_group->addWidget(root);
  BareRootProvider provider(root);
  auto* line = new NDisplay::CRecipientOuterMainMarquee();
  line->init(&provider);
  line->onEnter();
  EXPECT_EQ(line->getPanelNotice(), nullptr) << "a lobby layout without the strip";
  EXPECT_EQ(line->getNoticeLabel(), nullptr);
  EXPECT_EQ(line->getRichTextNotice(), nullptr);
  lmtest::LogCapture logs;
  CEventManager::GetInstancePtr()->SendEvent(NDisplay::CRecipientOuterMainMarquee::kEventShow, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(NDisplay::CRecipientOuterMainMarquee::kEventHideWelfare, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(NDisplay::CRecipientOuterMainMarquee::kEventHide, nullptr);
  step();
  EXPECT_TRUE(logs.contains("null ptr! name=getPanelNotice()")) << "the show says why nothing runs";
  line->onExit();
  line->release();
}

}  // namespace
