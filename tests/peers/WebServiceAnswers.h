// The web services the loopback directory carries for the client (message 15502): a CGI request
// travels as its form data and the session cookie (zlib data when the client compresses), under
// the CGI's index, and the service's JSON answer goes back under the same index, compressed when
// the client asks for it. Each answer comes from the state of the loopback world: the post box
// (the mails the world holds, shared with the post server's fetch 11001), the mission board
// (the missions' states), the gift records of the player. The session cookie must name the
// world's player and carry the world's web key; any other request is refused.
// Plain Chinese texts of this project's own.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gen/GameLogic/HttpOutSvr/HttpOutMsgPara.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "peers/LobbyServices.h"
#include "peers/PackedPara.h"
#include "peers/PeerServer.h"
#include "peers/PlayerInfoAnswers.h"

namespace peers {

// ------------------------------------------------------------------------------ form and JSON

// The values of a form ("a=1&b=2&"), percent-decoded ('+' stays as it is); the first of a
// repeated name counts.
inline std::map<std::string, std::string> ReadForm(const std::string& text, char separator = '&') {
  auto decode = [](const std::string& raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '%' && i + 2 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(raw[i + 2]))) {
        out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += raw[i];
      }
    }
    return out;
  };
  std::map<std::string, std::string> values;
  size_t from = 0;
  while (from < text.size()) {
    size_t to = text.find(separator, from);
    if (to == std::string::npos) to = text.size();
    const std::string pair = text.substr(from, to - from);
    const size_t eq = pair.find('=');
    if (eq != std::string::npos) values.emplace(decode(pair.substr(0, eq)), decode(pair.substr(eq + 1)));
    from = to + 1;
  }
  return values;
}

// A form value as a number; `otherwise` when missing or not a number.
inline long long FormNumber(const std::map<std::string, std::string>& form, const std::string& name,
                            long long otherwise = 0) {
  const auto it = form.find(name);
  if (it == form.end() || it->second.empty()) return otherwise;
  char* end = nullptr;
  const long long value = std::strtoll(it->second.c_str(), &end, 10);
  return end != nullptr && *end == '\0' ? value : otherwise;
}

// A JSON text value, quoted and escaped.
inline std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A JSON object of members already written as JSON values, in the given order.
inline std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string out = "{";
  for (size_t i = 0; i < members.size(); ++i) {
    if (i > 0) out += ",";
    out += JsonText(members[i].first) + ":" + members[i].second;
  }
  return out + "}";
}

inline std::string JsonArray(const std::vector<std::string>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) out += (i > 0 ? "," : "") + values[i];
  return out + "]";
}

// ------------------------------------------------------------------------------- the post box

// One mail of the post box: its id, type (1000 and up: system mails, else a friend's), title,
// content and attachments ("kind,item,0,count" each, ';' between).
struct PostedMail {
  int32_t id = 0;
  int16_t type = 1000;
  std::string title;
  std::string content;
  std::string items;
  time_t sent = 0;
};

// The player's mails, as the post server lists them (11001) and the mail service hands out their
// attachments (the mail CGI's receiving commands): a received mail leaves the box, and its
// beans join the player's.
class PostBox {
public:
  static constexpr int32_t kWelcomeMail = 10001;
  static constexpr int16_t kSystemMail = 1000;

  PostBox(uint32_t uin, int64_t beans) : m_uin(uin), m_beans(beans) {}

  // The box of a new player of the world: one system mail welcoming the player, 1,000 beans
  // attached.
  static std::shared_ptr<PostBox> Welcoming(uint32_t uin, int64_t beans) {
    auto box = std::make_shared<PostBox>(uin, beans);
    PostedMail welcome;
    welcome.id = kWelcomeMail;
    welcome.type = kSystemMail;
    welcome.title = "欢迎来到本地牌局";
    welcome.content = "这里的登录、大厅和牌桌服务都在本机上，可以放心试用大厅的每一个界面。";
    welcome.items = "1," + std::to_string(kBeanItem) + ",0,1000";
    welcome.sent = time(nullptr);
    box->m_mails.push_back(welcome);
    return box;
  }

  uint32_t Uin() const { return m_uin; }
  int64_t Beans() const { return m_beans; }
  const std::vector<PostedMail>& Mails() const { return m_mails; }

