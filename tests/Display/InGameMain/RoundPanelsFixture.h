// The table of the deal, bidding and doubling panels' tests: the table screen with the deal,
// bidding and doubling panels of the mode (as the mode managers make them), extra scenes of the
// no-shuffle and global-match modes, the window flash commands recorded, and the table
// messages of a round built as the server sends them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/InGameMain/RecipientDealCompetitive.h"
#include "Display/InGameMain/RecipientMultiUp.h"
#include "Display/InGameMain/RecipientOrderEx.h"
#include "engine/ui/LabelBMFont.h"
#include "support/AvatarSkillTableWriter.h"
#include "support/KelpTableWriter.h"
#include "support/RecordingUrls.h"
#include "support/TableScreen.h"

namespace roundpanels {

using tablescreen::Log;

constexpr const char* kFlash = "llcustom@notify_icon 1";
// Extra play modes of these tests: a no-shuffle table and a global-match table.
constexpr int kNoShuffleMode = 26;
constexpr int kGlobalMatchMode = 6;

class RoundPanelsFixture : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    auto& scenes = store()->getOuterGameData()->m_vecSceneData;
    for (int mode : {kNoShuffleMode, kGlobalMatchMode}) {
      LMOneSceneData scene;
      scene.unSceneID = static_cast<uint32_t>(tablekit::ThreeSeats::SceneOf(mode));
      scene.nPlayMode = mode;
      scenes.push_back(scene);
    }
    auto& sounds = store()->getOuterGameData()->m_mapSoundInfo;
    sounds[1005] = "Special_lord.ogg";
    sounds[1020] = "Special_deal.ogg";
    sounds[1021] = "Special_fold.ogg";
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      deal = mode == GameSceneMode::Competitive ? new NDisplay::CRecipientDealCompetitive()
                                                : new NDisplay::CRecipientDeal();
      deal->setProvider(provider);
      provider->addRecipient(deal);
      const bool bPoints = mode == GameSceneMode::Challenge && store()->getInGameUserData()->getOrderType() != 0;
      order = bPoints ? new NDisplay::CRecipientOrderEx() : new NDisplay::CRecipientOrder();
      order->setProvider(provider);
      provider->addRecipient(order);
      multiUp = new NDisplay::CRecipientMultiUp();
      multiUp->setProvider(provider);
      provider->addRecipient(multiUp);
    };
    // The avatar record (voices of the male set) and the show-cards skill's multiples 2, 3, 4.
    lmtest::KelpTableWriter avatars(32, 1);
    avatars.addRecord(lmtest::RecordBytes().i32(0).i32(kAvatar).i32(0));
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, avatars.build());
    lmtest::AvatarSkillRow share;
    share.id = kShareSkill;
    share.cost = 2000;
    share.values = {2, 3, 4};
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName,
                    lmtest::AvatarSkillTable({share}));
    configs = std::make_unique<LMConfigMgr>(100);
    LMAvatarSound::resetCounters();
    for (int8_t v = 0; v < 3; ++v) store()->GetPlayerDataByViewChair(v)->SetAvatarID(kAvatar);
  }
  void TearDown() override {
    store()->getInGameUserData()->setCanShowUpHandCard(true);
    store()->getOuterGameData()->m_mapSoundInfo.clear();
    TableScreenFixture::TearDown();
    configs.reset();
    LMAvatarSound::resetCounters();
  }

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMRoundData* round() { return store()->getRoundData(); }
  static LMPlayerData* seat(int8_t viewChair) { return store()->GetPlayerDataByViewChair(viewChair); }

  // The server's table message of that type.
  static GameSvr::TableMsg msgOf(int32_t type) {
    GameSvr::TableMsg msg;
    msg.iMsgType = type;
    return msg;
  }
  void inject(const GameSvr::TableMsg& msg) {
    ASSERT_TRUE(kit->injectTableMsg(msg));
    step();
  }
  // Deal: the own 17 cards (3 to K of one suit, ace, two, the jokers and a second three).
  void injectDeal() {
    static const uint8_t kCodes[17] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 53, 54, 16, 17};
    GameSvr::TableMsg msg = msgOf(1);
    msg.stBody.stDeal.nCardNum = 17;
    std::memcpy(msg.stBody.stDeal.acCards, kCodes, sizeof kCodes);
    inject(msg);
  }
  // Order: the bid of the chair (-1 none yet) and the next bidder.
  void injectOrder(int8_t cur, int8_t next, int8_t response) {
    GameSvr::TableMsg msg = msgOf(6);
    msg.stBody.stOrder.chCurChair = cur;
    msg.stBody.stOrder.chNextChar = next;
    msg.stBody.stOrder.chFirstChair = 0;
    msg.stBody.stOrder.chOrder = response;
    inject(msg);
  }
  int heard(const Log& log, const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  bool shown(const char* parent, const char* name) {
    cocos2d::ui::Widget* widget = control(parent, name);
    EXPECT_NE(widget, nullptr) << parent << "/" << name;
    return widget && widget->isVisible();
  }
  // The seconds the running clock shows (its label), -1 when none is found.
  static int clockSeconds(cocos2d::ui::Widget* host) {
    auto* label =
        host ? dynamic_cast<cocos2d::ui::LabelBMFont*>(host->getOffspringByName("LabelBMFont_time")) : nullptr;
    return label ? std::atoi(label->getStringValue().c_str()) : -1;
  }

  static constexpr int kAvatar = 100;  // a male avatar without own voices
  static constexpr int kShareSkill = 50030002;

  NDisplay::CRecipientDeal* deal = nullptr;  // owned by the scene
  NDisplay::CRecipientMultiUp* multiUp = nullptr;
  NDisplay::CRecipientOrder* order = nullptr;
  lmtest::RecordingUrls urls;
  std::unique_ptr<LMConfigMgr> configs;
};

}  // namespace roundpanels
