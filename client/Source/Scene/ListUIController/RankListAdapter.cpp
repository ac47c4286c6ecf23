// The rank lists' adapters and the loading row.
#include "Source/Scene/ListUIController/RankListAdapter.h"

#include <string>
#include <utility>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ListViewDataBase.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "Source/Scene/ListUIController/CompetitiveRankItem.h"
#include "Source/Scene/ListUIController/WinRoundRankItem.h"
#include "Source/Scene/SmallLoadingWithTextSprite.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;

namespace {

// Feeds the recycling list with rows from a paged window of rank records. getDatas either sends a
// request or posts the answer event itself, so that the held records are drawn again through the
// same path as a real answer. The list then asks for a start position and has rows created, filled
// and bound. The view type that bindItemData stores in a row is the key the item pool files it
// under. Both lists share this logic but keep separate first-request flags.
constexpr const char* kAdapterTag = "GAME";

LMOuterGameData* AdapterOuterData() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getOuterGameData() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------- loading row

LoadingTipsItem* LoadingTipsItem::create() {
  auto* item = new LoadingTipsItem();
  if (!item->init()) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

LoadingTipsItem::~LoadingTipsItem() {
  // The sprite plays on this row, so it is stopped before the reference held since init() is given
  // up.
  if (m_pSprite) {
    m_pSprite->stopOnWidget();
    m_pSprite->release();
  }
}

bool LoadingTipsItem::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(cocos2d::CCPoint(0, 0));
  m_pSprite = LMSmallLoadingWithTextSprite::create();
  if (!m_pSprite) return true;
  const cocos2d::CCPoint anchor = m_pSprite->getAnchorPoint();
  const cocos2d::CCSize size = m_pSprite->getLayoutSize();
  LMSmallLoadingWithTextSprite::StartParams start;
  start.pHost = this;
  // Puts the sprite's lower left corner at the row's origin: a 200 by 40 sprite anchored at 0.5,
  // 0.5 is placed at 100, 20.
  start.x = anchor.x * size.width;
  start.y = anchor.y * size.height;
  start.bTouch = true;
  m_pSprite->startOnWidget(start);
  ignoreContentAdaptWithSize(false);
  setSize(size);
  setContentSize(size);
  return true;
}

void LoadingTipsItem::setPlaceholder(std::unique_ptr<ListViewDataBase> pRecord) {
  if (m_pPlaceholder && m_pPlaceholder->nViewType != kListViewTypeData)
    LM_LOG(NOVA::LOG_DEBUG, kAdapterTag, "loadingitem data nViewIndex:%d, nViewType:%d", m_pPlaceholder->nViewIndex,
           m_pPlaceholder->nViewType);
  m_pPlaceholder = std::move(pRecord);
  // The assignment has deleted the previous record, so the raw pointer in the user data must be
  // replaced as well.
  setUserData(m_pPlaceholder.get());
}

// ---------------------------------------------------------------------------- ranked-play list

bool CompetitiveScoreRankListAdapter::requestList(bool& bFirstRequest, bool& bDirty, const char* szLogName) {
  if (!m_pDataMgr) return false;
  auto request = [&](int line) {
    if (szLogName) LM_LOG(NOVA::LOG_DEBUG, kAdapterTag, "%s::getDatas reqDataFromBegin line:%d", szLogName, line);
    return m_pDataMgr->reqDataFromBegin(true);
  };
  // The held records are shown again at once.
  auto showHeld = [this] {
    LMFramework::LMEventParamBase done;
    done.nResult = 0;
    CEventManager::GetInstancePtr()->PostEvent(getDataRspEventId(), &done);
  };
  bool sent = false;
  if (m_pDataMgr->getItemCount() > 0) {
    const int self = m_pDataMgr->getSelfViewIndex();
    bool asked = true;
    if (bFirstRequest || bDirty) {
      sent = request(__LINE__);
    } else if (self < m_pDataMgr->getMinViewIndex() || self > m_pDataMgr->getMaxViewIndex()) {
      // The player's row lies outside the held window, for example row 250 with 0 to 49 held, so
      // the list is fetched anew.
      sent = request(__LINE__);
    } else {
      asked = false;
      showHeld();
    }
    // A refused request repeats one sent within the last second, whose answer may already be
    // held (a list fetched ahead while its tab was hidden): the list shows it rather than
    // waiting for an answer that does not come.
    if (asked && !sent) showHeld();
  } else {
    sent = request(__LINE__);
  }
  if (sent) {
    // Runs only after a request went out: a refused one must leave the held records and both flags
    // as they are.
    m_pDataMgr->clearListData();
    bFirstRequest = false;
    bDirty = false;
  }
  return sent;
}

bool CompetitiveScoreRankListAdapter::getDatas() {
  LMOuterGameData* outer = AdapterOuterData();
  // Gives requestList a flag to refer to when there is no outer data; clearing it then has no
  // effect.
  bool unused = false;
  return requestList(firstRequest(), outer ? outer->m_bCompetitiveRankDirty : unused, nullptr);
}

int CompetitiveScoreRankListAdapter::getItemViewType(int nPos) {
  if (ListViewDataBase* record = getItemData(nPos)) return record->nViewType;
  // A position past the end is not a loading row here, whereas the base class would report one.
  if (nPos >= getItemTotalNum()) return kListViewTypeData;
  return loadingTypeOf(nPos);
}

int CompetitiveScoreRankListAdapter::getItemTotalNum() { return m_pDataMgr ? m_pDataMgr->getDataTotalNum() : 0; }

int CompetitiveScoreRankListAdapter::getFirstTimeShowTopItemViewPos() {
  int top = 0;
  // A window that holds nothing (a reply that carried no entry) has no range to open in: the
  // list opens at its start, with a loading row there.
  if (m_pDataMgr && m_pDataMgr->getItemCount() > 0) {
    const int self = m_pDataMgr->getSelfViewIndex();
    const int nMin = m_pDataMgr->getMinViewIndex();
    const int nMax = m_pDataMgr->getMaxViewIndex();
    const int n = m_nShowItemNum;
    if (nMin <= self && self <= nMax) {
      // Centres the player's row, then pulls the window back inside the held range. With 0 to 49
      // held and 7 rows shown, row 48 gives 45, which would end at 51, so the top becomes 43; row
      // 1 gives -2, which becomes 0. The lower limit is applied last and wins when fewer rows are
      // held than shown.
      top = self - n / 2;
      if (top + n - 1 > nMax) top = nMax - n + 1;
      if (top < nMin) top = nMin;
    }
    // Covers a player outside the window too: top is still 0 then and moves up to the first held
    // row.
    if (top < nMin) top = nMin;
  }
  LM_LOG(NOVA::LOG_DEBUG, kAdapterTag, "getFirstTimeShowTopItemViewPos nTopPos:%d", top);
  return top;
}

Widget* CompetitiveScoreRankListAdapter::createItem(int nPos) {
  if (!m_pDataMgr) return nullptr;
  if (getItemData(nPos)) {
    CompetitiveRankItem* item = CompetitiveRankItem::create(m_pItemModel);
    if (item) item->setShowSendButton(m_bShowSendButton);
    return item;
  }
  if (nPos >= getItemTotalNum()) return nullptr;
  return LoadingTipsItem::create();
}

void CompetitiveScoreRankListAdapter::fillItemView(Widget* pItem, int nPos) {
  auto* record = dynamic_cast<CPlayerRankInfo*>(getItemData(nPos));
  auto* row = dynamic_cast<CompetitiveRankItem*>(pItem);
  if (record && row) row->fillItem(record);
}

void CompetitiveScoreRankListAdapter::bindItemData(Widget* pItem, int nPos) {
  if (!pItem) return;
  if (ListViewDataBase* record = getItemData(nPos)) {
    pItem->setUserDataInt(static_cast<unsigned int>(record->nViewType));
  } else if (nPos < getItemTotalNum()) {
    auto placeholder = std::make_unique<ListViewDataBase>();
    placeholder->nViewIndex = nPos;
    placeholder->nViewType = loadingTypeOf(nPos);
    // The type is read before the move below, which leaves the local pointer empty.
    pItem->setUserDataInt(static_cast<unsigned int>(placeholder->nViewType));
    if (auto* loading = dynamic_cast<LoadingTipsItem*>(pItem)) loading->setPlaceholder(std::move(placeholder));
  }
  pItem->setTag(nPos);
}

Widget* CompetitiveScoreRankListAdapter::getItemModel(int nPos) {
  const int type = getItemViewType(nPos);
  // Relies on the loading types forming one unbroken range of values; any other type gets the
  // normal model.
  if (type >= kListViewTypeLoadingBefore && type <= kListViewTypeLoadingInside) return m_pLoadingItemModel;
  return m_pItemModel;
}

// ---------------------------------------------------------------------------- win-round list

bool WinRoundRankListAdapter::getDatas() {
  LMOuterGameData* outer = AdapterOuterData();
  bool unused = false;
  // firstRequest() is this class's own flag and hides the base's, so opening one list does not
  // count as opening the other.
  return requestList(firstRequest(), outer ? outer->m_bWinRoundRankDirty : unused, "WinRoundRankListAdapter");
}

Widget* WinRoundRankListAdapter::createItem(int nPos) {
  if (!m_pDataMgr) return nullptr;
  if (getItemData(nPos)) return WinRoundRankItem::create(m_pItemModel);
  if (nPos >= getItemTotalNum()) return nullptr;
  return LoadingTipsItem::create();
}
