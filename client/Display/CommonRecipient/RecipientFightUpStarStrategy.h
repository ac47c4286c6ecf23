// The ranked-play up-star strategy help: a scrolling list of tips, each with a picture, a title, a
// rich-text description and an optional button that runs an in-app command. It opens when the
// tier result panel asks for it and rebuilds the list from the strategy table every time.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class CustomListView;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

namespace NDisplay {

class CRecipientFightUpStarStrategy : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/Fight/";
  static constexpr const char* kLayoutName = "Fight_UpStarStrategy.json";
  static constexpr const char* kRoot = "Pnl_FightStrategy";
  static constexpr const char* kThumb = "image/Icon/Utility/matchEnroll_scrollbar_2.png";
  static constexpr const char* kChannel = "image/Icon/Utility/matchEnroll_scrollbar_1.png";
  static constexpr int kBody = 2;
  static constexpr float kListWidth = 710.f;

  const char* getName() const override { return "class NDisplay::CRecipientFightUpStarStrategy"; }
  void registerEvents() override;

  virtual void initStrategyPanel();
  virtual void hideStrategyPanel();
  virtual void showStrategyPanel();

  cocos2d::ui::Layout* getRoot() const { return m_pStrategyRoot; }
  cocos2d::ui::CustomListView* getList() const { return m_pStrategyList; }

private:
  int onShowStrategy(int nEventID, LMFramework::LMEventParam* pParam);
  static void setupStrategyList(cocos2d::ui::CustomListView* pList, cocos2d::ui::Widget* pItemModel);
  void onTouchStrategyButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchStrategyClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Layout* m_pStrategyRoot = nullptr;
  cocos2d::ui::CustomListView* m_pStrategyList = nullptr;
  cocos2d::ui::Layout* m_pPnlTemplate = nullptr;
};

}  // namespace NDisplay
