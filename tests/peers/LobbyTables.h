// The lobby's configuration tables of the loopback world, as the client reads them from its
// program folder's "Config/": the scene table ("SceneInfo": the classic room the peers
// recommend and the rooms of the other normal tables), the session table ("SessionRoomCfgNew":
// play modes, their sessions and each
// session's rooms or match), the daily sign-in calendar ("DailySignInReward"), the string table
// ("StringInfo": the texts the lobby and the table show by id), the common information (the
// welfare switch), the welfare missions popup ("Welfare"), the lobby's row of operating icons
// ("YunyingNew"), the player levels ("GlobalLevelExp") and the goods: the item table
// ("Items"), the shop's goods ("Shop") and its settings ("ShopUI"). The local-servers tool
// writes the lobby's tables for the running client and serves the goods from the directory's
// configuration store; the lobby's end-to-end tests read its scene, session and string
// tables. Plain Chinese texts of this project's own; a number or text the client fills in is a
// placeholder of its format ("%d", "%s").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace peers {

// The classic room every road of the loopback world leads to: the scene the directory
// recommends and the game server seats the player in.
constexpr int kClassicScene = 9;

// The classic room's name, the fewest beans it lets a player in with, and the service fee of each
// game there. The scene table names the first two; the fee only the game server names, with the
// room's other rules at the room login.
constexpr char kClassicSceneName[] = "经典初级场";
constexpr uint32_t kClassicBeanLow = 1000;
constexpr uint32_t kClassicTicket = 60;

// The other rooms of the loopback world's normal tables, each of its play mode: the unnamed
// normal table (26, a classic table the mode list names no mode for), the bankrupt bean-pool
// table (28), the wild table (1, one wild rank) and the two-wild table (21). Every road into a
// room ends at the game server's one table, which seats the player in any of them.
constexpr int kPlainScene = 13;
constexpr int kBeanPoolScene = 14;
constexpr int kWildScene = 11;
constexpr int kTwoWildScene = 12;
// The ranked rooms, one of each ranked family: classic (4), wild (5), two-wild (24) and the
// unnamed ranked table (27). The ranked card lists a session of each, whose room enrols.
constexpr int kRankedScene = 15;
constexpr int kRankedWildScene = 16;
constexpr int kRankedTwoWildScene = 17;
constexpr int kRankedPlainScene = 18;
inline bool IsRankedScene(int scene) { return scene >= kRankedScene && scene <= kRankedPlainScene; }
// The match rooms, one of each match play mode: the daily match's classic (2), wild (3),
// two-wild (22) and unnamed-table (29) matches, the weekend match's global classic (6), global
// wild (7), global two-wild (23) and unnamed global (30) matches. A series of the match list
// leads into each; no session lists them as rooms.
constexpr int kMatchScenes[8][2] = {{2, 19}, {3, 20}, {22, 21}, {29, 22}, {6, 23}, {7, 24}, {23, 25}, {30, 26}};
inline int MatchSceneOf(int playMode) {
  for (const auto& [mode, scene] : kMatchScenes)
    if (mode == playMode) return scene;
  return 0;
}

