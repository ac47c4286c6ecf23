// The one place where error and notice events become something the player sees: tips dialogs
// (queued one at a time by the dialog manager), self-closing timer tips, the complex message
// panel and the common explanation panel with its list of entries. The buttons of a dialog do
// what belongs to its kind: quit, return to an unfinished game, enter a session again or switch
// the play mode. It has no layout of its own; everything goes into its scene's widgets.
#pragma once

#include <cstdint>
#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class LMDialogBase;
}
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

namespace NDisplay {

class CRecipientCommonTips : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_2.json";
  static constexpr const char* kMessageLayout = "image/UI/Tips_1/Tips_Message.json";
  static constexpr const char* kBlockLayout = "image/UI/Tips_1/Tips_Block.json";
  static constexpr const char* kMessagePanel = "Pnl_ComplexMessage";
  static constexpr const char* kBlockPanel = "Pnl_CommonBlock";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/secondary_scrollbar_1.png";
  static constexpr const char* kScrollChannel = "image/Icon/Utility/secondary_scrollbar_2.png";
  static constexpr int kBody = 2;
  // Dialog kinds with a meaning here.
  static constexpr int kKindPlain = 0;
  static constexpr int kKindHeldGame = 2;
  static constexpr int kKindReconnect = 17;
  static constexpr int kKindReconnectHidden = 18;
  static constexpr int kKindInSession = 33;
  static constexpr int kKindDialog = 35;
  static constexpr int kKindError = 36;
  // The room-entry result that asks for another play mode.
  static constexpr int kValueSwitchMode = 10613;
  // The narrow explanation block.
  static constexpr int kNarrowBlock = 26;
  // The newbie section's entry that records the complex message as seen.
  static constexpr int kComplexMessageKey = 10010;
  static constexpr const char* kTipsShownSection = "TipsShowCommon";

  // What every tips path builds before showing a dialog.
  struct TipsRequest {
    std::string strText;
    std::string strSecondText;
    int32_t nKind = 0;
    int32_t nValue = 0;
  };

  ~CRecipientCommonTips() override;

  const char* getName() const override { return "class NDisplay::CRecipientCommonTips"; }
  void registerEvents() override;

  // A tips dialog of the request's kind and value on the provider's root widget.
  void showTips(const TipsRequest& request);
  void onDialogOK(int nKind, cocos2d::ui::LMDialogBase* pDialog);
  void onDialogCancel(int nKind, cocos2d::ui::LMDialogBase* pDialog);

  // The height of an entry after its parts are placed for the block's width.
  static float layoutBlockItem(cocos2d::ui::Widget* pItem, int nBlockID);
  static void layoutBlockFrame(cocos2d::ui::Widget* pPanel, int nBlockID);

private:
  int onShowError(int nEventID, LMFramework::LMEventParam* pParam);
  int onQueryErrorInfo(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowDialog(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowComplexMessage(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowCommonExplanation(int nEventID, LMFramework::LMEventParam* pParam);
  int onCommonShowErrorDialog(int nEventID, LMFramework::LMEventParam* pParam);
  int onCommonTimerTips(int nEventID, LMFramework::LMEventParam* pParam);

  // The panel under the root widget, or made from the layout, put into the body and bound.
  cocos2d::ui::Widget* installPanel(const char* szName, const char* szLayout, cocos2d::ui::SEL_TouchEvent onClose);
  void updateCommonBlockPanel(cocos2d::ui::Widget* pPanel, int nBlockID);
  void hidePanel(const char* szName);
  static void markComplexMessageSeen();

  void onComplexMessageClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onCommonBlockClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
};

}  // namespace NDisplay
