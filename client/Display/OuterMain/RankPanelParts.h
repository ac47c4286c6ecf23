// What the lobby's rank panels share: the rank kinds and paging of their lists, the program's
// scroll view put in place of a layout's one, the player's own row, the text of the time the
// ranking still runs, the rules pages opened from "Btn_xiangqing" (the online configuration's
// command, else a built-in in-app page whose address is a setting), statistics and the
// lobby's layout timelines.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class CustomScrollView;
}  // namespace ui
}  // namespace cocos2d

namespace NLogic {
class ListViewDataManagerBase;
}  // namespace NLogic

class CompetitiveRankItem;
class LMScrollViewController;

namespace rankpanel {

// Rank kinds, as the rank server and the data managers know them.
constexpr int kKindWinRound = 26004;
constexpr int kKindFriends = 26006;
constexpr int kKindGlobal = 26019;

// Paging of every rank list: pages of 30, the first rank 1, a bounded window of 100 entries.
constexpr int kPageSize = 30;
constexpr int kFirstRank = 1;
constexpr unsigned kKeptEntries = 100;

// Lobby strings of the explanation line.
constexpr unsigned kStrDaysLeft = 421;
constexpr unsigned kStrLastDay = 422;
constexpr unsigned kStrRankingOver = 423;
constexpr unsigned kStrWinRoundRule = 424;
constexpr int kSecondsPerDay = 86400;

// Statistics of the rules button.
constexpr int kStatDetail = 6000;
constexpr int kStatDetailSub = 6001;
constexpr int kStatRank = 29000;

constexpr const char* kScrollThumb = "image/Icon/Utility/main_scrollbar_1.png";
constexpr const char* kScrollChannel = "image/Icon/Utility/main_scrollbar_2.png";
constexpr const char* kSelfContainer = "Panel_Myself_Container";
constexpr const char* kExplanation = "Label_shuoming_main";

// The rules pages opened when the online configuration names no command: settings with the
// operator's placeholder addresses.
class RulesPages {
public:
  static constexpr const char* kDefaultRankedPage = "https://rules.lobby-operator.example/ranked";
  static constexpr const char* kDefaultWinRoundPage = "https://rules.lobby-operator.example/winround";

  static const std::string& rankedPage() { return ranked(); }
  static const std::string& winRoundPage() { return winRound(); }
  static void setPages(std::string rankedPage, std::string winRoundPage) {
    ranked() = std::move(rankedPage);
    winRound() = std::move(winRoundPage);
  }

private:
  static std::string& ranked() {
    static std::string page = kDefaultRankedPage;
    return page;
  }
  static std::string& winRound() {
    static std::string page = kDefaultWinRoundPage;
    return page;
  }
};

// Sets the list's paging (30, 1, bounded, 100).
void SetPaging(NLogic::ListViewDataManagerBase* pList);
// Asks for the list's first page around the player when it holds no entry.
void PrefetchWhenEmpty(NLogic::ListViewDataManagerBase* pList);

// The program's scroll view in place of the root's layout scroll view of that name (its
// properties and children copied, added to the same parent, the layout one removed), with the
// rank lists' bar and translucent borders; null when the layout has none.
cocos2d::ui::CustomScrollView* ReplaceScrollView(cocos2d::ui::Widget* pRoot, const char* szName);
// The thumb and channel of the rank lists' bars.
cocos2d::CCNode* CreateScrollThumb();
cocos2d::CCNode* CreateScrollChannel();

// The row template of that name moved to (0, 0) and hidden; null when missing (logged).
cocos2d::ui::Widget* PrepareTemplate(cocos2d::ui::Widget* pRoot, const char* szName);
// The player's own row of that name inside the container, or one made over the template (a
// won-games row with `bWinRound`) without background and send button and added there; hidden.
CompetitiveRankItem* SelfRow(cocos2d::ui::Widget* pRoot, cocos2d::ui::Widget* pTemplate, const char* szName,
                             bool bWinRound);

// The text of the time the ranking still runs by the server clock: 423 when over, 422 on its
// last day, else 421 with the whole days left.
std::string SeasonLeftText();
// Sets the root's label of that name when it exists.
void SetLabelText(cocos2d::ui::Widget* pRoot, const char* szName, const std::string& text);
// Shows or hides the root's widget of that name; a missing one is logged.
void ShowChild(cocos2d::ui::Widget* pRoot, const char* szName, bool bShow);

// The rules page's command: the online configuration's "RankList" key, else the built-in page
// ("~900*600" for the ranked list, "~702*578" for the won-games list).
std::string DetailCommand(bool bRanked);
// Reports 6000/6001 and hands the command to the in-app command handler (nothing without one).
void OpenDetail(bool bRanked);
// Hover on the rules button: the hand or the arrow.
void HoverCursor(cocos2d::ui::TouchEventType type);

void Statistic(int nModule, int nAction);

// Whether the ranked selection panel is the lobby's shown panel.
bool RankedPanelShown();

}  // namespace rankpanel