// A room of the scene table: its scene, play mode, name, icon and base score, for players of
// `low` beans up (shown, started and recommended alike).
struct WorldRoom {
  int scene;
  int playMode;
  const char* name;
  const char* icon;
  int baseScore;
  uint32_t low;
};
inline const std::vector<WorldRoom>& WorldRooms() {
  static const std::vector<WorldRoom> rooms = {
      {kClassicScene, 0, kClassicSceneName, "chuji", 100, kClassicBeanLow},
      {kPlainScene, 26, "欢乐畅玩场", "chuji", 50, 500},
      {kBeanPoolScene, 28, "豆池保底场", "zhongji", 200, 2000},
      {kWildScene, 1, "癞子初级场", "chuji", 100, kClassicBeanLow},
      {kTwoWildScene, 21, "天地癞子场", "zhongji", 100, kClassicBeanLow},
      {kRankedScene, 4, "经典排位赛", "chuji", 100, kClassicBeanLow},
      {kRankedWildScene, 5, "癞子排位赛", "chuji", 100, kClassicBeanLow},
      {kRankedTwoWildScene, 24, "天地癞子排位赛", "zhongji", 100, kClassicBeanLow},
      {kRankedPlainScene, 27, "欢乐排位赛", "chuji", 100, kClassicBeanLow},
      {MatchSceneOf(2), 2, "经典比赛场", "chuji", 10, 0},
      {MatchSceneOf(3), 3, "癞子比赛场", "chuji", 10, 0},
      {MatchSceneOf(22), 22, "天地癞子比赛场", "zhongji", 10, 0},
      {MatchSceneOf(29), 29, "欢乐比赛场", "chuji", 10, 0},
      {MatchSceneOf(6), 6, "经典大奖赛场", "gaoji", 10, 0},
      {MatchSceneOf(7), 7, "癞子大奖赛场", "gaoji", 10, 0},
      {MatchSceneOf(23), 23, "天地癞子大奖赛场", "gaoji", 10, 0},
      {MatchSceneOf(30), 30, "欢乐大奖赛场", "gaoji", 10, 0},
  };
  return rooms;
}

// The scene table: the rooms above for players of their lowest beans to 100,000,000; the mode
// list names the classic, bankrupt, wild and two-wild play modes.
inline std::string SceneTable() {
  const std::vector<WorldRoom>& rooms = WorldRooms();
  std::string table = "[all]\nShowScenesInfoCount=4\nSceneCount=" + std::to_string(rooms.size()) +
                      "\n[ShowScenesInfo0]\nPlayMode=0\nPlayModeName=经典玩法\n"
                      "[ShowScenesInfo1]\nPlayMode=28\nPlayModeName=豆池玩法\n"
                      "[ShowScenesInfo2]\nPlayMode=1\nPlayModeName=癞子玩法\n"
                      "[ShowScenesInfo3]\nPlayMode=21\nPlayModeName=天地癞子玩法\n";
  for (size_t i = 0; i < rooms.size(); ++i) {
    const WorldRoom& room = rooms[i];
    const std::string low = std::to_string(room.low);
    table += "[Scene" + std::to_string(i) + "]\nSceneID=" + std::to_string(room.scene) +
             "\nPlayMode=" + std::to_string(room.playMode) + "\nRoomType=1\nShowIcon=" + room.icon +
             "\nSceneName=" + room.name + "\nBaseScore=" + std::to_string(room.baseScore) + "\nBeanLow=" + low +
             "\nBeanUp=100000000\nBeanStartLow=" + low + "\nBeanStartUp=100000000\nBeanShowLow=" + low +
             "\nBeanShowUp=100000000\nBeanPromoLow=" + low + "\nBeanPromoUp=100000000\nCanTalk=1\n";
  }
  return table;
}

// The matches of the match mode, as the directory's match list (16601) holds them: the daily
// match and the weekend match.
constexpr int kDailyMatch = 3001;
constexpr int kWeekendMatch = 3002;
// Their sessions' resource names: the pictures of their tabs, titles and icons.
constexpr const char* kDailyMatchResource = "huanle";
constexpr const char* kWeekendMatchResource = "dajiang";