  // The mailbox fetch (11001): the mails from the request's first id on; empty when the request
  // does not unpack or the answer does not pack.
  std::string Fetch(const PeerPacket& request) const {
    const auto req = UnpackedRequest<PostSvr::CReqFetchMsg>(request);
    if (req == nullptr) return std::string();
    auto rsp = std::make_unique<PostSvr::CRspFetchMsg>();
    rsp->iM_iResultID = 0;
    rsp->dwM_unUin = m_uin;
    for (const PostedMail& posted : m_mails) {
      if (posted.id <= req->iM_iBeginIndividualMsgID) continue;
      if (rsp->wM_ushMsgNum >= std::size(rsp->astM_astMsg)) break;
      PostSvr::TMsgPara para;
      para.nMsgType = posted.type;
      char sent[32];
      std::tm day{};
      localtime_r(&posted.sent, &day);
      std::strftime(sent, sizeof sent, "%Y-%m-%d %H:%M:%S", &day);
      para.set_szTitle(posted.title.data(), posted.title.size());
      para.set_szContent(posted.content.data(), posted.content.size());
      para.set_szSendTime(sent, std::strlen(sent));
      para.set_szItemInfo(posted.items.data(), posted.items.size());
      const std::string bytes = TlvValue(para);
      PostSvr::TMsg& mail = rsp->astM_astMsg[rsp->wM_ushMsgNum++];
      mail.iM_iMsgID = posted.id;
      mail.iM_iMsgServiceTag = 2600;
      mail.iM_iMsgSubServiceType = 1;
      if (bytes.empty() || !mail.set_szM_acMsgPara(bytes.data(), bytes.size())) return std::string();
    }
    return PackedPara(*rsp);
  }

  // Takes the mails that `which` chooses out of the box: their ids, and their beans added to the
  // player's.
  std::vector<int32_t> Receive(const std::function<bool(const PostedMail&)>& which) {
    std::vector<int32_t> ids;
    for (auto it = m_mails.begin(); it != m_mails.end();) {
      if (!which(*it)) {
        ++it;
        continue;
      }
      m_beans += AttachedBeans(*it);
      ids.push_back(it->id);
      it = m_mails.erase(it);
    }
    return ids;
  }

  // The beans a mail's attachments hold.
  static int64_t AttachedBeans(const PostedMail& mail) {
    int64_t beans = 0;
    size_t from = 0;
    while (from < mail.items.size()) {
      size_t to = mail.items.find(';', from);
      if (to == std::string::npos) to = mail.items.size();
      long long kind = 0, item = 0, spare = 0, count = 0;
      if (std::sscanf(mail.items.substr(from, to - from).c_str(), "%lld,%lld,%lld,%lld", &kind, &item, &spare,
                      &count) == 4 &&
          item == kBeanItem)
        beans += count;
      from = to + 1;
    }
    return beans;
  }

private:
  uint32_t m_uin;
  int64_t m_beans;
  std::vector<PostedMail> m_mails;
};

// ------------------------------------------------------------------------------ web services

// The CGI indices the services answer (the client's request kinds).
constexpr int32_t kMailCgi = 32772;
constexpr int32_t kNewbieGiftInfoCgi = 32778;
constexpr int32_t kNewbieGiftClaimCgi = 32779;
constexpr int32_t kDownloadGiftInfoCgi = 32780;
constexpr int32_t kDownloadGiftClaimCgi = 32781;
constexpr int32_t kIsLoginCgi = 32785;
constexpr int32_t kMissionStatusCgi = 32790;
constexpr int32_t kMissionRewardCgi = 32791;

// What the world's web services know of the player.
struct WebPlayer {
  uint32_t uin = 0;
  std::string webKey;     // the session's web key, which the cookie carries
  time_t registered = 0;  // the beginner's gift runs for a week from here
  bool downloadGiftTaken = true;
};

class WebServices {
public:
  // The service's results of a call (the reply's result field).
  static constexpr int16_t kServed = 0;
  static constexpr int16_t kRefused = 1;     // the session did not check out
  static constexpr int16_t kNotServed = 2;   // a CGI the world has no service for
  static constexpr int16_t kUnreadable = 3;  // data or cookie that does not inflate
  // The mail service's codes the client knows.
  static constexpr int32_t kMailNotFound = 1016;
  static constexpr int32_t kLoginExpired = 1027;
  // The beginner's gift: seven days from registration, a prize a day; 205 once it is over.
  static constexpr int32_t kNoNewbieGift = 205;
  static constexpr int32_t kClaimedToday = 206;
  static constexpr int kNewbieDays = 7;
  // The weekly recharge mission of the diamond shop: nothing recharged this week.
  static constexpr int32_t kWeekRechargeMission = 852;
  static constexpr int32_t kMissionNotDone = 1;

