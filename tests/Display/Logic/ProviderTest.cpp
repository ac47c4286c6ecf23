// Providers and recipients: broadcasts, event dispatch through the real buses, ready resources,
// look-ups, clean-up, re-entry, layouts and the widget helpers.
#include <gtest/gtest.h>

#include "Display/Logic/Provider.h"
#include "Display/Logic/Recipient.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "DisplayFixture.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LogCapture.h"

namespace displaytest {
namespace {

// Exercises how a provider drives its recipients, by direct calls and through the real buses. An
// event sent to "lm_mainUI" passes through the event centre to the neighbours' offerOn and from
// there into dispatchEvent, so tests using that path set m_neighbours.provider first. Recipients
// answer by writing to the fixture's log, which is compared as a whole to prove order, count and
// absence. The provider deletes or releases its recipients when it is destroyed, so the pointers
// that addThree keeps are borrowed and valid only while that provider lives.
class ProviderTest : public DisplayFixture {
protected:
  // Three recipients A, B, C in that order, built and added as the scenes do.
  void addThree(TestProvider& provider, int localEvent = 0) {
    for (const char* name :
         {"class NDisplay::CRecipientA", "class NDisplay::CRecipientB", "class NDisplay::CRecipientC"}) {
      auto* recipient = new TestRecipient(&log, name, localEvent);
      // Gives the recipient its provider, which it then reports as its local event sender. Adding
      // alone does not do this: the layout test below gets null from getOrCreateLayout until init
      // has run.
      recipient->init(&provider);
      provider.addRecipient(recipient);
      recipients.push_back(recipient);
    }
  }
  // Builds the parameter of a resource-ready event, with the resource name in strParam1. Receivers
  // take a pointer, so callers keep the result in a local that lives through the call.
  LMFramework::LMEventParamBase ready(const std::string& name) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = name;
    return param;
  }
  std::vector<TestRecipient*> recipients;
};

TEST_F(ProviderTest, EmptyProviderLogsEveryBroadcastAndFindsNothing) {
  // Created before the provider so that it also sees the line written during construction.
  lmtest::LogCapture capture;
  TestProvider provider;
  provider.onProviderInit();
  EXPECT_EQ(provider.onProviderEnter(), 0);
  EXPECT_EQ(provider.onProviderEnterFinish(), 0);
  EXPECT_EQ(provider.onProviderExit(), 0);
  // True means that nobody consumed the event, which is the only possible outcome without
  // recipients.
  EXPECT_TRUE(provider.dispatchEvent(LM_EV_TP_UI_EVENT, 5, nullptr, 0, 0));
  EXPECT_EQ(provider.getRecipientByName("CRecipientGive"), nullptr);
  // The construct line is checked without a name, because virtual calls made while a base
  // constructor runs cannot reach TestProvider's getName.
  for (const char* text :
       {"[onProviderInit]: [[UICtrl]] class NDisplay::CTestProvider",
        "[onProviderEnter]: [[UICtrl]] class NDisplay::CTestProvider",
        "[onProviderEnterFinish]: [[UICtrl]] class NDisplay::CTestProvider",
        "[onProviderExit]: [[UICtrl]] class NDisplay::CTestProvider", "[onProviderConstruct]: [[UICtrl]]"})
    EXPECT_TRUE(capture.contains(text)) << text;
}

TEST_F(ProviderTest, BroadcastsReachEveryRecipientInOrderAndCountThem) {
  lmtest::LogCapture capture;
  TestProvider provider;
  // A null recipient is dropped, so the broadcasts below count 3 and not 4.
  provider.addRecipient(nullptr);
  addThree(provider);
  EXPECT_EQ(provider.onProviderEnter(), 3);
  EXPECT_EQ(provider.onProviderEnterFinish(), 3);
  EXPECT_EQ(provider.notifyAnimationStart(nullptr), 3);
  EXPECT_EQ(provider.onProviderExit(), 3);
  // Each broadcast finishes with A, B and C before the next one starts, which gives four groups of
  // three entries.
  EXPECT_EQ(log,
            (Log{"CRecipientA enter", "CRecipientB enter", "CRecipientC enter", "CRecipientA enterFinish",
                 "CRecipientB enterFinish", "CRecipientC enterFinish", "CRecipientA animStart", "CRecipientB animStart",
                 "CRecipientC animStart", "CRecipientA exit", "CRecipientB exit", "CRecipientC exit"}));
  EXPECT_TRUE(capture.contains("[onEnter]: [[UICtrl]] class NDisplay::CRecipientB"));
  EXPECT_TRUE(capture.contains("[onExit]: [[UICtrl]] class NDisplay::CRecipientC"));
  EXPECT_EQ(recipients[0]->getEnterExitState(), 2);
  EXPECT_EQ(recipients[0]->getLocalEventSender(), &provider);
}

TEST_F(ProviderTest, EventThroughTheMainUIStopsAtTheRecipientThatConsumesIt) {
  TestProvider provider;
  addThree(provider);
  // Makes B's onEvent return false for 4242, and false is what stops the dispatch.
  recipients[1]->m_consumes.insert(4242);
  m_neighbours.provider = &provider;
  // dispatchEvent returns false here and offerOn negates it, so true from the bus means handled. C
  // has no entry because the dispatch ended at B.
  EXPECT_TRUE(sendToMainUI(LM_EV_TP_UI_EVENT, 4242));
  EXPECT_EQ(log, (Log{"CRecipientA event 9,4242", "CRecipientB event 9,4242"}));
  log.clear();
  // Called directly, the result has the opposite sense to the bus: true says that all three
  // recipients let the event pass.
  EXPECT_TRUE(provider.dispatchEvent(LM_EV_TP_UI_EVENT, 4243, nullptr, 0, 0)) << "nobody consumed it";
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(ProviderTest, ResourceReadyTellsTheCacheThenTheNamedListThenEveryResourceListener) {
  // The key file makes ui/shop.json known to the cache but not yet ready, so its flag stays false
  // until the event below arrives.
  m_dir.write("KeyFilesAll.ctt", "ui/shop.json\n");
  CWidgetCache::getInstance()->loadKeyFilesFrom(m_dir.path() + "/");
  ASSERT_FALSE(CWidgetCache::getInstance()->getRegisteredLayouts().at("ui/shop.json"));
  TestProvider provider;
  addThree(provider);
  // Registered as C, A, C: the repeat is dropped and the first position kept, so C hears before A
  // although A joined the provider first.
  provider.registerUpdate("ui/shop.json", recipients[2]);
  provider.registerUpdate("ui/shop.json", recipients[0]);
  provider.registerUpdate("ui/shop.json", recipients[2]);
  // An empty name listens to every resource and also makes a list under the empty name. The repeat
  // on the next line leaves both at one entry.
  provider.registerUpdate("", recipients[1]);
  provider.registerUpdate("", recipients[1]);
  EXPECT_EQ(provider.getAllResourceListeners().size(), 1u);
  EXPECT_EQ(provider.getUpdateLists().at("").size(), 1u);
  m_neighbours.provider = &provider;
  lmtest::LogCapture capture;
  LMFramework::LMEventParamBase param = ready("ui/shop.json");
  // One send causes two rounds: the ready calls to C, A and B, then the ordinary event to A, B and
  // C. Handling the resource does not consume the event.
  sendToMainUI(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, &param);
  EXPECT_TRUE(CWidgetCache::getInstance()->getRegisteredLayouts().at("ui/shop.json"));
  EXPECT_TRUE(capture.contains("NDisplay::CProvider::onResourceReady, ui/shop.json"));
  EXPECT_EQ(log,
            (Log{"CRecipientC ready ui/shop.json", "CRecipientA ready ui/shop.json", "CRecipientB ready ui/shop.json",
                 "CRecipientA event 10,100360", "CRecipientB event 10,100360", "CRecipientC event 10,100360"}));

  struct Case {
    std::string name;
    Log heard;
  };
  const Case kCases[] = {
      {"ui/unknown.json", {"CRecipientB ready ui/unknown.json"}},
      // The empty name's own list and the every-resource set both hold B.
      {"", {"CRecipientB ready ", "CRecipientB ready "}},
  };
  for (const Case& c : kCases) {
    log.clear();
    LMFramework::LMEventParamBase p = ready(c.name);
    // Calling the handler directly skips the ordinary dispatch, so only ready entries appear. For
    // ui/unknown.json no named list exists, and B hears it once through the every-resource set.
    EXPECT_TRUE(provider.onResourceReady(&p));
    EXPECT_EQ(log, c.heard) << c.name;
  }
  // The cache only logs a name that its key file did not list; the listeners were told all the
  // same.
  EXPECT_TRUE(capture.contains("[resourceReady]: widget not registered! name=ui/unknown.json"));
  // A null parameter is accepted and gives the same result as an event that nobody consumed.
  EXPECT_TRUE(provider.onResourceReady(nullptr));
}

TEST_F(ProviderTest, BodiesAndRecipientsAreFoundByName) {
  TestProvider provider;
  // The lambda must not capture, since loadScreen takes a plain function pointer. It adds a body
  // with the right name but the wrong widget type.
  provider.m_pRoot = loadScreen(2, "ui/bodies.json",
                                [](lmtest::LayoutBuilder::Widget& root) { root.child("Button", "Panel_body_3"); });
  ASSERT_NE(provider.m_pRoot, nullptr);
  EXPECT_EQ(provider.getBody(1)->getName(), "Panel_body_1");
  EXPECT_NE(provider.getBody(2), nullptr);
  EXPECT_EQ(provider.getBody(3), nullptr) << "not a layout";
  EXPECT_EQ(provider.getBody(4), nullptr);

  auto* give = new TestRecipient(&log, "class NDisplay::CRecipientGive");
  auto* outside = new TestRecipient(&log, "class NLogic::CRecipientBid");
  provider.addRecipient(outside);
  provider.addRecipient(give);
  // The name is compared with what follows "class NDisplay::", so "CRecipientGive" matches while
  // the spelling with its namespace, tried below, does not.
  EXPECT_EQ(provider.getRecipientByName("CRecipientGive"), give);
  EXPECT_EQ(provider.getRecipientByName("CRecipientBid"), nullptr) << "only NDisplay names are compared";
  EXPECT_EQ(provider.getRecipientByName("NDisplay::CRecipientGive"), nullptr);
}

TEST_F(ProviderTest, ClearingReleasesEngineObjectsAndDeletesTheRest) {
  lmtest::LogCapture capture;
  TestObjectRecipient* object = nullptr;
  {
    TestProvider provider;
    auto* plain = new TestRecipient(&log, "class NDisplay::CPlain", LM_EV_LOCAL_UI_RESIZE_FINISH);
    object = new TestObjectRecipient(&log, "class NDisplay::CObject", LM_EV_LOCAL_UI_RESIZE_FINISH);
    object->retain();  // kept to see the provider's release
    provider.addRecipient(plain);
    provider.addRecipient(object);
    provider.registerUpdate("", plain);
    // Neither recipient had init called, yet entering subscribes both. The assertion after it
    // makes sure there is a subscription for the clean-up to remove.
    provider.onProviderEnter();
    ASSERT_TRUE(object->isRegisteredEvent(LM_EV_LOCAL_UI_RESIZE_FINISH));
  }
  EXPECT_TRUE(capture.contains("[clearRecipientList]: remove recipients cout:2"));
  EXPECT_TRUE(capture.contains("[clearRecipientList]: del obj_1:class NDisplay::CPlain"));
  // The logged ref:2 is one reference from creation plus the one retained above; the release
  // leaves the 1 checked below.
  EXPECT_TRUE(capture.contains("[clearRecipientList]: release obj_2:class NDisplay::CObject ref:2"));
  EXPECT_TRUE(capture.contains("[onProviderDestory]: [[UICtrl]]"));
  EXPECT_EQ(object->retainCount(), 1u);
  EXPECT_FALSE(object->isRegisteredEvent(LM_EV_LOCAL_UI_RESIZE_FINISH)) << "unsubscribed before release";
  log.clear();
  // A subscription left behind would call into the deleted plain recipient or add an entry for the
  // surviving object.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, nullptr);
  EXPECT_TRUE(log.empty());
  object->release();
  EXPECT_EQ(log, Log{"CObject destroyed"});
}

TEST_F(ProviderTest, ReenteringSubscribesAnewAndLaysOutAgain) {
  TestProvider provider;
  provider.m_pRoot = loadScreen(1);
  auto* recipient = new TestRecipient(&log, "class NDisplay::CPanel", LM_EV_LOCAL_UI_RESIZE_FINISH);
  recipient->init(&provider);
  provider.addRecipient(recipient);
  cocos2d::ui::Widget* body = provider.getBody(1);
  // Added once, before the loop. The second round is laid out as well, so the recipient's own
  // onExit keeps its full-screen widgets.
  recipient->addFullScreenWidget(body);
  NDisplay::CResizeManager* manager = NDisplay::CResizeManager::getInstance();
  for (int round = 0; round < 2; ++round) {
    // Shrinks the body so that its width can match the manager's only if onEnter lays it out
    // again.
    body->setSize(cocos2d::CCSize(1, 1));
    recipient->onEnter();
    EXPECT_TRUE(manager->hasResizable(recipient));
    EXPECT_EQ(body->getSize().width, manager->getBodySize().width) << "laid out on enter, round " << round;
    log.clear();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, nullptr);
    // Both rounds expect exactly one entry; a subscription surviving round 0 would produce two in
    // round 1.
    EXPECT_EQ(log, Log{"CPanel local 100089"}) << round;
    recipient->onExit();
    EXPECT_FALSE(manager->hasResizable(recipient));
    log.clear();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_RESIZE_FINISH, nullptr);
    EXPECT_TRUE(log.empty()) << "nothing stays subscribed off screen";
  }
}