// The session table: four play modes. Classic (the first mode card) lists the rooms of its first
// session at once (the classic room and the unnamed normal table), the bean-pool room on its
// second tab; quick start picks the classic mode's first room that suits the player. Ranked play
// (the second card, the ranked panel's) lists a session of each ranked family, each with its
// ranked room. The match mode (the third card) lists its two match sessions, each for a match of
// the match list under a resource of its own (its tab's title) and leading to the match panel. The wild mode (the fourth card) lists its two
// sessions, the wild and the two-wild room. Values keyed by client version apply from version 1 on.
inline std::string SessionTable() {
  const std::string scene = std::to_string(kClassicScene);
  auto matchSession = [](int number, int match, const char* resource, const char* colour) {
    return "[Btn_Session0" + std::to_string(number) +
           "]\nSessionDisplay=1\nRoomPanelIndex=2\nSelectEffect=0\nMatchId=" + std::to_string(match) +
           "\nBackColor=" + colour + "\nResource=" + resource + "\nGameType=1\n";
  };
  auto roomSession = [](int number, const char* resource, int gameType, const std::string& rooms, const char* colour) {
    return "[Btn_Session0" + std::to_string(number) +
           "]\nSessionDisplay=1\nRoomPanelIndex=1\nSelectEffect=0\nMatchId=0\nBackColor=" + colour +
           "\nResource=" + resource + "\nGameType=" + std::to_string(gameType) + "\nRoomByVer=1:" + rooms + "\n";
  };
  // A ranked session's game type is its room's card-rule family: classic 1, wild 2, two-wild 3,
  // the unnamed table's family 4.
  auto rankedSession = [](int number, int room, int gameType, const char* colour) {
    return "[Btn_Session" + std::string(number < 10 ? "0" : "") + std::to_string(number) +
           "]\nSessionDisplay=1\nRoomPanelIndex=4\nSelectEffect=0\nMatchId=0\nBackColor=" + colour +
           "\nResource=jingji\nGameType=" + std::to_string(gameType) + "\nRoomByVer=1:" + std::to_string(room) + "\n";
  };
  return "[all]\nModeCountByVer=1:4\nSessionCountByVer=1:10\nDefaultQuickStart=1\nDefaultGameType=1\n" +
         roomSession(1, "jingdian", 1, scene + "," + std::to_string(kPlainScene), "blue") +
         rankedSession(2, kRankedScene, 1, "blue") + matchSession(3, kDailyMatch, kDailyMatchResource, "green") +
         matchSession(4, kWeekendMatch, kWeekendMatchResource, "gold") +
         roomSession(5, "jingdian", 1, std::to_string(kBeanPoolScene), "gold") +
         roomSession(6, "laizi", 4, std::to_string(kWildScene), "green") +
         roomSession(7, "laizi", 4, std::to_string(kTwoWildScene), "gold") +
         rankedSession(8, kRankedWildScene, 2, "green") + rankedSession(9, kRankedTwoWildScene, 3, "gold") +
         rankedSession(10, kRankedPlainScene, 4, "blue") +
         "[Btn_Mode01]\nChooseSession=0\nShowQuickStart=1\nResource=jingdian\nCCBName=jingdian\nSessionIDByVer=1:1,5\n"
         "[Btn_Mode02]\nChooseSession=0\nShowQuickStart=0\nResource=jingji\nCCBName=jingji\nSessionIDByVer=1:2,8,9,10\n"
         "[Btn_Mode03]\nChooseSession=1\nShowQuickStart=0\nResource=bisai\nCCBName=bisai\nSessionIDByVer=1:3,4\n"
         "[Btn_Mode04]\nChooseSession=1\nShowQuickStart=0\nResource=laizi\nCCBName=laizi\nSessionIDByVer=1:6,7\n";
}

// The daily sign-in calendar ("DailySignInReward"): every day of a month gives beans (the bean
// item, 500 a day, 1,000 on every seventh), and 7, 15 and 25 days signed in a month give more.
// An entry is "kind:item:count:0".
inline std::string SignInTable() {
  const std::string beans = "1:40000001:";
  std::string table =
      "[MonthlySignInReward]\nd7=" + beans + "2000:0\nd15=" + beans + "5000:0\nd25=" + beans + "10000:0\n[default]\n";
  for (int day = 1; day <= 31; ++day)
    table += "d" + std::to_string(day) + "=" + beans + (day % 7 == 0 ? "1000" : "500") + ":0\n";
  return table;
}

