// The table of the match panels' tests: the match and ranked table screens with the enrolment
// panel, the final boards, the match tips, the round banner, the ranked intro and the in-room
// panel (in the managers' order). Match introductions, sign-up answers and match information
// go in through the table kit, so the real enrolment and challenge units fill the match records
// and hand the answers to the scene through the UI's event centre; the server clock is the
// settable one, the sign-up simulation draws from a seeded source.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Display/CommonRecipient/TableRandom.h"
#include "Display/InGameMain/RecipientChallengeFinal.h"
#include "Display/InGameMain/RecipientChallengeTips.h"
#include "Display/InGameMain/RecipientInRoomChallenge.h"
#include "Display/InGameMain/RecipientInRoomCompetitive.h"
#include "Display/InGameMain/RecipientMatchEnroll.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "InRoomFixture.h"
#include "engine/core/base/CCArray.h"
#include "ResultBoardFixture.h"
#include "engine/ui/LabelBMFont.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "platform/Clock.h"

namespace matchtable {

using tablescreen::Log;

constexpr int kMatchMode = 2;
constexpr int kNoShuffleMatchMode = 29;
constexpr int kRankedMode = 5;

class MatchTableFixture : public inroom::InRoomFixture {
protected:
  void SetUp() override {
    InRoomFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      enroll = nullptr;
      final = nullptr;
      tips = nullptr;
      banner = nullptr;
      intro = nullptr;
      if (mode == GameSceneMode::Challenge) {
        enroll = added<NDisplay::CRecipientMatchEnroll>(provider);
        final = added<NDisplay::CRecipientChallengeFinal>(provider);
        tips = added<NDisplay::CRecipientChallengeTips>(provider);
        banner = added<NDisplay::CRecipientInRoomChallenge>(provider);
      } else if (mode == GameSceneMode::Competitive) {
        intro = added<NDisplay::CRecipientInRoomCompetitive>(provider);
      }
      inRoom = added<NDisplay::CRecipientInRoom>(provider);
    };
    auto& strings = store()->getOuterGameData()->m_mapStringInfo;
    strings[86] = "第%d局";
    strings[219] = "你有%lld欢乐豆";
    strings[220] = "超出本场比赛的携带上限";
    strings[221] = "第%d名";
    strings[223] = " 冠军";
    strings[224] = " 亚军";
    strings[225] = " 季军";
    strings[251] = "恭喜";
    strings[252] = "参加%s";
    store()->getOuterGameData()->m_mapSoundInfo[1009] = "Special_round.ogg";
    store()->getOuterGameData()->m_mapSoundInfo[1011] = "Special_versus.ogg";
    std::shared_ptr<std::mt19937> draws = std::make_shared<std::mt19937>(97);
    NDisplay::SetTableRandomSource([draws] { return static_cast<int>((*draws)() & 0x7fffffff); });
    centre = std::make_unique<LMFramework::LMUIEventCenter>(&neighbours);
    locals.record({100315, 100316, 100197, 100006, 100317, 100534, 100529, 100112, 100113, 100193, 100236});
  }
  void TearDown() override {
    centre.reset();
    NDisplay::SetTableRandomSource(nullptr);
    challenge()->Reset(true);
    challenge()->m_nItemCount = 0;
    store()->m_bNewRound = false;
    store()->getRoundData()->m_bFinalPending = false;
    store()->getRoundData()->m_bResultClosed = false;
    store()->getCompetitiveData()->m_stFightInfor.iFinishGameCount = -1;
    LMMatchDataManager* matches = LMMatchDataManager::getInstance();
    matches->setCurrentGameStartTime(1);
    matches->setStartTimeInterval(0);
    matches->setCurSeriesId(0);
    matches->getStartGameInfo().reset();
    InRoomFixture::TearDown();
  }

  template <class Panel>
  static Panel* added(NDisplay::CProvider* provider) {
    auto* panel = new Panel();
    panel->setProvider(provider);
    provider->addRecipient(panel);
    return panel;
  }
  static LMChallengeData* challenge() { return store()->getChallengeData(); }
  static int64_t now() { return lm::GetClock().WallMs() / 1000; }

