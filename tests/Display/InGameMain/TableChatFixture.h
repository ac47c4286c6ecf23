// The table with its chat area, bubbles and marquee as a player sees them: the real table scene
// on the shipped layout, the mode's bottom bar placed in body 1 as the bottom bar panel places it
// (that panel comes later), the emoji and phrase tables written as the configuration holds them,
// and recorders for what leaves the table: the chat unit's requests, statistics and URL commands.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/InGameMain/Marquee/RecipientInnerMarqueeBase.h"
#include "Display/InGameMain/RecipientBubble.h"
#include "Display/InGameMain/RecipientChat.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/WidgetCache.h"
#include "Data/Sub/PlayerData.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/ChatTables.h"
#include "support/KelpTableWriter.h"
#include "support/TableScreen.h"

namespace tablechat {

// What the chat unit of the game logic is asked (window events of type 9), as "<id> <id of
// the pick>"; the requests the chat panel sends it.
class ChatRequests : public LMFramework::CLogicUnit {
public:
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (nType == LM_EV_TP_UI_EVENT && (nEventID == 100263 || nEventID == 100264) && base)
      heard->push_back(std::to_string(nEventID) + " " + std::to_string(base->nParam1));
    return true;
  }
  std::vector<std::string>* heard = nullptr;
};

// The statistics unit, as "<module> <action> [<value>]".
class StatisticRecorder : public LMFramework::CLogicUnit,
                          public NLogic::IClientStatistic,
                          public NLogic::IClientStatisticInts {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    heard->push_back(std::to_string(nModule) + " " + std::to_string(nAction));
  }
  void oWrenClientStatistic_int_int(int nModule, int nAction, int nValue1, int) override {
    heard->push_back(std::to_string(nModule) + " " + std::to_string(nAction) + " " + std::to_string(nValue1));
  }
  std::vector<std::string>* heard = nullptr;
};