// The texts by id.
inline const std::map<int, const char*>& StringTexts() {
  static const std::map<int, const char*> texts = {
      {1, "豆子不足，请先补充豆子"},
      {2, "您的豆子太多了，去更高级的场次吧"},
      {3, "您的豆子超过了本场上限%d，去更高级的场次吧"},
      {6, "您还有一局游戏没有结束，正在为您回到牌桌"},
      {7, "网络连接已断开，是否重新连接？"},
      {8, "没有找到这个场次，请换一个场次试试"},
      {11, "感谢您的反馈"},
      {13, "请填写反馈内容"},
      {42, "今日领取的爱心已达上限"},
      {43, "今日领取的体力已达上限"},
      {51, "兑换失败，请稍后再试"},
      {53, "报名失败（%d），请稍后再试"},
      {55, "请求超时，请稍后再试"},
      {57, "连胜"},
      {58, "牌局进行中"},
      {59, "牌局还没有结束，现在离开将由系统代打，确定离开吗？"},
      {64, "购买失败，请稍后再试"},
      {81, "复活失败，请稍后再试"},
      {82, "进入排位赛失败，请稍后再试"},
      {83, "结算失败，请稍后再试"},
      {86, "第%d局"},
      {87, "任务已经完成，无需更换"},
      {89, "豆子不足，无法更换任务"},
      {98, "%d小时"},
      {99, "%d分钟"},
      {100, "明天开放的任务不能更换"},
      {103, "领取失败，请稍后再试"},
      {104, "登录失败"},
      {114, "账号信息查询失败，请重新登录"},
      {116, "账号状态异常，请稍后再试"},
      {117, "体力已满"},
      {121, "%d天"},
      {122, "确定花费%d钻石购买%s吗？"},
      {124, "豆子不足，无法升级"},
      {125, "钻石不足，还差%d颗钻石"},
      {126, "确定花费%d豆子购买%s吗？"},
      {134, "本轮比赛已经结束"},
      {141, "领取失败，奖励已经领过了"},
      {154, "服务器没有响应，请稍后再试"},
      {158, "豆子低于房间下限，无法更换任务"},
      {159, "更换任务失败，请稍后再试"},
      {160, "天"},
      {164, "登录已过期，请重新登录"},
      {166, "账号存在风险，请联系客服"},
      {178, "您的账号已被处罚"},
      {179, "您的账号已被处罚，解除时间："},
      {184, "胜利"},
      {186, "再签到%d天可以领取"},
      {187, "版本"},
      {188, "出牌不符合规则"},
      {189, "出的牌没有大过上家"},
      {190, "您的豆子不足，不能加倍"},
      {191, "对手的豆子不足，不能加倍"},
      {192, "确定要退出游戏吗？"},
      {193, "开始游戏失败，请稍后再试"},
      {194, "本周胜局："},
      {195, "本周还没有胜局"},
      {196, "上周胜局："},
      {197, "每日签到奖励"},
      {198, "累计签到奖励"},
      {199, "豆子不足，补充一些豆子再来吧"},
      {200, "豆子不足，补充豆子后继续游戏"},
      {204, "您的豆子不足，不能超级加倍"},
      {205, "对手的豆子不足，不能超级加倍"},
      {206, "补签需要消耗%d张补签卡，"},
      {207, "确定补签吗？"},
      {208, "补签卡不足，"},
      {209, "完成任务可以获得补签卡"},
      {210, "豆子不足时每天可以领取%d次救济豆，"},
      {211, "胜局越多，领得越多"},
      {212, "今日领取的豆子已达上限%d"},
      {214, "礼包"},
      {215, "领取失败，请稍后再试"},
      {217, "签到失败"},
      {219, "您现在有%d豆子，"},
      {220, "去更高级的场次看看吧"},
      {221, "第%d名"},
      {222, "第%d-%d名"},
      {223, "冠军"},
      {224, "亚军"},
      {225, "季军"},
      {232, "消耗门票%d张"},
      {233, "报名需要消耗%d豆子，确定报名%s吗？"},
      {234, "今天%d月%d日 %02d:%02d开赛"},
      {235, "%d月%d日 %02d:%02d开赛"},
      {236, "免费"},
      {237, "%d张%s"},
      {239, "报名失败（%d）"},
      {240, "开赛失败（%d）"},
      {244, "报名需要消耗%d张门票，确定报名%s吗？"},
      {246, "进入房间失败"},
      {248, "房间已满或您正在别的房间游戏，请稍后再试"},
      {249, "补签卡不足"},
      {250, "补签卡用完了，完成任务可以获得补签卡"},
      {251, "恭喜"},
      {252, "%s比赛"},
      {254, "%d月%d日到期"},
      {255, "已过期"},
      {263, "打开后可以获得奖励"},
      {264, "更换任务需要消耗豆子，"},
      {265, "确定更换吗？"},
      {273, "举报已受理，感谢您的反馈"},
      {274, "举报未能受理，请稍后再试"},
      {279, "领取成功"},
      {280, "领取失败（%d）"},
      {284, "%s|%s|%s|%s"},
      {285, "未满18周岁不能参加比赛"},
      {286, "请先阅读并同意参赛协议"},
      {287, "激活失败："},
      {289, "保存成功"},
      {290, "二维码图片已保存"},
      {292, "门票已经使用过了"},
      {293, "正在牌局中，不能离开"},
      {294, "奖励"},
      {295, "领取失败，请稍后再试"},
      {296, "底牌已公开"},
      {297, "底牌没有变化"},
      {298, "可以使用技能更换底牌"},
      {299, "对方拒绝了您的请求"},
      {300, "农民得分%d"},
      {301, "地主得分%d"},
      {302, "技能得分%d"},
      {305, "永久"},
      {307, "购买%s后可以在牌桌上使用"},
      {309, "邮件已过期"},
      {313, "分享奖励"},
      {315, "消耗%d张门票（拥有%d张）"},
      {316, "轮到您出牌了，选好牌后点击出牌按钮"},
      {317, "没有大过上家的牌，点击不出"},
      {318, "不知道出什么？点击提示按钮帮您选牌"},
      {320, "%d级解锁"},
      {321, "达到%d级后开放"},
      {324, "连胜中断"},
      {325, "失败"},
      {326, "好友任务没有奖励"},
      {329, "帮助任务不能更换"},
      {330, "%s"},
      {331, "寻宝公告：奖品每日更新"},
      {339, "明日登录可以领取礼包"},
      {340, "正在加载资源（%d/%d）"},
      {341, "快速购买"},
      {343, "资源加载完成"},
      {344, "图片已保存"},
      {345, "今日还可以领取%d次好友豆子、%d条消息"},
      {346, "系统邮件保存30天"},
      {347, "参加比赛需要实名认证"},
      {348, "请填写真实的姓名和身份证号"},
      {349, "实名信息仅用于领奖核实"},
      {350, "仅限成年人参加"},
      {351, "实名信息已登记"},
      {352, "有效期：%d月%d日至%d月%d日"},
      {353, "轮到您出牌了，选好牌后点击出牌"},
      {354, "三带一对：三张相同的牌带一对"},
      {355, "四带两对：四张相同的牌带两对"},
      {356, "飞机带对子：每个三张带一对"},
      {357, "倍数增加%d倍"},
      {358, "出炸弹，倍数翻倍"},
      {361, "%s不足"},
      {362, "已达到兑换上限"},
      {363, "投注成功"},
      {364, "投注失败"},
      {365, "有任务奖励可以领取"},
      {366, "您的账号暂时不能参与夺宝"},
      {367, "您的账号暂时不能兑换"},
      {368, "请输入"},
      {369, "账号"},
      {370, "手机号"},
      {371, "奖励已经发放"},
      {374, "%s不足，请先充值"},
      {377, "推荐购买%.2f元%d%s"},
      {378, "兑换说明"},
      {379, "欢迎参加%s"},
      {380, "欢迎来到%s，每局服务费%s豆子，入场最少%s豆子"},
      {381, "%s小时%s分"},
      {382, "%s分%s秒"},
      {383, "等奖励"},
      {384, "已报名%d人，还差%d人开赛"},
      {385, "您已报名比赛，离开将退出报名"},
      {386, "正在参加比赛，不能离开"},
      {387, "操作失败，请稍后再试"},
      {390, "还差%d分晋级"},
      {391, "加成%d%%"},
      {392, "段位"},
      {393, "目标"},
      {394, "达到%d分"},
      {395, "里程碑"},
      {396, "%d分可得%d豆子"},
      {398, "每%d点积分升一星"},
      {399, "段位保持"},
      {400, "您仍在%s"},
      {401, "还差%d分"},
      {402, "已达成"},
      {403, "欢迎来到排位赛，跟我了解一下玩法吧"},
      {404, "每局胜利可以获得积分"},
      {405, "积分够了就能升星"},
      {406, "星星集满可以升段"},
      {407, "连胜可以获得积分加成"},
      {408, "使用技能可以改变牌局"},
      {409, "每个赛季结束后结算段位奖励"},
      {410, "准备好了，开始排位赛吧"},
      {411, "胜%d局 积分%d"},
      {412, "得分%d"},
      {413, "连胜加成%d"},
      {414, "已连胜%d局"},
      {415, "确定放弃本次排位赛吗？"},
      {416, "花费%d钻石复活吗？"},
      {417, "第%d盏灯"},
      {418, "新赛季开始了"},
      {419, "升星啦"},
      {420, "上赛季成绩已继承"},
      {421, "还剩%d天"},
      {422, "最后一天"},
      {423, "本期排行已结束"},
      {424, "按本周胜局数排名"},
      {425, "战绩说明"},
      {426, "豆子"},
      {427, "积分说明"},
      {428, "每局胜利可以获得积分，积分够了就能升段"},
      {429, "本赛季%d年%d月%d日结束"},
      {432, "定级赛"},
      {433, "确定跳过新手引导吗？"},
      {437, "兑换失败，请稍后再试"},
      {438, "角色体验卡"},
      {439, "后到期"},
      {440, "局"},
      {441, "试用等级%d，"},
      {442, "天"},
      {443, "小时"},
      {444, "分钟"},
      {445, "秒"},
      {446, "%s体验还剩%d局"},
      {447, "%s体验已结束"},
      {448, "不能兑换"},
      {449, "凭二维码到现场领取门票"},
      {450, "请保存二维码"},
      {451, "参赛邀请"},
      {452, "普通宝箱"},
      {453, "高级宝箱"},
      {454, "豪华宝箱"},
      {455, "本月还可以充值%d元"},
      {456, "查看充值限额说明"},
      {457, "本月充值额度已用完"},
      {458, "福卡即将过期："},
      {459, "张，请尽快使用"},
      {460, "比赛即将开始，不能离开"},
      {461, "底牌归地主所有"},
      {462, "时间还很充足"},
      {463, "时间过半了"},
      {464, "时间不多了"},
      {465, "时间到了"},
      {466, "存入%d豆子"},
      {467, "存豆罐已满"},
      {468, "+%s"},
      {469, "匿名玩家"},
  };
  return texts;
}