  WebServices(WebPlayer player, std::shared_ptr<PostBox> post, std::shared_ptr<MissionBoard> missions)
      : m_player(std::move(player)), m_post(std::move(post)), m_missions(std::move(missions)) {}

  // The reply para to a 15502 request; empty when the request does not unpack.
  std::string Answer(const PeerPacket& request) {
    const auto req = UnpackedRequest<HttpOutSvr::CSimpleHttpRequestMsgPara>(request);
    if (req == nullptr) return std::string();
    auto rsp = std::make_unique<HttpOutSvr::CSimpleHttpResponseMsgPara>();
    rsp->dwUin = m_player.uin;
    rsp->iTransparentID = req->iTransparentID;
    rsp->iCgiID = req->iCgiID;
    rsp->nTotalPkgNum = 1;
    rsp->nCurPkgNo = 0;
    std::string data(req->szCGIPostPara, static_cast<size_t>(std::max<int16_t>(req->nCGIPostParaLen, 0)));
    std::string cookie(req->szCookie, static_cast<size_t>(std::max<int16_t>(req->nCookieLen, 0)));
    const bool zipped = req->chReqParaZipFlag == 1;
    if (zipped && (!Inflate(&data) || !Inflate(&cookie))) {
      rsp->nResultID = kUnreadable;
      return PackedPara(*rsp);
    }
    int16_t result = kServed;
    const std::string text = Serve(req->iCgiID, ReadForm(data), ReadForm(cookie, ';'), &result);
    rsp->nResultID = result;
    std::string content = text;
    rsp->chRspParaZipFlag = 0;
    if (req->chRspParaZipFlag > 0 && !text.empty()) {
      uLongf size = compressBound(static_cast<uLong>(text.size()));
      content.assign(size, '\0');
      if (compress2(reinterpret_cast<Bytef*>(&content[0]), &size, reinterpret_cast<const Bytef*>(text.data()),
                    static_cast<uLong>(text.size()), 9) != Z_OK)
        return std::string();
      content.resize(size);
      rsp->chRspParaZipFlag = 1;
    }
    if (content.size() > sizeof rsp->szResponseContent) return std::string();
    PutText(rsp->nResponseContentLen, rsp->szResponseContent, content);
    return PackedPara(*rsp);
  }

  // The JSON answer of one CGI to its form, the session cookie checked; `result` is the
  // service's result of the call.
  std::string Serve(int32_t cgi, const std::map<std::string, std::string>& form,
                    const std::map<std::string, std::string>& cookie, int16_t* result) {
    *result = kServed;
    const auto cookieUin = cookie.find("uin");
    const auto cookieKey = cookie.find("webskey");
    const bool session = cookieUin != cookie.end() && cookieUin->second == std::to_string(m_player.uin) &&
                         cookieKey != cookie.end() && !m_player.webKey.empty() && cookieKey->second == m_player.webKey;
    switch (cgi) {
      case kMailCgi: return session ? Mail(form) : Refused(result, form);
      case kNewbieGiftInfoCgi:
      case kNewbieGiftClaimCgi: return session ? NewbieGift(cgi == kNewbieGiftClaimCgi) : Refused(result, form);
      case kDownloadGiftInfoCgi:
      case kDownloadGiftClaimCgi: return session ? DownloadGift(cgi == kDownloadGiftClaimCgi) : Refused(result, form);
      case kIsLoginCgi:
        if (!session) return Refused(result, form);
        return JsonObject({{"result", "0"}, {"islogin", "1"}});
      case kMissionStatusCgi:
      case kMissionRewardCgi: return session ? Mission(form) : Refused(result, form);
      default: *result = kNotServed; return std::string();
    }
  }

