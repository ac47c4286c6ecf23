// The project's own loopback servers for a run of the client: the HTTPS login service, the
// directory, the game and the report server and the table's resource packages on 127.0.0.1, a
// program folder whose server lists, package address and CA point the client at them (with the
// client's shipped resources linked in and the lobby's tables: the classic mode and its room, the
// match mode and its matches, the texts), and the client itself, started with launcher keys made
// up for the run. The login service also serves the player's profile (nickname) and, at the
// game service's web address, the resource configuration (no package missing); the directory
// answers what the login asks (the lock query, the player information with beans and level) and
// what the lobby asks (rank pages, marquee notices, mail, the bag, profiles, the daily sign-in,
// the configuration tables with the shop's goods and the mission library, missions, the match
// list and the lobby's other services) and the web requests it carries for the client (the mail
// service over the mails it holds, the mission states and rewards, the login check, the gifts);
// a click on the classic mode's room or on quick start leads into the recommended room, where the
// game server's room login seats the player under the player's nickname; the match mode's
// sessions lead to the match panel, where a series' free sign-up starts its game at once: the
// game server's match table counts down to the next full minute and deals the match's games
// (peers/MatchTable.h). The report server takes the quality records. The servers are
// stepped until the client exits; the client's exit code is this program's. tools/local-servers
// builds and starts it (see there for the usage).
//   lm_local_servers LANDLORD PROGRAM_DIR [--held-game] [--developer-login]
//                    [--play-mode N] [--quit-at-table | --quit-in-lobby | --quit-at-result]
//                    [landlord options...]
// (the options of the tool may stand anywhere among the client's)
// --held-game: the servers hold a game of the player (classic, server 12, room 3, table 7), so
// the client goes from the login back into that room instead of to the lobby. Its start then
// meets the table's package missing, as after a fresh install, and its lock query the package
// there: the packages are answered only from the login's first request (the login scene starts
// the login and loads the lobby, which looks for the package, in one step), and the directory
// answers nothing until the three packages have been asked for.
// --developer-login: the client starts without the launcher's keys, as a tester starts it, with
// the developer switch in "ClientTestKeys.txt" and the player's account in "uinpw.txt": the login
// scene logs in through the password service, which hands over the same session.
// --play-mode N: the servers hold a game of the player in the world's room of play mode N, as
// --held-game does, and that table plays by itself: the room login deals a hand, the player's
// seat is in trusteeship and played as the bots play, so that the client goes from the login to
// that mode's table and on to the hand's result board (a ranked game in a run of the player's,
// begun with two hearts, which the room login names). For a match mode the player is in a
// running match of that mode's series: the lock query names its room with the match's life
// style, the client enters it with the match's ticket key, and the match table deals its games
// one after another once the client's table greets it. --quit-at-result: the client is asked to
// quit, as below, once its log shows a result board.
// --quit-at-table: once the client's log shows its table, the client is asked to quit (as by a
// quit signal) after the time-out of its requests has passed since (kQuitAfterShownMs), rather
// than running all its frames: a request made up to the table that went unanswered has logged
// its time-out by then, however fast or slow the machine runs the frames. Its frames still end
// the run if the table never shows. --quit-in-lobby: the same from the lobby's showing.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/Control/GameLogicComponent.h"
#include "PictureServer.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "peers/DirectoryAnswers.h"
#include "peers/HttpPeer.h"
#include "peers/LobbyAnswers.h"
#include "peers/LobbyServices.h"
#include "peers/LobbyTables.h"
#include "peers/RankedTables.h"
#include "peers/OperationsPeer.h"
#include "platform/Cassia/OperationsService.h"
#include "peers/LoginServicePeer.h"
#include "peers/PasswordLoginPeer.h"
#include "peers/LoopbackTable.h"
#include "peers/MatchTable.h"
#include "peers/PlayerInfoAnswers.h"
#include "peers/WebServiceAnswers.h"
#include "peers/PeerServer.h"
#include "support/SevenZipWriter.h"
#include "support/KelpTableWriter.h"
#include "support/WindowLeakSuppressions.h"