// The string table: a section "str<id>" for every id up to the highest, the counted ones
// without a text empty.
inline std::string StringTable() {
  const std::map<int, const char*>& texts = StringTexts();
  std::string table = "[all]\nStrCount=" + std::to_string(texts.empty() ? 0 : texts.rbegin()->first + 1) + "\n";
  for (const auto& [id, text] : texts) table += "[str" + std::to_string(id) + "]\nstrValue=" + text + "\n";
  return table;
}

// The common-information table ("CommonInfo"): the welfare centre switched on, so the lobby's
// quick-start corner offers it.
inline std::string CommonInfoTable() { return "[WelfareSystem]\nWelfareSystemSwitch=0:1\n"; }

// The welfare centre's missions popup ("Welfare"): three ways to earn welfare cards, each opening
// the mission centre.
inline std::string WelfareTable() {
  const char* missions[][2] = {
      {"每日对局", "完成三局经典玩法对局"}, {"参加比赛", "报名任意一场比赛"}, {"登录领取", "每天登录即可领取福卡"}};
  std::string table = "[Welfare_Mission_Main]\ntitle=赚取福卡\nnums=3\n";
  for (int i = 0; i < 3; ++i)
    table += "[Welfare_Mission_" + std::to_string(i + 1) + "]\ntitle=" + missions[i][0] +
             "\nicon=\ndesc=" + missions[i][1] + "\nfakeUrl=llcustom@mission_ui\n";
  return table;
}

