// The exchange activity's module (kind 5): the record names the offers; their contents, the
// player's holdings and the counters come from the game server's item-exchange service through
// the host. Shows the description, the holdings of every source item, the period with the time
// left, and one row per offer (sources, destinations, counter, exchange or go button); sends the
// exchange and applies its answer, and keeps the activity's claim state: 2 while some offer can
// be exchanged now.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/Common/ActivityCommon.h"
#include "ActivityCenter/MainUI/LMActivityModuleBase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"

// The offer ids of an exchange list text: the integer "ExchangeID" of each element of the JSON
// array that has one, in order. False when the text is no JSON array.
bool ParseExchangeIdList(const std::string& strText, std::vector<int>* pIds);

class LMExchangeActivity : public LMActivityModuleBase {
public:
  using Offer = ItemExchangeMsgPara::TActivityItemExchange;
  using FetchAnswer = ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp;
  using ExchangeAnswer = ItemExchangeMsgPara::CActivityItemExchangeRsp;
  static constexpr float kTimeTickSeconds = 30.f;

  // Autoreleased, or null when init fails.
  static LMExchangeActivity* create(float width);

  LMExchangeActivity();
  ~LMExchangeActivity() override;

  using LMActivityModuleBase::init;
  bool init(float width) override;
  void refreshUIWithData(int nActivityID) override;
  void resetActivityState() override {}
  void handleExchangeInfo(void* pParam) override;

  // The fetch answer (null: timed out).
  bool onFetchActExchangeInfoRsp(const FetchAnswer* pAnswer);
  // Handler of the exchange answer (event 24).
  bool onActExchangeRsp(void* pParam);
  void refreshRemainTime(float dt = 0.f);

  // Touch handlers.
  void onTouchDetail(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchExchangeButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchExchangeItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  // Read access for the tests.
  cocos2d::ui::Layout* root() const { return m_pRoot; }
  const std::vector<cocos2d::ui::Widget*>& rows() const { return m_vecRowPool; }
  const FetchAnswer& exchangeInfo() const { return *m_stExchangeInfo; }

private:
  void layoutForOffers(int n);
  void rebuildOffers();
  // Every row free and hidden, and no offer mapped.
  void freeRows();
  // The holdings' icons hidden; they are returned, in order, to be used again.
  std::deque<cocos2d::ui::Widget*> hideHoldings();
  cocos2d::ui::Widget* takeRow();
  void showTopContent(const std::map<int32_t, int32_t>& holdings);
  void fillRow(const Offer& offer, cocos2d::ui::Widget* pRow);
  void fillEntry(cocos2d::ui::Widget* pEntry, const ItemExchangeMsgPara::TSrcItemInfo& item, int32_t nHolding,
                 bool bSource, bool bLast);
  void showGiftPicture(cocos2d::ui::ImageView* pImage, const ActivityGiftInfo& gift);
  void updateRedFlag();
  // The offer's counts, bounded by its arrays.
  static int sourceCount(const Offer& offer);
  static int destinationCount(const Offer& offer);

  cocos2d::ui::Layout* m_pRoot = nullptr;  // retained
  cocos2d::ui::Widget* m_pFormatHolder = nullptr;
  cocos2d::ui::Layout* m_pTopContent = nullptr;
  cocos2d::ui::Layout* m_pRowTemplate = nullptr;
  cocos2d::CCSize m_sizeDes;
  cocos2d::CCSize m_sizeTopContent;
  float m_fDetailFromTop = 0.f;  // the rule button's distance from the root's top in the layout
  std::unique_ptr<FetchAnswer> m_stExchangeInfo;
  std::map<int32_t, Offer> m_mapExchangeItem;
  std::vector<cocos2d::ui::Widget*> m_vecRowPool;  // children of the root; tag 0: free
};
