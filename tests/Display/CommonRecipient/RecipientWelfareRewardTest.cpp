// The treasure-draw prize notice in the popup world's lobby, on its shipped layout, with the real
// award list of the data store and the real mail unit: pending notices shown one after the other
// (a delivered prize's mail deleted on closing), a notice handed over by the welfare centre shown
// alone, the claim through the contact form's events with the waiting animation, the answer's
// tips and their time-outs, and the notices that show nothing.
#include <gtest/gtest.h>

// Before the popup world, which names the mouse buttons and the frame's service.
#include "engine/core/input/CCTouch.h"
#include "framework/Frame/GameServiceFacade.h"
//
#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/CommonRecipient/ExchangeInfoRequest.h"
#include "Display/CommonRecipient/PopupWorld.h"
#include "Display/CommonRecipient/RecipientWelfareReward.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/Scene/LoadingSprite.h"
#include "support/LogCapture.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"

namespace {

using popuptest::LabelText;
using popuptest::Lines;

// What the contact form hears: "<type> <note> <requester is the dialog>".
class ContactFormTap : public IEventHandler {
public:
  explicit ContactFormTap(const void* dialog) : m_dialog(dialog) {
    subscribeEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, this, &ContactFormTap::onShow);
    subscribeEvent(LM_EV_UI_HIDE_EXCHANGE_PERSONAL_INFO, this, &ContactFormTap::onHide);
  }
  Lines heard;

private:
  int onShow(int, LMFramework::LMEventParam* pParam) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    const auto* request = param ? static_cast<const ExchangeInfoRequest*>(param->pParam) : nullptr;
    if (!request) return 0;
    heard.push_back("show " + std::to_string(request->bForExchange) + " " + std::to_string(request->nExType) + " [" +
                    request->strItemName + "] " + (request->pRequester == m_dialog ? "dialog" : "other"));
    return 0;
  }
  int onHide(int, LMFramework::LMEventParam*) {
    heard.push_back("hide");
    return 0;
  }
  const void* m_dialog;
};

class RecipientWelfareRewardTest : public popuptest::PopupFixture {
protected:
  void SetUp() override {
    PopupFixture::SetUp();
    auto units = toolkittest::ToolkitUnits::moreUnits;
    m_logic.reset();
    toolkittest::ToolkitUnits::moreUnits = [units](toolkittest::ToolkitUnits& manager) {
      if (units) units(manager);
      manager.addUnit(new NLogic::CBehaviorMailSystem(), NLogic::CBehaviorMailSystem::kUnitName);
      manager.addUnit(new NLogic::CBehaviorWelfareDuobao(), NLogic::CBehaviorWelfareDuobao::kUnitName);
    };
    m_logic = std::make_unique<toolkittest::ScopedLogic>();
    m_scenes->unregisterScene(LMSceneManager::kOuterMainScene);
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      popuptest::PopupScene* scene = popuptest::PopupScene::create();
      m_welfare = new NDisplay::CRecipientWelfareReward();
      m_tips = new NDisplay::CRecipientCommonTips();
      for (NDisplay::CRecipient* recipient : std::initializer_list<NDisplay::CRecipient*>{m_welfare, m_tips}) {
        recipient->init(scene);
        scene->addRecipient(recipient);
      }
      return scene;
    });
    m_scenes->registerScene(LMSceneManager::kGameScene, [] { return popuptest::PopupScene::create(); });
    outer()->m_mapStringInfo[371] = "Delivered";
    outer()->m_mapStringInfo[279] = "Claimed";
    outer()->m_mapStringInfo[280] = "Failed %d";
    m_bus.listen({LM_EV_UI_MUSIC_CONTROL});
  }
  void TearDown() override {
    Awards()->m_mapAwards.clear();
    PopupFixture::TearDown();
  }
  static CWelfareDuobaoAward* Awards() { return LMDataManager::GetInstancePtr()->getWelfareDuobaoAward(); }
  // An award notice of a mail, as the mail unit stores it.
  static LMRewardItemInfo Award(int32_t mail, int32_t draw, int32_t period, int32_t type, const std::string& name) {
    LMRewardItemInfo award;
    award.nMsgID = mail;
    award.iDuobao = draw;
    award.iPeriod = period;
    award.nValue1 = 77;
    award.nValue2 = type;
    award.strText1 = "image/UI/RewardDialog/prize.png";
    award.strText2 = name;
    return award;
  }
  static void Pending(int32_t mail) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = mail;
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LTU_WELFARE_REWARD_EFFECT, &param);
  }
  static void Given(LMRewardItemInfo& award) {
    LMFramework::LMEventParamBase param;
    param.pParam = &award;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_WELFARE_REWARD_EFFECT_EX, &param);
  }
  static void AwardAnswer(int result, const std::string& message) {
    LMFramework::LMEventParamBase param;
    param.m_nResultID = result;
    param.strParam1 = message;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_AWARD, &param);
  }
  cocos2d::ui::Widget* Control(const char* name) { return FindIn(m_welfare->getPanel(), name); }
  // The text of the timer tips shown in the running scene, "" when none.
  static std::string TipsText(cocos2d::CCNode* node = nullptr) {
    if (!node) node = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (!node) return "";
    auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node);
    if (widget && widget->getName() == std::string("Label_wenzi_tips") && Shown(widget)) return LabelText(widget);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      const std::string text = TipsText(dynamic_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
      if (!text.empty()) return text;
    }
    return "";
  }
  static bool Loading() {
    LoadingSprite* loading = LoadingSprite::peekInstance();
    return loading && loading->isShowing();
  }

  NDisplay::CRecipientWelfareReward* m_welfare = nullptr;
  popuptest::BusListener m_bus;
};