TEST_F(ProviderTest, SceneExitForgetsTheUnretainedRootAndFullScreenWidgets) {
  TestProvider provider;
  provider.m_pRoot = loadScreen(1);
  TestProvider other;
  other.m_pRoot = loadScreen(1, "ui/other.json");
  auto* recipient = new TestRecipient(&log, "class NDisplay::CPanel");
  recipient->init(&provider);
  provider.addRecipient(recipient);
  recipient->addFullScreenWidget(provider.getBody(1));
  NDisplay::CResizeManager* manager = NDisplay::CResizeManager::getInstance();
  // Puts a different scene's root in the manager, so the first exit must compare roots and not
  // simply clear the field.
  manager->setRootWidget(other.m_pRoot);
  provider.onProviderEnter();
  provider.onProviderExit();
  // Unlike the recipient's onExit in the test above, the provider's exit empties this list, so
  // widgets must be added again before the next enter.
  EXPECT_TRUE(recipient->getFullScreenWidgets().empty());
  EXPECT_EQ(manager->getRootWidget(), other.m_pRoot) << "another scene's root stays";
  manager->setRootWidget(provider.m_pRoot);
  // Now the manager holds this provider's own root, and the exit resets it to null.
  provider.onProviderExit();
  EXPECT_EQ(manager->getRootWidget(), nullptr);
}

