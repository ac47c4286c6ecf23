// The lobby's configuration tables of the loopback world, as the client reads them from its
// program folder's "Config/": the scene table ("SceneInfo": the classic room the peers
// recommend), the session table ("SessionRoomCfgNew": play modes, their sessions and each
// session's rooms), the daily sign-in calendar ("DailySignInReward"), the string table
// ("StringInfo": the texts the lobby and the table show by id), the common information (the
// welfare switch), the welfare missions popup ("Welfare"), the lobby's row of operating icons
// ("YunyingNew"), the player levels ("GlobalLevelExp") and the goods: the item table
// ("Items"), the shop's goods ("Shop") and its settings ("ShopUI"). The local-servers tool
// writes the lobby's tables for the running client and serves the goods from the directory's
// configuration store; the lobby's end-to-end tests read its scene, session and string
// tables. Plain Chinese texts of this project's own; a number or text the client fills in is a
// placeholder of its format ("%d", "%s").
#pragma once

#include <map>
#include <string>

namespace peers {

// The classic room every road of the loopback world leads to: the scene the directory
// recommends and the game server seats the player in.
constexpr int kClassicScene = 9;

// The scene table: the classic mode and its room, base score 100, for players of 1,000 to
// 100,000,000 beans (shown, started and recommended alike).
inline std::string SceneTable() {
  return "[all]\nShowScenesInfoCount=1\nSceneCount=1\n[ShowScenesInfo0]\nPlayMode=0\nPlayModeName=经典玩法\n"
         "[Scene0]\nSceneID=" +
         std::to_string(kClassicScene) +
         "\nPlayMode=0\nRoomType=1\nShowIcon=chuji\nSceneName=经典初级场\nBaseScore=100\n"
         "BeanLow=1000\nBeanUp=100000000\nBeanStartLow=1000\nBeanStartUp=100000000\nBeanShowLow=1000\n"
         "BeanShowUp=100000000\nBeanPromoLow=1000\nBeanPromoUp=100000000\nCanTalk=1\n";
}

// The session table: one play mode, classic (the first mode card), listing the rooms of its one
// session at once; quick start picks the classic mode's first room that suits the player.
// Values keyed by client version apply from version 1 on.
inline std::string SessionTable() {
  const std::string scene = std::to_string(kClassicScene);
  return "[all]\nModeCountByVer=1:1\nSessionCountByVer=1:1\nDefaultQuickStart=1\nDefaultGameType=1\n"
         "[Btn_Session01]\nSessionDisplay=1\nRoomPanelIndex=1\nSelectEffect=0\nMatchId=0\nBackColor=blue\n"
         "Resource=jingdian\nGameType=1\nRoomByVer=1:" +
         scene +
         "\n"
         "[Btn_Mode01]\nChooseSession=0\nShowQuickStart=1\nResource=jingdian\nCCBName=jingdian\nSessionIDByVer=1:1\n";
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
      {6, "您还有一局游戏没有结束，正在为您回到牌桌"},
      {7, "网络连接已断开，是否重新连接？"},
      {8, "没有找到这个场次，请换一个场次试试"},
      {51, "兑换失败，请稍后再试"},
      {53, "报名失败（%d），请稍后再试"},
      {57, "连胜"},
      {58, "牌局进行中"},
      {59, "牌局还没有结束，现在离开将由系统代打，确定离开吗？"},
      {81, "复活失败，请稍后再试"},
      {82, "进入排位赛失败，请稍后再试"},
      {83, "结算失败，请稍后再试"},
      {86, "第%d局"},
      {103, "领取失败，请稍后再试"},
      {117, "体力已满"},
      {125, "钻石不足，还差%d颗钻石"},
      {134, "本轮比赛已经结束"},
      {141, "领取失败，奖励已经领过了"},
      {164, "登录已过期，请重新登录"},
      {184, "胜利"},
      {187, "版本"},
      {188, "出牌不符合规则"},
      {189, "出的牌没有大过上家"},
      {192, "确定要退出游戏吗？"},
      {193, "开始游戏失败，请稍后再试"},
      {199, "豆子不足，补充一些豆子再来吧"},
      {200, "豆子不足，补充豆子后继续游戏"},
      {214, "礼包"},
      {217, "签到失败"},
      {219, "您现在有%d豆子，"},
      {220, "去更高级的场次看看吧"},
      {232, "消耗门票%d张"},
      {236, "免费"},
      {246, "进入房间失败"},
      {248, "房间已满或您正在别的房间游戏，请稍后再试"},
      {249, "补签卡不足"},
      {250, "补签卡用完了，完成任务可以获得补签卡"},
      {251, "恭喜"},
      {254, "%d月%d日到期"},
      {255, "已过期"},
      {273, "举报已受理，感谢您的反馈"},
      {274, "举报未能受理，请稍后再试"},
      {293, "正在牌局中，不能离开"},
      {294, "奖励"},
      {295, "领取失败，请稍后再试"},
      {299, "对方拒绝了您的请求"},
      {300, "农民得分%d"},
      {301, "地主得分%d"},
      {302, "技能得分%d"},
      {305, "永久"},
      {313, "分享奖励"},
      {320, "%d级解锁"},
      {321, "达到%d级后开放"},
      {324, "连胜中断"},
      {325, "失败"},
      {330, "%s"},
      {341, "快速购买"},
      {344, "图片已保存"},
      {352, "有效期：%d月%d日至%d月%d日"},
      {353, "轮到您出牌了，选好牌后点击出牌"},
      {357, "倍数增加%d倍"},
      {365, "有任务奖励可以领取"},
      {368, "请输入"},
      {369, "账号"},
      {370, "手机号"},
      {384, "已报名%d人，还差%d人开赛"},
      {385, "您已报名比赛，离开将退出报名"},
      {386, "正在参加比赛，不能离开"},
      {387, "操作失败，请稍后再试"},
      {390, "还差%d分晋级"},
      {391, "加成%d%%"},
      {392, "段位"},
      {415, "确定放弃本次排位赛吗？"},
      {417, "第%d盏灯"},
      {419, "升星啦"},
      {420, "上赛季成绩已继承"},
      {425, "战绩说明"},
      {427, "积分说明"},
      {428, "每局胜利可以获得积分，积分够了就能升段"},
      {429, "本赛季%d年%d月%d日结束"},
      {432, "定级赛"},
      {433, "确定跳过新手引导吗？"},
      {441, "试用等级%d，"},
      {458, "福卡即将过期："},
      {459, "张，请尽快使用"},
      {460, "比赛即将开始，不能离开"},
      {461, "底牌归地主所有"},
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
// text; "0" for no text): the beans, the card counter, the sign-in card and the rename card.
inline std::string ItemTable() {
  const char* rows[] = {
      "40000001 0 欢乐豆 1 1 1 0 0 0 0 牌局里输赢的豆子 0 0 1 1 0 0 个 0 0 0 0",
      "10011 0 记牌器 2 2 0 0 0 99 0 牌桌上显示还没有出的牌 86400 1 2 2 0 0 个 0 0 0 0",
      "10012 0 补签卡 2 2 0 0 0 99 0 每日签到时补签一天 0 0 3 2 0 0 张 0 0 0 0",
      "10013 0 改名卡 2 3 0 0 0 9 0 修改一次昵称 0 1 4 2 0 0 张 0 0 0 0",
  };
  std::string table;
  for (const char* row : rows) table += std::string(row) + "\n";
  return table;
}

// The shop's goods ("Shop"), one row each (order, item, name, count, count given on top, shop
// types, price, money (1 beans, 2 diamonds, 3 yuan), discount, goods given, tag, tip, skill
// lines, picture, count box, most and least count, quantifier, sale start and end, limited
// price, original price shown, limit request, sale button, go-to address): beans for yuan in the
// bean shop, the three items for beans in the prop shop, on sale from 2016 to 2099.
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