// The item table ("Items"): one row per item, its cells separated by blanks (id, icon, name,
// type, quality, value, effect, use text, upper limit, level limit, description, time, use
// mode, order, bag tab, go-to view and condition, quantifier, unit type, go-to addresses, extra
// text; "0" for no text): the beans, the card counter, the sign-in card and the rename card,
// each with its icon (kItemIconFolder, named by the item's id), which the client does not ship
// but downloads from the world's picture server.
constexpr const char* kItemIconFolder = "image/Icon/Item/";
inline std::string ItemTable() {
  const char* rows[] = {
      "40000001 image/Icon/Item/40000001.png 欢乐豆 1 1 1 0 0 0 0 牌局里输赢的豆子 0 0 1 1 0 0 个 0 0 0 0",
      "10011 image/Icon/Item/10011.png 记牌器 2 2 0 0 0 99 0 牌桌上显示还没有出的牌 86400 1 2 2 0 0 个 0 0 0 0",
      "10012 image/Icon/Item/10012.png 补签卡 2 2 0 0 0 99 0 每日签到时补签一天 0 0 3 2 0 0 张 0 0 0 0",
      "10013 image/Icon/Item/10013.png 改名卡 2 3 0 0 0 9 0 修改一次昵称 0 1 4 2 0 0 张 0 0 0 0",
  };
  std::string table;
  for (const char* row : rows) table += std::string(row) + "\n";
  return table;
}