TEST_F(ProviderTest, GetOrCreateLayoutFindsOrLoadsUnderTheParent) {
  TestProvider provider;
  provider.m_pRoot = loadScreen(1, "ui/screen.json", [](lmtest::LayoutBuilder::Widget& root) {
    // Panel_inner sits one level down, so finding it shows that the look-up goes deeper than
    // direct children.
    root.child("Layout", "Panel_holder").child("Layout", "Panel_inner");
    root.child("Button", "Btn_notLayout");
  });
  lmtest::LayoutBuilder part(400, 300);
  part.root("Layout", "Panel_part").size(400, 300).child("Button", "Btn_inside");
  m_dir.write("ui/part.json", part.json());
  lmtest::LayoutBuilder button(10, 10);
  button.root("Button", "Btn_root");
  m_dir.write("ui/button.json", button.json());

  auto* recipient = new TestRecipient(&log, "class NDisplay::CPanel");
  provider.addRecipient(recipient);
  cocos2d::ui::Widget* root = provider.m_pRoot;
  EXPECT_EQ(recipient->getOrCreateLayout("Panel_inner", root, "ui/part.json"), nullptr) << "no provider yet";
  recipient->init(&provider);
  // The file's root is named Panel_part, so the name Panel_inner on the result proves that the
  // existing widget was returned.
  cocos2d::ui::Layout* inner = recipient->getOrCreateLayout("Panel_inner", root, "ui/part.json");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->getName(), "Panel_inner") << "found, nothing loaded";
  // The name exists but belongs to a button, so the result is null even though the file could
  // supply a layout.
  EXPECT_EQ(recipient->getOrCreateLayout("Btn_notLayout", root, "ui/part.json"), nullptr);
  // Nothing under the root has this name yet, so the file is loaded and its root attached to the
  // given parent; that is why the repeated call finds the same widget.
  cocos2d::ui::Layout* made = recipient->getOrCreateLayout("Panel_part", root, "ui/part.json");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getWidgetParent(), root);
  EXPECT_EQ(recipient->getOrCreateLayout("Panel_part", root, "ui/part.json"), made) << "found the second time";
  EXPECT_EQ(recipient->getOrCreateLayout("Btn_root", root, "ui/button.json"), nullptr) << "the file gives no layout";
  EXPECT_EQ(recipient->getOrCreateLayout("Panel_x", root, "ui/missing.json"), nullptr);
}

