// The season reward list of the tier groups: the panel's building and the rows it fills from the
// reward table.
#include "Display/OuterMain/RecipientFightDuanReward.h"

#include <map>
#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/DateTime.h"
#include "framework/StringUtil.h"

namespace NDisplay {

namespace {

// The season line's room: the text is cut to what a 256-byte buffer holds, in whole characters.
constexpr size_t kSeasonLineRoom = 255;

// "name x count" per reward, two spaces apart.
std::string rewardsLine(const FightDuanRewardEntry& row) {
  std::string line;
  for (const FightRewardItem& reward : row.vecRewards) {
    // The gap goes in front of every reward but the first, so none trails at the end. Two of item
    // A and one of item B give "Ax2  Bx1", and a row without rewards gives an empty line.
    if (!line.empty()) line += "  ";
    line += LMItemInfoConfig::getInstance()->getName(static_cast<uint32_t>(reward.iItemID)) + "x" +
            std::to_string(reward.iItemNum);
  }
  return line;
}

void setLabel(cocos2d::ui::Widget* parent, const char* name, const std::string& text) {
  // A label that is missing or of another type is passed over, so a changed layout loses that text
  // and nothing else.
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(parent, name))) label->setText(text);
}

}  // namespace

void CRecipientFightDuanReward::registerEvents() {
  subscribeEvent(kEventShow, this, &CRecipientFightDuanReward::onShowEvent);
}

int CRecipientFightDuanReward::onShowEvent(int, LMFramework::LMEventParam*) {
  showRewardDetail();
  return 0;
}

void CRecipientFightDuanReward::onExit() {
  CRecipient::onExit();
  releasePanel();
}

void CRecipientFightDuanReward::loadPanel() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  // A panel already in the body is reused; one is built from the layout only when the search finds
  // none. Without a body nothing is built.
  auto* panel = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(body, kRootName));
  if (!panel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    panel = dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr);
    if (panel) body->addChild(panel);
  }
  // Registers a panel as full-screen only when it is new here, so repeated openings do not add it
  // twice. releasePanel undoes this registration.
  if (panel && panel != m_pDuanReawrdRoot) {
    m_pDuanReawrdRoot = panel;
    addFullScreenWidget(panel);
  }
  if (m_pDuanReawrdRoot) bringToFront(m_pDuanReawrdRoot);
  m_pListView = dynamic_cast<cocos2d::ui::ListView*>(FindNamedWidget(m_pDuanReawrdRoot, "ListView_Container"));
  // The list is emptied before the template is looked up, because cloned rows keep the template's
  // name and a search could return an old row instead.
  if (m_pListView) m_pListView->removeAllItems();
  m_pPnlTemplate = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pDuanReawrdRoot, "Pnl_Item"));
  if (m_pPnlTemplate)
    m_pPnlTemplate->setVisible(false);
  else
    LogNullMember("m_pPnlTemplate");
  BindChild(this, m_pDuanReawrdRoot, "CBtn_Close", toucheventselector(CRecipientFightDuanReward::onCloseClicked));
}

void CRecipientFightDuanReward::releasePanel() {
  if (!m_pDuanReawrdRoot) return;
  // Unregistered while the panel still exists, since removing it from its parent may destroy it.
  // The list and the template are its children, so their pointers are cleared with it.
  removeFullScreenWidget(m_pDuanReawrdRoot);
  m_pDuanReawrdRoot->removeFromParentAndCleanup(true);
  m_pDuanReawrdRoot = nullptr;
  m_pListView = nullptr;
  m_pPnlTemplate = nullptr;
}

void CRecipientFightDuanReward::showRewardDetail() {
  loadPanel();
  if (!m_pDuanReawrdRoot) {
    LogNullMember("m_pDuanReawrdRoot");
    return;
  }
  m_pDuanReawrdRoot->setVisible(true);
  onResize();

  // The stored value is read as a time in seconds, and its year, month and day fill the
  // placeholders of the season text in that order.
  const DateTime season =
      DateTime::fromSeconds(NLogic::CompetitiveScoreRankDataMgr::getInstance()->getReservedValue(2));
  std::string line =
      StringUtil::formatText(LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kSeasonTextId),
                             {season.m_nYear, season.m_nMonth, season.m_nDay});
  // The limit is in bytes, not characters: 86 Chinese characters of three bytes each take 258, so
  // 85 of them, exactly 255 bytes, are kept.
  StringUtil::cutUtf8StringWithSuffix(line, static_cast<int>(kSeasonLineRoom), "");
  setLabel(m_pDuanReawrdRoot, "Lab_SeasonReardTips", line);

  // The season line is already set at this point, so it appears even when the list is missing.
  if (!m_pListView) return;
  // Cleared here as well because loadPanel is virtual and an override may not empty the list;
  // otherwise each opening would add the rows again.
  m_pListView->removeAllItems();
  if (!m_pPnlTemplate) return;  // no row to clone: the list stays empty
  m_pPnlTemplate->setVisible(false);
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  // The loop works on a copy of the table, so a change to the table meanwhile cannot disturb it.
  // The map's ascending keys give the row order and are not otherwise used.
  const std::map<int32_t, FightDuanRewardEntry> rows = ranked->m_mapFightDuanReward;
  for (const auto& [id, row] : rows) {
    (void)id;
    cocos2d::ui::Widget* item = m_pPnlTemplate->clone();
    // A failed clone costs only its own row; the rest are still added.
    if (!item) continue;
    if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(item, "Img_DuanIcon")))
      icon->loadTexture(ranked->getFightDisplayString4ByKey(row.iValue).c_str());
    setLabel(item, "Lab_DuanName", row.strText);
    setLabel(item, "Lab_Rewards", rewardsLine(row));
    // The template is hidden and a clone copies that state, so each row has to be made visible
    // itself.
    item->setVisible(true);
    m_pListView->pushBackCustomItem(item);
  }
}

void CRecipientFightDuanReward::onCloseClicked(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (m_pDuanReawrdRoot)
    m_pDuanReawrdRoot->setVisible(false);
  else
    LogNullMember("m_pDuanReawrdRoot");
}

}  // namespace NDisplay