class UrlRecorder : public ILMFakeUrlHandler {
public:
  bool handleUrl(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  std::vector<std::string> urls;
};

// The bar the chat area lives in, as the bottom bar panel loads it into body 1.
inline void placeBottomBar(NDisplay::CProvider* provider, GameSceneMode mode) {
  static const char* const kBars[4] = {"Bankrupt", "Normal", "Challenge", "Competitive"};
  const std::string name = kBars[static_cast<int>(mode)];
  cocos2d::ui::Layout* body = provider->getBody(1);
  if (!body || body->getOffspringByName(("Panel_BottomBar_" + name).c_str())) return;
  cocos2d::ui::Widget* bar = CWidgetCache::getInstance()->createWidgetFromJsonFile(
      ("image/UI/playing_pc/InGame_BottomBar_" + name + ".json").c_str());
  if (bar) body->addChild(bar);
}

class TableChatFixture : public tablescreen::TableScreenFixture {
protected:
  static constexpr int kSmile = 11;
  static constexpr int kCry = 12;
  static constexpr int kClimbing = 13;
  static constexpr int kHello = 1;
  static constexpr int kLong = 2;
  static constexpr int kExcluded = 3;
  static constexpr int kAvatar = 100;

  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      placeBottomBar(provider, mode);
      chat = new NDisplay::CRecipientChat();
      bubble = new NDisplay::CRecipientBubble();
      marquee = NDisplay::CRecipientInnerMarqueeBase::makeForTable(mode == GameSceneMode::Competitive,
                                                                   mode == GameSceneMode::Challenge);
      for (NDisplay::CRecipient* panel :
           {static_cast<NDisplay::CRecipient*>(chat), static_cast<NDisplay::CRecipient*>(bubble),
            static_cast<NDisplay::CRecipient*>(marquee)}) {
        panel->init(provider);
        provider->addRecipient(panel);
      }
    };
    writeTables(true);
    NDisplay::DisplayServices::fakeUrlHandler = &urls;
    locals.record({100236, 100153, 100154, 100606});
  }
  void TearDown() override {
    NDisplay::DisplayServices::fakeUrlHandler = nullptr;
    TableScreenFixture::TearDown();
    configs.reset();
    LMAvatarSound::resetCounters();
  }

  // Emoji 11 "smile" (8 frames), 12 "cry" (3 frames), 13 "../x"; phrases 1 "你好", 2 a long
  // one, 3 excluded in the normal table's scene (1000). An avatar without own voices.
  void writeTables(bool bWithPhrases) {
    std::vector<chattables::Phrase> phrases;
    if (bWithPhrases) phrases = {{kHello, "你好", ""}, {kLong, kLongPhrase, ""}, {kExcluded, "Not here", "7;1000;9"}};
    chattables::Write(m_program, {{kSmile, "smile"}, {kCry, "cry"}, {kClimbing, "../x"}}, phrases);
    lmtest::KelpTableWriter avatars(32, 1);
    avatars.addRecord(lmtest::RecordBytes().i32(0).i32(kAvatar).i32(0));
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, avatars.build());
    configs = std::make_unique<LMConfigMgr>(100);
  }

  // Seated at a table of the play mode, the own avatar known.
  LMGameScene* atTable(int playMode = 0) {
    LMGameScene* scene = sitDown(playMode);
    if (!scene) return nullptr;
    for (int8_t chair = 0; chair < 3; ++chair)
      LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(chair)->SetAvatarID(kAvatar);
    m_pTableUnits->addUnit(requestsUnit(), "class NLogic::CBehaviorChat");
    auto* statistics = new StatisticRecorder();
    statistics->heard = &stats;
    m_pTableUnits->addUnit(statistics, NLogic::IClientStatistic::kUnitName);
    locals.take();
    return scene;
  }
  LMFramework::CLogicUnit* requestsUnit() {
    auto* unit = new ChatRequests();
    unit->heard = &requests;
    return unit;
  }

  // A chat notification as the chat unit posts it.
  void notify(int32_t playerID, int type, int itemID, const std::string& data = std::string(), int length = -1) {
    NLogic::LMEventParamUIChatMsgParamRsp param;
    param.iSpeakerPlayerID = playerID;
    param.shChatType = static_cast<int16_t>(type);
    param.shChatID = static_cast<int16_t>(itemID);
    std::memcpy(param.acData, data.data(), std::min<size_t>(data.size(), sizeof param.acData));
    param.shDataLen = static_cast<int16_t>(length >= 0 ? length : static_cast<int>(data.size()));
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_CHAT_UI_SVR_NOTIFY_UI, &param);
    step();
  }
  // A text chat's bytes: the uin, a byte, the flags, two bytes, the text.
  static std::string textChat(uint32_t uin, const std::string& text, uint32_t flags = 0) {
    std::string out(11, '\0');
    std::memcpy(&out[0], &uin, 4);
    std::memcpy(&out[5], &flags, 4);
    return out + text + std::string(1, '\0');
  }
  // A window event of the chat unit (type 5) offered to the table's panels.
  void chatEvent(int id) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(LM_EV_TP_CHAT_MSG, id, nullptr, table()->getHandle(), LMFramework::LMEventHandle());
    step();
  }
  LMGameScene* table() { return dynamic_cast<LMGameScene*>(director()->getRunningScene()); }
  cocos2d::ui::Widget* talk(const char* name) {
    cocos2d::ui::Widget* bar = control("Panel_body_1");
    cocos2d::ui::Widget* area = bar ? bar->getOffspringByName("Panel_talk") : nullptr;
    return area ? area->getOffspringByName(name) : nullptr;
  }
  // The history's lines as a player reads them: each line's texts, an image as "[picture]".
  std::vector<std::string> historyTexts() { return chattables::HistoryTexts(chat ? chat->getHistoryList() : nullptr); }

  static constexpr const char* kLongPhrase =
      "Come on, play your cards, we have been waiting here for quite a long while and the tea is cold now";
  std::unique_ptr<LMConfigMgr> configs;
  NDisplay::CRecipientChat* chat = nullptr;
  NDisplay::CRecipientBubble* bubble = nullptr;
  NDisplay::CRecipientInnerMarqueeBase* marquee = nullptr;
  std::vector<std::string> requests;
  std::vector<std::string> stats;
  UrlRecorder urls;
};

}  // namespace tablechat