// The shop's goods ("Shop"), one row each (order, item, name, count, count given on top, shop
// types, price, money (1 beans, 2 diamonds, 3 yuan), discount, goods given, tag, tip, skill
// lines, picture, count box, most and least count, quantifier, sale start and end, limited
// price, original price shown, limit request, sale button, go-to address): beans for yuan in the
// bean shop, the three items for beans in the prop shop and the two roles of kShopRoles in the
// role shop (one for beans, one for diamonds), on sale from 2016 to 2099.
struct ShopRole {
  int avatarId;  // an avatar of the avatar table the local-servers tool writes
  const char* name;
};
constexpr ShopRole kShopRoles[] = {{20, "蓝衣牌手"}, {30, "绿衣牌手"}};
inline std::string ShopTable() {
  const char* rows[] = {
      "1 40000001 6万欢乐豆 60000 0 2 6 3 0 0 0 0 0 1 0 1 1 个 2016.1.1/0:0:0 2099.12.31/23:59:59 0 0 0 0 0",
      "2 40000001 30万欢乐豆 300000 30000 2 30 3 0 0 1 多送3万 0 2 0 1 1 个 2016.1.1/0:0:0 2099.12.31/23:59:59 0 0 0 0 "
      "0",
      "3 40000001 98万欢乐豆 980000 200000 2 98 3 0 0 1 多送20万 0 3 0 1 1 个 2016.1.1/0:0:0 2099.12.31/23:59:59 0 0 0 "
      "0 "
      "0",
      "4 10011 记牌器 1 0 8 2000 1 0 0 0 0 0 11 1 99 1 个 2016.1.1/0:0:0 2099.12.31/23:59:59 0 0 0 0 0",
      "5 10012 补签卡 1 0 8 5000 1 0 0 0 0 0 12 1 99 1 张 2016.1.1/0:0:0 2099.12.31/23:59:59 0 0 0 0 0",
      "6 10013 改名卡 1 0 8 20000 1 0 0 0 0 0 13 0 1 1 张 2016.1.1/0:0:0 2099.12.31/23:59:59 0 0 0 0 0",
      "7 20 蓝衣牌手 1 0 1 8000 1 0 0 0 0 0 0 0 1 1 个 2016.1.1/0:0:0 2099.12.31/23:59:59 0 0 0 0 0",
      "8 30 绿衣牌手 1 0 1 30 2 0 0 0 0 0 0 0 1 1 个 2016.1.1/0:0:0 2099.12.31/23:59:59 0 0 0 0 0",
  };
  std::string table;
  for (const char* row : rows) table += std::string(row) + "\n";
  return table;
}