TEST_F(RecipientWelfareRewardTest, PendingNoticesShowInTurnAndADeliveredPrizesMailGoesOnClosing) {
  Awards()->updateWelfareAward(301, Award(301, 11, 5, 1, "Phone"));
  Awards()->updateWelfareAward(302, Award(302, 12, 6, 2, "Cup"));
  enter();
  Pending(302);
  frames(2);

  ASSERT_NE(m_welfare->getPanel(), nullptr);
  EXPECT_TRUE(Shown(m_welfare->getPanel()));
  EXPECT_TRUE(m_welfare->isShowNext());
  EXPECT_EQ("第6期夺宝奖品——Cup", LabelText(Control("Label_name")));
  EXPECT_TRUE(Shown(Control("Btn_IKnow_Center")));
  EXPECT_FALSE(Shown(Control("Btn_IKnow")));
  EXPECT_FALSE(Shown(Control("Btn_Award")));
  EXPECT_TRUE(Shown(Control("Lab_Desc")));
  EXPECT_EQ("Delivered", LabelText(Control("Lab_Desc")));
  auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(Control("Img_icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ("image/UI/RewardDialog/prize.png", icon->getTextureFile());
  EXPECT_TRUE(Awards()->getAward(302).bShown);
  EXPECT_EQ((Lines{"Panel_Tips"}), scene()->played);
  // Another notice while one is shown is not taken.
  Pending(301);
  frames(2);
  EXPECT_EQ(302, m_welfare->getAward().nMsgID);

  clickOn(Control("Btn_IKnow_Center"));
  // The delivered prize's mail is gone and the next pending notice shows.
  EXPECT_EQ(-1, Awards()->getAward(302).iDuobao);
  ASSERT_NE(m_welfare->getPanel(), nullptr);
  EXPECT_EQ(301, m_welfare->getAward().nMsgID);
  EXPECT_EQ("第5期夺宝奖品——Phone", LabelText(Control("Label_name")));
  EXPECT_TRUE(Shown(Control("Btn_IKnow")));
  EXPECT_TRUE(Shown(Control("Btn_Award")));
  EXPECT_FALSE(Shown(Control("Btn_IKnow_Center")));
  EXPECT_FALSE(Shown(Control("Lab_Desc")));
  EXPECT_EQ(1, scene()->getBody(3)->getChildrenCount());

  // A prize to claim keeps its mail when closed; nothing is pending any more.
  clickOn(Control("Btn_Close"));
  EXPECT_EQ(nullptr, m_welfare->getPanel());
  EXPECT_EQ(301, Awards()->getAward(301).nMsgID);
  EXPECT_EQ(0, scene()->getBody(3)->getChildrenCount());
  const std::string sound = std::to_string(LM_EV_UI_MUSIC_CONTROL) + " 1 Special/Special_Reward_Effect.ogg";
  EXPECT_EQ((Lines{sound, sound}), m_bus.heard);
}

TEST_F(RecipientWelfareRewardTest, ANoticeOfTheWelfareCentreShowsAloneAndEmptyNoticesShowNothing) {
  Awards()->updateWelfareAward(401, Award(401, 21, 3, 1, "Bike"));
  enter();
  LMRewardItemInfo none;  // draw id -1
  Given(none);
  Pending(999);  // no such mail
  frames(2);
  EXPECT_EQ(nullptr, m_welfare->getPanel());

  LMRewardItemInfo won = Award(-2, 22, 4, 4, "Watch");
  Given(won);
  frames(2);
  ASSERT_NE(m_welfare->getPanel(), nullptr);
  EXPECT_FALSE(m_welfare->isShowNext());
  EXPECT_EQ("第4期夺宝奖品——Watch", LabelText(Control("Label_name")));
  // Another notice of the welfare centre while one is shown is not taken.
  LMRewardItemInfo later = Award(-2, 23, 5, 1, "Car");
  Given(later);
  frames(1);
  EXPECT_EQ("第4期夺宝奖品——Watch", LabelText(Control("Label_name")));
  // A tap on the background closes it; nothing pending follows.
  clickOn(m_welfare->getPanel(), 0.05f, 0.05f);
  EXPECT_EQ(nullptr, m_welfare->getPanel());
  frames(2);
  EXPECT_EQ(nullptr, m_welfare->getPanel());
  EXPECT_FALSE(Awards()->getAward(401).bShown);
}

TEST_F(RecipientWelfareRewardTest, ClaimingAsksTheContactFormWaitsAndShowsTheAnswer) {
  Awards()->updateWelfareAward(501, Award(501, 31, 8, 1, "Phone"));
  Awards()->updateWelfareAward(502, Award(502, 32, 9, 3, "Bike"));
  enter();
  ContactFormTap form(m_welfare);
  Pending(502);
  frames(2);
  ASSERT_NE(m_welfare->getPanel(), nullptr);
  clickOn(Control("Btn_Award"));
  EXPECT_EQ(nullptr, m_welfare->getPanel());
  EXPECT_EQ((Lines{"show 1 3 [] dialog"}), form.heard);

  // The form's confirmation for another requester is not this dialog's.
  LMFramework::LMEventParamBase other;
  other.pParam = &form;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &other);
  EXPECT_FALSE(Loading());
  LMFramework::LMEventParamBase confirmed;
  confirmed.pParam = m_welfare;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &confirmed);
  EXPECT_TRUE(Loading());

  // A failure without a message: string 280 filled with the result, for three seconds.
  AwardAnswer(6, "");
  frames(2);
  EXPECT_FALSE(Loading());
  EXPECT_EQ("Failed 6", TipsText());
  // A success: its message, the contact form told to go, then the next pending notice.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &confirmed);
  AwardAnswer(0, "");
  frames(2);
  EXPECT_EQ((Lines{"show 1 3 [] dialog", "hide"}), form.heard);
  frames(200);
  ASSERT_NE(m_welfare->getPanel(), nullptr);
  EXPECT_EQ(501, m_welfare->getAward().nMsgID);
}

