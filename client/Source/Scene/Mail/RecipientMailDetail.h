// The full view of one mail: its title, its text in a scrolling area, its attachments as item
// cells with hover tips, and one button that receives the attachments (or, for a mail without
// any, removes it through the same request). A mail row opens it over the mail panel.
#pragma once

#include <cstdint>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientMailDetail : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/Mail_PC/";
  static constexpr const char* kLayoutFile = "Mail_Detail.json";
  static constexpr const char* kOpenAction = "Img_youjian_guadian";
  static constexpr int kBody = 2;
  static constexpr const char* kCloseButton = "Btn_guanbi_mail";
  static constexpr const char* kContentWithItems = "Panel_Content_1";
  static constexpr const char* kContentPlain = "Panel_Content_2";
  static constexpr const char* kTitle = "Label_TitleName";
  static constexpr const char* kScrollArea = "ScrollView_Area";
  static constexpr const char* kScrollName = "CustomScrollViewName";
  static constexpr const char* kContent = "Label_content";
  static constexpr const char* kItemArea = "Panel_ItemArea";
  static constexpr const char* kItemContainer = "Panel_itemContainers";
  static constexpr const char* kItemTemplate = "Panel_item_template";
  static constexpr const char* kItemIcon = "Img_item_bg";
  static constexpr const char* kItemCount = "Label_nums";
  static constexpr const char* kGetButton = "Button_get";
  static constexpr const char* kDeleteButton = "Button_del";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/main_scrollbar_1.png";
  static constexpr const char* kScrollChannel = "image/Icon/Utility/main_scrollbar_2.png";
  static constexpr int kItemSpacing = 30;
  static constexpr float kTipsWidth = 200.f;
  // Room kept above and below the text.
  static constexpr float kTextMargin = 10.f;

  ~CRecipientMailDetail() override;

  const char* getName() const override { return "class NDisplay::CRecipientMailDetail"; }
  void onExit() override;
  void registerEvents() override;

  cocos2d::ui::Widget* getDetailWidget() const { return m_pDetailWidget; }
  int32_t getMsgId() const { return m_nMsgId; }

private:
  int onShowMailDetail(int nEventID, LMFramework::LMEventParam* pParam);
  void createDetailWidget(const char* szPath);
  void showDetail(int32_t nMsgId);
  void updateContent();
  void updateItems();
  void updateButtons();
  void closeDetail();
  cocos2d::ui::Widget* find(const char* szName) const;

  void onCloseClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onButtonClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onItemTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pDetailWidget = nullptr;  // in the body panel while open; not retained
  int32_t m_nMsgId = -1;
};

}  // namespace NDisplay
