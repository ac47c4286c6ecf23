// The web requests the directory carries for the client, over the real stack: the client logged
// in against the loopback peers (the lobby world) with the configuration's road through the
// directory open, the real lobby units sending their web requests through the real bridge, and
// the loopback world's web services (tests/peers/WebServiceAnswers.h, as the local-servers tool
// runs them) answering from the world's post box, mission board and gift records. The mail
// service's limits and the welcome mail's beans reach the client once (plainly or compressed),
// the mission states and the reward of a mission done reach it, the gifts of an old and a new
// player, the login check; a session the services do not know is refused.
#include <gtest/gtest.h>

#include <zlib.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataWeekRechargeMission.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorOuterNewbieGiftBag.h"
#include "GameLogic/Logic/BehaviorRefreshToken.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/HttpToCsProtocol.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemResp.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/HttpOutSvr/HttpOutMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/WebServiceAnswers.h"
#include "sdk/DirUtil.h"
#include "support/LobbyWorld.h"

namespace {

// The mail service's answers as the mail behaviour hands them to the mail panels.
class MailAnswers : public IEventHandler {
public:
  MailAnswers() {
    for (int id : {LM_EV_UI_RECV_ITEM_RSP, LM_EV_UI_QUERY_IF_CAN_SEND_ITEM_RSP, LM_EV_UI_SEND_ITEM_TO_FRIEND_RSP})
      subscribeEvent(id, this, &MailAnswers::on);
  }
  std::vector<LMEventParamUIProcessMailSystemResp> heard;

private:
  int on(int, LMFramework::LMEventParam* param) {
    if (const auto* answer = dynamic_cast<const LMEventParamUIProcessMailSystemResp*>(param)) heard.push_back(*answer);
    return 0;
  }
};

class WebServicesRoadTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    // The configuration's road through the directory ("IsOpenCsProtocol" 0); the world's
    // switch comes back with the world.
    LMCommonInfoManager::getInstance()->setOpenCsProtocol(0);
    m_savedCompress = LMCommonInfoManager::getInstance()->m_bHttpToCsCompress;
    local.listen({LM_EV_UI_GET_MISSION_STATUS_SUCCESS_CGI_RSP, LM_EV_UI_GET_MISSION_STATUS_FAIL_CGI_RSP,
                  LM_EV_UI_GET_MISSION_REWARD_SUCCESS_CGI_RSP, LM_EV_UI_GET_MISSION_REWARD_FAIL_CGI_RSP});
    Serve(roadtest::kWebKey, time(nullptr) - 30 * 86400, true);
  }
  void TearDown() override {
    LMCommonInfoManager::getInstance()->m_bHttpToCsCompress = m_savedCompress;
    LobbyWorld::TearDown();
  }
  // The world's web services for the player with that web key, registered then, the download
  // reward taken or not.
  void Serve(const std::string& webKey, time_t registered, bool downloadTaken) {
    post = peers::PostBox::Welcoming(lobbytest::kUin, kBeans);
    missions = std::make_shared<peers::MissionBoard>(lobbytest::kUin);
    peers::WebPlayer player;
    player.uin = lobbytest::kUin;
    player.webKey = webKey;
    player.registered = registered;
    player.downloadGiftTaken = downloadTaken;
    services = std::make_shared<peers::WebServices>(player, post, missions);
    auto serving = services;
    directory.SetReplyMaker(15502, [serving](const peers::PeerPacket& request) { return serving->Answer(request); });
  }
  // A mail command as the mail panels send it.
  void Mail(int cmd, int type, int msgId = -1) {
    LMEventParamUIProcessMailSystemReq req;
    req.cmd = cmd;
    req.msgtype = type;
    req.msgid = msgId;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ, &req);
  }
  // A UI request to the game logic, as the lobby's panels send them.
  void AskLogic(int eventId) { logic->EventProc(NLogic::kTypeUiEvent, eventId, nullptr, {}); }
  // Waits until the directory has answered `more` web requests more than before and the bridge
  // has handed every answer over.
  bool Answered(size_t before, size_t more) {
    return RunUntil([&] {
      const HttpToCsProtocol* bridge = Unit<HttpToCsProtocol>();
      return directory.CountOf(15502) >= before + more && bridge != nullptr && bridge->PendingCount() == 0;
    });
  }
  // The web requests the directory heard from the given one on: the CGI index and the zip flag.
  std::vector<std::pair<int32_t, int>> WebRequests(size_t from) {
    std::vector<std::pair<int32_t, int>> out;
    size_t seen = 0;
    for (const peers::PeerPacket& packet : directory.Requests()) {
      if (packet.msgId != 15502 || seen++ < from) continue;
      const auto req = peers::UnpackedRequest<HttpOutSvr::CSimpleHttpRequestMsgPara>(packet);
      out.emplace_back(req ? req->iCgiID : -1, req ? req->chReqParaZipFlag : -1);
    }
    return out;
  }
  static LMMailData* Mailbox() { return LMDataManager::GetInstancePtr()->getMailData(); }

  static constexpr int64_t kBeans = 12000;
  std::shared_ptr<peers::PostBox> post;
  std::shared_ptr<peers::MissionBoard> missions;
  std::shared_ptr<peers::WebServices> services;
  MailAnswers mail;
  bool m_savedCompress = true;
};

