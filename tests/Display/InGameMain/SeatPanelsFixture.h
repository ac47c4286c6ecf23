// The table of the seat panels' tests: the table screen with the seats' information panels of the
// mode, the personal information panel and the player report (as the mode managers make them),
// the UI's event centre over the running scene (the logic's window events reach the panels as in
// the program), and recording stand-ins of the player-information, chat, welfare-card and unit-text
// behaviours added to the table's units; the statistics reports the table's own statistics unit
// sent, as the directory would read them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BottomCardsFixture.h"
#include "Display/InGameMain/RecipientAvatarAtDesk.h"
#include "Display/InGameMain/RecipientCamplain.h"
#include "Display/InGameMain/RecipientPersonalInfoInner.h"
#include "Display/InGameMain/RecipientPlayerInfo.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorStatistic.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "support/TableScreen.h"
#include "support/ViewInput.h"
#include "framework/Base/LMComponentIds.h"

namespace seatpanels {

// The unit texts of the configuration: "万" for ten thousand.
class UnitTexts : public LMFramework::CLogicUnit, public NLogic::IChineseNumbers {
public:
  std::string getChineseNumer(int nNumber) override { return nNumber == 10000 ? "万" : "亿"; }
};

// The player-information behaviour as far as the panels reach it: records set by the test,
// queries noted; a report request raised as the behaviour raises it.
class RecordingPlayerInfo : public LMFramework::CLogicUnit,
                            public NLogic::IPlayerInfoQueries,
                            public NLogic::IPlayerInfoComplain {
public:
  NLogic::PlayerInfoRecord& getPlayerInfo(uint32_t uUin) override { return records[uUin]; }
  const NLogic::PlayerInfoRecord* findPlayerInfo(uint32_t uUin) const override {
    auto it = records.find(uUin);
    return it == records.end() ? nullptr : &it->second;
  }
  void QueryPlayerInfo(uint32_t uUin, int32_t nArg1, int32_t nArg2, int nFlag) override {
    queries.push_back(std::to_string(uUin) + " " + std::to_string(nArg1) + " " + std::to_string(nArg2) + " " +
                      std::to_string(nFlag));
  }
  void sendTableMessage(int, const std::vector<uint8_t>&) override {}
  void clearRequestMarks() override {}
  void showComplain(int nViewChair) override {
    LMFramework::LMEventParamBase param;
    param.nParam2 = nViewChair;
    sendGlobalEvent(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_SHOW_COMPLAIN, &param, "lm_mainUI");
  }
  std::map<uint32_t, NLogic::PlayerInfoRecord> records;
  std::vector<std::string> queries;
};

class RecordingChat : public LMFramework::CLogicUnit, public NLogic::IChatRequests {
public:
  void ReqSendChat(int nId, int nChatType, uint32_t uTargetUin) override {
    sent.push_back(std::to_string(nId) + " " + std::to_string(nChatType) + " " + std::to_string(uTargetUin));
  }
  std::vector<std::string> sent;
};

class WelfareCards : public LMFramework::CLogicUnit, public NLogic::IWelfareCardCount {
public:
  int32_t getFukaTotalCount() const override { return 23456; }
};

class SeatPanelsFixture : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    if (!LMFramework::LMUIEventCenter::GetInstancePtr())
      centre = std::make_unique<LMFramework::LMUIEventCenter>(&neighbours);
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      auto* avatars = new NDisplay::CRecipientAvatarAtDesk();
      avatars->setProvider(provider);
      provider->addRecipient(avatars);
      info = mode == GameSceneMode::Bankrupt    ? new NDisplay::CRecipientPlayerInfoBankrupt()
             : mode == GameSceneMode::Challenge ? new NDisplay::CRecipientPlayerInfoChallenge()
                                                : new NDisplay::CRecipientPlayerInfo();
      info->setProvider(provider);
      provider->addRecipient(info);
      personal = new NDisplay::CRecipientPersonalInfoInner();
      personal->init(provider);
      provider->addRecipient(personal);
      complain = new NDisplay::CRecipientCamplain();
      complain->init(provider);
      provider->addRecipient(complain);
    };
  }
  void TearDown() override {
    store()->getInGameUserData()->m_nMatchResultType = 0;
    TableScreenFixture::TearDown();
    centre.reset();
  }

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMRoundData* round() { return store()->getRoundData(); }
  static LMPlayerData* seat(int viewChair) { return store()->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair)); }

  // Sits down as sitDown does, with the stand-in behaviours among the table's units before the
  // scene enters.
  LMGameScene* sitAt(int playMode) {
    seats->enterMode(playMode);
    m_pTableUnits = nullptr;
    logic()->initInner();
    EXPECT_NE(m_pTableUnits, nullptr);
    if (m_pTableUnits) {
      playerInfo = realPlayerInfo ? nullptr : new RecordingPlayerInfo();
      chat = new RecordingChat();
      m_pTableUnits->addUnit(new UnitTexts(), NLogic::IChineseNumbers::kUnitName);
      if (playerInfo) m_pTableUnits->addUnit(playerInfo, NLogic::IPlayerInfoQueries::kUnitName);
      m_pTableUnits->addUnit(chat, NLogic::IChatRequests::kUnitName);
      m_pTableUnits->addUnit(new WelfareCards(), NLogic::IWelfareCardCount::kUnitName);
    }
    m_manager->replaceScene(LMGameScene::kSceneName);
    step();
    return dynamic_cast<LMGameScene*>(director()->getRunningScene());
  }
  // A window or logic event of that type to the table scene, as the main UI hands it on.
  void toScene(int type, int id, LMFramework::LMEventParam* param = nullptr) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    ASSERT_NE(events, nullptr);
    events->SendEventToHandler(type, id, param, events->GetHandlerByName(LM_ID_MAIN_UI), LMFramework::LMEventHandle());
    step();
  }
  // The server messages of that id the kit's service was given, in sending order.
  std::vector<tablekit::KitService::SentMsg> sentOf(uint16_t id) {
    std::vector<tablekit::KitService::SentMsg> out;
    for (const tablekit::KitService::SentMsg& m : kit->sdk().msgs)
      if (m.id == id) out.push_back(m);
    return out;
  }
  // A sent message's body unpacked by the real codec (its length first); null when it does not.
  template <typename T>
  static std::unique_ptr<T> unpacked(const tablekit::KitService::SentMsg& sent) {
    const std::string whole =
        std::string{static_cast<char>((sent.body.size() + 2) >> 8), static_cast<char>((sent.body.size() + 2) & 0xff)} +
        sent.body;
    auto message = std::make_unique<T>();
    if (message->Unpack(whole.data(), static_cast<int16_t>(whole.size())) != 0) return nullptr;
    return message;
  }
  // The statistics reports sent so far, each as "type/subtype" and its texts; the type and the
  // subtype are read from the report's value block (4-byte entries 21 and 22).
  std::vector<std::string> statistics() {
    std::vector<std::string> out;
    for (const tablekit::KitService::SentMsg& m : sentOf(NLogic::CBehaviorStatistic::kMsgId)) {
      std::unique_ptr<AppStatus::CReportClientInfo> report = unpacked<AppStatus::CReportClientInfo>(m);
      if (!report) {
        out.push_back("<not unpacked>");
        continue;
      }
      const std::string tlv(report->szTlvBuff, static_cast<size_t>(std::max(0, report->iTlvBuffLen)));
      auto byteAt = [&tlv](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(tlv[i])); };
      int64_t type = -1, subType = -1;
      for (size_t at = 0; at + 4 <= tlv.size();) {
        const uint32_t tag = byteAt(at) << 8 | byteAt(at + 1);
        const size_t length = byteAt(at + 2) << 8 | byteAt(at + 3);
        if (length == 4 && at + 8 <= tlv.size()) {
          const uint32_t value = byteAt(at + 4) << 24 | byteAt(at + 5) << 16 | byteAt(at + 6) << 8 | byteAt(at + 7);
          if (tag == 21) type = value;
          if (tag == 22) subType = value;
        }
        at += 4 + length;
      }
      std::string line = std::to_string(type) + "/" + std::to_string(subType);
      for (int i = 0; i < report->nSNSFLowReportStrNum; ++i)
        line += " " + std::string(report->astSNSFLowReportStr[i].szReportStr,
                                  static_cast<size_t>(report->astSNSFLowReportStr[i].nReportStrLen));
      out.push_back(line);
    }
    return out;
  }
  void inject(const GameSvr::TableMsg& msg) {
    ASSERT_TRUE(kit->injectTableMsg(msg));
    step();
  }
  static GameSvr::TableMsg msgOf(int32_t type) {
    GameSvr::TableMsg msg;
    msg.iMsgType = type;
    return msg;
  }
  // The pointer moved onto the middle of the widget, or to a window point.
  void pointAt(const cocos2d::CCPoint& window) {
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(window));
    step();
  }
  cocos2d::CCPoint middleOf(cocos2d::ui::Widget* widget) {
    const cocos2d::CCSize size = widget->getSize();
    return windowPoint(widget, size.width / 2, size.height / 2);
  }

  NDisplay::CRecipientPlayerInfo* info = nullptr;  // the panels are owned by the scene
  NDisplay::CRecipientPersonalInfoInner* personal = nullptr;
  NDisplay::CRecipientCamplain* complain = nullptr;
  RecordingPlayerInfo* playerInfo = nullptr;  // the units are owned by the table's unit manager
  // Set before sitAt: the table keeps its own player-information unit instead of the recording one.
  bool realPlayerInfo = false;
  RecordingChat* chat = nullptr;
  bottomcards::SceneNeighbours neighbours;
  std::unique_ptr<LMFramework::LMUIEventCenter> centre;
};

}  // namespace seatpanels
