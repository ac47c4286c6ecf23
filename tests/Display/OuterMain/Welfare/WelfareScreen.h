// The welfare centre in the lobby as a player meets it: the real lobby scene on the shipped
// layouts with the real welfare centre, the real treasure-draw behaviour and welfare-card
// behaviour in the lobby's units, the draw service's requests taken at the SDK boundary (packed
// as the SDK packs them) and its replies fed through the game service's message registry as the
// SDK delivers them, a statistics unit noting every report, and the welfare switch on.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/OuterMain/FormScreen.h"
#include "Display/OuterMain/Welfare/RecipientWelfare.h"
#include "Display/OuterMain/Welfare/RecipientWelfareDuobao.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorFuka.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "engine/ui/ListView.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "peers/PackedPara.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "support/PackedBody.h"
#include "support/ViewInput.h"

namespace welfarescreen {

using gamescenetest::Note;
using viewinput::Within;

// The SDK boundary: every message is packed when sent, as the SDK does, and kept whole.
class DrawSdk : public novatest::RecordingService {
public:
  int SendTransparentMsg(NOVA::CMsg* msg, int timeout, uint32_t* seq) override {
    if (failSends != 0) return failSends;
    if (msg && msg->GetPara()) {
      sent.push_back({msg->m_stHead.shMsgID, peers::PackedPara(*msg->GetPara())});
    }
    return RecordingService::SendTransparentMsg(msg, timeout, seq);
  }
  struct Sent {
    int id;
    std::string bytes;
  };
  std::vector<Sent> sent;
  // Non-zero: every send fails at once with this code and nothing leaves.
  int failSends = 0;
};

// The statistics behaviour's three report forms, noted as "statistic TYPE SUB [V1 V2]".
class WelfareStats : public LMFramework::CLogicUnit,
                     public NLogic::IClientStatistic,
                     public NLogic::IClientStatisticInts,
                     public NLogic::IClientStatisticValues {
public:
  void oWrenClientStatistic(int nType, int nSub) override {
    Note("statistic " + std::to_string(nType) + " " + std::to_string(nSub));
  }
  void oWrenClientStatistic_int_int(int nType, int nSub, int v1, int v2) override {
    Note("statistic " + std::to_string(nType) + " " + std::to_string(nSub) + " " + std::to_string(v1) + " " +
         std::to_string(v2));
  }
  bool oWrenClientStatistic_VecVal(int nType, int nSub, const std::vector<uint32_t>&) override {
    Note("statistic " + std::to_string(nType) + " " + std::to_string(nSub));
    return true;
  }
};

// One draw period of a list reply.
struct Draw {
  int32_t id = 1;
  uint32_t period = 1;
  int16_t state = 3;
  int32_t type = 0;
  uint32_t sold = 0;
  uint32_t needed = 100;
  uint32_t lottery = 0;
  uint32_t start = 0;
  uint32_t mine = 0;
  uint32_t award = 0;
  int16_t corner = 0;
  bool lucky = false;
};

class WelfareScreenFixture : public lobbyscreen::FormScreenFixture {
protected:
  void SetUp() override {
    FormScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new WelfareStats(), NLogic::IClientStatistic::kUnitName);
    fuka = new NLogic::CBehaviorFuka();
    units->addUnit(fuka, NLogic::CBehaviorFuka::kUnitName);
    draws = new NLogic::CBehaviorWelfareDuobao();
    units->addUnit(draws, NLogic::CBehaviorWelfareDuobao::kUnitName);
    draws->registerEvents();
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = true;
    if (!LMItemInfoConfig::getInstance()->find(NLogic::CBehaviorFuka::kFukaItemID)) {
      auto card = std::make_unique<ItemInfo>();
      card->m_nID = NLogic::CBehaviorFuka::kFukaItemID;
      card->m_sName = "welfare card";
      card->m_sIconName = "image/Icon/Item/33000000.png";
      LMItemInfoConfig::getInstance()->addItemInfo(std::move(card));
    }
    store()->setWelfareDuobaoList({});
    *store()->getWelfareState() = CWelfareState();
    // Fitted to the window as the client fits it: the page lies inside the window.
    openFitted();
    locals.record({LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, LM_EV_UTU_WELFARE_MODLE_DISPLAY, LM_EV_UTU_WELFARE_MODLE_RECORD,
                   LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, LM_EV_UI_SHOW_WELFARE_MARQUEE, LM_EV_UI_HIDE_WELFARE_MARQUEE,
                   LM_EV_UTE_SHOW_WELFARE_EXCHANGE_SERIES, LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG,
                   LM_EV_UTU_WELFARE_OPEN_DUOBAO_DETAIL});
    log.clear();
  }
  void TearDown() override {
    fuka->updateFukaItems({});
    LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
    store()->setWelfareDuobaoList({});
    *store()->getWelfareState() = CWelfareState();
    FormScreenFixture::TearDown();
  }