TEST_F(WebServicesRoadTest, TheMailServiceGivesItsLimitsAndTheWelcomeMailsBeansOnce) {
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    Serve(roadtest::kWebKey, time(nullptr) - 30 * 86400, true);
    LMCommonInfoManager::getInstance()->m_bHttpToCsCompress = compressed;
    mail.heard.clear();
    const size_t before = directory.CountOf(15502);
    // The bean limits.
    Mail(NLogic::ECFMC_QUERY_LIMIT, 3);
    ASSERT_TRUE(Answered(before, 1));
    EXPECT_EQ(WebRequests(before), (std::vector<std::pair<int32_t, int>>{{peers::kMailCgi, compressed ? 1 : 0}}));
    ASSERT_EQ(mail.heard.size(), 1u);
    EXPECT_EQ(mail.heard[0].m_nCmd, NLogic::ECFMC_QUERY_LIMIT);
    EXPECT_EQ(mail.heard[0].m_nCgiRet, 0);
    EXPECT_EQ(mail.heard[0].m_nType, 3);
    EXPECT_EQ(Mailbox()->m_nMaxDailyRecvBeanNum, 10);
    EXPECT_EQ(Mailbox()->m_nMaxDailySendBeanNum, 5);
    EXPECT_EQ(Mailbox()->m_nCanSendBeanToday, 5);
    EXPECT_EQ(Mailbox()->m_nCoolDownTime_Bean, 3600u);
    // The answer comes back in the request's form.
    EXPECT_NE(capture.allText().find(std::string("nCgiID = 32772,nZipFlag = ") + (compressed ? "1" : "0")),
              std::string::npos);

    // The welcome mail: its 1,000 beans join the player's, and the mail leaves the world's box.
    ASSERT_EQ(post->Mails().size(), 1u);
    Mail(NLogic::ECFMC_RECV_MSG, 0, peers::PostBox::kWelcomeMail);
    ASSERT_TRUE(Answered(before, 2));
    ASSERT_EQ(mail.heard.size(), 2u);
    EXPECT_EQ(mail.heard[1].m_nCgiRet, 0);
    EXPECT_EQ(mail.heard[1].m_vecRecvMsgIDs, std::vector<int32_t>{peers::PostBox::kWelcomeMail});
    ASSERT_EQ(mail.heard[1].m_vecItemInfo.size(), 1u);
    EXPECT_EQ(mail.heard[1].m_vecItemInfo[0].m_nItemID, peers::kBeanItem);
    EXPECT_EQ(mail.heard[1].m_vecItemInfo[0].m_nItemCount, kBeans + 1000);
    EXPECT_EQ(mail.heard[1].m_vecItemInfo[0].m_nItemDeltaCount, 1000);
    EXPECT_EQ(LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean, kBeans + 1000);
    EXPECT_TRUE(post->Mails().empty());
    EXPECT_EQ(post->Beans(), kBeans + 1000);

    // Asked again: the mail is gone, nothing is given.
    Mail(NLogic::ECFMC_RECV_MSG, 0, peers::PostBox::kWelcomeMail);
    ASSERT_TRUE(Answered(before, 3));
    ASSERT_EQ(mail.heard.size(), 3u);
    EXPECT_EQ(mail.heard[2].m_nCgiRet, peers::WebServices::kMailNotFound);
    EXPECT_TRUE(mail.heard[2].m_vecItemInfo.empty());
    EXPECT_EQ(post->Beans(), kBeans + 1000);
  }
}