namespace {

constexpr int kGameId = 260;  // the client's own game id: its server list is <id>.xml
constexpr char kPacketKey[] = "localpacketkey01";
constexpr int kUin = 5150;
constexpr char kNick[] = "本地玩家";  // the player's nickname, as every service gives it
constexpr int64_t kPlayerBeans = 12000;
constexpr int16_t kPlayerLevel = 12;
constexpr uint32_t kPlayerExperience = 3400;
constexpr int kPlayerPower = 5;  // the player's power, none of it refilling
constexpr int kRegisteredDaysAgo = 30;
constexpr int32_t kMatchLifeStyle = 3;  // a match's game, entered with its ticket key

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// The avatar record table ("bincfg/AvatarCfg_pc.bin"): per avatar its id, highest level, the
// texts of its skeleton's file, name and description, and the action each of the 37 moments
// plays (idle unless listed: a greeting when sitting down and in the lobby's panels, choosing,
// playing, a smug face for bombs and planes, a shrug when passing, winning, losing, the skill).
std::string AvatarTable() {
  struct Avatar {
    int32_t id;
    const char* file;
    const char* name;
  };
  const Avatar avatars[] = {
      {peers::kDefaultAvatar, "Moren", "默认形象"}, {20, "Juese01", "蓝衣"}, {30, "Juese02", "绿衣"}};
  const std::map<int, const char*> moments = {{5, "dazhaohu"}, {12, "xuanpai"},  {13, "chupai"},  {15, "deyi"},
                                              {16, "deyi"},    {19, "wuliao"},   {27, "shengli"}, {28, "shibai"},
                                              {29, "jineng"},  {30, "dazhaohu"}, {32, "zhanshi"}, {35, "zhanshi"},
                                              {36, "shengli"}, {37, "shibai"}};
  constexpr int kMoments = 37;
  constexpr int kRecord = 36 + 4 * kMoments;
  lmtest::KelpTableWriter table(kRecord, static_cast<int>(sizeof(avatars) / sizeof(avatars[0])));
  for (const Avatar& a : avatars) {
    lmtest::RecordBytes record;
    record.i32(0).i32(a.id).i32(0).i32(5).i32(0);
    record.i32(table.addString(a.file)).i32(table.addString(a.name)).i32(table.addString(a.name));
    record.i32(kMoments);
    for (int moment = 0; moment < kMoments; ++moment) {
      auto it = moments.find(moment);
      record.i32(table.addString(it == moments.end() ? "daiji" : it->second));
    }
    table.addRecord(record);
  }
  return table.build();
}

std::string ServerList(uint16_t directory, uint16_t report, uint16_t gateway, const std::string& login) {
  const std::string dir = std::to_string(directory);
  // Every web service the client reaches is the loopback login peer: the login and profile
  // services, then the services, purchases and feedback (which it does not serve: those requests
  // fail, at the loopback).
  const std::string safeLogin = "<SafeLoginSvrInfo host=\"" + login + "\"/><ProfileSvrInfo host=\"" + login +
                                "\"/><SvrInfo host=\"" + login + "/service\"/><BuySvrInfo host=\"" + login +
                                "/purchase\"/><QuilLonSvrInfo host=\"" + login + "/feedback\"/>";
  return "<?xml version=\"1.0\"?>\n<RKY>\n"
         "  <Heron timeout=\"2000\" retrytimes=\"4\">\n"
         "    <HeronURL ip=\"127.0.0.1\" port=\"" +
         dir +
         "\"/>\n"
         "    <SvrGroup svrtype=\"0\"><SvrInfo ip=\"127.0.0.1\" port=\"" +
         dir +
         "\" isDomian=\"true\"/></SvrGroup>\n"
         "  </Heron>\n"
         "  <PinGoConfig>" +
         safeLogin +
         "</PinGoConfig>\n"
         "  <NatterConfig>" +
         safeLogin +
         "</NatterConfig>\n"
         "  <GameSvrConfig><ZPXInfo host=\"127.0.0.1\" port=\"" +
         std::to_string(gateway) +
         "\"/></GameSvrConfig>\n"
         "  <LookoutEyeSvr><SvrInfo host=\"127.0.0.1\" port=\"" +
         std::to_string(report) +
         "\" timeout=\"2000\" retrytimes=\"2\"/></LookoutEyeSvr>\n"
         "</RKY>\n";
}

// The player as the directory holds it: the world's own player, a month registered.
peers::ProfileOwner WorldPlayer(int64_t beans) {
  peers::ProfileOwner self;
  self.uin = kUin;
  self.nick = kNick;
  self.level = kPlayerLevel;
  self.experience = kPlayerExperience;
  self.beans = beans;
  self.power = kPlayerPower;
  self.registered = static_cast<int32_t>(time(nullptr) - kRegisteredDaysAgo * 86400);
  return self;
}

// The directory of the loopback world: besides its fixed replies it answers each marquee request
// (1008) with the notification of the lobby's notices (1007), as the marquee service does.
class LobbyDirectory : public peers::CDirectoryPeer {
public:
  using peers::CDirectoryPeer::CDirectoryPeer;

protected:
  void Heard(const peers::PeerPacket& request) override {
    if (request.msgId == kMarqueeRequestId) Notify(kMarqueeNoticeId, m_notices);
  }

private:
  static constexpr uint16_t kMarqueeRequestId = 1008;
  static constexpr uint16_t kMarqueeNoticeId = 1007;
  const std::string m_notices =
      peers::MarqueePara({{"<font size='14'>欢迎来到本地牌局：这里的服务器都在本机上，祝您玩得开心</font>", 10000},
                          {"<font size='14'>本地牌局：祝您牌运亨通</font>", 10002}});
};

// The daily sign-in service: this month's days signed so far (every day before today but each
// fourth, which a sign-in card can make up) and the sign-ins the player makes, each answered with
// the day's beans of the calendar the program folder holds.
class SignInService {
public:
  SignInService() {
    const time_t now = time(nullptr);
    localtime_r(&now, &m_today);
    for (int day = 1; day < m_today.tm_mday; ++day) m_signed[day] = day % 4 != 0;
  }
  // The month's sign-in state (16064).
  std::string State() const {
    auto rsp = std::make_unique<MRDailySignInPara::CRspQuerySignInDataPara>();
    rsp->iResultID = 0;
    rsp->dwSignInCardCount = 2;
    rsp->iMonthSignInDays = SignedDays();
    rsp->iDaySignInCount = m_today.tm_mday;
    for (int day = 1; day <= m_today.tm_mday; ++day) {
      rsp->astDaySignInInfo[day - 1].iDate = Date(day);
      rsp->astDaySignInInfo[day - 1].iStatus = m_signed[day] ? 1 : 0;
    }
    const int cumulative[] = {7, 15, 25};
    rsp->iMonthRewardCount = static_cast<int32_t>(std::size(cumulative));
    for (size_t i = 0; i < std::size(cumulative); ++i) {
      rsp->astMonthRewardInfo[i].iDays = cumulative[i];
      rsp->astMonthRewardInfo[i].iStaus = SignedDays() >= cumulative[i] ? 1 : 0;
    }
    return peers::PackedPara(*rsp);
  }
  // A sign-in (16080) of a day of this month up to today, not signed yet: signed, with its beans;
  // any other day is refused. Empty when the request does not unpack.
  std::string Sign(const peers::PeerPacket& request) {
    auto req = std::make_unique<MRDailySignInPara::CReqSignInPara>();
    if (request.para.size() < 2 || req->Unpack(request.para.data(), static_cast<int16_t>(request.para.size())) != 0)
      return std::string();
    auto rsp = std::make_unique<MRDailySignInPara::CRspSignInPara>();
    const int day = req->iSignInDate % 100;
    if (req->iSignInDate / 100 != Date(0) / 100 || day < 1 || day > m_today.tm_mday || m_signed[day]) {
      rsp->iResultID = 1;
      return peers::PackedPara(*rsp);
    }
    m_signed[day] = true;
    rsp->iResultID = 0;
    rsp->dwSignInDate = static_cast<uint32_t>(req->iSignInDate);
    rsp->chUseSignInCard = req->chUseSignInCard;
    rsp->iSignInCardCount = 2;
    rsp->dwTotalSignInDays = static_cast<uint32_t>(SignedDays());
    rsp->iRewardInfoCount = 1;
    rsp->astRewardInfo[0].iItemID = 40000001;
    rsp->astRewardInfo[0].iAddCount = day % 7 == 0 ? 1000 : 500;
    rsp->astRewardInfo[0].llCurCount = 12000;
    return peers::PackedPara(*rsp);
  }

private:
  int32_t Date(int day) const { return (m_today.tm_year + 1900) * 10000 + (m_today.tm_mon + 1) * 100 + day; }
  int SignedDays() const {
    int days = 0;
    for (bool done : m_signed) days += done;
    return days;
  }
  std::tm m_today{};
  bool m_signed[32] = {};
};

// The end of this week's ranking, which runs now: the coming Monday at midnight, local time (a
// week on when today is Monday).
int32_t WeekRankingEnd(time_t now) {
  std::tm end{};
  localtime_r(&now, &end);
  const int days = (8 - end.tm_wday) % 7;
  end.tm_mday += days == 0 ? 7 : days;
  end.tm_hour = 0;
  end.tm_min = 0;
  end.tm_sec = 0;
  end.tm_isdst = -1;
  return static_cast<int32_t>(mktime(&end));
}

// The players online in each room of the world's scene table.
std::vector<std::pair<uint32_t, uint32_t>> WorldOnline() {
  std::vector<std::pair<uint32_t, uint32_t>> online;
  uint32_t count = 1234;
  for (const peers::WorldRoom& room : peers::WorldRooms()) {
    online.emplace_back(static_cast<uint32_t>(room.scene), count);
    count = count * 7 % 2000 + 100;
  }
  return online;
}

// The operating table the program folder holds (made below), which the directory also serves.
std::string OperatingTableWithActivity();

// The player's beans as every server of the world tells them: the post box's (the welcome
// mail's beans added when the mail service hands them out) with the table's wins and losses, one
// count, so that the directory's player information and profile and the game server's room
// login agree before and after a game.
class PlayerBeans {
public:
  explicit PlayerBeans(std::shared_ptr<peers::PostBox> post) : m_post(std::move(post)) {}
  int64_t Now() const {
    return m_table != nullptr ? m_table->beans(m_table->playerChair()) + m_post->Beans() - m_postAtSeat
                              : m_post->Beans();
  }
  // A room login at the table: the table takes the count as it stands, unless a hand runs
  // there (a return to it, which keeps the hand's beans).
  void Seat(peers::CLoopbackTable& table) {
    if (table.handRuns()) return;
    const int64_t now = Now();
    table.setPlayerBeans(now);
    m_table = &table;
    m_postAtSeat = m_post->Beans();
  }
  const std::shared_ptr<peers::PostBox>& Post() const { return m_post; }

private:
  std::shared_ptr<peers::PostBox> m_post;
  const peers::CLoopbackTable* m_table = nullptr;
  int64_t m_postAtSeat = 0;
};

// The lobby's other questions the directory answers: the rank pages (won games, friends' and
// global ranked lists, the player among them) for the lobby's rank panel, the mailbox and the
// bag (empty), the players' profiles, the daily sign-in, the configuration store, the lobby's
// services and the web services, over the player's beans (whose post box the mail serves) and
// ranked run.
void AnswerLobby(peers::CDirectoryPeer& directory, uint32_t uin, const std::string& webKey,
                 const std::shared_ptr<PlayerBeans>& beans, const std::shared_ptr<peers::MatchSignUps>& matches,
                 const std::shared_ptr<peers::RankedRuns>& runs) {
  auto signIn = std::make_shared<SignInService>();
  directory.SetReplyMaker(16064, [signIn](const peers::PeerPacket&) { return signIn->State(); });
  directory.SetReplyMaker(16080, [signIn](const peers::PeerPacket& request) { return signIn->Sign(request); });
  directory.SetReplyMaker(16010, [beans](const peers::PeerPacket& request) {
    return peers::ProfilePara(request, WorldPlayer(beans->Now()));
  });
  // The post box: one system mail welcoming the player, the fetch (11001) lists it until the
  // mail service hands its beans out.
  const std::shared_ptr<peers::PostBox>& post = beans->Post();
  directory.SetReplyMaker(11001, [post](const peers::PeerPacket& request) { return post->Fetch(request); });
  auto items = std::make_unique<DBAssistSvr::CRspGetItemInfo>();
  items->iResult = 0;
  items->dwUin = uin;
  directory.SetReply(15903, peers::PackedPara(*items));
  peers::RankLists ranks;
  ranks.uin = uin;
  ranks.winRoundTotal = 20;
  ranks.globalTotal = 30;
  ranks.rankedTotal = 8;
  ranks.playerRank = 3;
  ranks.name = [](int, int rank) { return "玩家" + std::to_string(rank); };
  ranks.rankingEnd = WeekRankingEnd(time(nullptr));
  directory.SetReplyMaker(16013, [ranks](const peers::PeerPacket& request) { return peers::RankPage(ranks, request); });
  // The configuration store: the goods tables (items, the shop's goods and settings), the
  // mission library, the player levels and the classic room's online count; every other table the client asks for
  // is current as it is. Each is digested and compressed once for the run, not at each request.
  const peers::ServedStuff stuff = peers::ServeStuff({{628, peers::ItemTable()},
                                                      {630, peers::ShopTable()},
                                                      {621, peers::ShopUITable()},
                                                      {136, peers::MissionLibraryTable()},
                                                      {608, peers::LevelExpTable()},
                                                      {35, peers::SceneOnlineStuff(WorldOnline())}});
  directory.SetReplyMaker(10401,
                          [stuff](const peers::PeerPacket& request) { return peers::StuffPara(request, stuff); });
  // The lobby's services (missions, relief, ranked play, matches, limits and the rest), with the
  // customised configurations: the mission centre's tabs and the operating table.
  peers::LobbyPlayer player;
  player.uin = uin;
  player.nick = kNick;
  player.beans = kPlayerBeans;
  player.level = kPlayerLevel;
  const auto missions = peers::AnswerLobbyServices(
      directory, player, {{60007, peers::MissionTabTable()}, {60006, OperatingTableWithActivity()}}, matches, runs);
  // The web services the directory carries (15502): the mail service over the post box, the
  // mission service over the mission board, the login check and the gifts of a player registered
  // a month ago (the beginner's gift over, the download reward taken), for the run's session.
  peers::WebPlayer web;
  web.uin = uin;
  web.webKey = webKey;
  web.registered = time(nullptr) - kRegisteredDaysAgo * 86400;
  web.downloadGiftTaken = true;
  auto services = std::make_shared<peers::WebServices>(web, post, missions);
  directory.SetReplyMaker(15502, [services](const peers::PeerPacket& request) { return services->Answer(request); });
}

// The player's profile the login fetches from the profile service: nickname and gender.
void AnswerProfile(peers::CLoginServicePeer& login, const std::string& headUrl) {
  login.SetAnswer("/cgi-bin/CommonMobileCGI/Common_MobileOpenPingo_FetchProfile", 200,
                  "{\"ret\":0,\"nickName\":\"本地玩家\",\"gender\":\"男\",\"picture100\":\"" + headUrl + "\"}");
}

// The resource configuration the dynamic resource manager asks the game service's web address for
// at start-up: its version, and no package the client lacks, so the login goes on at once.
void AnswerResourceConfig(peers::CLoginServicePeer& login) {
  login.SetAnswer("/service/cgi-bin/CommonMobileCGI/GetResCfg", 200,
                  "<?xml version=\"1.0\"?>\n<UpgradeRes>\n  <version>1</version>\n</UpgradeRes>\n");
}

// The lobby's tables in the program folder's "Config/" (made already): the scene table (one
// classic room), the session table (the classic mode with its room), the sign-in calendar, the
// string table, the common information, the welfare missions and the player levels. False when
// one cannot be written.
bool WriteLobbyTables(const std::string& dir) {
  return WriteFile(dir + "Config/SceneInfo.ini", peers::SceneTable()) &&
         WriteFile(dir + "Config/SessionRoomCfgNew.ini", peers::SessionTable()) &&
         WriteFile(dir + "Config/DailySignInReward.ini", peers::SignInTable()) &&
         WriteFile(dir + "Config/StringInfo.ini", peers::StringTable()) &&
         WriteFile(dir + "Config/CommonInfo_OL.ini", peers::CommonInfoTable()) &&
         WriteFile(dir + "Config/Welfare.ini", peers::WelfareTable()) &&
         WriteFile(dir + "Config/GlobalLevelExp.ini", peers::LevelExpTable());
}

// Every road into a room (a mode card, a room of the list, quick start, the held game) ends in
// the room the directory recommends: the game server books the route, logs the player in with
// the player's record (nickname and all) for the table's seat, as the table stands (a hand still
// running takes the player back into it), names the room's fee and entry minimum, and answers
// the hellos and plays there.
bool SeatAtTable(peers::CGamePeer& game, const peers::CLoopbackTable& table, uint32_t dialogId) {
  if (table.RoomLoginReply(dialogId).empty()) return false;
  table.AnswerRoomLogins(game, dialogId);
  game.AnswerHelloAndPlay();
  return true;
}

// The folders of the program folder the servers write their tables into: the client's shipped
// files there are linked one by one into a folder of the run's own, so that the tables written
// for the run stay out of the program's resources.
constexpr const char* kWrittenFolders[] = {"Config", "bincfg"};

// The program folder shows the client's shipped resources: a link to each top-level entry that
// the resource list beside the program names (layouts, pictures, sounds and their lists), and
// in a folder the servers write into a link to each shipped file (the number-unit table). False
// when the list cannot be read or a link or folder cannot be made.
bool LinkResources(const std::string& programFolder, const std::string& dir) {
  std::ifstream manifest(programFolder + "resources.manifest");
  if (!manifest) return false;
  std::set<std::string> tops;
  std::set<std::string> files;  // in a written folder, as the list names them
  for (std::string line; std::getline(manifest, line);) {
    const size_t slash = line.find('/');
    const std::string top = line.substr(0, slash);
    if (top.empty() || top == "." || top == ".." || line.find("..") != std::string::npos) continue;
    const bool written = std::any_of(std::begin(kWrittenFolders), std::end(kWrittenFolders),
                                     [&top](const char* folder) { return top == folder; });
    if (!written) {
      tops.insert(top);
    } else if (slash != std::string::npos && line.find('/', slash + 1) == std::string::npos) {
      files.insert(line);
    }
  }
  for (const std::string& top : tops) {
    if (::symlink((programFolder + top).c_str(), (dir + top).c_str()) != 0 && errno != EEXIST) return false;
  }
  for (const std::string& file : files) {
    const std::string folder = dir + file.substr(0, file.find('/'));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (::symlink((programFolder + file).c_str(), (dir + file).c_str()) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// The folder of the program at `path`, absolute (empty where the working folder is unknown):
// the links in the run's program folder name it, and a path relative to the working folder
// would point them at nothing from there.
std::string ProgramFolder(const std::string& path) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::absolute(path, error);
  return error ? std::string() : program.parent_path().string() + "/";
}

// The operations service's one activity: its entry in the lobby's row and its dialog, named in
// the operations table ("bincfg/Cassia_pc.bin") that the entry's command reads.
constexpr char kOperationsActivity[] = "lucky_wheel";
constexpr char kOperationsDialog[] = "LuckyWheel_Dialog";

// The operating table with the operations activity's entry as one more icon of the lobby's row;
// the operations library opens and closes it after the login.
std::string OperatingTableWithActivity() {
  std::string table = peers::OperatingTable();
  // The row's count and width (the first "Count" and "HorizonCount"), and the lobby's list.
  int count = 0;
  for (const char* key : {"\nCount=", "\nHorizonCount="}) {
    const size_t at = table.find(key);
    if (at == std::string::npos) return table;
    const size_t begin = at + std::strlen(key);
    const size_t end = table.find('\n', begin);
    count = std::atoi(table.substr(begin, end - begin).c_str()) + 1;
    table.replace(begin, end - begin, std::to_string(count));
  }
  const size_t lobbyList = table.find("[Main]\nshowIcon=");
  if (lobbyList == std::string::npos) return table;
  const size_t listEnd = table.find('\n', lobbyList + 7);
  table.insert(listEnd, "," + std::to_string(count));
  table.insert(lobbyList,
               "[pos" + std::to_string(count) + "]\nIconUrl=llcustom@cassia_ui~" + kOperationsActivity +
                   "\nIconRes=image/UI/main/yunying/cunqianguan1\nIconCCB=\nIconShow=" + std::to_string(count) +
                   "\nDefaultShow=1\nDay=1234567\nStartDate=2016.1.1\nEndDate=2099.12.31\nTime=(0:0:0-23:59:59)\n"
                   "AuxilliaryFunction=\n");
  return table;
}

// The operations table: the activity's entry name and its dialog, open from level 0.
std::string OperationsTable() {
  lmtest::KelpTableWriter table(28, 1);
  const int dialog = table.addString(kOperationsDialog);
  const int key = table.addString(kOperationsActivity);
  table.addRecord(lmtest::RecordBytes().i32(0).i32(1).i32(1).i32(0).i32(dialog).i32(key).i32(-1));
  return table.build();
}

// Launcher keys for this run only: not the account of anybody.
std::string RunKey(const char* prefix) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%08x", prefix, static_cast<unsigned>(getpid() * 2654435761u));
  return text;
}

// The package requests the server has had.
size_t PackageGets(const peers::CHttpPeer& packages) {
  size_t gets = 0;
  for (const peers::HttpPeerRequest& request : packages.Requests()) gets += request.line.rfind("GET ", 0) == 0;
  return gets;
}

// The client's table or lobby has shown: the line its log gets when the table's view or the
// lobby's scene enters, and the time after it that a run with --quit-at-table or --quit-in-lobby
// goes on (past the 8 s the client's requests wait for their answers, and a few of the game
// server's pings).
constexpr char kTableShownLine[] = "[onProviderEnter]: [[UICtrl]] class CInGameRecipientManagerNormal";
constexpr char kLobbyShownLine[] = "[onProviderEnter]: [[UICtrl]] class LMOuterMainScene";
// A result board has shown: every board's base line, but the bean-pool board's, which has a line
// of its own.
constexpr char kResultShownLine[] = "[doShowResultBase]: enter!";
constexpr char kPoolResultShownLine[] = "NDisplay::CRecipientResultBankrupt::doShowResult";
constexpr int kQuitAfterShownMs = 9000;

// Whether a log the client has written in the program folder (its "Log*" folders) holds one of
// `lines`.
bool ClientLogged(const std::string& dir, const std::vector<const char*>& lines) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator folder(dir, error), end; !error && folder != end; folder.increment(error)) {
    if (folder->path().filename().string().rfind("Log", 0) != 0 || !folder->is_directory(error)) continue;
    std::error_code inner;
    for (fs::directory_iterator file(folder->path(), inner); !inner && file != end; file.increment(inner)) {
      if (file->path().extension() != ".log") continue;
      std::ifstream in(file->path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const char* line : lines)
        if (text.find(line) != std::string::npos) return true;
    }
  }
  return false;
}