  // The days of the beginner's gift claimed so far.
  int NewbieDaysClaimed() const { return m_newbieClaimed; }

private:
  static bool Inflate(std::string* text) {
    if (text->empty()) return true;
    std::vector<Bytef> out(64 * 1024);
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(text->data()), static_cast<uLong>(text->size())) !=
        Z_OK)
      return false;
    text->assign(reinterpret_cast<const char*>(out.data()), size);
    return true;
  }

  // A request whose session did not check out: every service's codes say the login has expired.
  std::string Refused(int16_t* result, const std::map<std::string, std::string>& form) {
    *result = kRefused;
    return JsonObject({{"cmd", std::to_string(FormNumber(form, "cmd"))},
                       {"result", std::to_string(kLoginExpired)},
                       {"CgiRet", std::to_string(kLoginExpired)},
                       {"CgiRetStr", JsonText("登录已过期，请重新登录")}});
  }

  // The mail service: the day's limits, sending hearts and beans to a friend, and receiving one
  // mail, a friend's or all system mails with their attachments.
  std::string Mail(const std::map<std::string, std::string>& form) {
    enum { kQueryLimit = 1, kSend = 2, kReceive = 3, kReceiveFriends = 4, kReceiveSystem = 5, kSendBeans = 6 };
    const long long cmd = FormNumber(form, "cmd");
    const long long type = FormNumber(form, "msgtype");
    std::vector<std::pair<std::string, std::string>> out = {{"cmd", std::to_string(cmd)}, {"result", "0"}};
    auto limits = [&] {
      out.insert(out.end(), {{"CanRecvFriendMsgNumToday", std::to_string(kDailyFriendMails - m_friendMailsToday)},
                             {"CanRecvFriendBeanNumToday", std::to_string(kDailyFriendBeans)},
                             {"CanSendBeanToday", std::to_string(kDailySentBeans - m_beansSentToday)}});
    };
    switch (cmd) {
      case kQueryLimit:
        out.insert(out.end(), {{"CgiRet", "0"},
                               {"MsgType", std::to_string(type)},
                               {"MaxDailyRecvMsgNum", std::to_string(kDailyFriendMails)},
                               {"MaxDailyRecvBeanNum", std::to_string(kDailyFriendBeans)},
                               {"MaxSendBeanNum", std::to_string(kDailySentBeans)},
                               {"MaxPower", "100"},
                               {"CoolDownTime", "3600"},
                               {"MsgSendInfoNum", "0"},
                               {"MsgSendInfo", "[]"}});
        limits();
        break;
      case kSend:
      case kSendBeans: {
        const long long to = FormNumber(form, "dstuin");
        const bool beans = type == 3;
        const bool refused = to <= 0 || to == m_player.uin || (beans && m_beansSentToday >= kDailySentBeans);
        if (!refused && beans) ++m_beansSentToday;
        out.insert(out.end(), {{"CgiRet", refused ? std::string("1021") : std::string("0")},
                               {"MsgType", std::to_string(type)},
                               {"DstUin", std::to_string(std::max(to, 0LL))}});
        limits();
        break;
      }
      case kReceive:
      case kReceiveFriends:
      case kReceiveSystem: {
        const long long id = FormNumber(form, "msgid", -1);
        const int64_t before = m_post->Beans();
        const std::vector<int32_t> ids = m_post->Receive([&](const PostedMail& mail) {
          if (cmd == kReceive) return mail.id == id;
          return (mail.type >= PostBox::kSystemMail) == (cmd == kReceiveSystem);
        });
        if (ids.empty()) {
          out.insert(out.end(),
                     {{"CgiRet", std::to_string(kMailNotFound)}, {"CgiRetStr", JsonText("邮件不存在或已经领取")}});
          break;
        }
        std::vector<std::string> idTexts;
        for (int32_t each : ids) idTexts.push_back(JsonText(std::to_string(each)));
        out.insert(out.end(),
                   {{"CgiRet", "0"}, {"RecvMsgNum", std::to_string(ids.size())}, {"RecvMsgIDs", JsonArray(idTexts)}});
        if (m_post->Beans() != before) {
          out.emplace_back("ItemInfo",
                           JsonArray({JsonObject({{"ItemID", std::to_string(kBeanItem)},
                                                  {"ItemCount", std::to_string(m_post->Beans())},
                                                  {"ItemDeltaCount", std::to_string(m_post->Beans() - before)}})}));
        }
        limits();
        break;
      }
      default: out.insert(out.end(), {{"CgiRet", "1012"}, {"CgiRetStr", JsonText("不认识的邮件命令")}});
    }
    return JsonObject(out);
  }

  // The beginner's gift of a player registered less than a week ago: the day of the week since
  // registration, the days claimed, a prize a day (500 beans times the day); none afterwards.
  std::string NewbieGift(bool claim) {
    const time_t now = time(nullptr);
    const int loginDay = static_cast<int>((now - m_player.registered) / 86400) + 1;
    if (loginDay < 1 || loginDay > kNewbieDays) return JsonObject({{"result", std::to_string(kNoNewbieGift)}});
    if (!claim) {
      return JsonObject({{"result", "0"},
                         {"valid", "1"},
                         {"reward_day", std::to_string(m_newbieClaimed)},
                         {"login_day", std::to_string(loginDay)},
                         {"last_rewardtime", std::to_string(m_newbieLastClaim)}});
    }
    if (m_newbieClaimed >= loginDay) return JsonObject({{"result", std::to_string(kClaimedToday)}});
    ++m_newbieClaimed;
    m_newbieLastClaim = static_cast<uint32_t>(now);
    return JsonObject({{"result", "0"},
                       {"item_id_0", std::to_string(kBeanItem)},
                       {"item_count_0", std::to_string(500 * m_newbieClaimed)},
                       {"reward_day", std::to_string(m_newbieClaimed)}});
  }

  // The one-time download reward: 2,000 beans until taken.
  std::string DownloadGift(bool claim) {
    const bool due = !m_player.downloadGiftTaken;
    if (!claim) return JsonObject({{"result", "0"}, {"reward_num", due ? "1" : "0"}, {"newbie", "0"}});
    m_player.downloadGiftTaken = true;
    std::vector<std::string> rewards;
    if (due) rewards.push_back(JsonObject({{"item_id", std::to_string(kBeanItem)}, {"item_count", "2000"}}));
    return JsonObject({{"result", "0"},
                       {"reward_num", std::to_string(rewards.size())},
                       {"newbie", "false"},
                       {"reward_detail", JsonArray(rewards)}});
  }

  // The mission service: the states of the missions asked for ("cmd=get", the board's missions
  // and the weekly recharge mission; others are not listed), and the reward of a mission done
  // ("cmd=submit").
  std::string Mission(const std::map<std::string, std::string>& form) {
    const auto cmd = form.find("cmd");
    const std::vector<std::pair<std::string, std::string>> codes = {
        {"result", "0"}, {"CgiRet", "0"}, {"RPCRet", "0"}, {"ServiceRet", "0"}};
    if (cmd != form.end() && cmd->second == "get") {
      const long long asked = std::clamp(FormNumber(form, "missionidnum"), 0LL, 100LL);
      std::vector<std::string> listed;
      for (long long i = 0; i < asked; ++i) {
        const long long id = FormNumber(form, "missionid" + std::to_string(i), -1);
        if (id == kWeekRechargeMission) {
          listed.push_back(MissionEntry(kWeekRechargeMission, kMissionUnderWay, 0, 1));
          continue;
        }
        for (const LobbyMission& m : LobbyMissions())
          if (m.id == id) listed.push_back(MissionEntry(m.id, m_missions->State(m), m.progress, m.count));
      }
      auto out = codes;
      out.insert(out.end(), {{"MissionNum", std::to_string(listed.size())}, {"MissionInfo", JsonArray(listed)}});
      return JsonObject(out);
    }
    if (cmd != form.end() && cmd->second == "submit") {
      const long long id = FormNumber(form, "missionid", -1);
      LobbyMission taken{};
      if (!m_missions->Take(static_cast<int32_t>(id), &taken)) {
        return JsonObject({{"result", "0"},
                           {"CgiRet", std::to_string(kMissionNotDone)},
                           {"RPCRet", "0"},
                           {"ServiceRet", "0"},
                           {"MissionID", std::to_string(id)}});
      }
      auto out = codes;
      out.insert(out.end(),
                 {{"MissionID", std::to_string(id)},
                  {"RewardSendType", "0"},
                  {"RewardNum", "1"},
                  {"RewardInfo", JsonArray({JsonObject({{"ItemID", std::to_string(taken.rewardItem)},
                                                        {"ItemCount", std::to_string(taken.rewardCount)}})})}});
      return JsonObject(out);
    }
    return JsonObject({{"result", "0"}, {"CgiRet", "1012"}, {"RPCRet", "0"}, {"ServiceRet", "0"}});
  }

  static std::string MissionEntry(int32_t id, int32_t status, int32_t progress, int32_t count) {
    return JsonObject({{"MissionID", std::to_string(id)},
                       {"Status", std::to_string(status)},
                       {"CountVal", JsonText(std::to_string(progress) + "_" + std::to_string(count))}});
  }

  static constexpr int kDailyFriendMails = 20;
  static constexpr int kDailyFriendBeans = 10;
  static constexpr int kDailySentBeans = 5;

  WebPlayer m_player;
  std::shared_ptr<PostBox> m_post;
  std::shared_ptr<MissionBoard> m_missions;
  int m_friendMailsToday = 0;
  int m_beansSentToday = 0;
  int m_newbieClaimed = 0;
  uint32_t m_newbieLastClaim = 0;
};

}  // namespace peers