TEST_F(WebServicesRoadTest, TheMissionServiceGivesTheStatesAndTheRewardOfAMissionDoneOnce) {
  auto* mission = Unit<NLogic::CBehaviorMission>();
  ASSERT_NE(mission, nullptr);
  const size_t before = directory.CountOf(15502);
  // The diamond shop's weekly recharge mission and a daily one done: both states come.
  mission->reqMissionStatusCgi({peers::WebServices::kWeekRechargeMission, 102});
  ASSERT_TRUE(Answered(before, 1));
  EXPECT_EQ(WebRequests(before).at(0).first, peers::kMissionStatusCgi);
  EXPECT_EQ(local.Heard(LM_EV_UI_GET_MISSION_STATUS_SUCCESS_CGI_RSP).size(), 1u);
  const WeekRechargeMissionSvr* week = DataWeekRechargeMission::getInstance()->getMissionSvrData();
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(week->nMissionID, peers::WebServices::kWeekRechargeMission);
  EXPECT_EQ(week->nStatus, peers::kMissionUnderWay);
  EXPECT_EQ(week->nProgress, 0);

  // The reward of mission 102 (done, waiting): given once, then refused.
  mission->reqMissionGetRewardCgi(102);
  ASSERT_TRUE(Answered(before, 2));
  ASSERT_EQ(local.Heard(LM_EV_UI_GET_MISSION_REWARD_SUCCESS_CGI_RSP).size(), 1u);
  EXPECT_TRUE(local.Heard(LM_EV_UI_GET_MISSION_REWARD_FAIL_CGI_RSP).empty());
  const peers::LobbyMission& done = peers::LobbyMissions()[1];
  ASSERT_EQ(done.id, 102);
  EXPECT_EQ(missions->State(done), peers::kMissionRewarded) << "the board that the mission fetch reads";
  mission->reqMissionGetRewardCgi(102);
  ASSERT_TRUE(Answered(before, 3));
  const auto refused = local.Heard(LM_EV_UI_GET_MISSION_REWARD_FAIL_CGI_RSP);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].result, peers::WebServices::kMissionNotDone);
  // The weekly recharge mission is under way: no reward either.
  mission->reqMissionGetRewardCgi(peers::WebServices::kWeekRechargeMission);
  ASSERT_TRUE(Answered(before, 4));
  EXPECT_EQ(local.Heard(LM_EV_UI_GET_MISSION_REWARD_FAIL_CGI_RSP).size(), 2u);
  EXPECT_EQ(local.Heard(LM_EV_UI_GET_MISSION_REWARD_SUCCESS_CGI_RSP).size(), 1u);
}