  // At a match table of the mode with the series time type; the table in its start section.
  void atMatchTable(int timeType, int mode = kMatchMode) {
    ASSERT_NE(sitDown(mode), nullptr);
    ASSERT_NE(enroll, nullptr);
    store()->getInGameUserData()->m_nTimeType = timeType;
    round()->m_nCurSOSection = 1;
    // Past the double-click time of a click at the table before.
    steps(0.4f);
    locals.take();
  }
  // The match introduction as the game server answers the player synchronisation.
  struct Intro {
    int status = 0;
    int averagePerSecond = 0;
    int refreshSeconds = 0;
    int playersPerMatch = 0;
    std::string name = "Cup";
    std::vector<std::string> rows;  // GBK
  };
  void injectIntro(const Intro& intro, int result = 0) {
    NovaMatch::MatchPlayerRecord r;
    std::string text = intro.name;
    for (const std::string& row : intro.rows) text += ";" + row;
    std::strncpy(r.szText1, text.c_str(), sizeof r.szText1 - 1);
    r.iPlayerStatus = intro.status;
    r.iValue3 = intro.averagePerSecond;
    r.iClientRefreshInterval = intro.refreshSeconds;
    r.iValue7 = intro.playersPerMatch;
    r.iQueryMatchSessionInterval = 60000;
    injectOther(NovaMatch::SC_MATCH_PLAYER_INFO, r, result);
  }
  void injectSignUpInfo(int enrolled, int missing) {
    NovaMatch::SignUpRecord r;
    r.iCurPlayerNum = enrolled;
    r.iLeftPlayerNum = missing;
    injectOther(NovaMatch::SC_MATCH_SIGNUP_INFO, r);
  }
  void injectSignUpAnswer(int result) { injectOther(NovaMatch::SC_MATCH_ENROLL, int32_t{0}, result); }
  void injectQuitAnswer(int result) { injectOther(NovaMatch::SC_MATCH_QUIT, int32_t{0}, result); }
  // The match information the match server sends while the player is in the match.
  void injectMatchInfo(const NovaMatch::MatchInfoRecord& r) { injectOther(NovaMatch::SC_MATCH_MATCH_INFO, r); }
  template <class Record>
  void injectOther(int id, const Record& record, int result = 0) {
    kit->injectOtherMsg(id, std::string(reinterpret_cast<const char*>(&record), sizeof record), result);
    step();
  }
  // A result board closing, as the result boards do: the round marks it closed and the scene's
  // panels hear 100533.
  void closeResultBoard() {
    round()->m_bResultClosed = true;
    auto* scene = dynamic_cast<LMGameScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    scene->sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
    step();
  }
  // A game's result as the table's result unit saves it: the result board opens (100344).
  void injectResult() {
    GameSvr::TableMsg msg;
    msg.iMsgType = 5;
    for (int c = 0; c < 3; ++c) msg.stBody.stResult.allOffsetScore[c] = c == 0 ? 10 : -5;
    ASSERT_TRUE(kit->injectTableMsg(msg));
    step();
  }
  void injectGameStart() {
    GameSvr::TableMsg start;
    start.iMsgType = 101;
    ASSERT_TRUE(kit->injectTableMsg(start));
    step();
  }
  // The player leaves the table: an empty scene replaces it.
  void leaveTheTable() {
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    locals.take();
  }
  static std::string textOf(cocos2d::ui::Widget* widget) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(widget)) return font->getStringValue();
    return "<no label>";
  }
  std::string textOf(const char* parent, const char* name) { return textOf(control(parent, name)); }
  bool shown(const char* parent, const char* name) {
    cocos2d::ui::Widget* widget = control(parent, name);
    EXPECT_NE(widget, nullptr) << parent << "/" << name;
    return widget && widget->isVisible();
  }
  // Shown with every parent up to the table layout.
  static bool onScreen(cocos2d::ui::Widget* widget) {
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return widget != nullptr;
  }

  NDisplay::CRecipientMatchEnroll* enroll = nullptr;  // the scene's
  NDisplay::CRecipientChallengeFinal* final = nullptr;
  NDisplay::CRecipientChallengeTips* tips = nullptr;
  NDisplay::CRecipientInRoomChallenge* banner = nullptr;
  NDisplay::CRecipientInRoomCompetitive* intro = nullptr;
  resultboard::ResultSceneNeighbours neighbours;
  std::unique_ptr<LMFramework::LMUIEventCenter> centre;
};

}  // namespace matchtable
