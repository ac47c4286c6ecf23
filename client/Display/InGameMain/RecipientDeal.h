// The deal of a round at the table: the own cards arrive one by one on a 0.2-s timer (or
// through the card panels' no-shuffle animations), the offer to show the hand open runs at a
// multiple falling as cards arrive (x4, x3, x2), other players' open hands are drawn when they
// show them, and the end of the own deal is reported (100276) to the deal unit.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Label;
class LMCardPanel;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientDeal : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr float kDealInterval = 0.2f;
  static constexpr int kShareMusicOn = 3;
  static constexpr int kDealSoundId = 1020;
  static constexpr int kFoldSoundId = 1021;
  static constexpr int kNoShuffleFull = 17;

  CRecipientDeal() = default;
  ~CRecipientDeal() override;

  const char* getName() const override { return "class NDisplay::CRecipientDeal"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;

  virtual void onDealCard(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onShareRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onNoShuffleDealOne(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onNoShuffleFold(int nEventID, LMFramework::LMEventParam* pParam);
  // "x<multiple>" for n cards dealt so far.
  virtual void updateShareMulti(int nDealt);
  virtual void onTouchButtonMingPai(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

  // The multiple offered after n cards: 4 up to 6 cards, 3 up to 12, then 2.
  static int shareMultipleFor(int nDealt);

  bool isDealing() const { return m_bDealing; }
  cocos2d::ui::Widget* getMingpaiPanel() const { return m_pMingpaiPanel; }

protected:
  cocos2d::ui::Widget* root() const;
  void initShareButton();
  // The deal of step 6 of a deal message: the no-shuffle animations or the animated deal.
  void beginDeal();
  void startDeal();
  void dealTick(float dt);
  void dealOneCard();
  void finishDeal();
  void showOtherHand(int nViewChair);
  void playShareEffect(int nViewChair);
  // The share type the clicked multiple stands for.
  virtual int shareTypeOfMultiple(int nMultiple, const std::string& strLabel) const;
  int ownPanelCount() const;

  cocos2d::ui::Widget* m_pMingpaiPanel = nullptr;
  cocos2d::ui::Label* m_pMultypleLabel = nullptr;
  cocos2d::ui::LMCardPanel* m_pHandCardContainer[3] = {};
  cocos2d::ui::LMCardPanel* m_pOutCardContainer[3] = {};
  bool m_bDealing = false;
};

}  // namespace NDisplay