// The login's first request, for the service's public key, has come.
bool LoginBegun(const peers::CLoginServicePeer& login) {
  for (const peers::HttpPeerRequest& request : login.Requests())
    if (request.line.find("/safelogin/pubkey.key") != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LANDLORD PROGRAM_DIR [landlord options...]\n", argv[0]);
    return 2;
  }
  const std::string landlord = argv[1];
  std::string dir = argv[2];
  if (dir.back() != '/') dir += '/';
  // The tool's own options, anywhere among the client's.
  bool heldGame = false;
  bool developerLogin = false;
  int playMode = -1;  // --play-mode: the play mode whose game plays itself; none
  // The log lines after one of which the client is asked to quit, and what it tells; none: the frames.
  std::vector<const char*> quitLines;
  const char* quitShown = nullptr;
  std::vector<std::string> clientOptions;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--held-game") == 0)
      heldGame = true;
    else if (std::strcmp(argv[i], "--developer-login") == 0)
      developerLogin = true;
    else if (std::strcmp(argv[i], "--quit-at-table") == 0) {
      quitLines = {kTableShownLine};
      quitShown = "the table shows";
    } else if (std::strcmp(argv[i], "--quit-in-lobby") == 0) {
      quitLines = {kLobbyShownLine};
      quitShown = "the lobby shows";
    } else if (std::strcmp(argv[i], "--quit-at-result") == 0) {
      quitLines = {kResultShownLine, kPoolResultShownLine};
      quitShown = "the result board shows";
    } else if (std::strcmp(argv[i], "--play-mode") == 0 && i + 1 < argc) {
      playMode = std::atoi(argv[++i]);
    } else
      clientOptions.push_back(argv[i]);
  }

  peers::CLoginServicePeer login;
  // The pictures the client downloads, drawn beside the program's resources (build/served).
  localworld::CPictureServer pictures(ProgramFolder(landlord) + "../served");
  LobbyDirectory directory{kPacketKey};
  peers::CGamePeer game{kPacketKey};
  peers::CReportPeer report;
  peers::LoginServiceSession session;
  session.uin = kUin;
  session.sessionKey = RunKey("session-");
  session.packetKey = kPacketKey;
  session.webKey = RunKey("web-");
  session.identity = std::string("\x01\x08\x02", 3);
  login.SetSession(session);
  // The login component's password service, named in the program folder's "Keygate.ini": the
  // player's account with a password made up for the run (printed below, for a tester's
  // "uinpw.txt"), handed the session the safe login hands over.
  peers::CPasswordLoginPeer passwordLogin(login.Certificates());
  const std::string runPassword = RunKey("pw-");
  passwordLogin.AddAccount(std::to_string(kUin), {runPassword, kUin, session.sessionKey, kPacketKey});
  // The lock query after the login: no game held (the player goes to the lobby), or the held
  // game's room, whose login seats the player again.
  // The fight service's ranked run of the player: the lobby's enrolment begins one; a ranked
  // game the servers hold is played in a run.
  peers::LobbyPlayer ranked;
  ranked.uin = kUin;
  ranked.nick = kNick;
  ranked.beans = kPlayerBeans;
  ranked.level = kPlayerLevel;
  const auto runs = std::make_shared<peers::RankedRuns>(ranked);
  peers::RecommendAnswer lock;
  if (heldGame || playMode >= 0) {
    lock.locked = 1;
    lock.lockServer = peers::RecommendAnswer::kServerId;
    lock.lockRoom = lock.room;
  }
  // The match server: the series, joins and starts of the lobby's matches, and a match the player
  // is in when he logs in (--play-mode of a match mode).
  const auto matches = std::make_shared<peers::MatchSignUps>();
  if (playMode >= 0) {
    const std::vector<peers::WorldRoom>& rooms = peers::WorldRooms();
    const auto room = std::find_if(rooms.begin(), rooms.end(),
                                   [playMode](const peers::WorldRoom& r) { return r.playMode == playMode; });
    if (room == rooms.end()) {
      std::fprintf(stderr, "local-servers: --play-mode %d: no room of that mode to play in\n", playMode);
      return 2;
    }
    if (peers::IsRankedScene(room->scene)) runs->Begin(room->scene);
    // A match mode: the player is in that mode's match, which the lock query names with the
    // match's life style, so that the client enters it with the match's ticket key.
    if (peers::MatchSceneOf(playMode) != 0) {
      if (!matches->Hold(playMode)) {
        std::fprintf(stderr, "local-servers: --play-mode %d: no match series of that mode\n", playMode);
        return 2;
      }
      lock.ext = peers::LifeStyleExt(kMatchLifeStyle);
    }
    lock.scene = static_cast<uint32_t>(room->scene);
    lock.searchScene = lock.scene;
    std::printf("local-servers: the player's game in %s (scene %d, play mode %d) plays itself\n", room->name,
                room->scene, playMode);
  }
  // Either road ends at table 7, where two bots sit beside the player; every run deals other cards.
  // The player's id at the game server, also the room login's dialog id.
  constexpr int32_t kTablePlayerId = 101;
  peers::CLoopbackTable::Setup table =
      peers::CLoopbackTable::SetupFor(7, 0, kTablePlayerId, kUin, kPlayerBeans, static_cast<uint32_t>(time(nullptr)));
  // The game server's record of the player is the directory's: nickname, level and experience
  // (the beans follow the one count of PlayerBeans at each room login).
  table.player.nick = kNick;
  table.player.level = kPlayerLevel;
  table.player.experience = kPlayerExperience;
  table.playsItself = playMode >= 0;
  // The player holds a bean pool: the bean-pool table's side panel counts its time down and
  // names its reward.
  table.pool = peers::tablemsg::WorldBeanPool(static_cast<int32_t>(time(nullptr)));
  // The game server owns the table; its room login answers from it. A room login after the
  // match server started a match enters the match at that table.
  auto rooms = std::make_unique<peers::CLoopbackTable>(table);
  // While the player's ranked run is on, the table's games are the run's: each result settles
  // the game's points in the run (a loss takes a heart).
  rooms->setResultNotes([runs, chair = table.player.chair](const GameSvr::TableMsgResult& result) {
    std::vector<GameSvr::TableMsg> notes;
    if (runs->InFight()) notes.push_back(runs->Settle(result, chair));
    return notes;
  });
  if (!SeatAtTable(game, *rooms, kTablePlayerId)) {
    std::fprintf(stderr, "local-servers: the room login answer does not pack\n");
    return 1;
  }
  auto hosted = std::make_unique<peers::CMatchTable>(
      std::move(rooms), [matches](peers::MatchEntry* entry) { return matches->TakeEntry(entry); },
      [matches] { return matches->Now(); });
  peers::CLoopbackTable* seated = &hosted->rooms();
  game.HostBotTable(std::move(hosted));
  directory.SetReply(6100, peers::RecommendPara(lock, kGameId));
  const auto beans = std::make_shared<PlayerBeans>(peers::PostBox::Welcoming(kUin, kPlayerBeans));
  AnswerLobby(directory, kUin, session.webKey, beans, matches, runs);
  // The picture notices' group holds the served notice.
  directory.SetReplyMaker(17025, localworld::CPictureServer::GroupConfigPara);
  // Each room login seats the player with the beans the directory tells and the hearts of the
  // player's ranked run.
  game.SetReplyMaker(peers::CGamePeer::kLoginId, [seated, beans, runs](const peers::PeerPacket&) {
    beans->Seat(*seated);
    seated->setPlayerHearts(runs->Hearts());
    return seated->RoomLoginReply(kTablePlayerId);
  });
  report.SetReplyMaker(23801, peers::QualityReportPara);
  AnswerProfile(login, pictures.HeadUrl());
  AnswerResourceConfig(login);
  // The directory's player holds the pool the table names: the lobby's entrance counts it down.
  const auto player = [beans, pool = *table.pool] {
    peers::ProfileOwner self = WorldPlayer(beans->Now());
    self.poolEnd = pool.endTime;
    self.poolScene = peers::kBeanPoolScene;
    return self;
  };
  for (const auto& [bit, record] : peers::PlayerInfoRecords(player())) {
    if (record.empty()) {
      std::fprintf(stderr, "local-servers: the player information of bit %lld does not pack\n",
                   static_cast<long long>(bit));
      return 1;
    }
  }
  // The bits asked for, the beans as they stand (the mail service adds a mail's beans, a game
  // its result).
  directory.SetReplyMaker(16033, [player](const peers::PeerPacket& request) {
    return peers::BitflagAnswer(request, peers::PlayerInfoRecords(player()));
  });

  const std::string list = ServerList(directory.Port(), report.Port(), game.Port(), login.Base());
  const std::string gameList = "[AppInfo]\nServerNum=1\nport=" + std::to_string(game.Port()) +
                               ";\n[Server0]\nServerID=12\nLevelNum=1\nIPLevel0=127.0.0.1;\n";
  if (::mkdir((dir + "NOVAConfig").c_str(), 0700) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "local-servers: cannot make %sNOVAConfig: %s\n", dir.c_str(), std::strerror(errno));
    return 1;
  }
  if (!WriteFile(dir + std::to_string(kGameId) + ".xml", list) ||
      !WriteFile(dir + "GameSvrList_account4.ini", gameList) ||
      !WriteFile(dir + "NOVAConfig/cacert.pem", login.CaPem()) ||
      !WriteFile(dir + "Keygate.ini",
                 "[Login]\nServiceUrl=" + passwordLogin.Url() + "\nCaFile=NOVAConfig/cacert.pem\n")) {
    std::fprintf(stderr, "local-servers: cannot write the server lists into %s\n", dir.c_str());
    return 1;
  }
  const std::string programFolder = ProgramFolder(landlord);
  if (programFolder.empty() || !LinkResources(programFolder, dir)) {
    std::fprintf(stderr, "local-servers: cannot show the resources beside %s in %s\n", landlord.c_str(), dir.c_str());
    return 1;
  }
  // The lobby's tables: the classic mode with the room the servers recommend (and hold), its
  // session, the match mode with its match sessions, the sign-in calendar and the texts.
  if ((::mkdir((dir + "Config").c_str(), 0700) != 0 && errno != EEXIST) || !WriteLobbyTables(dir)) {
    std::fprintf(stderr, "local-servers: cannot write the scene and lobby tables into %s\n", dir.c_str());
    return 1;
  }
  // The common information names the picture server as the address of the pictures to download.
  if (!WriteFile(dir + "Config/CommonInfo_OL.ini", pictures.CommonInfoWithAddress(peers::CommonInfoTable()))) {
    std::fprintf(stderr, "local-servers: cannot write the common information into %s\n", dir.c_str());
    return 1;
  }
  std::printf("local-servers: pictures %s (%zu)\n", pictures.TextureAddress().c_str(), pictures.PictureCount());
  // The operating table: the lobby's row of icons (missions, mail, bag, shop, activities and the
  // operations activity), at any day and hour, pictures the client ships.
  if (!WriteFile(dir + "Config/YunyingNew_OL.ini", OperatingTableWithActivity())) {
    std::fprintf(stderr, "local-servers: cannot write the operating table into %s\n", dir.c_str());
    return 1;
  }
  // The avatar table: the default avatar and the two the client ships figures for, so that the
  // lobby, the shop and the table show figures.
  if ((::mkdir((dir + "bincfg").c_str(), 0700) != 0 && errno != EEXIST) ||
      !WriteFile(dir + "bincfg/AvatarCfg_pc.bin", AvatarTable())) {
    std::fprintf(stderr, "local-servers: cannot write the avatar table into %s\n", dir.c_str());
    return 1;
  }
  // The rank tiers the fight service ranks the player in, their rewards and the groups' texts.
  for (const auto& [path, bytes] : peers::RankedTableFiles()) {
    if (!WriteFile(dir + path, bytes)) {
      std::fprintf(stderr, "local-servers: cannot write %s into %s\n", path.c_str(), dir.c_str());
      return 1;
    }
  }
  // The operations service the program's operations library asks at the login (the launcher's
  // key is the player's token), found through the environment the client inherits (standing for
  // the library's settings file: the library in the build tree is shared with other runs), with
  // the authority of its certificate; and the operations table naming the activity's dialog.
  peers::COperationsPeer operations{RunKey("key-")};
  operations.SetActivities({{kOperationsActivity, kOperationsDialog, 1, 1, 0}});
  const std::string operationsCa = dir + "NOVAConfig/operations-ca.pem";
  if (!WriteFile(operationsCa, operations.CaPem()) || !WriteFile(dir + "bincfg/Cassia_pc.bin", OperationsTable())) {
    std::fprintf(stderr, "local-servers: cannot write the operations service's files into %s\n", dir.c_str());
    return 1;
  }
  setenv(lmops::kServiceVariable, operations.Base().c_str(), 1);
  setenv(lmops::kCaVariable, operationsCa.c_str(), 1);
  std::printf("local-servers: operations %s\n", operations.Base().c_str());
  // The table's resource packages, served over HTTP: each holds only its list of files to load
  // (the program's own resources hold the files), so the client downloads, unpacks and records
  // them as it would from the operator's download address.
  // Made before the package server, which its answers read to the server's end.
  std::atomic<bool> packagesFree{!heldGame};
  peers::CHttpPeer packages;
  for (int number = 2; number <= 4; ++number) {
    const std::string name = NLogic::CGameLogicComponent::PackageName(number);
    const std::string archive = lmtest::SevenZip({{"KeyFiles.ctt", "image/UI/playing_pc/CardWidgetEx_1.png\n"}});
    if (archive.empty()) {
      std::fprintf(stderr, "local-servers: cannot pack %s\n", name.c_str());
      return 1;
    }
    packages.SetAnswer("/packages/" + name, 200, archive);
  }
  // Held back until the login begins (or the client ends); then the answers above.
  packages.SetResponder([&packagesFree](const peers::HttpPeerRequest&, const std::string& path) {
    if (path.rfind("/packages/", 0) == 0)
      while (!packagesFree.load()) usleep(2000);
    return std::string();
  });
  if (!WriteFile(dir + "gameConfig.xml", "<?xml version=\"1.0\"?>\n<gameConfig>\n  <fileList srvdir=\"" +
                                             packages.Base() + "/packages/\"/>\n</gameConfig>\n")) {
    std::fprintf(stderr, "local-servers: cannot write the package address into %s\n", dir.c_str());
    return 1;
  }
  std::printf("local-servers: login %s, directory 127.0.0.1:%u, game 127.0.0.1:%u, report 127.0.0.1:%u, packages %s\n",
              login.Base().c_str(), directory.Port(), game.Port(), report.Port(), packages.Base().c_str());
  std::printf("local-servers: program folder %s\n", dir.c_str());
  std::printf("local-servers: password login %s takes uin=%d, pw=%s\n", passwordLogin.Url().c_str(), kUin,
              runPassword.c_str());
  // The tester's start: the developer switch and the account file beside the program.
  if (developerLogin && (!WriteFile(dir + NovaGameService::kTestKeysFile, "LogInWithFile\n") ||
                         !WriteFile(dir + "uinpw.txt", "uin=" + std::to_string(kUin) + ", pw=" + runPassword + "\n"))) {
    std::fprintf(stderr, "local-servers: cannot write the tester's files into %s\n", dir.c_str());
    return 1;
  }
  if (developerLogin) std::printf("local-servers: developer login from %suinpw.txt, no launcher keys\n", dir.c_str());
  std::fflush(stdout);

  // The leak checker of a sanitizer build of the client leaves out what the window tests leave
  // out (buffers the window, font and web libraries keep to the exit), so that a session with a
  // window and a web page ends with the client's own exit code.
  const std::string suppressions = dir + "lsan.supp";
  if (!WriteFile(suppressions, lmtest::kWindowLeakSuppressions)) {
    std::fprintf(stderr, "local-servers: cannot write the leak suppressions into %s\n", dir.c_str());
    return 1;
  }
  const char* lsan = std::getenv("LSAN_OPTIONS");
  const std::string lsanOptions =
      "suppressions=" + suppressions + (lsan != nullptr && *lsan != '\0' ? ":" + std::string(lsan) : std::string());
  // The client inherits it; this program's own checker read its options at its start.
  setenv("LSAN_OPTIONS", lsanOptions.c_str(), 1);
  std::vector<std::string> words = {landlord, "--program-dir", dir};
  words.insert(words.end(), clientOptions.begin(), clientOptions.end());
  words.push_back("Channel=10001");
  if (!developerLogin) words.push_back("LAUNCHPARA=" + RunKey("open-") + "," + RunKey("key-"));
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(&word[0]);
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("local-servers: fork");
    return 1;
  }
  if (child == 0) {
    execv(args[0], args.data());
    std::fprintf(stderr, "local-servers: cannot start %s: %s\n", args[0], std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  bool directoryOpen = false;
  // --quit-at-table, --quit-in-lobby: the log is looked at every quarter second until its line
  // shows; the quit request goes once, kQuitAfterShownMs later.
  using Clock = std::chrono::steady_clock;
  Clock::time_point nextLook = Clock::now();
  Clock::time_point quitAt = Clock::time_point::max();
  bool quitSent = false;
  for (;;) {
    if (!quitLines.empty() && quitAt == Clock::time_point::max() && Clock::now() >= nextLook) {
      nextLook = Clock::now() + std::chrono::milliseconds(250);
      if (ClientLogged(dir, quitLines)) {
        quitAt = Clock::now() + std::chrono::milliseconds(kQuitAfterShownMs);
        std::printf("local-servers: %s; the client is asked to quit in %d ms\n", quitShown, kQuitAfterShownMs);
        std::fflush(stdout);
      }
    }
    if (!quitSent && Clock::now() >= quitAt) {
      ::kill(child, SIGTERM);
      quitSent = true;
    }
    if (!packagesFree.load() && (LoginBegun(login) || !passwordLogin.PostedAccounts().empty()))
      packagesFree.store(true);
    if (!directoryOpen) directoryOpen = !heldGame || PackageGets(packages) >= 3;
    if (directoryOpen) directory.Step();
    game.Step();
    report.Step();
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) {
      std::perror("local-servers: waitpid");
      packagesFree.store(true);
      return 1;
    }
    usleep(2000);
  }
  const size_t posts = login.LoginTexts().size();
  std::printf(
      "local-servers: %zu safe-login posts, %zu directory connections, %zu directory requests, %zu room logins\n",
      posts, directory.AcceptedCount(), directory.Requests().size(), game.CountOf(peers::CGamePeer::kLoginId));
  std::map<uint16_t, size_t> byId;
  for (const peers::PeerPacket& request : directory.Requests()) ++byId[request.msgId];
  std::printf("local-servers: directory requests by id:");
  for (const auto& [id, count] : byId) std::printf(" %u x%zu", id, count);
  std::printf("\n");
  std::printf("local-servers: %zu password-login posts\n", passwordLogin.PostedAccounts().size());
  login.Stop();
  pictures.Stop();
  std::printf("local-servers: %zu pictures served; asked for and not there:", pictures.Served());
  for (const std::string& path : pictures.Missing()) std::printf(" %s", path.c_str());
  std::printf("\n");
  passwordLogin.Stop();
  packagesFree.store(true);
  packages.Stop();
  std::printf("local-servers: %zu package downloads\n", PackageGets(packages));
  if (WIFEXITED(status)) {
    std::printf("local-servers: landlord exited with %d\n", WEXITSTATUS(status));
    return WEXITSTATUS(status);
  }
  std::printf("local-servers: landlord ended by signal %d\n", WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return 1;
}
