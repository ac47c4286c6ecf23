// The treasure hunt's catalogue: a window over the lobby listing, in a four-column scrolling
// grid, every configured item of type 1 with its icon, name, tier and experience value, highest
// tier first. The tab's "Btn_tujian" opens it, its close button hides it.
#pragma once

#include "Display/Logic/Resizable.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d::ui {
class CustomGridView;
class Layout;
}  // namespace cocos2d::ui

namespace NDisplay {
class IProvider;
}

class CRecipientXunBao;

class XunbaoTujianView : public cocos2d::CCObject, public NDisplay::CResizable {
public:
  static constexpr const char* kLayout = "image/UI/New_Shop_pc/Treasure_Tujian.json";
  static constexpr const char* kOpenButton = "Btn_tujian";
  static constexpr const char* kCloseButton = "Img_guanbi01_GG";
  static constexpr const char* kScrollView = "ScrollView_tujian";
  static constexpr const char* kModel = "Panel_Goods_Model";
  static constexpr const char* kThumb = "image/Icon/Utility/dialog_scrollbar_1.png";
  static constexpr const char* kTrack = "image/Icon/Utility/dialog_scrollbar_2.png";
  static constexpr int kItemType = 1;
  static constexpr int kItemsInARow = 4;
  static constexpr int kCopyAllProperties = 127;

  XunbaoTujianView() = default;
  ~XunbaoTujianView() override;

  void init(CRecipientXunBao* pRecipient, NDisplay::IProvider* pProvider, cocos2d::ui::Layout* pPanel);
  void onTouchTujian(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void showTujian();
  void hideTujian();
  void close();
  void hide();
  void setTujianItem(cocos2d::ui::Widget* pItem, int nItemID);

  cocos2d::ui::Widget* getLayout() const { return m_pLayout; }
  cocos2d::ui::CustomGridView* getGridView() const { return m_pGridView; }

private:
  void loadLayout();
  void buildGrid();

  cocos2d::ui::Widget* m_pLayout = nullptr;  // retained
  cocos2d::ui::CustomGridView* m_pGridView = nullptr;
  CRecipientXunBao* m_pRecipient = nullptr;
  NDisplay::IProvider* m_pProvider = nullptr;
  cocos2d::ui::Layout* m_pPanel = nullptr;
};
