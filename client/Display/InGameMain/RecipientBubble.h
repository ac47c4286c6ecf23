// The speech bubbles at the seats: every chat of the table shows at its speaker's seat, a phrase
// or a typed text as up to three lines (a phrase also with its voice), an emoji as a short frame
// animation. The bubble stays until the table layout's bubble timeline of that seat ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Display/InGameMain/TableChatConfig.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class ImageView;
class Label;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientBubble : public cocos2d::CCObject, public CRecipient, public ITableChatSink {
public:
  static constexpr float kLineWidth = 170.f;
  static constexpr int kMaxLines = 3;
  static constexpr float kFrameDelay = 1.f / 6.f;
  static constexpr const char* kSheetFolder = "image/Animation/SpriteSheet/";

  CRecipientBubble();
  ~CRecipientBubble() override;

  const char* getName() const override { return "class NDisplay::CRecipientBubble"; }
  void onEnterFinish() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  int onChatMsgNotify(int nEventID, LMFramework::LMEventParam* pParam);
  void onTextChat(int8_t cViewChair, const std::string& strText) override;
  // A phrase also plays its voice at the seat.
  void InsertUserChatMsgByID(int32_t nPlayerID, int nPhraseID) override;
  void InsertUserEmojiMsgByID(int32_t nPlayerID, int nEmojiID) override;
  void showTextBubble(int nViewChair, const std::string& strText);
  void showEmojiBubble(int nViewChair, int nEmojiID);
  // The text as the chair's label wraps it at the width: at most three lines.
  std::vector<std::string> wrapBubbleText(const std::string& strText, int nViewChair, float fLineWidth);

  cocos2d::ui::ImageView* getBubble(int nViewChair) const {
    return valid(nViewChair) ? m_pPanelBubble[nViewChair] : nullptr;
  }
  cocos2d::ui::Label* getBubbleLabel(int nViewChair) const {
    return valid(nViewChair) ? m_TxtBubble[nViewChair] : nullptr;
  }
  cocos2d::ui::ImageView* getEmojiImage(int nViewChair) const {
    return valid(nViewChair) ? m_ImgBubble[nViewChair] : nullptr;
  }

private:
  static bool valid(int nViewChair) { return nViewChair >= 0 && nViewChair < 3; }
  void initBubbles();
  void playBubble(int nViewChair);

  cocos2d::ui::Widget* m_pRootWidget = nullptr;
  cocos2d::ui::ImageView* m_pPanelBubble[3] = {};
  cocos2d::ui::Label* m_TxtBubble[3] = {};
  cocos2d::ui::ImageView* m_ImgBubble[3] = {};  // children of the bubble images
  std::vector<std::string> m_vecBubbleAnimNames;
  // Sheet names refused as not plain file names, each logged once.
  std::vector<std::string> m_vecRefusedSheets;
};

}  // namespace NDisplay