TEST_F(ProviderTest, BringToFrontDrawsLastAndKeepsARunningAction) {
  TestProvider provider;
  provider.m_pRoot = loadScreen(3);
  // Puts the screen into the running scene, which the action needs in order to advance with each
  // step.
  m_group->addWidget(provider.m_pRoot);
  auto* recipient = new TestRecipient(&log, "class NDisplay::CPanel");
  recipient->init(&provider);
  provider.addRecipient(recipient);
  cocos2d::ui::Widget* first = provider.getBody(1);
  // Moves 100 units over 10 seconds, slow enough to be still under way when the position is
  // compared after the reordering.
  first->runAction(cocos2d::CCMoveBy::create(10.f, cocos2d::CCPoint(100, 0)));
  step();
  recipient->bringToFront(first);
  recipient->bringToFront(nullptr);
  // The array is read again after each later reordering; its last child is the one drawn on top
  // among siblings of equal order.
  cocos2d::CCArray* children = provider.m_pRoot->getChildren();
  EXPECT_EQ(children->objectAtIndex(children->count() - 1), first);
  // Removing a node with clean-up would stop its actions, so a count of 1 shows that the
  // reordering preserved them.
  EXPECT_EQ(first->numberOfRunningActions(), 1u);
  const float x = first->getPositionX();
  step(6);
  EXPECT_GT(first->getPositionX(), x) << "the move goes on";

  cocos2d::ui::Widget* second = provider.getBody(2);
  second->setVisible(false);
  // Does two things at once: makes the hidden widget visible and moves it behind no sibling, to
  // the end of the list.
  recipient->showOnTop(second);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(children->objectAtIndex(children->count() - 1), second);

  cocos2d::CCNode* third = provider.getBody(3);
  third->setVisible(false);
  // Shows a hidden node and moves it to the end while keeping the same parent.
  recipient->reshowNode(third);
  EXPECT_TRUE(third->isVisible());
  EXPECT_EQ(third->getParent(), provider.m_pRoot);
  EXPECT_EQ(children->objectAtIndex(children->count() - 1), third);
  cocos2d::CCNode* none = nullptr;
  // A null node must be ignored, as in the bringToFront call above; passing means only that the
  // call returns.
  recipient->reshowNode(none);
}

}  // namespace
}  // namespace displaytest
