// The hover box of item details: next to the pointer while it rests on an item picture, with the
// item's name and description (the plain box) or up to four contained items (the list box),
// following the pointer every frame above the running scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCScene;
class CCScheduler;
}  // namespace cocos2d

namespace cocos2d::ui {
class Label;
}

struct DetailTipsInfo {
  std::string strTitle;
  std::string strDetail;
  float fWidth = 0.f;
};

struct DetailTipsListLine {
  std::string strIcon;
  std::string strName;
  int32_t nCount = 0;
};

struct DetailTipsListInfo {
  int32_t nItemId = 0;
  std::string strDetail;
  std::vector<DetailTipsListLine> lines;
  // Carried for the goods item; the list box does not read them.
  std::string strSecondDetail;
  std::vector<DetailTipsListLine> secondLines;
};

class DetailTipsSprite : public cocos2d::CCObject {
public:
  static constexpr const char* kLayout = "image/UI/DetailTip_pc/DetailTips.json";
  static constexpr const char* kListLayout = "image/UI/DetailTip_pc/DetailTips_2.json";
  static constexpr int kZOrder = 10000;
  static constexpr int kTag = 1000;
  static constexpr float kBaseHeight = 132.f;
  static constexpr float kTextRoom = 51.f;
  static constexpr int kListPanels = 4;

  // The one instance, built on first use.
  static DetailTipsSprite* getInstance();
  // Lets the instance go (the engine must still live). For the program's end and tests.
  static void purgeInstance();

  ~DetailTipsSprite() override;

  void setTipsContent(DetailTipsInfo info);
  void setListTipsContent(const DetailTipsListInfo& info);
  // Kind 0 the plain box, 1 the list box.
  void showTips(int nKind);
  void hideTips();
  // The widget shows the plain tips of the item while the pointer is on it; false for null.
  bool attachToWidget(cocos2d::ui::Widget* pWidget, int nItemId);
  void onWidgetTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void followPointer(float dt);

  cocos2d::ui::Widget* getPlainBox() const { return m_pPlainBox; }
  cocos2d::ui::Widget* getListBox() const { return m_pListBox; }
  cocos2d::CCScene* getShownScene() const { return m_pShownScene; }
  const std::string& getTitle() const { return m_strTitle; }
  const std::string& getDetail() const { return m_strDetail; }

private:
  DetailTipsSprite() = default;
  void initUI();
  // Hangs the box below-right of the pointer, flipped where it would leave the frame.
  void placeAt(cocos2d::ui::Widget* pBox, const cocos2d::CCPoint& pointer);
  void stopFollowing();

  cocos2d::ui::Widget* m_pBackground = nullptr;
  cocos2d::ui::Widget* m_pSeparator = nullptr;
  cocos2d::ui::Widget* m_pPlainBox = nullptr;  // retained
  cocos2d::ui::Label* m_pTitleLabel = nullptr;
  cocos2d::ui::Label* m_pDetailLabel = nullptr;
  std::string m_strTitle;
  std::string m_strDetail;
  cocos2d::ui::Widget* m_pListBox = nullptr;  // retained
  float m_fWidth = 0.f;
  cocos2d::CCScene* m_pShownScene = nullptr;     // not retained
  cocos2d::CCScheduler* m_pScheduler = nullptr;  // retained while following
};