TEST_F(WebServicesRoadTest, TheGiftsOfAnOldAndANewPlayer) {
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  // A player registered a month ago: the beginner's gift is over; the download reward was taken,
  // and the client remembers it. The requests go compressed (the switch's setting before the
  // common information is read).
  const size_t before = directory.CountOf(15502);
  gift->tGiftState.bActive = true;
  AskLogic(LM_EV_UIE_NEWBIE_GIFT_INFO);
  AskLogic(LM_EV_UIE_REQUEST_DOWNLOAD_GIFT);
  ASSERT_TRUE(Answered(before, 2));
  EXPECT_EQ(WebRequests(before),
            (std::vector<std::pair<int32_t, int>>{{peers::kNewbieGiftInfoCgi, 1}, {peers::kDownloadGiftInfoCgi, 1}}));
  const auto refresh = mainUi.Heard(LM_EV_LGE_NEWBIE_GIFT_REFRESH);
  ASSERT_EQ(refresh.size(), 1u);
  EXPECT_EQ(refresh[0].result, peers::WebServices::kNoNewbieGift);
  EXPECT_FALSE(gift->tGiftState.bActive);
  LMConfigDataBase* info = ConfigManager::GetInstance()->GetConfigData(DirUtil::getWritableDir() + "GameAppInfo.ini",
                                                                       CONFIG_FILE_INI, false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getString("GameAppInfo", "GotDownloadGift", false), "1");

  // A player registered today, the download reward not taken: the gift is on (day 1, nothing
  // claimed), the reward is claimed at once and given once; the day's prize is given once.
  Serve(roadtest::kWebKey, time(nullptr), false);
  const size_t now = directory.CountOf(15502);
  AskLogic(LM_EV_UIE_NEWBIE_GIFT_INFO);
  AskLogic(LM_EV_UIE_REQUEST_DOWNLOAD_GIFT);
  ASSERT_TRUE(Answered(now, 3));
  EXPECT_EQ(WebRequests(now),
            (std::vector<std::pair<int32_t, int>>{
                {peers::kNewbieGiftInfoCgi, 1}, {peers::kDownloadGiftInfoCgi, 1}, {peers::kDownloadGiftClaimCgi, 1}}));
  ASSERT_EQ(mainUi.Heard(LM_EV_LGE_NEWBIE_GIFT_REFRESH).size(), 2u);
  EXPECT_EQ(mainUi.Heard(LM_EV_LGE_NEWBIE_GIFT_REFRESH)[1].result, 0);
  EXPECT_EQ(gift->tGiftState.nLoginDay, 1);
  AskLogic(LM_EV_UIE_NEWBIE_GIFT_GET);
  ASSERT_TRUE(Answered(now, 4));
  AskLogic(LM_EV_UIE_NEWBIE_GIFT_GET);
  ASSERT_TRUE(Answered(now, 5));
  const auto got = mainUi.Heard(LM_EV_LGE_NEWBIE_GIFT_GET);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].result, 0);
  EXPECT_EQ(got[1].result, peers::WebServices::kClaimedToday);
  EXPECT_EQ(services->NewbieDaysClaimed(), 1);
  // The download reward is gone now.
  AskLogic(LM_EV_UIE_REQUEST_DOWNLOAD_GIFT);
  ASSERT_TRUE(Answered(now, 6));
  EXPECT_EQ(WebRequests(now).back().first, peers::kDownloadGiftInfoCgi) << "no second claim";
  Frames(30);
  EXPECT_EQ(directory.CountOf(15502), now + 6);
}

TEST_F(WebServicesRoadTest, TheLoginCheckIsAnsweredAndAnUnknownSessionIsRefused) {
  const size_t before = directory.CountOf(15502);
  auto* refresh = Unit<NLogic::CBehaviorRefreshToken>();
  ASSERT_NE(refresh, nullptr);
  refresh->requestIsLogin();
  ASSERT_TRUE(Answered(before, 1));
  EXPECT_EQ(WebRequests(before).at(0).first, peers::kIsLoginCgi);

  // Services that know another web key refuse the session: the mail panel hears the login has
  // expired, no limit is taken and no mail is given.
  Serve("another-web-key", time(nullptr) - 30 * 86400, true);
  Mailbox()->m_nMaxDailyRecvBeanNum = -7;
  Mail(NLogic::ECFMC_QUERY_LIMIT, 3);
  Mail(NLogic::ECFMC_RECV_MSG, 0, peers::PostBox::kWelcomeMail);
  ASSERT_TRUE(Answered(before, 3));
  ASSERT_EQ(mail.heard.size(), 2u);
  for (const LMEventParamUIProcessMailSystemResp& answer : mail.heard)
    EXPECT_EQ(answer.m_nCgiRet, peers::WebServices::kLoginExpired);
  EXPECT_EQ(Mailbox()->m_nMaxDailyRecvBeanNum, -7);
  EXPECT_EQ(post->Mails().size(), 1u);
  EXPECT_EQ(post->Beans(), kBeans);
}

}  // namespace
