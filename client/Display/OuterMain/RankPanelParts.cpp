// The rank panels' shared steps: list paging, the scroll view put in place, the own row, the
// ranking's time left, the rules page and statistics.
#include "Display/OuterMain/RankPanelParts.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "Source/GUI/CustomScrollView.h"
#include "Source/Scene/ListUIController/WinRoundRankItem.h"
#include "Source/Scene/RankListSendHeartUIController.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace rankpanel {

namespace {

// Helpers the rank panels call while they are built and refreshed. Widgets are looked up by name
// under a root the caller passes, and a lookup that fails ends in null or in nothing done. Layout
// parts are swapped for the program's own: a scroll view takes over its model's place, and the own
// row is made from a hidden template. The texts and the rules command are worked out on each call
// from the ranking data, the server clock and the configuration.
constexpr const char* kRulesSection = "RankList";
constexpr const char* kRankedDetailKey = "CompetitiveDetail_URL";
constexpr const char* kWinRoundDetailKey = "WinRoundDetail_URL";
constexpr const char* kRankedPageSize = "~900*600";
constexpr const char* kWinRoundPageSize = "~702*578";
// The explanation line is cut to what a 256-byte buffer holds, in whole characters.
constexpr size_t kRankLineRoom = 255;

std::string RankPanelString(unsigned id) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(id);
}

}  // namespace

void SetPaging(NLogic::ListViewDataManagerBase* pList) {
  if (pList) pList->setListParam(kPageSize, kFirstRank, true, kKeptEntries);
}

void PrefetchWhenEmpty(NLogic::ListViewDataManagerBase* pList) {
  // A list that already holds entries keeps them; no new request goes out for it.
  if (!pList || pList->getItemCount() != 0) return;
  // The paging comes first, so that it is in place when the request is made.
  SetPaging(pList);
  pList->reqData(true);
}

cocos2d::CCNode* CreateScrollThumb() { return cocos2d::CCScale9Sprite::create(kScrollThumb); }

cocos2d::CCNode* CreateScrollChannel() { return cocos2d::CCScale9Sprite::create(kScrollChannel); }

cocos2d::ui::CustomScrollView* ReplaceScrollView(cocos2d::ui::Widget* pRoot, const char* szName) {
  auto* model = dynamic_cast<cocos2d::ui::ScrollView*>(NDisplay::FindWidgetOrLog(pRoot, szName));
  // A widget of that name that is not a ScrollView counts as missing, and so does one without a
  // parent, since the new view could not be put anywhere.
  if (!model || !model->getParent()) return nullptr;
  cocos2d::ui::CustomScrollView* view = cocos2d::ui::CustomScrollView::create();
  view->copyPropertiesFromScrollView(model);
  view->setThumbAndChannelSprite(CreateScrollThumb(), CreateScrollChannel(), 0, 0, 0.98f);
  view->setTranslucentBorderDirty(false);
  view->setTranslucentBorderEnable(true);
  view->setButtomTranslucentBorderPercent(0.05f);
  view->setUpperTranslucentBorderPercent(0.95f);
  cocos2d::CCNode* parent = model->getParent();
  // The model's z-order puts the new view at the same depth among its siblings. The model is read
  // up to here, so it may be removed only afterwards; pointers to it are not to be used once this
  // returns.
  parent->addChild(view, model->getZOrder());
  parent->removeChild(model, true);
  return view;
}

cocos2d::ui::Widget* PrepareTemplate(cocos2d::ui::Widget* pRoot, const char* szName) {
  cocos2d::ui::Widget* model = NDisplay::FindWidgetOrLog(pRoot, szName);
  if (!model) return nullptr;
  model->setPosition(cocos2d::CCPointZero);
  model->setVisible(false);
  return model;
}

CompetitiveRankItem* SelfRow(cocos2d::ui::Widget* pRoot, cocos2d::ui::Widget* pTemplate, const char* szName,
                             bool bWinRound) {
  cocos2d::ui::Widget* container = NDisplay::FindWidgetOrLog(pRoot, kSelfContainer);
  if (!container) return nullptr;
  // Looked up first, so a second call reuses the row made by an earlier one instead of stacking
  // another in the container.
  auto* row = dynamic_cast<CompetitiveRankItem*>(NDisplay::FindNamedWidget(container, szName));
  if (!row && pTemplate) {
    row = bWinRound ? WinRoundRankItem::create(pTemplate) : CompetitiveRankItem::create(pTemplate);
    if (row) {
      // This name is what the lookup above finds on the next call.
      row->setName(szName);
      row->setShowBackground(false);
      row->setShowSendButton(false);
      container->addChild(row);
    }
  }
  // A reused row is hidden as well, so the caller has to show it again after filling it.
  if (row) row->setVisible(false);
  return row;
}

std::string SeasonLeftText() {
  const int32_t end = NLogic::CompetitiveScoreRankDataMgr::getInstance()->getReservedValue(2);
  // With 200000 seconds left the text gives 200000 / 86400 = 2 whole days. Exactly 86400 still
  // gives 1 day, 86399 is the last day, and 0 or less means over.
  const int left = LMServersTime::getInstance()->getLeftSeconds(end);
  std::string text;
  if (left <= 0)
    text = RankPanelString(kStrRankingOver);
  else if (left < kSecondsPerDay)
    text = RankPanelString(kStrLastDay);
  else
    text = StringUtil::formatText(RankPanelString(kStrDaysLeft), {left / kSecondsPerDay});
  StringUtil::cutUtf8StringWithSuffix(text, static_cast<int>(kRankLineRoom), "");
  return text;
}

void SetLabelText(cocos2d::ui::Widget* pRoot, const char* szName, const std::string& text) {
  // A missing widget, or one that is not a Label, is passed over without a log entry.
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(pRoot, szName))) label->setText(text);
}

void ShowChild(cocos2d::ui::Widget* pRoot, const char* szName, bool bShow) {
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pRoot, szName), bShow, szName);
}

std::string DetailCommand(bool bRanked) {
  std::string command =
      NLogic::CBehaviorConfigFile::getCommonInfoValue(kRulesSection, bRanked ? kRankedDetailKey : kWinRoundDetailKey);
  // A configured command is used as it stands; the built-in page and its size suffix serve only
  // when the value is empty.
  if (!command.empty()) return command;
  return std::string("llcustom@") + FAKE_URL_OP_URLIN + "~" +
         (bRanked ? RulesPages::rankedPage() : RulesPages::winRoundPage()) +
         (bRanked ? kRankedPageSize : kWinRoundPageSize);
}

void OpenDetail(bool bRanked) {
  // Counted before the handler is looked at, so the press is reported even when no page can be
  // opened.
  Statistic(kStatDetail, kStatDetailSub);
  const std::string command = DetailCommand(bRanked);
  ILMFakeUrlHandler* urls = NDisplay::DisplayServices::fakeUrlHandler;
  if (!urls) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "rank panel rules page: %s", command.c_str());
  urls->go(command, 1);
}

void HoverCursor(cocos2d::ui::TouchEventType type) {
  // Touch types other than the two hovers leave the cursor as it is.
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) LMCursorController::getInstance()->showHandCursor();
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) LMCursorController::getInstance()->showArrowCursor();
}

void Statistic(int nModule, int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  // Without the statistics behavior the report is dropped.
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(nModule, nAction);
}

bool RankedPanelShown() { return LMDataManager::GetInstancePtr()->getOuterGameData()->m_bIsCompetivitePanelOnShown; }

}  // namespace rankpanel