// The player levels ("GlobalLevelExp"): levels 1 to 30, each reached at 25 x level x (level - 1)
// experience and giving 100 beans a level on reaching it.
inline std::string LevelExpTable() {
  constexpr int kLevels = 30;
  std::string table = "[base]\nnum=" + std::to_string(kLevels) + "\n";
  for (int i = 0; i < kLevels; ++i) {
    const int level = i + 1;
    table += "[" + std::to_string(i) + "]\nlevel=" + std::to_string(level) +
             "\nexp=" + std::to_string(25 * level * (level - 1)) + "\nbeans=" + std::to_string(100 * level) +
             "\npower=0\naddition=0\n";
  }
  return table;
}

// The shop's settings ("ShopUI"): the bean shop first, the web purchase page's size.
inline std::string ShopUITable() { return "[shop]\nIndex=0\nDiamondWidth=700\nDiamondHeight=550\n"; }

// The operating table ("Config/YunyingNew_OL.ini"): five icons in the lobby's row, each the
// in-app command its button runs and the picture the client ships for it, shown every day.
inline std::string OperatingTable() {
  const struct {
    const char* command;
    const char* picture;
  } icons[] = {{"llcustom@mission_ui", "renwu"},
               {"llcustom@mail_ui", "youjian"},
               {"llcustom@bag_ui", "beibao"},
               {"llcustom@shop_ui~0", "shangcheng"},
               {"llcustom@activity_ui", "huodong"}};
  const int count = static_cast<int>(sizeof(icons) / sizeof(icons[0]));
  std::string text = "[operatingVersion]\nver=1\n[operatingPosition]\nCount=" + std::to_string(count) +
                     "\nHorizonCount=" + std::to_string(count) + "\n";
  std::string shown;
  for (int i = 0; i < count; ++i) {
    text += "[pos" + std::to_string(i + 1) + "]\nIconUrl=" + icons[i].command + "\nIconRes=image/UI/main/yunying/" +
            icons[i].picture + "\nIconCCB=\nIconShow=" + std::to_string(i + 1) +
            "\nDefaultShow=1\nDay=1234567\nStartDate=2016.1.1\nEndDate=2099.12.31\nTime=(0:0:0-23:59:59)\n"
            "AuxilliaryFunction=\n";
    shown += (i ? "," : "") + std::to_string(i + 1);
  }
  return text + "[Main]\nshowIcon=" + shown + "\n[Playing]\nshowIcon=\n[operatingLeft]\nCount=0\n";
}

}  // namespace peers