  static CWelfareDuobaoData* store() { return LMDataManager::GetInstancePtr()->getWelfareDuobaoData(); }
  NDisplay::CRecipientWelfare* centre() { return panel<NDisplay::CRecipientWelfare>(); }
  NDisplay::CRecipientWelfareDuobao* section() {
    NDisplay::CRecipientWelfare* c = centre();
    if (!c) return nullptr;
    for (NDisplay::IRecipientChild* child : c->getChildren())
      if (auto* found = dynamic_cast<NDisplay::CRecipientWelfareDuobao*>(child)) return found;
    return nullptr;
  }
  cocos2d::ui::Widget* page() { return centre() ? centre()->getRecipientRoot() : nullptr; }
  cocos2d::ui::Widget* pageWidget(const char* name) {
    cocos2d::ui::Widget* root = page();
    return root ? root->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::ListView* list() { return dynamic_cast<cocos2d::ui::ListView*>(pageWidget("ListView_Container")); }

  // The open event as the command "welfare_ui" sends it; the timelines run out.
  void openCentre() {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA, nullptr);
    settle();
  }
  // The window at the size the client opens with, the lobby fitted to it as on a window change.
  void clientWindow() {
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1280, 720);
    ASSERT_TRUE(lmtest::SendResizeNotice());
    step(3);
  }
  // The centre opened by a player's clicks: the welfare zone's "+" in the top strip opens the
  // missions popup (one downloaded mission), whose button leads into the centre.
  void openCentreByClicks() {
    m_program.write("Config/Welfare.ini",
                    "[Welfare_Mission_Main]\ntitle=赚福卡\nnums=1\n[Welfare_Mission_1]\ntitle=玩一局\n"
                    "icon=\ndesc=任意房间都算\nfakeUrl=llcustom@mission_ui\n");
    tap(control("Button_addFK_main"));
    settle();
    cocos2d::ui::Widget* missions = lobby()->getBody(2)->getOffspringByName("Pnl_Welfare_Mission_Main");
    ASSERT_NE(missions, nullptr);
    tap(missions->getOffspringByName("CBtn_Welfare"));
    settle();
    ASSERT_TRUE(centre()->isShowing());
  }
  // The wheel turned over the page's scrolling body, a step at a time, until the widget lies
  // wholly inside the body's box (the exchange cover stands at the page's foot).
  void scrollIntoView(cocos2d::ui::Widget* widget) {
    cocos2d::ui::Widget* body = pageWidget("Pnl_Body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(widget, nullptr);
    // Over the page's left margin, beside the sections (their own lists take the wheel).
    const cocos2d::CCPoint over = viewinput::PointOf(body, 0.01f, 0.5f);
    for (int i = 0; i < 40; ++i) {
      const cocos2d::CCRect box = viewinput::WorldBox(body);
      const cocos2d::CCRect wanted = viewinput::WorldBox(widget);
      if (wanted.getMinY() >= box.getMinY() - 0.5f && wanted.getMaxY() <= box.getMaxY() + 0.5f) return;
      // A step towards the user shows what lies below.
      const float delta = wanted.getMinY() < box.getMinY() ? -1.f : 1.f;
      cocos2d::CCEGLView::sharedOpenGLView()->handleMouseWheel(delta, over.x, over.y);
      step();
    }
    FAIL() << "the wheel did not bring the widget into the page's view";
  }
  void setFukaCount(int count) {
    ItemInfo item;
    item.m_nID = NLogic::CBehaviorFuka::kFukaItemID;
    item.m_nCount = count;
    fuka->updateFukaItems({item});
  }

  // How many requests of that id reached the SDK since the last call (every sent message is
  // dropped); each must decode and pack again to the very bytes sent.
  template <class Req>
  int repackedRequests(int msgId) {
    int count = 0;
    for (const auto& sent : sdk.sent) {
      if (sent.id != msgId) continue;
      auto req = std::make_unique<Req>();
      EXPECT_EQ(req->Unpack(sent.bytes.data(), static_cast<int16_t>(sent.bytes.size())), 0);
      EXPECT_EQ(lmtest::PackedChecked(*req, true), sent.bytes);
      ++count;
    }
    sdk.sent.clear();
    return count;
  }

  // The list version of each list request that reached the SDK since the last call.
  std::vector<uint32_t> listRequests() {
    std::vector<uint32_t> versions;
    for (const auto& sent : sdk.sent) {
      if (sent.id != NLogic::CBehaviorWelfareDuobao::kListMsgId) continue;
      MRDuoBaoSvrMsgPara::CReqFetchDuoBaoList req;
      if (req.Unpack(sent.bytes.data(), static_cast<int16_t>(sent.bytes.size())) == 0)
        versions.push_back(req.dwDuobaoVersion);
    }
    sdk.sent.clear();
    return versions;
  }

  // The draw service's list reply, delivered as the SDK delivers a message.
  void replyList(const std::vector<Draw>& entries, int rspType = 0, int interval = 0, uint32_t version = 7,
                 int16_t result = 0, uint32_t stamp = 0) {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchDuoBaoList>();
    rsp->nResultID = result;
    rsp->dwSysTimestamp = stamp;
    rsp->dwDuobaoVersion = version;
    rsp->iRefreshIntv = interval;
    rsp->iRspType = rspType;
    for (const Draw& d : entries) {
      MRDuoBaoSvrMsgPara::DuoBaoSpecial& e = rsp->astDuoBaoSpecial[rsp->nSpecialNum++];
      e.iDuobaoID = d.id;
      e.dwCurPeriod = d.period;
      e.dwTotalPeriod = 30;
      e.nCornerType = d.corner;
      const std::string title = "福利夺宝" + std::to_string(d.id);
      e.set_szTitle(title.data(), title.size());
      e.iDuoBaoType = d.type;
      e.dwStartLotteryNum = d.needed;
      e.dwLowestLotteryNum = 10;
      e.dwStartTime = d.start;
      e.dwLotteryTime = d.lottery;
      e.dwItemID = NLogic::CBehaviorFuka::kFukaItemID;
      e.dwItemNum = 5;
      e.dwMaxBuyNum = 50;
      e.nDuoBaoState = d.state;
      if (d.lucky) {
        e.nLuckyPlayerNum = 1;
        MRDuoBaoSvrMsgPara::DuoBaoLuckyPlayer& p = e.stLuckyPlayer[0];
        p.dwGameUin = 4242;
        p.set_szName("幸运星", 9);
        p.dwLuckyCode = 10000123;
        p.dwBoughtTimes = 9;
      }
      MRDuoBaoSvrMsgPara::DuoBaoSpecDyn& dyn = rsp->astDuoBaoSpecDyn[rsp->nDynamicNum++];
      dyn.iDuobaoID = d.id;
      dyn.dwCurPeriod = d.period;
      dyn.dwBoughtNum = d.sold;
      dyn.dwMyBoughtTimes = d.mine;
      dyn.dwAwardStatus = d.award;
    }
    deliver(NLogic::CBehaviorWelfareDuobao::kListMsgId, *rsp);
  }
  void deliver(int msgId, NOVA::CMsgPara& para) {
    int rc = -1;
    const std::string bytes = peers::PackedPara(para, {true, &rc});
    ASSERT_EQ(rc, 0);
    NOVA::CMsgHead head;
    head.shMsgID = static_cast<int16_t>(msgId);
    NOVA::CUnknowMsgPara body;
    ASSERT_EQ(body.Unpack(bytes.data(), static_cast<int16_t>(bytes.size())), 0);
    NovaMsgManager::GetInstance()->OnRecvMsg(0, &head, &body);
    step();
  }
  // A timed-out request: no body.
  void replyNothing(int msgId) {
    NOVA::CMsgHead head;
    head.shMsgID = static_cast<int16_t>(msgId);
    NovaMsgManager::GetInstance()->OnRecvMsg(-1, &head, nullptr);
    step();
  }
  // The engine's clock runs `seconds` on, in tenths.
  void runFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) director()->mainLoop(0.1f);
  }
  bool visible(cocos2d::ui::Widget* w) {
    for (cocos2d::ui::Widget* at = w; at; at = at->getWidgetParent())
      if (!at->isVisible()) return false;
    return w != nullptr;
  }

  DrawSdk sdk;
  NovaGameService drawFacade{&sdk};  // the game service the behaviours reach from here on
  NLogic::CBehaviorFuka* fuka = nullptr;
  NLogic::CBehaviorWelfareDuobao* draws = nullptr;
};

}  // namespace welfarescreen
