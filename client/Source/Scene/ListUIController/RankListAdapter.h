// The rank lists' adapters: they connect a recycling list to a paged rank list (the ranked-play
// score lists and the win-round list), decide when the list is fetched from the server and when
// the records already held are shown again, open the list with the player's own row in the
// middle of the view, build the rank rows, and a loading row for every position not held yet.
#pragma once

#include <memory>

#include "Source/Scene/ListUIController/ScrollViewController.h"

class LMSmallLoadingWithTextSprite;

// The row of a position whose record is not held yet: a small loading animation with its text.
// It owns the placeholder record it is bound to.
class LoadingTipsItem : public cocos2d::ui::Widget {
public:
  static LoadingTipsItem* create();
  ~LoadingTipsItem() override;

  // Takes the placeholder; the one held before goes.
  void setPlaceholder(std::unique_ptr<ListViewDataBase> pRecord);
  ListViewDataBase* getPlaceholder() const { return m_pPlaceholder.get(); }
  LMSmallLoadingWithTextSprite* getSprite() const { return m_pSprite; }
  std::string getDescription() const override { return "LoadingTipsItem"; }

protected:
  bool init() override;

private:
  LMSmallLoadingWithTextSprite* m_pSprite = nullptr;  // owned
  std::unique_ptr<ListViewDataBase> m_pPlaceholder;
};

class CompetitiveScoreRankListAdapter : public LMScrollViewAdapterBase {
public:
  CompetitiveScoreRankListAdapter(cocos2d::ui::Widget* pItemModel, cocos2d::ui::Widget* pLoadingItemModel,
                                  NLogic::ListViewDataManagerBase* pDataMgr)
      : LMScrollViewAdapterBase(pItemModel, pLoadingItemModel, pDataMgr) {}

  void setShowSendButton(bool bShow) { m_bShowSendButton = bShow; }
  bool isShowSendButton() const { return m_bShowSendButton; }

  bool getDatas() override;
  int getItemViewType(int nPos) override;
  int getItemTotalNum() override;
  int getFirstTimeShowTopItemViewPos() override;
  cocos2d::ui::Widget* createItem(int nPos) override;
  void fillItemView(cocos2d::ui::Widget* pItem, int nPos) override;
  void bindItemData(cocos2d::ui::Widget* pItem, int nPos) override;
  cocos2d::ui::Widget* getItemModel(int nPos) override;

  // Whether the first opening since the program started is still to come (a test may set it).
  static bool isFirstRequestPending() { return firstRequest(); }
  static void setFirstRequestPending(bool bPending) { firstRequest() = bPending; }

protected:
  // Asks for the list from its start unless the held records can be shown again; the flags are
  // the list's first-request and dirty flags, `szLogName` names the class in the request logs
  // (null: no log).
  bool requestList(bool& bFirstRequest, bool& bDirty, const char* szLogName);

private:
  static bool& firstRequest() {
    static bool pending = true;
    return pending;
  }

  bool m_bShowSendButton = true;
};

class WinRoundRankListAdapter : public CompetitiveScoreRankListAdapter {
public:
  using CompetitiveScoreRankListAdapter::CompetitiveScoreRankListAdapter;

  bool getDatas() override;
  cocos2d::ui::Widget* createItem(int nPos) override;

  static bool isFirstRequestPending() { return firstRequest(); }
  static void setFirstRequestPending(bool bPending) { firstRequest() = bPending; }

private:
  static bool& firstRequest() {
    static bool pending = true;
    return pending;
  }
};