TEST_F(RecipientWelfareRewardTest, AConfirmationGivenAgainWhileTheClaimWaitsClaimsNothingMore) {
  // Two prizes sent by post, pending in turn.
  for (const int32_t mail : {701, 702}) Awards()->updateWelfareAward(mail, Award(mail, mail - 650, 3, 3, "Bike"));
  enter();
  ContactFormTap form(m_welfare);
  Pending(701);
  frames(2);
  clickOn(Control("Btn_Award"));
  lmtest::LogCapture logs;
  // The postal form's confirmation, clicked twice before the answer.
  LMFramework::LMEventParamBase confirmed;
  confirmed.pParam = m_welfare;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &confirmed);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &confirmed);
  EXPECT_EQ(logs.count("NDisplay::CRecipientWelfareReward::doReqAwardStuff"), 1u) << "the prize is claimed once";
  // Its answer goes on to the next pending notice; the wait's end lets a claim be asked again.
  AwardAnswer(0, "");
  frames(200);
  ASSERT_NE(m_welfare->getPanel(), nullptr);
  EXPECT_EQ(702, m_welfare->getAward().nMsgID);
  clickOn(Control("Btn_Award"));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &confirmed);
  EXPECT_EQ(logs.count("NDisplay::CRecipientWelfareReward::doReqAwardStuff"), 2u);
}

TEST_F(RecipientWelfareRewardTest, WithoutAnAnswerTheWaitEndsAfterTenSeconds) {
  Awards()->updateWelfareAward(601, Award(601, 41, 2, 1, "Phone"));
  enter();
  Pending(601);
  frames(2);
  clickOn(Control("Btn_Award"));
  LMFramework::LMEventParamBase confirmed;
  confirmed.pParam = m_welfare;
  confirmed.strParam1 = "13800000000";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, &confirmed);
  EXPECT_TRUE(Loading());
  frames(300);
  EXPECT_TRUE(Loading());
  frames(400);
  EXPECT_FALSE(Loading());
  EXPECT_EQ("", TipsText());
}

}  // namespace
